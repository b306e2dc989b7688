#include "calendar/holidaycalendar.h"

#include "calendar/daynumber.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace vez {

namespace {

// The State Council's announcements 2008-2026, one row a calendar year in the form of Holidays.txt (see the
// header). The days are those the notices name: "X月X日放假，与周末连休" gives the one day X, "X月X日至Y日
// 放假" the whole span. Rows 2011, 2018 and 2022 end with days of the next year's New Year holiday; the
// 2020 Spring Festival is the one the epidemic extended to 2 February (and its working Saturday 1 February
// dropped); 2015 has the extra holiday of the victory parade, 3-5 September. The compiler checks every row.
// clang-format off
constexpr std::string_view kBuiltInRows[] = {
    "2008 元旦 休0101 春节 休0206-0212 班0202 班0203 清明节 休0404-0406 劳动节 休0501-0503 班0504 "
        "端午节 休0607-0609 中秋节 休0913-0915 国庆节 休0929-1005 班0927 班0928",
    "2009 元旦 休0101-0103 班0104 春节 休0125-0131 班0124 班0201 清明节 休0404-0406 劳动节 休0501-0503 "
        "端午节 休0528-0530 班0531 国庆节、中秋节 休1001-1008 班0927 班1010",
    "2010 元旦 休0101-0103 春节 休0213-0219 班0220 班0221 清明节 休0403-0405 劳动节 休0501-0503 "
        "端午节 休0614-0616 班0612 班0613 中秋节 休0922-0924 班0919 班0925 国庆节 休1001-1007 班0926 班1009",
    "2011 元旦 休0101-0103 春节 休0202-0208 班0130 班0212 清明节 休0403-0405 班0402 劳动节 休0430-0502 "
        "端午节 休0604-0606 中秋节 休0910-0912 国庆节 休1001-1007 班1008 班1009 元旦 班1231",
    "2012 元旦 休0101-0103 春节 休0122-0128 班0121 班0129 清明节 休0402-0404 班0331 班0401 "
        "劳动节 休0429-0501 班0428 端午节 休0622-0624 中秋节、国庆节 休0930-1007 班0929",
    "2013 元旦 休0101-0103 班0105 班0106 春节 休0209-0215 班0216 班0217 清明节 休0404-0406 班0407 "
        "劳动节 休0429-0501 班0427 班0428 端午节 休0610-0612 班0608 班0609 中秋节 休0919-0921 班0922 "
        "国庆节 休1001-1007 班0929 班1012",
    "2014 元旦 休0101 春节 休0131-0206 班0126 班0208 清明节 休0405-0407 劳动节 休0501-0503 班0504 "
        "端午节 休0531-0602 中秋节 休0906-0908 国庆节 休1001-1007 班0928 班1011",
    "2015 元旦 休0101-0103 班0104 春节 休0218-0224 班0215 班0228 清明节 休0405-0406 劳动节 休0501 "
        "端午节 休0620-0622 抗战胜利纪念日 休0903-0905 班0906 中秋节 休0927 国庆节 休1001-1007 班1010",
    "2016 元旦 休0101 春节 休0207-0213 班0206 班0214 清明节 休0404 劳动节 休0501-0502 "
        "端午节 休0609-0611 班0612 中秋节 休0915-0917 班0918 国庆节 休1001-1007 班1008 班1009",
    "2017 元旦 休0101-0102 春节 休0127-0202 班0122 班0204 清明节 休0402-0404 班0401 劳动节 休0501 "
        "端午节 休0528-0530 班0527 中秋节、国庆节 休1001-1008 班0930",
    "2018 元旦 休0101 春节 休0215-0221 班0211 班0224 清明节 休0405-0407 班0408 劳动节 休0429-0501 班0428 "
        "端午节 休0618 中秋节 休0924 国庆节 休1001-1007 班0929 班0930 元旦 休1230-1231 班1229",
    "2019 元旦 休0101 春节 休0204-0210 班0202 班0203 清明节 休0405 劳动节 休0501-0504 班0428 班0505 "
        "端午节 休0607 中秋节 休0913 国庆节 休1001-1007 班0929 班1012",
    "2020 元旦 休0101 春节 休0124-0202 班0119 清明节 休0404-0406 劳动节 休0501-0505 班0426 班0509 "
        "端午节 休0625-0627 班0628 国庆节、中秋节 休1001-1008 班0927 班1010",
    "2021 元旦 休0101-0103 春节 休0211-0217 班0207 班0220 清明节 休0403-0405 劳动节 休0501-0505 班0425 班0508 "
        "端午节 休0612-0614 中秋节 休0919-0921 班0918 国庆节 休1001-1007 班0926 班1009",
    "2022 元旦 休0101-0103 春节 休0131-0206 班0129 班0130 清明节 休0403-0405 班0402 "
        "劳动节 休0430-0504 班0424 班0507 端午节 休0603-0605 中秋节 休0910-0912 国庆节 休1001-1007 班1008 班1009 "
        "元旦 休1231",
    "2023 元旦 休0101-0102 春节 休0121-0127 班0128 班0129 清明节 休0405 劳动节 休0429-0503 班0423 班0506 "
        "端午节 休0622-0624 班0625 中秋节、国庆节 休0929-1006 班1007 班1008",
    "2024 元旦 休0101 春节 休0210-0217 班0204 班0218 清明节 休0404-0406 班0407 劳动节 休0501-0505 班0428 班0511 "
        "端午节 休0610 中秋节 休0915-0917 班0914 国庆节 休1001-1007 班0929 班1012",
    "2025 元旦 休0101 春节 休0128-0204 班0126 班0208 清明节 休0404-0406 劳动节 休0501-0505 班0427 "
        "端午节 休0531-0602 国庆节、中秋节 休1001-1008 班0928 班1011",
    "2026 元旦 休0101-0103 班0104 春节 休0215-0223 班0214 班0228 清明节 休0404-0406 "
        "劳动节 休0501-0505 班0509 端午节 休0619-0621 中秋节 休0925-0927 国庆节 休1001-1007 班0920 班1010",
};
// clang-format on

constexpr int kCalendarFirstYear = 1901;
constexpr int kCalendarLastYear = 2050;

// 0-based day of the year.
constexpr int dayOfYear(int year, int month, int day)
{
    return dayNumber(year, month, day) - dayNumber(year, 1, 1);
}

// GBK bytes of the two marks, spelled out so that the parser reads the same bytes whatever the source says.
constexpr std::string_view kDayOffMark = "\xd0\xdd";   // 休
constexpr std::string_view kWorkDayMark = "\xb0\xe0";  // 班

constexpr bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

constexpr bool isDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

constexpr int numberOf(std::string_view digits)
{
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// MMDD in `year` to its day of the year; -1 when it is not four digits or no such day.
constexpr int parseMonthDay(std::string_view text, int year)
{
    if (text.size() != 4 || !isDigits(text))
        return -1;
    const int month = numberOf(text.substr(0, 2));
    const int day = numberOf(text.substr(2, 2));
    if (month < 1 || month > 12 || day < 1 || day > gregorianMonthDays(year, month))
        return -1;
    return dayOfYear(year, month, day);
}

// Walks a row, calling `take(kind, nameText, firstDayOfYear, lastDayOfYear)` for every item of days, and
// says what is wrong with it. Used by the compiler on the built-in rows and at run time on the user's.
template <typename Take>
constexpr HolidayRowFault walkRow(std::string_view row, int& year, Take&& take)
{
    std::size_t at = 0;
    auto nextToken = [&]() {
        while (at < row.size() && isBlank(row[at]))
            ++at;
        const std::size_t start = at;
        while (at < row.size() && !isBlank(row[at]))
            ++at;
        return row.substr(start, at - start);
    };
    const std::string_view yearText = nextToken();
    if (yearText.size() != 4 || !isDigits(yearText))
        return HolidayRowFault::BadYear;
    year = numberOf(yearText);
    if (year < kCalendarFirstYear || year > kCalendarLastYear)
        return HolidayRowFault::BadYear;

    std::array<bool, 366> seen{};
    std::string_view name;
    bool anyDay = false;
    for (std::string_view token = nextToken(); !token.empty(); token = nextToken()) {
        const bool dayOff = token.starts_with(kDayOffMark);
        const bool workDay = token.starts_with(kWorkDayMark);
        if (!dayOff && !workDay) {
            name = token;
            continue;
        }
        if (name.empty())
            return HolidayRowFault::NameMissing;
        const std::string_view dates = token.substr(2);
        const std::size_t dash = dates.find('-');
        if (workDay && dash != std::string_view::npos)
            return HolidayRowFault::BadDate;
        const int first = parseMonthDay(dates.substr(0, dash), year);
        const int last = dash == std::string_view::npos ? first : parseMonthDay(dates.substr(dash + 1), year);
        if (first < 0 || last < 0)
            return HolidayRowFault::BadDate;
        if (last < first)
            return HolidayRowFault::BadRange;
        if (workDay) {
            const int month = numberOf(dates.substr(0, 2));
            const int weekday = weekdayOf(year, month, numberOf(dates.substr(2, 2)));
            if (weekday != 0 && weekday != 6)
                return HolidayRowFault::WorkDayInWeek;
        }
        for (int d = first; d <= last; ++d) {
            if (seen[static_cast<std::size_t>(d)])
                return HolidayRowFault::DayTwice;
            seen[static_cast<std::size_t>(d)] = true;
        }
        take(dayOff ? HolidayKind::DayOff : HolidayKind::WorkDay, name, first, last);
        anyDay = true;
    }
    return anyDay ? HolidayRowFault::None : HolidayRowFault::NoDays;
}

constexpr bool builtInRowsSound()
{
    int expectedYear = HolidayCalendar::kFirstBuiltInYear;
    for (const std::string_view row : kBuiltInRows) {
        int year = 0;
        if (walkRow(row, year, [](HolidayKind, std::string_view, int, int) {}) != HolidayRowFault::None)
            return false;
        if (year != expectedYear++)
            return false;
    }
    return expectedYear == HolidayCalendar::kLastBuiltInYear + 1;
}

// Every row lies in its year, names its holiday before its days, gives each day once and only weekend days as
// working days; the rows run 2008-2026 without a gap.
static_assert(builtInRowsSound(), "a row of the holiday table is damaged");

const HolidayCalendar* installedCalendar = nullptr;

}  // namespace

struct HolidayCalendar::Year {
    std::array<HolidayKind, 366> kinds{};
    std::array<std::uint8_t, 366> names{};  // index into `nameTexts`
    std::vector<std::string> nameTexts;
};

const char* holidayRowFaultText(HolidayRowFault fault)
{
    switch (fault) {
    case HolidayRowFault::None:
        return "";
    case HolidayRowFault::BadYear:
        return "年份不对(应为 1901 至 2050 年)";
    case HolidayRowFault::NameMissing:
        return "日期前没有节日名称";
    case HolidayRowFault::BadDate:
        return "日期不对(应为 休MMDD、休MMDD-MMDD 或 班MMDD)";
    case HolidayRowFault::BadRange:
        return "日期范围的结束早于开始";
    case HolidayRowFault::WorkDayInWeek:
        return "班的日子不是周六或周日";
    case HolidayRowFault::DayTwice:
        return "同一天出现两次";
    case HolidayRowFault::NoDays:
        return "没有休或班的日子";
    }
    return "";
}

HolidayRowFault checkHolidayRow(std::string_view row, int* year)
{
    int rowYear = 0;
    const HolidayRowFault fault = walkRow(row, rowYear, [](HolidayKind, std::string_view, int, int) {});
    if (year && fault == HolidayRowFault::None)
        *year = rowYear;
    return fault;
}

HolidayCalendar::HolidayCalendar()
{
    for (const std::string_view row : kBuiltInRows)
        takeRow(row);
}

HolidayCalendar::~HolidayCalendar() = default;

bool HolidayCalendar::takeRow(std::string_view row)
{
    auto year = std::make_unique<Year>();
    int number = 0;
    const HolidayRowFault fault =
        walkRow(row, number, [&year](HolidayKind kind, std::string_view name, int first, int last) {
            std::size_t index = 0;
            while (index < year->nameTexts.size() && year->nameTexts[index] != name)
                ++index;
            if (index == year->nameTexts.size())
                year->nameTexts.emplace_back(name);
            for (int d = first; d <= last; ++d) {
                year->kinds[static_cast<std::size_t>(d)] = kind;
                year->names[static_cast<std::size_t>(d)] = static_cast<std::uint8_t>(index);
            }
        });
    // More than 256 different names in one year's row cannot be told apart; no announcement comes near.
    if (fault != HolidayRowFault::None || year->nameTexts.size() > 256)
        return false;
    years_[static_cast<std::size_t>(number - kFirstYear)] = std::move(year);
    return true;
}

std::vector<HolidayRowError> HolidayCalendar::addRows(std::string_view gbkText)
{
    std::vector<HolidayRowError> errors;
    int lineNumber = 0;
    std::size_t at = 0;
    while (at < gbkText.size()) {
        const std::size_t end = std::min(gbkText.find('\n', at), gbkText.size());
        std::string_view line = gbkText.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (lineNumber == 1 && line.starts_with("\xef\xbb\xbf"))
            line.remove_prefix(3);
        while (!line.empty() && isBlank(line.back()))
            line.remove_suffix(1);
        while (!line.empty() && isBlank(line.front()))
            line.remove_prefix(1);
        if (line.empty() || line.front() == '#')
            continue;
        const HolidayRowFault fault = checkHolidayRow(line);
        if (fault != HolidayRowFault::None || !takeRow(line))
            errors.push_back({lineNumber, std::string(line), fault});
    }
    return errors;
}

std::vector<HolidayRowError> HolidayCalendar::addFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return addRows(text);
}

HolidayDay HolidayCalendar::dayOf(int year, int month, int day) const
{
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1
        || day > gregorianMonthDays(year, month))
        return {};
    const Year* row = years_[static_cast<std::size_t>(year - kFirstYear)].get();
    if (!row)
        return {};
    const auto index = static_cast<std::size_t>(dayOfYear(year, month, day));
    const HolidayKind kind = row->kinds[index];
    if (kind == HolidayKind::None)
        return {};
    return {kind, row->nameTexts[row->names[index]]};
}

bool HolidayCalendar::hasYear(int year) const
{
    return year >= kFirstYear && year <= kLastYear && years_[static_cast<std::size_t>(year - kFirstYear)];
}

const HolidayCalendar& HolidayCalendar::current()
{
    if (installedCalendar)
        return *installedCalendar;
    static const HolidayCalendar kBuiltIn;
    return kBuiltIn;
}

void HolidayCalendar::install(const HolidayCalendar* calendar)
{
    installedCalendar = calendar;
}

const char* holidayMarkText(HolidayKind kind)
{
    switch (kind) {
    case HolidayKind::DayOff:
        return "休";
    case HolidayKind::WorkDay:
        return "班";
    case HolidayKind::None:
        break;
    }
    return "";
}

std::string withHolidayText(std::string festivals, const HolidayDay& day)
{
    if (day.kind == HolidayKind::None)
        return festivals;
    // On a working weekend day "国庆节 班" would read as if the holiday itself were a working day; the
    // calendars on the wall say 补班, the day worked to make up for the holiday.
    const std::string_view mark = day.kind == HolidayKind::DayOff ? " 休" : " 补班";
    const std::string_view name = day.name;
    auto isSeparator = [&](std::size_t at) { return festivals[at] == ' ' || festivals[at] == '\n'; };
    for (std::size_t start = 0; !name.empty() && start < festivals.size();) {
        std::size_t end = start;
        while (end < festivals.size() && !isSeparator(end))
            ++end;
        if (std::string_view(festivals).substr(start, end - start) == name) {
            festivals.insert(end, mark);
            return festivals;
        }
        start = end + 1;
    }
    if (!festivals.empty())
        festivals += ' ';
    festivals.append(name).append(mark);
    return festivals;
}

std::string holidayDumpText(const HolidayDay& day)
{
    if (day.kind == HolidayKind::None)
        return {};
    return std::string(holidayMarkText(day.kind)) + " " + std::string(day.name);
}

std::string holidayErrorText(std::string_view gbkPath, const std::vector<HolidayRowError>& errors)
{
    std::string text = "节假日文件 " + std::string(gbkPath) + " 中有损坏的行，已跳过：";
    for (const HolidayRowError& error : errors)
        text += "\n第 " + std::to_string(error.lineNumber) + " 行：" + error.row + "("
                + holidayRowFaultText(error.fault) + ")";
    return text;
}

}  // namespace vez
