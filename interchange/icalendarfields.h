#pragma once

#include "calendar/daynumber.h"
#include "datalib/datetimevalue.h"
#include "platform/core/gbktext.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace vez::icalendarfields {

// The organizer's own properties in its iCalendar files. A file it wrote carries them so that reading it back
// restores what the standard properties cannot say; another program keeps them as unknown extensions.
inline constexpr const char* kPlan = "X-VEZ-PLAN";            // WEEK, MONTH, YEAR or GOAL: which plan an item is of
inline constexpr const char* kFinished = "X-VEZ-FINISHED";    // 1 on an event whose to-do item is finished
inline constexpr const char* kDayType = "X-VEZ-DAYTYPE";      // an important day's type number
inline constexpr const char* kContact = "X-VEZ-CONTACT";      // the contact whose day it is (see xValueText)
inline constexpr const char* kRecur = "X-VEZ-RECUR";          // LUNAR: a lunar anniversary
inline constexpr const char* kFrequence = "X-VEZ-FREQUENCE";  // a recurrence number the organizer does not know
// The stored date and time as the data file writes it ("2003/1/6 9:15:0"), written only where the standard
// properties would give back another value (a minute the planner's half hours would round, a date kept on
// an untimed item, an alert time without an alert).
inline constexpr const char* kTime = "X-VEZ-TIME";
inline constexpr const char* kAlertTime = "X-VEZ-ALERTTIME";
inline constexpr const char* kAlert = "X-VEZ-ALERT";  // the alert flag where no VALARM says it

// The date and time `seconds` after `start` (before it when negative); unset time fields count as 0. The
// import reads durations and alarm triggers with it, and the export uses it to foresee what the import will read.
inline DateTimeValue dateTimeAfter(const DateTimeValue& start, long long seconds)
{
    const long long total = static_cast<long long>(dayNumber(start.year, start.month, start.day)) * 86400
                            + std::max(start.hour, 0) * 3600 + std::max(start.minute, 0) * 60
                            + std::max(start.second, 0) + seconds;
    long long days = total / 86400;
    long long rest = total % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const CivilDate date = civilFromDayNumber(static_cast<int>(days));
    return DateTimeValue(date.year, date.month, date.day, static_cast<int>(rest / 3600),
                         static_cast<int>(rest % 3600 / 60), static_cast<int>(rest % 60));
}

// Texts inside are GBK with CR LF line breaks; iCalendar texts are UTF-8 with LF (the escaped "\n").
inline std::string icalText(std::string_view gbk)
{
    std::string utf8 = utf8FromGbk(gbk);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')
            continue;
        out += utf8[i];
    }
    return out;
}

inline std::string gbkText(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size() + 8);
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')
            continue;
        if (utf8[i] == '\n')
            out += '\r';
        out += utf8[i];
    }
    return gbkFromUtf8(out);
}

// A free text as the value of one of our properties. libical writes such values as they are, but readers
// that take them for TEXT (as RFC 5545 says an extension's value is by default) stop at an unescaped comma
// or semicolon; so those, the backslash and the percent sign are written as %2C, %3B, %5C and %25.
inline std::string xValueText(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case ',':
            out += "%2C";
            break;
        case ';':
            out += "%3B";
            break;
        case '\\':
            out += "%5C";
            break;
        case '%':
            out += "%25";
            break;
        default:
            out += c;
        }
    }
    return out;
}

inline std::string textOfXValue(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string_view code = value.substr(i, 3);
        if (code == "%2C" || code == "%3B" || code == "%5C" || code == "%25") {
            out += code == "%2C" ? ',' : code == "%3B" ? ';' : code == "%5C" ? '\\' : '%';
            i += 2;
        } else {
            out += value[i];
        }
    }
    return out;
}

}  // namespace vez::icalendarfields
