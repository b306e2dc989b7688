#pragma once

#include "datalib/markuprecord.h"
#include "platform/core/fileerror.h"

#include <string>
#include <string_view>
#include <vector>

namespace vez {

class MarkupNode;

// One alarm of the schedule (element ClockAlarmItem). The eight numbers are the attributes of the element,
// each -1 when the file does not give it; only some of them take part in matching (day for monthly alarms,
// dayOfWeek for weekly ones, hour and minute for all), the others are kept so that a settings program writes
// back what it read.
class AlarmItem : public MarkupRecord {
public:
    static constexpr std::string_view kTagName = "ClockAlarmItem";

    void appendText(std::string& out) const override;
    // Reads the eight attributes it knows (others are ignored) and the text without the writer's framing.
    bool ReadNode(const MarkupNode& node, std::string_view tagName) override;

    bool operator==(const AlarmItem& other) const;

    int year = -1;       // stored, not used for matching
    int month = -1;      // stored, not used for matching
    int day = -1;        // day of the month (1-31), for monthly alarms
    int dayOfWeek = -1;  // 1 Sunday ... 7 Saturday, for weekly alarms
    int hour = -1;       // 0-23
    int minute = -1;     // 0-59
    int interval = -1;   // stored, not used
    int event = -1;      // stored, not used
    // The message shown. An empty text never produces a notice. Written unescaped: it must hold no "<" or ">"
    // (see alarmTextForFile) and no line break at its end.
    std::string text;
};

// The text of an item from its element's character data: the writer puts " \r\n" before the text and "\r\n"
// after it, and the reader keeps both (the blank keeps the line break after the start tag from being dropped).
// Exactly that framing is taken off, each part only where it is there, so an empty alarm reads back empty and
// a read-and-write cycle never grows the text.
std::string_view alarmTextFromElementText(std::string_view elementText);

// An alarm text as it can be written: the schedule file holds its texts unescaped, so a "<" would start an
// element and lose the alarms after it. The half-width brackets become the full-width "＜" and "＞".
std::string alarmTextForFile(std::string_view text);
// Whether the text holds a line break, which a one-line alarm text must not (a trailing one would be taken
// for the writer's framing and lost).
bool alarmTextHasLineBreak(std::string_view text);

// Which list of the schedule an alarm belongs to.
enum class AlarmKind { Daily, Weekly, Monthly, Interval };

// The alarm schedule (element ClockAlarm, file ClockAlarm.xml in the program directory, plain text): four
// ordered lists. The desktop calendar only reads it; the alarm settings program reads, edits and writes it.
class AlarmSchedule : public MarkupRecord {
public:
    static constexpr std::string_view kFileName = "ClockAlarm.xml";
    static constexpr std::string_view kRootName = "ClockAlarm";

    // The exact text every writer of the file produces (the four lists in a fixed order, CR LF lines).
    void appendText(std::string& out) const override;
    // Appends the items of the node's lists to the lists (reading never clears; readText does). Children of
    // another name are skipped; an element of another name inside a list is still appended as an item with
    // every number -1 and no text, which never matches.
    bool ReadNode(const MarkupNode& node, std::string_view tagName) override;

    // Replaces the four lists with the schedule held in `text`; a text without a ClockAlarm root gives empty
    // lists.
    void readText(std::string_view text);

    void clear();
    bool empty() const;
    std::vector<AlarmItem>& list(AlarmKind kind);
    const std::vector<AlarmItem>& list(AlarmKind kind) const;

    enum class LoadStatus {
        Loaded,   // the file was read (a file without a schedule in it gives empty lists)
        Created,  // no file was there: an empty one was created, the lists are empty
        Missing,  // no file was there and none could be created: the lists are empty
        Failed,   // the file exists but could not be read (held too long by a writer): nothing was touched
    };
    struct LoadResult {
        LoadStatus status = LoadStatus::Failed;
        FileError error;  // for Missing and Failed
    };

    // Loads the schedule file at `path` (read under the shared files' lock), replacing the lists. A missing
    // file is created empty with an exclusive create, which never truncates a file that appeared meanwhile.
    [[nodiscard]] LoadResult load(const std::string& path);
    // Writes the schedule to `path` through a temporary file renamed over the old one: a reader never sees a
    // half-written file and a failure leaves the old one whole.
    [[nodiscard]] FileError save(const std::string& path) const;

    std::vector<AlarmItem> perDay;
    std::vector<AlarmItem> perWeek;
    std::vector<AlarmItem> perMonth;
    std::vector<AlarmItem> interval;  // kept as read, never matched
};

}  // namespace vez
