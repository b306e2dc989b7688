#include "calendar/festivaltable.h"

#include "calendar/daynumber.h"
#include "calendar/lunaryeartable.h"

#include <iterator>

namespace vez {

namespace {

constexpr int kGregorian = FestivalRow::kGregorian;
constexpr int kLunar = FestivalRow::kLunar;

// Name, kind, first year, month, day, week, weekday. A Gregorian row with a positive day is a fixed date
// (its week and weekday are ignored); day -1 means "the week-th given weekday of the month". Negative first
// years apply in every year. The Gregorian rows are kept in date order, the lunar rows after them in lunar
// date order: the order is the order in which a day's festivals are listed.
// clang-format off
constexpr FestivalRow kRows[] = {
    {"元旦", 0, -1, 1, 1, -1, -1},
    {"情人节", 0, -1, 2, 14, -1, -1},
    {"国际妇女节", 0, 1909, 3, 8, -1, -1},
    {"中国植树节", 0, 1979, 3, 12, -1, -1},
    {"国际消费者权益日", 0, 1983, 3, 15, -1, -1},
    {"消除种族歧视国际日", 0, 1976, 3, 21, -1, -1},
    {"世界水日", 0, 1993, 3, 22, -1, -1},
    {"世界气象日", 0, 1950, 3, 23, -1, -1},
    {"世界防治结核病日", 0, -1, 3, 24, -1, -1},
    {"世界卫生日", 0, 1948, 4, 7, -1, -1},
    {"非洲自由日", 0, -1, 4, 15, -1, -1},
    {"地球日", 0, 1970, 4, 25, -1, -1},
    {"国际劳动节", 0, 1889, 5, 1, -1, -1},
    {"中国青年节", 0, 1939, 5, 4, -1, -1},
    {"世界红十字日", 0, 1948, 5, 8, -1, -1},
    {"国际护士节", 0, 1820, 5, 12, -1, -1},
    {"国际家庭日", 0, -1, 5, 15, -1, -1},
    {"世界电信日", 0, 1968, 5, 17, -1, -1},
    {"中国学生营养日", 0, 1991, 5, 20, -1, -1},
    {"世界无烟日", 0, -1, 5, 31, -1, -1},
    {"母亲节", 0, -1, 5, -1, 2, 0},
    {"中国助残日", 0, -1, 5, -1, 3, 0},
    {"国际儿童节", 0, -1, 6, 1, -1, -1},
    {"世界和平日", 0, -1, 6, 1, -1, -1},
    {"世界环境日", 0, 1972, 6, 5, -1, -1},
    {"世界防止荒漠化和干旱日", 0, -1, 6, 17, -1, -1},
    {"国际奥林匹克日", 0, -1, 6, 23, -1, -1},
    {"国际禁毒品日", 0, 1987, 6, 26, -1, -1},
    {"父亲节", 0, -1, 6, -1, 3, 0},
    {"中国共产党成立纪念日", 0, 1921, 7, 1, -1, -1},
    {"国际建筑日", 0, 1985, 7, 1, 3, 0},
    {"亚洲三十亿人口日", 0, 1988, 7, 1, -1, -1},
    {"世界五十亿人口日", 0, 1987, 7, 11, -1, -1},
    {"中国建军节", 0, -1, 8, 1, -1, -1},
    {"国际扫盲日", 0, -1966, 9, 8, -1, -1},
    {"中国教师节", 0, -1, 9, 10, -1, -1},
    {"国际保护臭氧层日", 0, -1, 9, 16, -1, -1},
    {"中国爱牙日", 0, 1989, 9, 20, -1, -1},
    {"世界旅游日", 0, 1985, 9, 27, -1, -1},
    {"国际和平日", 0, -1, 9, -1, 3, 2},
    {"国际聋人节", 0, -1, 9, -1, 4, 0},
    {"中华人民共和国国庆节", 0, 1949, 10, 1, -1, -1},
    {"国际音乐日", 0, 1980, 10, 1, -1, -1},
    {"国际老人节", 0, 1991, 10, 1, -1, -1},
    {"世界动物日", 0, -1, 10, 4, -1, -1},
    {"世界邮政日", 0, 1969, 10, 9, -1, -1},
    {"世界精神卫生日", 0, 1992, 10, 10, -1, -1},
    {"世界60亿人口日", 0, -1, 10, 12, -1, -1},
    {"中国少年先锋队建队纪念日", 0, 1949, 10, 13, -1, -1},
    {"世界标准日", 0, 1969, 10, 14, -1, -1},
    {"国际盲人节", 0, 1984, 10, 15, -1, -1},
    {"世界粮食日", 0, 1979, 10, 16, -1, -1},
    {"国际消除贫困日", 0, 1994, 10, 17, -1, -1},
    {"联合国日", 0, 1947, 10, 24, -1, -1},
    {"国际减轻自然灾害日", 0, -1, 10, -1, 1, 3},
    {"世界住房日", 0, -1, 10, -1, 1, 1},
    {"国际学生日", 0, -1, 11, 17, -1, -1},
    {"中国保卫儿童全国委员会成立日", 0, -1, 11, 26, -1, -1},
    {"声援巴勒斯坦人民国际日", 0, -1, 11, 29, -1, -1},
    {"世界艾滋病日", 0, 1988, 12, 1, -1, -1},
    {"国际志愿人员日", 0, 1985, 12, 5, -1, -1},
    {"国际儿童电视日", 0, -1, 12, 8, -1, -1},
    {"世界人权日", 0, 1950, 12, 10, -1, -1},
    // The traditional festivals, kept by the lunar calendar in every year. 除夕 is the last day of the
    // twelfth month: 三十 in a long month, 廿九 in a short one.
    {"春节",   kLunar, -1,  1,  1, -1, -1},
    {"元宵节", kLunar, -1,  1, 15, -1, -1},
    {"龙抬头", kLunar, -1,  2,  2, -1, -1},
    {"端午节", kLunar, -1,  5,  5, -1, -1},
    {"七夕",   kLunar, -1,  7,  7, -1, -1},
    {"中元节", kLunar, -1,  7, 15, -1, -1},
    {"中秋节", kLunar, -1,  8, 15, -1, -1},
    {"重阳节", kLunar, -1,  9,  9, -1, -1},
    {"腊八节", kLunar, -1, 12,  8, -1, -1},
    {"小年",   kLunar, -1, 12, 23, -1, -1},
    {"除夕",   kLunar, -1, 12, -1, -1, -1},
};
// clang-format on

constexpr bool sameText(const char* a, const char* b)
{
    for (; *a != '\0' || *b != '\0'; ++a, ++b)
        if (*a != *b)
            return false;
    return true;
}

// The Gregorian rows come first; every row's fields lie in their ranges; no name is given twice, since
// the find dialog looks a festival up by its name.
constexpr std::size_t gregorianRowCount()
{
    std::size_t count = 0;
    while (count < std::size(kRows) && kRows[count].kind == kGregorian)
        ++count;
    return count;
}
constexpr std::size_t kGregorianRows = gregorianRowCount();

constexpr bool rowsAreSound()
{
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const FestivalRow& row = kRows[i];
        if (row.kind != (i < kGregorianRows ? kGregorian : kLunar) || row.month < 1 || row.month > 12)
            return false;
        if (row.kind == kGregorian) {
            const bool weekdayRule =
                row.day == -1 && row.week >= 1 && row.week <= 5 && row.weekday >= 0 && row.weekday <= 6;
            if (!weekdayRule && (row.day < 1 || row.day > 31))
                return false;
        } else if (row.firstYear >= 0 || row.day == 0 || row.day < -1 || row.day > 30 || row.week != -1
                   || row.weekday != -1) {
            return false;
        }
        for (std::size_t j = 0; j < i; ++j)
            if (sameText(kRows[j].name, row.name))
                return false;
    }
    return true;
}
static_assert(kGregorianRows == 63, "the Gregorian rows are the 63 commemoration days, first in the table");
static_assert(std::size(kRows) == kGregorianRows + 11, "eleven traditional festivals follow them");
static_assert(rowsAreSound(), "a festival row has a wrong kind, a field out of range or a repeated name");

constexpr std::span<const FestivalRow> kGregorianRowSpan(kRows, kGregorianRows);
constexpr std::span<const FestivalRow> kLunarRowSpan(kRows + kGregorianRows, std::size(kRows) - kGregorianRows);

// The first seven days of a month are week 1, days 8 to 14 week 2, and so on.
constexpr int weekOfMonth(int day)
{
    return (day - 1) / 7 + 1;
}

}  // namespace

std::span<const FestivalRow> FestivalTable::rows()
{
    return kRows;
}

std::vector<const char*> FestivalTable::festivalsOf(int year, int month, int day)
{
    std::vector<const char*> names;
    int weekday = -1;
    for (const FestivalRow& row : kGregorianRowSpan) {
        if (row.firstYear > year || row.month != month)
            continue;
        if (row.day > 0) {
            if (row.day == day)
                names.push_back(row.name);
            continue;
        }
        if (weekday < 0)
            weekday = vez::weekdayOf(year, month, day);
        if (weekday == row.weekday && weekOfMonth(day) == row.week)
            names.push_back(row.name);
    }
    return names;
}

std::vector<const char*> FestivalTable::lunarFestivalsOf(int year, int month, int day)
{
    std::vector<const char*> names;
    for (const FestivalRow& row : kLunarRowSpan) {
        if (row.month != month || (row.firstYear > 0 && year < row.firstYear))
            continue;
        // Only the last days of a month can be its last day; the table is read for those alone.
        if (row.day == day
            || (row.day == -1 && day >= 29
                && day == LunarYearTable::monthDaysAtPosition(year, LunarYearTable::positionOfMonth(year, month))))
            names.push_back(row.name);
    }
    return names;
}

const FestivalRow* FestivalTable::find(std::string_view name)
{
    for (const FestivalRow& row : kRows)
        if (name == row.name)
            return &row;
    return nullptr;
}

int FestivalTable::dayIn(const FestivalRow& row, int year)
{
    if (row.kind != kGregorian || (row.firstYear > 0 && year < row.firstYear))
        return 0;
    if (row.day > 0)
        return row.day;
    const int firstWeekday = vez::weekdayOf(year, row.month, 1);
    const int day = (row.weekday - firstWeekday + 7) % 7 + 1 + 7 * (row.week - 1);
    return day <= vez::gregorianMonthDays(year, row.month) ? day : 0;
}

}  // namespace vez
