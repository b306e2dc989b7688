#include "datalib/clockalarm.h"

#include "datalib/markupnode.h"
#include "datalib/markuptext.h"
#include "platform/core/datafile.h"
#include "platform/core/gbktext.h"

#include <utility>

namespace vez {

namespace {

// The writer's framing around an item's text: a blank and a line break after the start tag, a line break
// before the end tag.
constexpr std::string_view kTextLead = " \r\n";
constexpr std::string_view kTextTail = "\r\n";

// U+FF1C and U+FF1E, FULLWIDTH LESS-THAN and GREATER-THAN SIGN, in GBK.
constexpr std::string_view kFullWidthLessThan = "＜";
constexpr std::string_view kFullWidthGreaterThan = "＞";

struct ListTag {
    AlarmKind kind;
    std::string_view tagName;
};

// The lists in the order the file holds them.
constexpr ListTag kListTags[] = {
    {AlarmKind::Daily, "PerDayAlarm"},
    {AlarmKind::Weekly, "PerWeekAlarm"},
    {AlarmKind::Monthly, "PerMonthAlarm"},
    {AlarmKind::Interval, "IntervalAlarm"},
};

void appendNumberAttribute(std::string& out, std::string_view name, int value)
{
    out += name;
    out += "=\"";
    vez::appendInt(out, value);
    out += '"';
}

}  // namespace

void AlarmItem::appendText(std::string& out) const
{
    out += "<ClockAlarmItem ";
    appendNumberAttribute(out, "Year", year);
    out += ' ';
    appendNumberAttribute(out, "Month", month);
    out += ' ';
    appendNumberAttribute(out, "Day", day);
    out += ' ';
    appendNumberAttribute(out, "DayOfWeek", dayOfWeek);
    out += ' ';
    appendNumberAttribute(out, "Hour", hour);
    out += ' ';
    appendNumberAttribute(out, "Minute", minute);
    out += ' ';
    appendNumberAttribute(out, "Interval", interval);
    out += ' ';
    appendNumberAttribute(out, "Event", event);
    out += '>';
    out += kTextLead;
    out += text;
    out += kTextTail;
    out += "</ClockAlarmItem> \r\n";
}

bool AlarmItem::ReadNode(const MarkupNode& node, std::string_view tagName)
{
    if (node.TagName() != tagName)
        return false;
    struct Field {
        std::string_view name;
        int* value;
    };
    const Field fields[] = {
        {"Year", &year}, {"Month", &month},   {"Day", &day},           {"DayOfWeek", &dayOfWeek},
        {"Hour", &hour}, {"Minute", &minute}, {"Interval", &interval}, {"Event", &event},
    };
    for (const MarkupAttribute& attribute : node.attributes()) {
        for (const Field& field : fields) {
            if (attribute.Name() == field.name) {
                *field.value = attribute.ValueAsInt();
                break;
            }
        }
    }
    text = alarmTextFromElementText(node.Text());
    return true;
}

bool AlarmItem::operator==(const AlarmItem& other) const
{
    return year == other.year && month == other.month && day == other.day && dayOfWeek == other.dayOfWeek
           && hour == other.hour && minute == other.minute && interval == other.interval && event == other.event
           && text == other.text;
}

std::string_view alarmTextFromElementText(std::string_view elementText)
{
    if (elementText.starts_with(kTextLead))
        elementText.remove_prefix(kTextLead.size());
    if (elementText.ends_with(kTextTail))
        elementText.remove_suffix(kTextTail.size());
    return elementText;
}

std::string alarmTextForFile(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = vez::gbkCharLength(text, at);
        if (length == 1 && text[at] == '<')
            out += kFullWidthLessThan;
        else if (length == 1 && text[at] == '>')
            out += kFullWidthGreaterThan;
        else
            out.append(text.data() + at, length);
        at += length;
    }
    return out;
}

bool alarmTextHasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

void AlarmSchedule::appendText(std::string& out) const
{
    out += "<ClockAlarm>\r\n";
    for (const ListTag& tag : kListTags) {
        out += '<';
        out += tag.tagName;
        out += ">\r\n";
        for (const AlarmItem& item : list(tag.kind))
            item.appendText(out);
        out += "</";
        out += tag.tagName;
        out += ">\r\n";
    }
    out += "</ClockAlarm>\r\n";
}

bool AlarmSchedule::ReadNode(const MarkupNode& node, std::string_view tagName)
{
    if (node.TagName() != tagName)
        return false;
    for (const MarkupNode& child : node.children()) {
        for (const ListTag& tag : kListTags) {
            if (child.TagName() != tag.tagName)
                continue;
            std::vector<AlarmItem>& items = list(tag.kind);
            for (const MarkupNode& element : child.children()) {
                AlarmItem item;
                item.ReadNode(element, AlarmItem::kTagName);  // another element stays an item of -1s
                items.push_back(std::move(item));
            }
            break;
        }
    }
    return true;
}

void AlarmSchedule::readText(std::string_view text)
{
    clear();
    MarkupNode root;
    if (root.Parse(text, kRootName))
        ReadNode(root, kRootName);
}

void AlarmSchedule::clear()
{
    perDay.clear();
    perWeek.clear();
    perMonth.clear();
    interval.clear();
}

bool AlarmSchedule::empty() const
{
    return perDay.empty() && perWeek.empty() && perMonth.empty() && interval.empty();
}

std::vector<AlarmItem>& AlarmSchedule::list(AlarmKind kind)
{
    return const_cast<std::vector<AlarmItem>&>(std::as_const(*this).list(kind));
}

const std::vector<AlarmItem>& AlarmSchedule::list(AlarmKind kind) const
{
    switch (kind) {
    case AlarmKind::Daily:
        return perDay;
    case AlarmKind::Weekly:
        return perWeek;
    case AlarmKind::Monthly:
        return perMonth;
    case AlarmKind::Interval:
        break;
    }
    return interval;
}

AlarmSchedule::LoadResult AlarmSchedule::load(const std::string& path)
{
    LoadResult result;
    if (!vez::fileExists(path)) {
        FileError createError;
        const bool created = vez::createFileIfAbsent(path, &createError);
        if (created || !createError.ok()) {
            clear();
            result.status = created ? LoadStatus::Created : LoadStatus::Missing;
            result.error = createError;
            return result;
        }
        // The settings program wrote the file between the look and the create: read it.
    }
    const FileReadResult read = vez::readDataFile(path);
    if (!read.error.ok()) {
        result.error = read.error;
        if (read.error.kind != FileErrorKind::NotFound) {
            result.status = LoadStatus::Failed;
            return result;
        }
        clear();
        result.status = LoadStatus::Missing;
        return result;
    }
    readText(read.bytes);
    result.status = LoadStatus::Loaded;
    return result;
}

FileError AlarmSchedule::save(const std::string& path) const
{
    return vez::writeDataFile(path, WriteText());
}

}  // namespace vez
