#pragma once

#include "datalib/datetimevalue.h"
#include "datalib/importantdayitem.h"
#include "datalib/inputpage.h"

#include <string>
#include <string_view>
#include <vector>

namespace vez {

class ContactEntry;
class OrganizationEntry;

// The rules behind the entry editor that need no window: how a record is shown as an input page, and how the
// page's values go back into a record. Pages are matched by role, never by a group's title: the page's
// "个人资料：" is the contact's personal-information group, which the data file titles "个人信息".
//
// Reading assigns only what the page shows. Fields without a line on the page (a contact's memo and
// education, a group's nested group, an important day's alert settings, the lines a configured page leaves
// out) keep their values, and a cell left as the record showed it keeps the stored value exactly (a one-time
// date stays one-time, a category text without its last comma keeps its form).

inline constexpr char kContactNameCaption[] = "姓名：";
inline constexpr char kOrganizationNameCaption[] = "名称：";
inline constexpr char kCategoryCaption[] = "类别：";
inline constexpr char kAnniversaryCaption[] = "纪念日：";
inline constexpr char kDateDescriptionCaption[] = "日期描述：";
inline constexpr char kAffairDescriptionCaption[] = "事务描述：";
inline constexpr char kDateCaption[] = "日期：";
inline constexpr char kFrequencyCaption[] = "周期：";
// The text of a group line's command cell.
inline constexpr char kAddCommandText[] = "添加";
// A category line has five cells.
inline constexpr int kCategoryCells = 5;

// "星期日" for Sunday (0), "星期1" ... "星期6" for the other days, as the pages write weekdays.
std::string weekdayText(int weekday);
// "%d年%d月%d日" of a date's year, month and day; empty when one of them is unset.
std::string pageDateText(const DateTimeValue& date);
// The same followed by " (weekday)" for a date the calendar knows (1901-2050); without the weekday for a
// stored date it does not know.
std::string pageDateTextWithWeekday(const DateTimeValue& date);

// The recurrence as the "周期：" cell shows it: "一次", "每年", "每年(农历)", "每月", "每周"; empty for a value of
// no name.
std::string frequencyText(ImportantDayItem::Frequency frequency);
// What the "周期：" drop-down offers.
std::string frequencyChoices();

// What went wrong with a page; the message is the GBK text the editor shows.
enum class PageFault { None, EmptyName, MissingDate, BadDate, BadFrequency };
struct PageReading {
    PageFault fault = PageFault::None;
    std::string message;
    bool ok() const { return fault == PageFault::None; }
};

// A date typed on a page: "%d年%d月%d日" read as the date picker writes it (blanks before the numbers and
// text after "日", such as the weekday, are allowed). A date the calendar does not know (a day that does not
// exist, a year outside 1901-2050, a date not given whole) is refused with the calendar engine's message.
struct PageDate {
    DateTimeValue date;  // year, month and day; the time fields unset
    PageReading reading;
};
PageDate readPageDate(std::string_view text);

// The five category cells of a type text: the i-th comma-separated part (empty when missing).
std::vector<std::string> categoryCells(std::string_view type);
// A type text of category cells: the non-empty cells, each followed by ",".
std::string categoryText(const std::vector<std::string>& cells);

// The caption of a sub-item back to its tag: the final "：" removed.
std::string tagOfCaption(std::string_view caption);

// The lines of the edit page of a record, appended to `page`. A group adds its header line (a command cell
// "添加") and one sub-item line per entry, or its default empty sub-items when it has no entry.
void appendContactLines(InputPage& page, const ContactEntry& contact);
void appendOrganizationLines(InputPage& page, const OrganizationEntry& organization);
void appendDateItemLines(InputPage& page, const ImportantDayItem& item);

// The page's values into `record`, all or nothing: on a fault the record is unchanged. A name (description)
// is cut of trailing blanks unless left as shown; an empty one is refused. Group sub-items with an empty
// value are not taken. A contact's anniversaries are matched to its important days by description, so a
// kept day keeps its recurrence and alert settings.
[[nodiscard]] PageReading readContactPage(const InputPage& page, ContactEntry& contact);
[[nodiscard]] PageReading readOrganizationPage(const InputPage& page, OrganizationEntry& organization);
// A date page: the description line tells the role ("事务描述：" a routine affair, type 1; "日期描述：" an
// important date, type 0; another stored type is kept while the role stays). The date is also the alert
// time of a new item; an edited item's alert time follows a changed date when it was the date.
[[nodiscard]] PageReading readDateItemPage(const InputPage& page, ImportantDayItem& item);

}  // namespace vez
