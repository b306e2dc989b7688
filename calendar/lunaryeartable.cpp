#include "calendar/lunaryeartable.h"

#include <string_view>

namespace vez {

namespace {

// The table in the form almanacs print it, one row per lunar year 1901-2050: the year, the month that the
// leap month follows (0 for none), then one digit per month in sequence order, 1 for a "big" month of 30
// days and 0 for a "small" month of 29 (13 digits when the year has a leap month, its digit right after its
// namesake's). The compiler expands these rows into the table below and checks them; to correct a year, edit
// its row here and rebuild. Rows 1989, 2013 and 2025 follow the new moons in China Standard Time
// (2 August 1989, 8 June 2013, 28 April 2025), which older tables placed a day off.
// clang-format off
constexpr std::string_view kDigitRows[] = {
    "1901 0 010010101110", "1902 0 101001010111", "1903 5 0101001001101", "1904 0 110100100110", "1905 0 110110010101",
    "1906 4 0110101010101", "1907 0 010101101010", "1908 0 100110101101", "1909 2 0100101011101", "1910 0 010010101110",
    "1911 6 1010010011011", "1912 0 101001001101", "1913 0 110100100101", "1914 5 1101010101001", "1915 0 101101010101",
    "1916 0 010101101010", "1917 2 1001011011010", "1918 0 100101011011", "1919 7 0100100110111", "1920 0 010010011011",
    "1921 0 101001001011", "1922 5 1011001001011", "1923 0 011010100101", "1924 0 011011010100", "1925 4 1010110110101",
    "1926 0 001010110110", "1927 0 100101010111", "1928 2 0100100101111", "1929 0 010010010111", "1930 6 0110010010110",
    "1931 0 110101001010", "1932 0 111010100101", "1933 5 0110110101001", "1934 0 010110101101", "1935 0 001010110110",
    "1936 3 1001001101110", "1937 0 100100101110", "1938 7 1100100101101", "1939 0 110010010101", "1940 0 110101001010",
    "1941 6 1101101001010", "1942 0 101101010101", "1943 0 010101101010", "1944 4 1010101011011", "1945 0 001001011101",
    "1946 0 100100101101", "1947 2 1100100101011", "1948 0 101010010101", "1949 7 1011010010101", "1950 0 011011001010",
    "1951 0 101101010101", "1952 5 0101010110101", "1953 0 010011011010", "1954 0 101001011011", "1955 3 0101001010111",
    "1956 0 010100101011", "1957 8 1010100101010", "1958 0 111010010101", "1959 0 011010101010", "1960 6 1010110101010",
    "1961 0 101010110101", "1962 0 010010110110", "1963 4 1010010101110", "1964 0 101001010111", "1965 0 010100100110",
    "1966 3 1110100100110", "1967 0 110110010101", "1968 7 0101101010101", "1969 0 010101101010", "1970 0 100101101101",
    "1971 5 0100101011101", "1972 0 010010101101", "1973 0 101001001101", "1974 4 1101001001101", "1975 0 110100100101",
    "1976 8 1101010100101", "1977 0 101101010100", "1978 0 101101101010", "1979 6 1001011011010", "1980 0 100101011011",
    "1981 0 010010011011", "1982 4 1010010010111", "1983 0 101001001011", "1984 10 1011001001011", "1985 0 011010100101",
    "1986 0 011011010100", "1987 6 1010110110100", "1988 0 101010110110", "1989 0 100101010111", "1990 5 0100100101111",
    "1991 0 010010010111", "1992 0 011001001011", "1993 3 0110101001010", "1994 0 111010100101", "1995 8 0110101100101",
    "1996 0 010110101100", "1997 0 101010110110", "1998 5 1001001101101", "1999 0 100100101110", "2000 0 110010010110",
    "2001 4 1101010010101", "2002 0 110101001010", "2003 0 110110100101", "2004 2 0101101010101", "2005 0 010101101010",
    "2006 7 1010101011011", "2007 0 001001011101", "2008 0 100100101101", "2009 5 1100100101011", "2010 0 101010010101",
    "2011 0 101101001010", "2012 4 1011010101010", "2013 0 101011010101", "2014 9 0101010110101", "2015 0 010010111010",
    "2016 0 101001011011", "2017 6 0101001010111", "2018 0 010100101011", "2019 0 101010010011", "2020 4 0111010010101",
    "2021 0 011010101010", "2022 0 101011010101", "2023 2 0100110110101", "2024 0 010010110110", "2025 6 1010010101110",
    "2026 0 101001001110", "2027 0 110100100110", "2028 5 1110100100110", "2029 0 110101010011", "2030 0 010110101010",
    "2031 3 0110101101010", "2032 0 100101101101", "2033 11 0100101011101", "2034 0 010010101101", "2035 0 101001001101",
    "2036 6 1101001001011", "2037 0 110100100101", "2038 0 110101010010", "2039 5 1101101010100", "2040 0 101101011010",
    "2041 0 010101101101", "2042 2 0100101011011", "2043 0 010010011011", "2044 7 1010010010111", "2045 0 101001001011",
    "2046 0 101010100101", "2047 5 1011010100101", "2048 0 011011010010", "2049 0 101011011010", "2050 3 0101010110110",
};
// clang-format on

constexpr int kYears = LunarYearTable::kLastYear - LunarYearTable::kFirstYear + 1;

constexpr int parseNumber(std::string_view text, std::size_t& at)
{
    int value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        value = value * 10 + (text[at++] - '0');
    ++at;  // the blank after the number
    return value;
}

constexpr LunarYearTable::Row expandRow(std::string_view text)
{
    std::size_t at = 0;
    parseNumber(text, at);
    const int leap = parseNumber(text, at);
    LunarYearTable::Row row{};
    int total = 0;
    for (int position = 0; at < text.size(); ++at, ++position) {
        const int days = text[at] == '1' ? 30 : 29;
        total += days;
        row[position] = position == leap && leap != 0 ? -days : days;
    }
    row[13] = total;
    return row;
}

// Lunar 1900 is held only from its 11th month, day 11 (Gregorian 1901-01-01): month 11 has 29 days and
// month 12 has 30, so 49 days remain of that year.
constexpr LunarYearTable::Row kPartialFirstRow = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 29, 30, 0, 49};

constexpr std::array<LunarYearTable::Row, kYears> expandTable()
{
    std::array<LunarYearTable::Row, kYears> table{};
    table[0] = kPartialFirstRow;
    for (int i = 1; i < kYears; ++i)
        table[i] = expandRow(kDigitRows[i - 1]);
    return table;
}

constexpr bool rowsAreSound()
{
    for (int i = 0; i < kYears - 1; ++i) {
        const std::string_view text = kDigitRows[i];
        std::size_t at = 0;
        if (parseNumber(text, at) != LunarYearTable::kFirstYear + 1 + i)
            return false;
        const int leap = parseNumber(text, at);
        const std::size_t digits = text.size() - at;
        if (leap < 0 || leap > 12 || digits != (leap ? 13u : 12u))
            return false;
        for (; at < text.size(); ++at)
            if (text[at] != '0' && text[at] != '1')
                return false;
    }
    return true;
}
static_assert(std::size(kDigitRows) == kYears - 1);
static_assert(rowsAreSound(), "a lunar digit row has a wrong year, leap month or digit count");

constexpr auto kTable = expandTable();

// Day number (days since Gregorian 1901-01-01) of the first day of each lunar year 1901..2051.
constexpr std::array<int, kYears> expandYearStarts()
{
    std::array<int, kYears> starts{};
    int start = kPartialFirstRow[13];
    for (int i = 1; i < kYears; ++i) {
        starts[i - 1] = start;
        start += kTable[i][13];
    }
    starts[kYears - 1] = start;
    return starts;
}
constexpr auto kYearStarts = expandYearStarts();

// Lunar 2050 ends well into Gregorian 2051 (its 11th month, day 18 is 2050-12-31).
static_assert(kYearStarts[kYears - 1] > 54786);

}  // namespace

const LunarYearTable::Row* LunarYearTable::row(int year)
{
    if (year < kFirstYear || year > kLastYear)
        return nullptr;
    return &kTable[year - kFirstYear];
}

int LunarYearTable::leapMonth(int year)
{
    const Row* r = row(year);
    if (!r)
        return 0;
    for (int position = 1; position <= 13; ++position)
        if ((*r)[position - 1] < 0)
            return position - 1;
    return 0;
}

int LunarYearTable::yearDays(int year)
{
    const Row* r = row(year);
    return r ? (*r)[13] : 0;
}

int LunarYearTable::monthDaysAtPosition(int year, int position)
{
    const Row* r = row(year);
    if (!r || position < 1 || position > 13)
        return 0;
    const int days = (*r)[position - 1];
    return days < 0 ? -days : days;
}

int LunarYearTable::positionOfMonth(int year, int month)
{
    const int leap = leapMonth(year);
    int position = month;
    if (month < 0) {
        if (leap == 0 || -month != leap)
            return 0;
        position = 1 - month;
    } else if (leap != 0 && month > leap) {
        position = month + 1;
    }
    return position >= 1 && position <= 13 ? position : 0;
}

int LunarYearTable::monthOfPosition(int year, int position)
{
    const int leap = leapMonth(year);
    if (leap != 0 && position > leap)
        return position - 1 == leap ? -leap : position - 1;
    return position;
}

int LunarYearTable::yearStartDayNumber(int year)
{
    if (year <= kFirstYear || year > kLastYear + 1)
        return 0;
    return kYearStarts[year - kFirstYear - 1];
}

}  // namespace vez
