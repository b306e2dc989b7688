// vezcal: a Chinese calendar for the terminal. It prints a month as the organizer's grid does (Monday
// first, the Gregorian day over the cell's lunar text), the description of a day, the Gregorian date of a
// lunar date, the days of a festival or solar term, and a tab-separated dump of every day of a span. The official
// holidays and their working weekend days (调休) come from the built-in table and the user's Holidays.txt.
// Texts are built in GBK, like everywhere in vez, and turned into UTF-8 only when written.

#include "calendar/calendarbase.h"
#include "calendar/calendardate.h"
#include "calendar/calendarexception.h"
#include "calendar/calendarnames.h"
#include "calendar/datedescription.h"
#include "calendar/daynumber.h"
#include "calendar/holidaycalendar.h"
#include "platform/core/datalocation.h"
#include "platform/core/gbktext.h"
#include "platform/core/programdirectory.h"
#include "platform/core/version.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vez {

namespace {

constexpr int kBadInput = 2;

const char* const kUsage = "usage: vezcal [YEAR [MONTH]]\n"
                           "       vezcal --day YYYY-MM-DD\n"
                           "       vezcal --lunar YEAR MONTH DAY      (a leap month as a negative month, or 闰M)\n"
                           "       vezcal --find NAME FROM_YEAR TO_YEAR\n"
                           "       vezcal --dump FROM TO              (dates as YYYY-MM-DD)\n"
                           "       vezcal --help | --version\n";

struct Ymd {
    int year = 0, month = 0, day = 0;
};

// Output is gathered as GBK and converted in large pieces: GBK never uses a byte below 0x40 as the second
// byte of a character, so a piece that ends after "\n" never splits a character.
class Output {
public:
    ~Output() { flush(); }
    void line(std::string_view gbk)
    {
        gbk_.append(gbk).push_back('\n');
        if (gbk_.size() > 1 << 16)
            flush();
    }
    void flush()
    {
        const std::string utf8 = vez::utf8FromGbk(gbk_);
        std::fwrite(utf8.data(), 1, utf8.size(), stdout);
        gbk_.clear();
    }

private:
    std::string gbk_;
};

int fail(std::string_view gbkMessage)
{
    std::fprintf(stderr, "vezcal: %s\n", vez::utf8FromGbk(gbkMessage).c_str());
    return kBadInput;
}

std::optional<int> parseInt(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// YYYY-MM-DD (month and day may have one digit); the numbers are not checked against the calendar here.
std::optional<Ymd> parseIsoDate(std::string_view text)
{
    const std::size_t first = text.find('-');
    const std::size_t second = first == std::string_view::npos ? first : text.find('-', first + 1);
    if (second == std::string_view::npos || text.substr(0, 1) == "-")
        return std::nullopt;
    const auto year = parseInt(text.substr(0, first));
    const auto month = parseInt(text.substr(first + 1, second - first - 1));
    const auto day = parseInt(text.substr(second + 1));
    if (!year || !month || !day || *month < 0 || *day < 0)
        return std::nullopt;
    return Ymd{*year, *month, *day};
}

// The engine's own message for a date it refuses, or nullptr when it takes the date.
const char* gregorianFault(const Ymd& date)
{
    try {
        CalendarBase::checkGregorian(date.year, date.month, date.day);
        return nullptr;
    } catch (const CCalendarException& e) {
        return e.message();
    }
}

std::string isoText(const CalendarDate& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.gregorianYear(), date.gregorianMonth(),
                  date.gregorianDay());
    return text;
}

// Festival and term names on one line: the names are separated by a blank instead of a line break.
std::string oneLine(std::string text)
{
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n')
            line.push_back(text[i]);
        else if (i + 1 < text.size() && text[i + 1] != ' ')
            line.push_back(' ');
    }
    return line;
}

// GBK two-byte characters take two terminal columns, so a GBK text's byte count is its width.
std::string padLeft(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

void rightTrim(std::string& text)
{
    text.erase(text.find_last_not_of(' ') + 1);
}

// The holidays: the built-in table with the rows of the user's Holidays.txt, read on first use. Damaged rows are
// said once, on one line of standard error, and skipped.
const HolidayCalendar& holidays()
{
    static const HolidayCalendar* const kCalendar = [] {
        static HolidayCalendar read;
        const vez::DataDirectoryResult directory = vez::dataDirectoryFor(vez::programDirectory());
        if (!directory.ok())
            return &read;
        const std::string path = vez::pathInDirectory(directory.directory, HolidayCalendar::kFileName);
        const std::vector<HolidayRowError> errors = read.addFile(path);
        if (!errors.empty()) {
            std::string text = vez::holidayErrorText(vez::gbkFromUtf8(path), errors);
            for (char& c : text)
                if (c == '\n')
                    c = ' ';
            std::fprintf(stderr, "vezcal: %s\n", vez::utf8FromGbk(text).c_str());
        }
        return &read;
    }();
    return *kCalendar;
}

constexpr std::size_t kCellWidth = 8;

int printMonth(int year, int month)
{
    if (const char* fault = gregorianFault({year, month, 1}))
        return fail(fault);
    Output out;
    CalendarDate date;
    date.setDate(CalendarDate::Kind::Gregorian, year, month, 1);

    // The stem-branch and animal of the lunar year that begins in this Gregorian year, as wall calendars
    // print them for the whole year.
    const int yearCycle = ((year - 1864) % 60 + 60) % 60;
    char header[96];
    std::snprintf(header, sizeof header, "%d年%2d月  %s（%s）年", year, month, vez::cycleText(yearCycle).c_str(),
                  vez::zodiacName(yearCycle % 12));
    const std::size_t gridWidth = 7 * kCellWidth;
    const std::size_t headerWidth = std::string_view(header).size();
    out.line(std::string(headerWidth < gridWidth ? (gridWidth - headerWidth) / 2 : 0, ' ') + header);

    std::string labels;
    for (int column = 0; column < 7; ++column)
        labels += padLeft(vez::weekdayColumnLabel(column), kCellWidth - 1) + " ";
    rightTrim(labels);
    out.line(labels);

    const int days = CalendarDate::gregorianMonthLength(year, month);
    const int firstColumn = (date.weekday() + 6) % 7;
    std::string numbers(firstColumn * kCellWidth, ' ');
    std::string lunarTexts(firstColumn * kCellWidth, ' ');
    std::vector<std::string> notes;
    for (int day = 1; day <= days; ++day) {
        date.setDate(CalendarDate::Kind::Gregorian, year, month, day);
        // A day off or a working weekend day carries its mark in the cell's left corner, before the number.
        const HolidayDay holiday = holidays().dayOf(year, month, day);
        const std::string mark = vez::holidayMarkText(holiday.kind);
        numbers += (mark.empty() ? "  " : mark) + padLeft(std::to_string(day), kCellWidth - 3) + " ";
        lunarTexts += padLeft(vez::cellLunarText(date), kCellWidth - 1) + " ";
        const std::string special = vez::withHolidayText(
            oneLine(date.festivalText(CalendarDate::FestivalText::FestivalsAndSolarTerm)), holiday);
        if (!special.empty()) {
            char prefix[16];
            std::snprintf(prefix, sizeof prefix, "%2d日  ", day);
            notes.push_back(prefix + special);
        }
        if ((firstColumn + day) % 7 == 0 || day == days) {
            rightTrim(numbers);
            rightTrim(lunarTexts);
            out.line(numbers);
            out.line(lunarTexts);
            numbers.clear();
            lunarTexts.clear();
        }
    }
    if (!notes.empty()) {
        out.line("");
        for (const std::string& note : notes)
            out.line(note);
    }
    return 0;
}

int printDay(std::string_view argument)
{
    const auto day = parseIsoDate(argument);
    if (!day)
        return fail("malformed date (expected YYYY-MM-DD): " + vez::gbkFromUtf8(argument));
    if (const char* fault = gregorianFault(*day))
        return fail(fault);
    CalendarDate date;
    date.setDate(CalendarDate::Kind::Gregorian, day->year, day->month, day->day);
    Output out;
    for (const std::string& line : vez::dateDescriptionLines(date))
        out.line(oneLine(line));
    return 0;
}

int printLunar(std::string_view yearText, std::string_view monthText, std::string_view dayText)
{
    const auto year = parseInt(yearText);
    auto month = parseInt(monthText);
    if (!month)
        month = vez::parseLunarMonth(vez::gbkFromUtf8(monthText));
    const auto day = parseInt(dayText);
    if (!year || !month || !day)
        return fail(
            "malformed lunar date: "
            + vez::gbkFromUtf8(std::string(yearText) + " " + std::string(monthText) + " " + std::string(dayText)));
    CalendarDate date;
    try {
        CalendarBase::checkLunar(*year, *month, *day);
        date.setDate(CalendarDate::Kind::Lunar, *year, *month, *day);
    } catch (const CCalendarException& e) {
        return fail(e.message());
    }
    Output out;
    out.line(isoText(date));
    return 0;
}

int printFind(std::string_view nameUtf8, std::string_view fromText, std::string_view toText)
{
    const std::string name = vez::gbkFromUtf8(nameUtf8);
    if (!vez::isSpecialDayName(name))
        return fail("unknown festival or solar term: " + name);
    const auto from = parseInt(fromText);
    const auto to = parseInt(toText);
    if (!from || !to)
        return fail("malformed year: " + vez::gbkFromUtf8(!from ? fromText : toText));
    for (int year : {*from, *to})
        if (year < CalendarBase::kFirstYear || year > CalendarBase::kLastYear)
            return fail(CCalendarException::kRangeText);
    if (*from > *to)
        return fail("FROM_YEAR is after TO_YEAR");
    Output out;
    CalendarDate date;
    // Every day of each year: a lunar festival of the twelfth month can fall twice in one Gregorian year.
    for (int year = *from; year <= *to; ++year)
        for (const int number : CalendarDate::specialDayNumbers(year, name)) {
            const vez::CivilDate day = vez::civilFromDayNumber(number);
            date.setDate(CalendarDate::Kind::Gregorian, day.year, day.month, day.day);
            out.line(isoText(date));
        }
    return 0;
}

// The dump's twelfth column: the day's traditional lunar festivals, separated by one blank; empty on other
// days.
std::string lunarFestivalColumn(const CalendarDate& date)
{
    std::string column;
    for (const char* name : date.lunarFestivals())
        column.append(column.empty() ? "" : " ").append(name);
    return column;
}

// The dump's thirteenth column: "休 NAME" on a day off of an official holiday, "班 NAME" on a weekend day that
// is a working day for it, empty on other days.
std::string holidayColumn(const CalendarDate& date)
{
    return vez::holidayDumpText(holidays().dayOf(date.gregorianYear(), date.gregorianMonth(), date.gregorianDay()));
}

// One line per day: ISO date, lunar year, lunar month (negative for a leap month), lunar day, weekday
// (0 = Sunday), year stem-branch, day stem-branch, solar term, month stem-branch, the Gregorian festivals
// joined by "|", cell lunar text, the lunar festivals (lunarFestivalColumn), the official holiday (holidayColumn).
int printDump(std::string_view fromText, std::string_view toText)
{
    const auto from = parseIsoDate(fromText);
    const auto to = parseIsoDate(toText);
    if (!from || !to)
        return fail("malformed date (expected YYYY-MM-DD): " + vez::gbkFromUtf8(!from ? fromText : toText));
    for (const Ymd& day : {*from, *to})
        if (const char* fault = gregorianFault(day))
            return fail(fault);
    CalendarDate date;
    date.setDate(CalendarDate::Kind::Gregorian, from->year, from->month, from->day);
    const int first = date.dayNumber();
    date.setDate(CalendarDate::Kind::Gregorian, to->year, to->month, to->day);
    const int last = date.dayNumber();
    if (first > last)
        return fail("FROM is after TO");

    Output out;
    std::string line;
    char numbers[64];
    GregorianDate day(from->year, from->month, from->day, 0);
    for (int number = first; number <= last; ++number, day.shift(1)) {
        date.setDate(CalendarDate::Kind::Gregorian, day.year(), day.month(), day.day());
        std::snprintf(numbers, sizeof numbers, "%04d-%02d-%02d\t%d\t%d\t%d\t%d\t", day.year(), day.month(), day.day(),
                      date.lunarYear(), date.lunarMonth(), date.lunarDay(), date.weekday());
        line = numbers;
        line.append(date.yearStemBranch()).append("\t");
        line.append(date.dayStemBranch()).append("\t");
        line.append(date.solarTerm()).append("\t");
        line.append(date.monthStemBranch()).append("\t");
        const std::vector<const char*> festivals = date.gregorianFestivals();
        for (std::size_t i = 0; i < festivals.size(); ++i)
            line.append(i ? "|" : "").append(festivals[i]);
        line.append("\t").append(vez::cellLunarText(date));
        line.append("\t").append(lunarFestivalColumn(date));
        line.append("\t").append(holidayColumn(date));
        out.line(line);
    }
    return 0;
}

}  // namespace

}  // namespace vez

int main(int argc, char** argv)
{
    using namespace vez;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const std::size_t count = args.size();
    if (count >= 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(vez::utf8FromGbk(kUsage).c_str(), stdout);
        return 0;
    }
    if (count >= 1 && args[0] == "--version") {
        std::printf("vezcal %s\n", vez::kVersion);
        return 0;
    }
    if (count == 2 && args[0] == "--day")
        return printDay(args[1]);
    if (count == 4 && args[0] == "--lunar")
        return printLunar(args[1], args[2], args[3]);
    if (count == 4 && args[0] == "--find")
        return printFind(args[1], args[2], args[3]);
    if (count == 3 && args[0] == "--dump")
        return printDump(args[1], args[2]);
    if (count <= 2 && (count == 0 || !args[0].starts_with("-"))) {
        GregorianDate today;
        today.setToday();
        const auto year = count >= 1 ? parseInt(args[0]) : std::optional<int>(today.year());
        const auto month = count >= 2 ? parseInt(args[1]) : std::optional<int>(count == 0 ? today.month() : 1);
        if (!year || !month)
            return fail("malformed year or month");
        if (count == 1) {
            int status = 0;
            for (int m = 1; m <= 12 && status == 0; ++m) {
                status = printMonth(*year, m);
                if (m < 12 && status == 0)
                    std::fputs("\n", stdout);
            }
            return status;
        }
        return printMonth(*year, *month);
    }
    // Like every other bad input, an unknown option or a wrong number of arguments gets one line.
    return fail("unknown option or wrong number of arguments (see vezcal --help for the usage)");
}
