#include "calendar/holidaycalendar.h"

#include "calendar/daynumber.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace vez {

namespace {

struct Published {
    const char* name;
    std::vector<std::pair<int, int>> offSpans;  // (MMDD first, MMDD last)
    std::vector<int> workDays;                  // MMDD
};

// What the whole year must read: every day named by the announcement, every other day ordinary.
void expectYear(const HolidayCalendar& calendar, int year, const std::vector<Published>& announcement)
{
    std::map<int, HolidayDay> expected;
    for (const Published& holiday : announcement) {
        for (const auto& [first, last] : holiday.offSpans) {
            const int from = dayNumber(year, first / 100, first % 100);
            const int to = dayNumber(year, last / 100, last % 100);
            for (int d = from; d <= to; ++d)
                expected[d] = {HolidayKind::DayOff, holiday.name};
        }
        for (const int day : holiday.workDays)
            expected[dayNumber(year, day / 100, day % 100)] = {HolidayKind::WorkDay, holiday.name};
    }
    for (int d = dayNumber(year, 1, 1); d <= dayNumber(year, 12, 31); ++d) {
        const CivilDate date = civilFromDayNumber(d);
        const HolidayDay got = calendar.dayOf(date.year, date.month, date.day);
        const auto found = expected.find(d);
        const HolidayDay want = found == expected.end() ? HolidayDay{} : found->second;
        EXPECT_EQ(got.kind, want.kind) << date.year << "-" << date.month << "-" << date.day;
        EXPECT_EQ(got.name, want.name) << date.year << "-" << date.month << "-" << date.day;
        if (got.kind == HolidayKind::WorkDay) {
            EXPECT_TRUE(weekdayOf(date.year, date.month, date.day) % 6 == 0) << date.month << "-" << date.day;
        }
    }
}

TEST(HolidayCalendar, PublishedYears)
{
    const HolidayCalendar calendar;
    // 国务院办公厅关于2025年部分节假日安排的通知 (12 November 2024).
    expectYear(calendar, 2025,
               {{"元旦", {{101, 101}}, {}},
                {"春节", {{128, 204}}, {126, 208}},
                {"清明节", {{404, 406}}, {}},
                {"劳动节", {{501, 505}}, {427}},
                {"端午节", {{531, 602}}, {}},
                {"国庆节、中秋节", {{1001, 1008}}, {928, 1011}}});
    // 国务院办公厅关于2026年部分节假日安排的通知 (4 November 2025).
    expectYear(calendar, 2026,
               {{"元旦", {{101, 103}}, {104}},
                {"春节", {{215, 223}}, {214, 228}},
                {"清明节", {{404, 406}}, {}},
                {"劳动节", {{501, 505}}, {509}},
                {"端午节", {{619, 621}}, {}},
                {"中秋节", {{925, 927}}, {}},
                {"国庆节", {{1001, 1007}}, {920, 1010}}});
}

TEST(HolidayCalendar, DaysAcrossTheTable)
{
    const HolidayCalendar calendar;
    struct Case {
        const char* what;
        int year, month, day;
        HolidayKind kind;
        const char* name;
    };
    const Case cases[] = {
        {"first row's Spring Festival", 2008, 2, 6, HolidayKind::DayOff, "春节"},
        {"next New Year's working day in the old year", 2011, 12, 31, HolidayKind::WorkDay, "元旦"},
        {"next New Year's days off in the old year", 2018, 12, 30, HolidayKind::DayOff, "元旦"},
        {"the parade holiday", 2015, 9, 3, HolidayKind::DayOff, "抗战胜利纪念日"},
        {"the Spring Festival the epidemic lengthened", 2020, 2, 2, HolidayKind::DayOff, "春节"},
        {"its cancelled working Saturday", 2020, 2, 1, HolidayKind::DayOff, "春节"},
        {"an ordinary weekday", 2026, 3, 10, HolidayKind::None, ""},
        {"an ordinary weekend day", 2026, 3, 14, HolidayKind::None, ""},
        {"before the table", 2007, 10, 1, HolidayKind::None, ""},
        {"after the table", 2027, 10, 1, HolidayKind::None, ""},
        {"outside the calendar", 2051, 1, 1, HolidayKind::None, ""},
        {"no such day", 2026, 2, 30, HolidayKind::None, ""},
    };
    for (const Case& c : cases) {
        const HolidayDay day = calendar.dayOf(c.year, c.month, c.day);
        EXPECT_EQ(day.kind, c.kind) << c.what;
        EXPECT_EQ(day.name, c.name) << c.what;
    }
    for (int year = HolidayCalendar::kFirstBuiltInYear; year <= HolidayCalendar::kLastBuiltInYear; ++year)
        EXPECT_TRUE(calendar.hasYear(year)) << year;
}

TEST(HolidayCalendar, Texts)
{
    const HolidayDay off{HolidayKind::DayOff, "国庆节"};
    const HolidayDay work{HolidayKind::WorkDay, "春节"};
    // The holiday follows the day's festivals, or only its mark follows the festival of the same name.
    const struct {
        const char* festivals;
        HolidayDay day;
        const char* text;
    } lines[] = {
        {"", off, "国庆节 休"},
        {"", work, "春节 补班"},
        {"世界精神卫生日", work, "世界精神卫生日 春节 补班"},
        {"中华人民共和国国庆节\n国际老人节", off, "中华人民共和国国庆节\n国际老人节 国庆节 休"},
        {"春节", {HolidayKind::DayOff, "春节"}, "春节 休"},
        {"中秋节\n国际和平日", {HolidayKind::DayOff, "中秋节"}, "中秋节 休\n国际和平日"},
        {"春节前夕 春节", {HolidayKind::WorkDay, "春节"}, "春节前夕 春节 补班"},
        {"情人节", {}, "情人节"},
    };
    for (const auto& line : lines)
        EXPECT_EQ(withHolidayText(line.festivals, line.day), line.text) << line.festivals;
    EXPECT_EQ(holidayDumpText(off), "休 国庆节");
    EXPECT_EQ(holidayDumpText(work), "班 春节");
    EXPECT_EQ(holidayDumpText({}), "");
    EXPECT_STREQ(holidayMarkText(HolidayKind::DayOff), "休");
    EXPECT_STREQ(holidayMarkText(HolidayKind::WorkDay), "班");
    EXPECT_STREQ(holidayMarkText(HolidayKind::None), "");
}

TEST(HolidayCalendar, UserRowsAddAndReplaceYears)
{
    HolidayCalendar calendar;
    const std::vector<HolidayRowError> errors =
        calendar.addRows("# 2027 as the user typed it\r\n"
                         "\n"
                         "2027 元旦 休0101-0103 春节 休0205-0213 班0214 国庆节 休1001-1007 班0926 班1009\r\n"
                         "  2026 国庆节 休1001-1003  \n");
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(calendar.hasYear(2027));
    EXPECT_EQ(calendar.dayOf(2027, 2, 5).kind, HolidayKind::DayOff);
    EXPECT_EQ(calendar.dayOf(2027, 2, 5).name, "春节");
    EXPECT_EQ(calendar.dayOf(2027, 2, 14).kind, HolidayKind::WorkDay);
    EXPECT_EQ(calendar.dayOf(2027, 10, 9).name, "国庆节");
    // The user's 2026 row replaces the whole built-in year.
    EXPECT_EQ(calendar.dayOf(2026, 10, 3).kind, HolidayKind::DayOff);
    EXPECT_EQ(calendar.dayOf(2026, 10, 4).kind, HolidayKind::None);
    EXPECT_EQ(calendar.dayOf(2026, 2, 15).kind, HolidayKind::None);
    // Other years keep the built-in rows.
    EXPECT_EQ(calendar.dayOf(2025, 1, 28).name, "春节");
}

TEST(HolidayCalendar, DamagedRowsAreReportedAndSkipped)
{
    struct Case {
        const char* row;
        HolidayRowFault fault;
    };
    const Case cases[] = {
        {"27 元旦 休0101", HolidayRowFault::BadYear},
        {"2051 元旦 休0101", HolidayRowFault::BadYear},
        {"元旦 休0101", HolidayRowFault::BadYear},
        {"2027 休0101 元旦", HolidayRowFault::NameMissing},
        {"2027 元旦 休0230", HolidayRowFault::BadDate},
        {"2027 元旦 休101", HolidayRowFault::BadDate},
        {"2027 元旦 休0101-", HolidayRowFault::BadDate},
        {"2027 元旦 班0102-0103", HolidayRowFault::BadDate},
        {"2027 元旦 休0103-0101", HolidayRowFault::BadRange},
        {"2027 元旦 班0104", HolidayRowFault::WorkDayInWeek},  // a Monday
        {"2027 元旦 休0101-0103 春节 休0103", HolidayRowFault::DayTwice},
        {"2027 元旦 休0102 班0102", HolidayRowFault::DayTwice},
        {"2027 元旦", HolidayRowFault::NoDays},
    };
    std::string text = "2027 元旦 休0101-0103\n";
    for (const Case& c : cases) {
        EXPECT_EQ(checkHolidayRow(c.row), c.fault) << c.row;
        text += std::string(c.row) + "\n";
    }
    HolidayCalendar calendar;
    const std::vector<HolidayRowError> errors = calendar.addRows(text);
    ASSERT_EQ(errors.size(), std::size(cases));
    for (std::size_t i = 0; i < errors.size(); ++i) {
        EXPECT_EQ(errors[i].lineNumber, static_cast<int>(i) + 2);
        EXPECT_EQ(errors[i].row, cases[i].row);
        EXPECT_EQ(errors[i].fault, cases[i].fault);
    }
    // The sound first row was taken; no damaged row left a trace.
    EXPECT_EQ(calendar.dayOf(2027, 1, 2).kind, HolidayKind::DayOff);
    EXPECT_EQ(calendar.dayOf(2027, 2, 28).kind, HolidayKind::None);
    EXPECT_EQ(calendar.dayOf(2027, 1, 4).kind, HolidayKind::None);

    const std::string message = holidayErrorText("/data/Holidays.txt", {errors[9]});
    EXPECT_NE(message.find("/data/Holidays.txt"), std::string::npos);
    EXPECT_NE(message.find("第 11 行"), std::string::npos);
    EXPECT_NE(message.find("2027 元旦 班0104"), std::string::npos);
    EXPECT_NE(message.find(holidayRowFaultText(HolidayRowFault::WorkDayInWeek)), std::string::npos);
}

TEST(HolidayCalendar, UserFile)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vez-holidays-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / HolidayCalendar::kFileName).string();

    HolidayCalendar calendar;
    EXPECT_TRUE(calendar.addFile(path).empty()) << "a missing file is no fault";
    EXPECT_FALSE(calendar.hasYear(2027));

    std::ofstream(path, std::ios::binary) << "2027 国庆节 休1001-1007 班1009\n2027 oops\n";
    const std::vector<HolidayRowError> errors = calendar.addFile(path);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].lineNumber, 2);
    EXPECT_EQ(calendar.dayOf(2027, 10, 9).kind, HolidayKind::WorkDay);
    std::filesystem::remove_all(dir);
}

TEST(HolidayCalendar, InstalledCalendarIsCurrent)
{
    EXPECT_TRUE(HolidayCalendar::current().hasYear(2026));
    EXPECT_FALSE(HolidayCalendar::current().hasYear(2027));
    HolidayCalendar withUserRows;
    ASSERT_TRUE(withUserRows.addRows("2027 国庆节 休1001-1007").empty());
    HolidayCalendar::install(&withUserRows);
    EXPECT_TRUE(HolidayCalendar::current().hasYear(2027));
    HolidayCalendar::install(nullptr);
    EXPECT_FALSE(HolidayCalendar::current().hasYear(2027));
}

}  // namespace

}  // namespace vez
