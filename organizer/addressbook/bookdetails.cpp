/*
 * Turns contact, organization and important-day records into the rows of a detail page, each row
 * an InputItem of caption, indent level, cell kind and cell values. Group headings sit at level 0
 * with no value, and their entries follow at kEntryLevel, captioned by the entry's tag plus a
 * full-width colon. Date rows are formatted by dayText, or by dayWithWeekdayText, which asks
 * CalendarDate for the Gregorian weekday. The category row comes from splitting the contact's
 * comma-separated type into a fixed number of cells.
 */
#include "organizer/addressbook/bookdetails.h"

#include "calendar/calendardate.h"
#include "calendar/calendarexception.h"
#include "datalib/contactentry.h"
#include "datalib/datetimevalue.h"
#include "datalib/importantdayitem.h"
#include "datalib/organizationentry.h"
#include "organizer/addressbook/entryeditrules.h"

#include <cstdio>

namespace vez {

namespace {

// Indent level of entry rows under a group heading; headings and top-level rows use level 0.
constexpr int kEntryLevel = 2;

std::string withColon(const std::string& text)
{
    return text + "：";
}

// A group adds nothing when it is empty; otherwise its heading and one line per entry.
void appendGroup(std::vector<InputItem>& lines, const char* caption, const ContactGroup& group)
{
    if (group.entries.empty())
        return;
    lines.emplace_back(caption, 0, InputItem::TextCell, std::vector<std::string>{});
    for (const auto& entry : group.entries)
        lines.emplace_back(withColon(entry->tag), kEntryLevel, InputItem::TextCell,
                           std::vector<std::string>{entry->value});
}

// A negative year, month or day marks the date as unset.
bool isSet(const DateTimeValue& date)
{
    return date.year >= 0 && date.month >= 0 && date.day >= 0;
}

}  // namespace

std::string dayText(const DateTimeValue& date)
{
    // An unset date gives an empty string, and dayWithWeekdayText then returns that empty string
    // unchanged.
    if (!isSet(date))
        return {};
    char text[64];
    std::snprintf(text, sizeof text, "%d年%d月%d日", date.year, date.month, date.day);
    return text;
}

std::string dayWithWeekdayText(const DateTimeValue& date)
{
    std::string text = dayText(date);
    if (text.empty())
        return text;
    CalendarDate day;
    try {
        // A date the calendar rejects, by returning false or by throwing, keeps its plain text
        // with no weekday suffix.
        if (!day.setDate(CalendarDate::Kind::Gregorian, date.year, date.month, date.day))
            return text;
    } catch (const CCalendarException&) {
        return text;
    }
    // The page writes Monday to Saturday by their numbers 1 to 6, and Sunday by name.
    const int weekday = day.weekday();
    char suffix[32];
    if (weekday == 0)
        std::snprintf(suffix, sizeof suffix, " (星期日)");
    else
        std::snprintf(suffix, sizeof suffix, " (星期%d)", weekday);
    return text + suffix;
}

std::string frequencyText(int frequence)
{
    // The entry editor's 周期 list holds the names; a number outside it is not among the enumerators and gets none.
    return frequencyText(static_cast<ImportantDayItem::Frequency>(frequence));
}

std::vector<std::string> categoryCells(const std::string& type)
{
    std::vector<std::string> cells(kCategoryCells);
    std::size_t start = 0;
    // The bound on start keeps substr in range. With "a,b" the cells are "a" and "b" and the rest
    // stay empty. Fields past kCategoryCells are dropped. An empty type yields an empty first
    // cell.
    for (int i = 0; i < kCategoryCells && start <= type.size(); ++i) {
        const std::size_t comma = type.find(',', start);
        cells[static_cast<std::size_t>(i)] =
            type.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return cells;
}

std::vector<InputItem> contactDetails(const ContactEntry& contact)
{
    std::vector<InputItem> lines;
    lines.emplace_back("姓名：", 0, InputItem::TextCell, std::vector<std::string>{contact.name});
    lines.emplace_back("类别：", 0, InputItem::ListCell, categoryCells(contact.type));
    appendGroup(lines, "固定通讯设备：", contact.fixedDevices);
    appendGroup(lines, "移动通讯设备：", contact.mobileDevices);
    appendGroup(lines, "互联网：", contact.internet);
    appendGroup(lines, "通信地址：", contact.mailingAddress);
    // The record's group is titled "个人信息" in the data file; the page has always called it "个人资料".
    appendGroup(lines, "个人资料：", contact.personalInfo);
    // Important days get a heading only when there are any. Their rows are DateCell and show the
    // date without a weekday.
    if (!contact.importantDays.empty()) {
        lines.emplace_back("纪念日：", 0, InputItem::TextCell, std::vector<std::string>{});
        for (const auto& day : contact.importantDays)
            lines.emplace_back(withColon(day->description), kEntryLevel, InputItem::DateCell,
                               std::vector<std::string>{dayText(day->time)});
    }
    return lines;
}

std::vector<InputItem> organizationDetails(const OrganizationEntry& organization)
{
    std::vector<InputItem> lines;
    lines.emplace_back("名称：", 0, InputItem::TextCell, std::vector<std::string>{organization.name});
    appendGroup(lines, "电话：", organization.telephone);
    appendGroup(lines, "互联网：", organization.internet);
    appendGroup(lines, "地址：", organization.address);
    return lines;
}

std::vector<InputItem> dateItemDetails(const ImportantDayItem& item)
{
    std::vector<InputItem> lines;
    lines.emplace_back("日期描述：", 0, InputItem::TextCell, std::vector<std::string>{item.description});
    // Unlike the contact page's date rows, this date is a text cell and carries the weekday
    // suffix.
    lines.emplace_back("日期：", 0, InputItem::TextCell, std::vector<std::string>{dayWithWeekdayText(item.time)});
    lines.emplace_back("周期：", 0, InputItem::ListCell,
                       std::vector<std::string>{frequencyText(static_cast<int>(item.frequence))});
    return lines;
}

}  // namespace vez
