/*
 * Reads iCalendar text into a ForeignRead in two stages. First structureError scans the raw text
 * before libical sees it: it unfolds continuation lines, keeps a BEGIN/END stack capped at
 * kMaxDepth, and refuses non-UTF-8, NUL bytes and truncated files. After libical parses,
 * hasBrokenText refuses a tree that carries component, property or MIME parse errors, and counts
 * the lesser errors. Importer then walks each VCALENDAR's children: events become important days
 * or day-plan items, to-dos go to plan lists or the long-term goal, and journals go to journal
 * lists. Everything the document cannot keep is reported through leaveOut on the ForeignRead that
 * Importer holds by reference.
 */
#include "calendar/daynumber.h"
#include "datalib/plantree.h"
#include "datalib/weekday.h"
#include "interchange/icalendar.h"
#include "interchange/icalendarfields.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace vez {

namespace {

using namespace icalendarfields;
using Frequency = ImportantDayItem::Frequency;

// BEGIN/END levels a calendar may nest: a calendar, its events, their alarms, and room for the time zones'
// rules and vendors' extensions. Deeper nesting is an attack on the parser, not a calendar.
constexpr int kMaxDepth = 8;

// ---- The text as a whole, checked before libical sees it ----

bool isNameChar(char c)
{
    // Only ASCII letters, digits and '-' are allowed: the characters of an iCalendar property
    // name, X- names included.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    // Only ASCII a–z is folded, by subtracting 32, so non-ASCII bytes must match exactly. For
    // example 'b' (98) becomes 66, which is 'B', so "begin" equals "BEGIN".
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'a' && x <= 'z' ? x - 32 : x) == (y >= 'a' && y <= 'z' ? y - 32 : y);
           });
}

// Checks one unfolded content line and keeps the BEGIN/END stack. Empty when the line is sound.
std::string checkLine(std::string_view line, std::vector<std::string>& open, bool& seenCalendar)
{
    // The name is the longest run of name characters from the start. It must be followed by ':' or
    // by ';' (which opens parameters). With ';' the colon comes after the parameters, which is why
    // the search for ':' starts at nameEnd. For example, "DTSTART;TZID=X:…" passes with the name
    // "DTSTART".
    std::size_t nameEnd = 0;
    while (nameEnd < line.size() && isNameChar(line[nameEnd]))
        ++nameEnd;
    if (nameEnd == 0 || nameEnd == line.size() || (line[nameEnd] != ':' && line[nameEnd] != ';')
        || line.find(':', nameEnd) == std::string_view::npos)
        return "日历文件的行折叠有误：有一行既不是属性，也不是上一行的续行。";
    const std::string_view name = line.substr(0, nameEnd);
    const bool begin = equalsNoCase(name, "BEGIN");
    const bool end = equalsNoCase(name, "END");
    // Ordinary properties only need to sit inside an open component. Their contents are left for
    // libical to judge.
    if (!begin && !end) {
        if (open.empty())
            return "这不是 iCalendar 日历文件：内容不在 BEGIN:VCALENDAR 与 END:VCALENDAR 之间。";
        return {};
    }
    // The value is the text after the first colon past the name. It is upper-cased so that
    // "begin:vevent" pairs with "END:VEVENT" through a plain string compare.
    std::string value(line.substr(line.find(':', nameEnd) + 1));
    std::transform(value.begin(), value.end(), value.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
    if (begin) {
        // With nothing open, the first BEGIN must be VCALENDAR. The stack holds at most kMaxDepth
        // names, so a ninth nested BEGIN is refused.
        if (open.empty() && value != "VCALENDAR")
            return "这不是 iCalendar 日历文件：它不以 BEGIN:VCALENDAR 开始。";
        if (static_cast<int>(open.size()) >= kMaxDepth)
            return "日历文件的 BEGIN/END 嵌套过深，不是正常的日历。";
        open.push_back(value);
        // seenCalendar stays true after the stack empties again. A later BEGIN:VCALENDAR is
        // therefore accepted, but any other line outside a calendar is refused at the open.empty()
        // checks.
        seenCalendar = true;
        return {};
    }
    // An END must name the innermost open component. An END with nothing open, or with another
    // name, means the pairs are broken.
    if (open.empty() || open.back() != value)
        return "日历文件的 BEGIN 与 END 不配对，文件已损坏。";
    open.pop_back();
    return {};
}

// The refusal message for a text that must not be merged, or empty when libical may parse it.
std::string structureError(std::string_view text)
{
    // A UTF-8 byte order mark is skipped so that the first line starts with its property name.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    // Both an empty text and one made only of spaces, tabs and line ends are refused as empty.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return "日历文件是空的。";
    if (!isValidUtf8(text)) {
        // A character cut at the very end is a truncated file rather than another encoding.
        std::size_t lead = text.size();
        // The loop steps back over up to three trailing continuation bytes (10xxxxxx). If the byte
        // before them is a lead byte (0xC0 or above) and everything before that lead passes
        // isValidUtf8, only the last character was cut. For example, text ending in 'A' then bytes
        // 0xE4 0xB8 stops with lead just past 0xE4, so the file is reported as truncated.
        while (lead > 0 && text.size() - lead < 3 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80)
            --lead;
        if (lead > 0 && static_cast<unsigned char>(text[lead - 1]) >= 0xC0 && isValidUtf8(text.substr(0, lead - 1)))
            return "日历文件不完整：最后一个字符被截断。";
        return "日历文件不是有效的 UTF-8 文本。";
    }
    // A NUL byte is valid UTF-8, so it is checked separately. libical receives the text through
    // c_str(), where a NUL would end the string early.
    if (text.find('\0') != std::string_view::npos)
        return "日历文件含有空字符，不是文本文件。";
    // open is the BEGIN stack. logical gathers the current property line as its continuations are
    // appended. haveLine marks that logical still waits to be checked.
    std::vector<std::string> open;
    bool seenCalendar = false;
    std::string logical;
    bool haveLine = false;
    std::size_t at = 0;
    // The text is split on LF, and one trailing CR is dropped, so both CRLF and LF files work.
    // After a final '\n', at equals size and no empty last line is produced.
    while (at < text.size()) {
        std::size_t lineEnd = text.find('\n', at);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        std::string_view line = text.substr(at, lineEnd - at);
        at = lineEnd + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A line starting with a space or tab continues the previous one, following RFC 5545
        // unfolding. Its one leading whitespace character is dropped and the rest is appended.
        if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            if (!haveLine)
                return "日历文件的行折叠有误：续行前面没有属性行。";
            logical.append(line.substr(1));
            continue;
        }
        // Any line that is not a continuation completes the pending logical line. Each property is
        // therefore checked only once, fully unfolded.
        if (haveLine) {
            if (std::string error = checkLine(logical, open, seenCalendar); !error.empty())
                return error;
            haveLine = false;
        }
        // A blank line still ends the pending line, but is otherwise ignored.
        if (line.empty())
            continue;
        // Before any calendar, the first non-blank line must start with "BEGIN:" in any case.
        // checkLine then demands that the value be VCALENDAR.
        if (!seenCalendar && open.empty() && !equalsNoCase(line.substr(0, 6), "BEGIN:"))
            return "这不是 iCalendar 日历文件：它不以 BEGIN:VCALENDAR 开始。";
        logical.assign(line);
        haveLine = true;
    }
    // The last logical line has no following line to flush it, so it is checked here.
    if (haveLine) {
        // A last line cut short (no line end, inside an open component) is the mark of a truncated file.
        const bool cutShort = text.back() != '\n' && !open.empty();
        if (std::string error = checkLine(logical, open, seenCalendar); !error.empty())
            return cutShort ? "日历文件不完整：最后一行被截断。" : error;
    }
    if (!seenCalendar)
        return "这不是 iCalendar 日历文件。";
    // Components still open at the end are reported by the innermost one's name. A file that stops
    // inside an event names VEVENT.
    if (!open.empty())
        return "日历文件不完整：缺少 END:" + open.back() + "，文件可能被截断。";
    return {};
}

// The parse errors libical records (as X-LIC-ERROR properties) that mean the text itself is broken, rather
// than one value that could not be read.
bool hasBrokenText(icalcomponent* component, std::size_t& unreadable)
{
    // Errors are checked on this component, then its children recursively. The recursion depth
    // stays small because structureError capped nesting. The first component, property or MIME
    // parse error stops the walk with true. Any other X-LIC-ERROR adds one to unreadable, and the
    // count accumulates across the whole tree.
    for (icalproperty* property = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY); property;
         property = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY)) {
        icalparameter* type = icalproperty_get_first_parameter(property, ICAL_XLICERRORTYPE_PARAMETER);
        // An error without a type parameter is taken as NONE, so it is counted rather than
        // refused.
        const icalparameter_xlicerrortype kind = type ? icalparameter_get_xlicerrortype(type) : ICAL_XLICERRORTYPE_NONE;
        if (kind == ICAL_XLICERRORTYPE_COMPONENTPARSEERROR || kind == ICAL_XLICERRORTYPE_PROPERTYPARSEERROR
            || kind == ICAL_XLICERRORTYPE_MIMEPARSEERROR)
            return true;
        ++unreadable;
    }
    for (icalcomponent* child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); child;
         child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
        if (hasBrokenText(child, unreadable))
            return true;
    }
    return false;
}

// ---- Reading the components ----

const char* xValue(icalcomponent* component, const char* name)
{
    // Returns the value of the first X- property whose name matches case-insensitively, or nullptr
    // when there is none. The pointer comes from libical and lives only as long as the component.
    for (icalproperty* property = icalcomponent_get_first_property(component, ICAL_X_PROPERTY); property;
         property = icalcomponent_get_next_property(component, ICAL_X_PROPERTY)) {
        const char* propertyName = icalproperty_get_x_name(property);
        if (propertyName && equalsNoCase(propertyName, name))
            return icalproperty_get_x(property);
    }
    return nullptr;
}

// Parses in base 10 with strtol and ignores trailing text, so "3abc" gives 3. A value with no
// leading digits gives nullopt. The long is cast to int.
std::optional<int> xNumber(icalcomponent* component, const char* name)
{
    const char* value = xValue(component, name);
    if (!value)
        return std::nullopt;
    char* end = nullptr;
    const long number = std::strtol(value, &end, 10);
    if (end == value)
        return std::nullopt;
    return static_cast<int>(number);
}

// Presence alone decides the result: when the property exists, whatever FromText makes of its text
// is returned.
std::optional<DateTimeValue> xTime(icalcomponent* component, const char* name)
{
    const char* value = xValue(component, name);
    if (!value)
        return std::nullopt;
    DateTimeValue time;
    time.FromText(value);
    return time;
}

// Only the first property of the kind is read, and only if its value type is TEXT. Any other type,
// or a missing property, gives an empty string. Otherwise the text goes through gbkText.
std::string textOf(icalcomponent* component, icalproperty_kind kind)
{
    icalproperty* property = icalcomponent_get_first_property(component, kind);
    if (!property)
        return {};
    const icalvalue* raw = icalproperty_get_value(property);
    if (!raw || icalvalue_isa(raw) != ICAL_TEXT_VALUE)
        return {};
    const char* text = icalvalue_get_text(raw);
    return text ? gbkText(text) : std::string();
}

// A property's time in the process's local zone. Dates and floating times are taken as they are; UTC times
// and times of a known zone are converted. A TZID the file does not define (and libical does not know) is
// read as a floating time and counted.
struct LocalTime {
    DateTimeValue time;  // hour -1 for a date
    bool isDate = false;
};

// Importer holds the ForeignRead by reference and must not outlive it. Every read method appends
// records to read_.document and reports what it drops through read_.leaveOut.
class Importer {
public:
    explicit Importer(ForeignRead& read) : read_(read) {}

    void readCalendar(icalcomponent* calendar)
    {
        for (icalcomponent* child = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); child;
             child = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
            switch (icalcomponent_isa(child)) {
            case ICAL_VEVENT_COMPONENT:
                readEvent(child);
                break;
            case ICAL_VTODO_COMPONENT:
                readToDo(child);
                break;
            case ICAL_VJOURNAL_COMPONENT:
                readJournal(child);
                break;
            // Time zones are skipped without being counted. They carry no user content, and
            // localTime reaches them only through the times that name a zone.
            case ICAL_VTIMEZONE_COMPONENT:
                break;
            default:
                read_.leaveOut("其他日历内容");
                break;
            }
        }
    }

private:
    // DTSTART and DUE are read through libical's component getters; any other kind, which here is
    // only DTEND, is read from the property. A missing property and an invalid date both give
    // nullopt, so callers treat a bad date like no date.
    std::optional<LocalTime> localTime(icalcomponent* component, icalproperty_kind kind)
    {
        icalproperty* property = icalcomponent_get_first_property(component, kind);
        if (!property)
            return std::nullopt;
        icaltimetype time = icaltime_null_time();
        if (kind == ICAL_DTSTART_PROPERTY)
            time = icalcomponent_get_dtstart(component);
        else if (kind == ICAL_DUE_PROPERTY)
            time = icalcomponent_get_due(component);
        else
            time = icalproperty_get_dtend(property);
        if (icaltime_is_null_time(time) || !isValidDate(time.year, time.month, time.day))
            return std::nullopt;
        LocalTime local;
        if (time.is_date) {
            local.time = DateTimeValue(time.year, time.month, time.day);
            local.isDate = true;
            return local;
        }
        const bool namedZone = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER) != nullptr;
        // A time is converted when it is UTC, or when it has a resolved zone and the property
        // named one. It goes through time_t and localtime_r, so 12:00 UTC becomes 20:00 in a
        // process at UTC+8.
        if (icaltime_is_utc(time) || (time.zone && namedZone)) {
            const time_t moment = icaltime_as_timet_with_zone(time, time.zone);
            std::tm parts{};
            localtime_r(&moment, &parts);
            local.time = DateTimeValue(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                                       parts.tm_min, parts.tm_sec);
            return local;
        }
        // A TZID that resolved to no zone is counted once for each such time, and the wall-clock
        // fields are kept as written.
        if (namedZone)
            read_.leaveOut("未知时区（按本地时间读入）");
        local.time = DateTimeValue(time.year, time.month, time.day, time.hour, time.minute, time.second);
        return local;
    }

    // The moment the first alarm rings, from its trigger: an absolute time, or a duration from the start
    // (`start`) or the end (`end`) of the component. Further alarms are counted.
    std::optional<DateTimeValue> alarmTime(icalcomponent* component, const DateTimeValue& start,
                                           const DateTimeValue& end)
    {
        // libical keeps one iterator per component, so get_next continues after the first alarm.
        // Each further alarm is counted once.
        icalcomponent* alarm = icalcomponent_get_first_component(component, ICAL_VALARM_COMPONENT);
        if (!alarm)
            return std::nullopt;
        for (icalcomponent* more = icalcomponent_get_next_component(component, ICAL_VALARM_COMPONENT); more;
             more = icalcomponent_get_next_component(component, ICAL_VALARM_COMPONENT))
            read_.leaveOut("多余的提醒");
        icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        // An alarm without a TRIGGER rings at the start.
        if (!trigger)
            return start;
        const icaltriggertype value = icalproperty_get_trigger(trigger);
        if (!icaltime_is_null_time(value.time)) {
            // An absolute trigger given as a date rings at midnight of that date. A date-time
            // trigger is converted to local time, like localTime does.
            if (value.time.is_date)
                return DateTimeValue(value.time.year, value.time.month, value.time.day, 0, 0, 0);
            const time_t moment = icaltime_as_timet_with_zone(value.time, value.time.zone);
            std::tm parts{};
            localtime_r(&moment, &parts);
            return DateTimeValue(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                                 parts.tm_sec);
        }
        icalparameter* related = icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER);
        const bool fromEnd = related && icalparameter_get_related(related) == ICAL_RELATED_END;
        // A relative trigger is RELATED=START unless it says END. Its duration in seconds,
        // negative when it comes before, is passed to dateTimeAfter with the chosen base. For
        // example, TRIGGER:-PT15M on a 09:00 start gives 08:45.
        return dateTimeAfter(fromEnd ? end : start, icaldurationtype_as_int(value.duration));
    }

    // Counts the properties no record keeps. Identity and bookkeeping (UID, DTSTAMP, SEQUENCE, ...) and
    // other programs' extensions are not counted: they carry nothing the user wrote.
    void countDropped(icalcomponent* component)
    {
        // Each listed property kind is counted under its own label, except GEO, CONTACT, RESOURCES
        // and RELATED-TO, which share one label. Unlisted kinds fall to default and are not
        // counted.
        for (icalproperty* property = icalcomponent_get_first_property(component, ICAL_ANY_PROPERTY); property;
             property = icalcomponent_get_next_property(component, ICAL_ANY_PROPERTY)) {
            switch (icalproperty_isa(property)) {
            case ICAL_ATTENDEE_PROPERTY:
                read_.leaveOut("参与者");
                break;
            case ICAL_ORGANIZER_PROPERTY:
                read_.leaveOut("组织者");
                break;
            case ICAL_URL_PROPERTY:
                read_.leaveOut("网址");
                break;
            case ICAL_ATTACH_PROPERTY:
                read_.leaveOut("附件");
                break;
            case ICAL_CATEGORIES_PROPERTY:
                read_.leaveOut("类别");
                break;
            case ICAL_PRIORITY_PROPERTY:
                read_.leaveOut("优先级");
                break;
            case ICAL_COMMENT_PROPERTY:
                read_.leaveOut("备注");
                break;
            case ICAL_EXDATE_PROPERTY:
                read_.leaveOut("例外日期");
                break;
            case ICAL_GEO_PROPERTY:
            case ICAL_CONTACT_PROPERTY:
            case ICAL_RESOURCES_PROPERTY:
            case ICAL_RELATEDTO_PROPERTY:
                read_.leaveOut("其他属性");
                break;
            default:
                break;
            }
        }
        // Alarms are left out of the count because alarmTime handles them. Every other child
        // component is counted.
        for (icalcomponent* child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); child;
             child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
            if (icalcomponent_isa(child) != ICAL_VALARM_COMPONENT)
                read_.leaveOut("其他日历内容");
        }
    }

    // Title, detail (with the location, which has no field of its own, as a line of it) and the organizer's
    // own properties of a to-do item.
    void fillItem(ToDoItem& item, icalcomponent* component)
    {
        // Every DESCRIPTION is joined with CRLF, and the location is added as a last labelled
        // line. For example, two descriptions plus a LOCATION give three lines in detail.
        item.title = textOf(component, ICAL_SUMMARY_PROPERTY);
        for (icalproperty* property = icalcomponent_get_first_property(component, ICAL_DESCRIPTION_PROPERTY); property;
             property = icalcomponent_get_next_property(component, ICAL_DESCRIPTION_PROPERTY)) {
            const char* text = icalproperty_get_description(property);
            if (!text)
                continue;
            if (!item.detail.empty())
                item.detail += "\r\n";
            item.detail += gbkText(text);
        }
        const std::string location = textOf(component, ICAL_LOCATION_PROPERTY);
        if (!location.empty()) {
            if (!item.detail.empty())
                item.detail += "\r\n";
            item.detail += "地点：" + location;
        }
        // These X- values are read last, so they override the time and alarm fields the caller set
        // before calling fillItem. Callers must therefore set those fields first.
        if (const auto finished = xNumber(component, kFinished))
            item.finished = *finished;
        if (const auto time = xTime(component, kTime))
            item.time = *time;
        if (const auto alert = xNumber(component, kAlert))
            item.needAlert = *alert;
        if (const auto alertTime = xTime(component, kAlertTime))
            item.alertTime = *alertTime;
        countDropped(component);
    }

    // frequency is set only for yearly, monthly or weekly rules. recurs is true whenever any RRULE
    // exists, even one whose frequency is not kept.
    struct RuleReading {
        std::optional<Frequency> frequency;
        bool recurs = false;
    };

    // What of the recurrence rules the organizer's frequencies keep: FREQ=YEARLY, MONTHLY or WEEKLY on the
    // start's own day. Every other part (a daily rule, an interval, a count or end, further days) is counted.
    RuleReading readRule(icalcomponent* component, const DateTimeValue& start)
    {
        // Only the first RRULE is read, and each further one is counted. A daily or other
        // frequency is counted and returns without a frequency. An interval above 1, a COUNT or an
        // UNTIL are counted, but the frequency is still kept.
        RuleReading reading;
        icalproperty* property = icalcomponent_get_first_property(component, ICAL_RRULE_PROPERTY);
        if (!property)
            return reading;
        reading.recurs = true;
        for (icalproperty* more = icalcomponent_get_next_property(component, ICAL_RRULE_PROPERTY); more;
             more = icalcomponent_get_next_property(component, ICAL_RRULE_PROPERTY))
            read_.leaveOut("重复规则");
        const icalrecurrencetype rule = icalproperty_get_rrule(property);
        switch (rule.freq) {
        case ICAL_YEARLY_RECURRENCE:
            reading.frequency = Frequency::EveryYear;
            break;
        case ICAL_MONTHLY_RECURRENCE:
            reading.frequency = Frequency::EveryMonth;
            break;
        case ICAL_WEEKLY_RECURRENCE:
            reading.frequency = Frequency::EveryWeek;
            break;
        case ICAL_DAILY_RECURRENCE:
            read_.leaveOut("每日重复");
            return reading;
        default:
            read_.leaveOut("重复规则");
            return reading;
        }
        if (rule.interval > 1)
            read_.leaveOut("重复间隔");
        if (rule.count > 0 || !icaltime_is_null_time(rule.until))
            read_.leaveOut("重复次数或截止日期");
        // libical ends each BY array with ICAL_RECURRENCE_ARRAY_MAX. onlyStart accepts an empty
        // array or one holding just the start's own value. BYMONTHDAY=15 on a start on the 15th is
        // kept, while BYMONTHDAY=1,15 is counted.
        const auto onlyStart = [](const short* values, int own) {
            return values[0] == ICAL_RECURRENCE_ARRAY_MAX
                   || (values[0] == own && values[1] == ICAL_RECURRENCE_ARRAY_MAX);
        };
        const std::optional<int> weekday = weekdayOfDate(start.year, start.month, start.day);
        // BYDAY is kept when empty. For a weekly rule it is also kept when it holds a single day
        // with no position that matches the start's weekday; icalrecurrencetype_day_day_of_week
        // counts Sunday as 1, hence the +1 on weekdayOfDate's value. Any BYDAY on a monthly or
        // yearly rule is counted.
        bool dayKept = rule.by_day[0] == ICAL_RECURRENCE_ARRAY_MAX;
        if (!dayKept && rule.by_day[1] == ICAL_RECURRENCE_ARRAY_MAX && weekday && rule.freq == ICAL_WEEKLY_RECURRENCE) {
            dayKept = icalrecurrencetype_day_position(rule.by_day[0]) == 0
                      && static_cast<int>(icalrecurrencetype_day_day_of_week(rule.by_day[0])) == *weekday + 1;
        }
        if (!dayKept)
            read_.leaveOut(rule.freq == ICAL_WEEKLY_RECURRENCE ? "每周多天或其他星期几的重复" : "按星期几的重复");
        if (!onlyStart(rule.by_month_day, start.day) || !onlyStart(rule.by_month, start.month)
            || rule.by_year_day[0] != ICAL_RECURRENCE_ARRAY_MAX || rule.by_week_no[0] != ICAL_RECURRENCE_ARRAY_MAX
            || rule.by_set_pos[0] != ICAL_RECURRENCE_ARRAY_MAX || rule.by_hour[0] != ICAL_RECURRENCE_ARRAY_MAX
            || rule.by_minute[0] != ICAL_RECURRENCE_ARRAY_MAX || rule.by_second[0] != ICAL_RECURRENCE_ARRAY_MAX)
            read_.leaveOut("重复规则的其他部分");
        return reading;
    }

    OwnedList<ImportantDayItem>& dayListOf(icalcomponent* component)
    {
        // Without the contact X- property, the day goes to the document's own important days. With
        // it, the day goes to that contact's list, found by the name after textOfXValue and
        // gbkText. A contact with that name is created when none exists.
        const char* contact = xValue(component, kContact);
        if (!contact)
            return read_.document.importantDays;
        const std::string name = gbkText(textOfXValue(contact));
        AddressBook& book = read_.document.addressBook;
        ContactEntry* entry = book.findContact(name);
        if (!entry) {
            entry = book.contacts.appendNew();
            entry->name = name;
        }
        return entry->importantDays;
    }

    // An important day on the date of `start`: a date, or the local start of a timed event, from which its
    // alarm is counted.
    void readImportantDay(icalcomponent* event, const DateTimeValue& start, std::optional<Frequency> frequency,
                          int type)
    {
        // Only the date of start is kept. SUMMARY is preferred as the description. DESCRIPTION is
        // used when SUMMARY is empty, and is counted as dropped when both are present.
        const DateTimeValue date(start.year, start.month, start.day);
        ImportantDayItem& day = *dayListOf(event).appendNew();
        day.time = DateTimeValue(date.year, date.month, date.day);
        day.description = textOf(event, ICAL_SUMMARY_PROPERTY);
        const std::string description = textOf(event, ICAL_DESCRIPTION_PROPERTY);
        if (day.description.empty())
            day.description = description;
        else if (!description.empty())
            read_.leaveOut("重要日的说明");
        if (icalcomponent_get_first_property(event, ICAL_LOCATION_PROPERTY))
            read_.leaveOut("地点");
        day.frequence = frequency.value_or(Frequency::Once);
        // The caller's type is used only when the event has no X- day type. readEvent passes 0 for
        // dated days and 1 for recurring timed events.
        day.type = xNumber(event, kDayType).value_or(type);
        // For the alarm, a timed event is based on its start with an end 30 minutes later. A date
        // is based on midnight with an end 86400 seconds later, the next midnight. Only the date
        // of the ring is kept, and the X- values below override it.
        const bool timed = start.hour >= 0;
        const DateTimeValue from = timed ? start : DateTimeValue(date.year, date.month, date.day, 0, 0, 0);
        if (const auto ring = alarmTime(event, from, dateTimeAfter(from, timed ? 30 * 60 : 86400))) {
            day.alert = 1;
            day.alertTime = DateTimeValue(ring->year, ring->month, ring->day);
        }
        if (const auto alert = xNumber(event, kAlert))
            day.alert = *alert;
        if (const auto alertTime = xTime(event, kAlertTime))
            day.alertTime = *alertTime;
        countDropped(event);
    }

    void readEvent(icalcomponent* event)
    {
        // An override of one occurrence of a recurring event is counted and skipped entirely.
        if (icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY)) {
            read_.leaveOut("重复事件的单次修改");
            return;
        }
        const std::optional<LocalTime> start = localTime(event, ICAL_DTSTART_PROPERTY);
        if (!start) {
            read_.leaveOut("没有日期的事件");
            return;
        }
        const DateTimeValue& at = start->time;
        const bool lunar = xValue(event, kRecur) && equalsNoCase(xValue(event, kRecur), "LUNAR");
        const std::optional<int> ownFrequency = xNumber(event, kFrequence);
        const bool hasEnd = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)
                            || icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY);
        // The length is in seconds from DTSTART to DTEND, and icalcomponent_get_dtend also derives
        // the end from DURATION. It is 0 when neither property is present.
        const long long length = hasEnd ? icaldurationtype_as_int(icaltime_subtract(icalcomponent_get_dtend(event),
                                                                                    icalcomponent_get_dtstart(event)))
                                        : 0;
        if (!lunar && icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY))
            read_.leaveOut("附加日期");

        // Dated events, and any event carrying the X- day type, become important days. Frequency
        // comes from a lunar mark first, then the X- frequency cast directly, then the RRULE. A
        // one-day DATE event has length 86400, which is not counted as multi-day.
        if (start->isDate || xValue(event, kDayType)) {
            std::optional<Frequency> frequency;
            if (lunar)
                frequency = Frequency::EveryLunarYear;
            else if (ownFrequency)
                frequency = static_cast<Frequency>(*ownFrequency);
            else
                frequency = readRule(event, at).frequency;
            if (hasEnd && length > 86400)
                read_.leaveOut("多日持续");
            if (!start->isDate)
                read_.leaveOut("重要日的时刻");
            readImportantDay(event, at, frequency, 0);
            return;
        }

        // A timed event that does not recur becomes a day-plan item. A length other than 30
        // minutes is counted, because the item keeps only a start. Its minute passes through
        // plannerMinute and its seconds are zeroed.
        if (hasEnd && length != 30 * 60)
            read_.leaveOut("结束时间");
        const RuleReading rule = readRule(event, at);
        if (rule.frequency) {
            // A timed event that recurs: a routine affair of that frequency from its first day; a routine
            // affair has no time of day.
            read_.leaveOut("重复事件的时刻");
            readImportantDay(event, at, rule.frequency, 1);
            return;
        }
        ToDoItem& item = *planListFor(read_.document.plan, PlanListKind::Day, at.year, at.month, at.day).appendNew();
        item.time = DateTimeValue(at.year, at.month, at.day, at.hour, plannerMinute(at.minute), 0);
        // The alarm's end is the real end when there is one, and otherwise the start plus 30
        // minutes, so RELATED=END works either way.
        const DateTimeValue end = dateTimeAfter(at, hasEnd ? length : 30 * 60);
        if (const auto ring = alarmTime(event, at, end)) {
            item.needAlert = 1;
            item.alertTime = *ring;
        }
        fillItem(item, event);
    }

    void readToDo(icalcomponent* todo)
    {
        const std::optional<LocalTime> start = localTime(todo, ICAL_DTSTART_PROPERTY);
        const std::optional<LocalTime> due = localTime(todo, ICAL_DUE_PROPERTY);
        const char* plan = xValue(todo, kPlan);
        // Two choices are made. A plan list (year, month or week) is placed by start, falling back
        // to due. A day list is placed by due, falling back to start. For example, a to-do
        // starting Monday and due Friday with no X- plan goes to Friday's list, and the start date
        // is counted.
        const std::optional<LocalTime>& dated = start ? start : due;
        OwnedList<ToDoItem>* list = nullptr;
        if (plan && dated) {
            const DateTimeValue& d = dated->time;
            if (equalsNoCase(plan, "YEAR"))
                list = &planListFor(read_.document.plan, PlanListKind::Year, d.year, d.month, d.day);
            else if (equalsNoCase(plan, "MONTH"))
                list = &planListFor(read_.document.plan, PlanListKind::Month, d.year, d.month, d.day);
            else if (equalsNoCase(plan, "WEEK"))
                list = &planListFor(read_.document.plan, PlanListKind::Week, d.year, d.month, d.day);
        }
        // An X- plan of GOAL, or a to-do with no usable date, goes to the long-term goal's to-dos.
        // An unknown plan value with a date falls through to the day list.
        if (!list && plan && equalsNoCase(plan, "GOAL"))
            list = &read_.document.plan.longTermGoal.todos;
        const std::optional<LocalTime>& day = due ? due : start;
        if (!list && day) {
            if (!day->isDate)
                read_.leaveOut("待办的时刻");
            if (start && due
                && (start->time.year != due->time.year || start->time.month != due->time.month
                    || start->time.day != due->time.day))
                read_.leaveOut("待办的开始日期");
            const DateTimeValue& d = day->time;
            list = &planListFor(read_.document.plan, PlanListKind::Day, d.year, d.month, d.day);
        }
        if (!list)
            list = &read_.document.plan.longTermGoal.todos;
        ToDoItem& item = *list->appendNew();
        icalproperty* status = icalcomponent_get_first_property(todo, ICAL_STATUS_PROPERTY);
        icalproperty* percent = icalcomponent_get_first_property(todo, ICAL_PERCENTCOMPLETE_PROPERTY);
        // A to-do counts as finished when STATUS is COMPLETED, when a COMPLETED property is
        // present, or when PERCENT-COMPLETE is 100 or more. fillItem's X- value can still override
        // this.
        if ((status && icalproperty_get_status(status) == ICAL_STATUS_COMPLETED)
            || icalcomponent_get_first_property(todo, ICAL_COMPLETED_PROPERTY)
            || (percent && icalproperty_get_percentcomplete(percent) >= 100))
            item.finished = 1;
        if (day) {
            // The day, at midnight when it is a date, serves as both start and end for the alarm,
            // so RELATED=END rings at the same moment as START. A to-do with no day cannot place
            // an alarm, so its alarms are counted.
            DateTimeValue base = day->time;
            if (day->isDate)
                base = DateTimeValue(base.year, base.month, base.day, 0, 0, 0);
            if (const auto ring = alarmTime(todo, base, base)) {
                item.needAlert = 1;
                item.alertTime = *ring;
            }
        } else if (icalcomponent_get_first_component(todo, ICAL_VALARM_COMPONENT)) {
            read_.leaveOut("提醒");
        }
        fillItem(item, todo);
    }

    void readJournal(icalcomponent* journal)
    {
        const std::optional<LocalTime> start = localTime(journal, ICAL_DTSTART_PROPERTY);
        if (!start) {
            read_.leaveOut("没有日期的日志");
            return;
        }
        const DateTimeValue& d = start->time;
        PlanTree& plan = read_.document.plan;
        // The entry goes to the day's journal list. The day node's log time is set to the date
        // only when it is still empty. The entry keeps a time only when DTSTART was a date-time.
        ToDoItem& entry = *planListFor(plan, PlanListKind::Journal, d.year, d.month, d.day).appendNew();
        if (PlanNode* dayPlan = plan.FindNode(d.year, d.month, d.day); dayPlan && dayPlan->log.time.isEmpty())
            dayPlan->log.time = DateTimeValue(d.year, d.month, d.day);
        if (!start->isDate)
            entry.time = d;
        fillItem(entry, journal);
    }

    ForeignRead& read_;
};

}  // namespace

ForeignRead readCalendarText(std::string_view utf8)
{
    ForeignRead read;
    // The structure check runs on the raw text. structureError stripped the BOM only from its own
    // view, so it is stripped again here before the text is copied into a NUL-terminated string
    // for libical.
    read.error = structureError(utf8);
    if (!read.error.empty())
        return read;
    if (utf8.size() >= 3 && utf8.substr(0, 3) == "\xEF\xBB\xBF")
        utf8.remove_prefix(3);
    const std::string text(utf8);
    icalcomponent* root = icalparser_parse_string(text.c_str());
    if (!root) {
        read.error = "日历文件无法解析。";
        return read;
    }
    std::size_t unreadable = 0;
    // unreadable counts the lesser errors across the tree. It is reported once, with its count,
    // only when the text is not broken.
    if (hasBrokenText(root, unreadable)) {
        icalcomponent_free(root);
        read.error = "日历文件已损坏：其中有无法解析的行。";
        return read;
    }
    Importer importer(read);
    // A root that is itself a VCALENDAR is read directly. Otherwise each VCALENDAR child of the
    // root is read in turn. The root is freed on every path once parsing has succeeded.
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT) {
        importer.readCalendar(root);
    } else {
        for (icalcomponent* calendar = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT); calendar;
             calendar = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
            importer.readCalendar(calendar);
    }
    if (unreadable > 0)
        read.leaveOut("无法读出的属性", unreadable);
    icalcomponent_free(root);
    return read;
}

}  // namespace vez
