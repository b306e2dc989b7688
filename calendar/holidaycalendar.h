#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vez {

// The official holidays of mainland China as the State Council announces them every year ("国务院办公厅关于
// ……年部分节假日安排的通知"): the days off (休) of each holiday and the weekend days that become working days
// (班, 调休) to make up for them, each with the holiday's Chinese name.
//
// The data is kept as rows of text, one a calendar year, in the same form in the built-in table and in the
// user's file Holidays.txt (GBK, like every file of vez):
//
//     2026 元旦 休0101-0103 班0104 春节 休0215-0223 班0214 班0228 ...
//
// the year, then blank-separated items: a holiday's name, followed by its days off "休MMDD" or "休MMDD-MMDD"
// and its working days "班MMDD". A row holds the days that fall in its year, whichever announcement gives
// them (the 2011 row carries 班1231 of the 2012 New Year). Empty lines and lines starting with '#' are
// ignored. A row is damaged when its year is not a year of the calendar (1901-2050), when a date comes before
// any name, does not exist, or is not a four-digit MMDD, when a range runs backwards, when a 班 day is not a
// Saturday or Sunday, when a day is given twice, or when the row gives no day at all.

enum class HolidayKind : std::uint8_t {
    None,     // an ordinary day
    DayOff,   // 休: a day off of the holiday
    WorkDay,  // 班: a weekend day that is a working day (调休)
};

struct HolidayDay {
    HolidayKind kind = HolidayKind::None;
    std::string_view name;  // GBK; empty on an ordinary day; valid as long as the calendar that gave it
};

// Why a row was not taken.
enum class HolidayRowFault : std::uint8_t {
    None,
    BadYear,        // no year, or one outside 1901-2050
    NameMissing,    // a date before any holiday name
    BadDate,        // not MMDD, or no such day in the year
    BadRange,       // a range whose end comes before its start
    WorkDayInWeek,  // a 班 day on Monday to Friday
    DayTwice,       // a day given twice in the row
    NoDays,         // no 休 or 班 day at all
};

// A damaged row of a user file.
struct HolidayRowError {
    int lineNumber = 0;  // 1-based
    std::string row;     // the row as written (GBK)
    HolidayRowFault fault = HolidayRowFault::None;
};

// The reason of a fault in words (GBK), for the message that reports a damaged row.
const char* holidayRowFaultText(HolidayRowFault fault);

// Checks one row without taking it; gives its year in `year` when the row is sound.
HolidayRowFault checkHolidayRow(std::string_view row, int* year = nullptr);

class HolidayCalendar {
public:
    static constexpr char kFileName[] = "Holidays.txt";
    // The first and last years of the built-in table.
    static constexpr int kFirstBuiltInYear = 2008;
    static constexpr int kLastBuiltInYear = 2026;

    // The built-in table.
    HolidayCalendar();
    ~HolidayCalendar();
    HolidayCalendar(const HolidayCalendar&) = delete;
    HolidayCalendar& operator=(const HolidayCalendar&) = delete;

    // Takes the rows of a user file's text: each sound row replaces whatever the calendar held for its year
    // (a later row for the same year wins). Returns the damaged rows, which are skipped.
    std::vector<HolidayRowError> addRows(std::string_view gbkText);

    // Reads the user file at `path` and takes its rows. A missing file is no fault: the built-in table stays.
    std::vector<HolidayRowError> addFile(const std::string& path);

    // What the date is; an ordinary day for a date the calendar holds no row for.
    HolidayDay dayOf(int year, int month, int day) const;
    // Whether the calendar has a row for the year.
    bool hasYear(int year) const;

    // The calendar in use by this process: the built-in table until a program installs the one it read at
    // start (with the user's file). `calendar` is not owned and must outlive its use; nullptr goes back to
    // the built-in table.
    static const HolidayCalendar& current();
    static void install(const HolidayCalendar* calendar);

private:
    struct Year;
    bool takeRow(std::string_view row);

    static constexpr int kFirstYear = 1901;
    static constexpr int kLastYear = 2050;
    std::array<std::unique_ptr<Year>, kLastYear - kFirstYear + 1> years_;
};

// A day's festival line (festival names separated by blanks or line breaks, GBK) with the official holiday
// added as the date header and vezcal show it: "国庆节 休" on a day off, "国庆节 补班" on a working weekend
// day, after the other names. When the holiday is itself one of the day's festivals (中秋节, 春节 on the
// first day of the lunar year) only its mark follows that name: "中秋节 休", not "中秋节 中秋节 休".
std::string withHolidayText(std::string festivals, const HolidayDay& day);
// The text of a day in vezcal --dump: "休 国庆节", "班 国庆节", empty (GBK).
std::string holidayDumpText(const HolidayDay& day);
// The mark of a day in a month grid: "休", "班", or empty (GBK).
const char* holidayMarkText(HolidayKind kind);
// The message that reports the damaged rows of the user file at `gbkPath`: the file, then one line a row
// with its line number, its text and its fault (GBK).
std::string holidayErrorText(std::string_view gbkPath, const std::vector<HolidayRowError>& errors);

}  // namespace vez
