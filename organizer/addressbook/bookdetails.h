#pragma once

#include "datalib/inputitem.h"

#include <string>
#include <vector>

namespace vez {

class ContactEntry;
class DateTimeValue;
class ImportantDayItem;
class OrganizationEntry;

// The read-only detail page of the address book and dates panels: the lines that show one record, built by
// hand (not from the form configuration) because they follow what the record holds. Captions end with the
// full-width colon; a group line without cells heads the entries below it, which stand at level 2.

// "%d年%d月%d日" of a date, or empty while the date is unset.
std::string dayText(const DateTimeValue& date);
// "%d年%d月%d日 (星期N)" with the weekday as the calendar counts it (1 to 6 as a digit, Sunday as "星期日").
// Empty while the date is unset; a date the calendar does not know (a day that does not exist, a year outside
// 1901-2050, as an old or damaged file may hold) shows its numbers without a weekday.
std::string dayWithWeekdayText(const DateTimeValue& date);
// "一次", "每年", "每年(农历)", "每月" or "每周"; empty for a number the data file may hold but no page offers.
std::string frequencyText(int frequence);
// The five category cells of a type: the i-th comma-separated part in cell i, empty where the type has none.
std::vector<std::string> categoryCells(const std::string& type);

std::vector<InputItem> contactDetails(const ContactEntry& contact);
std::vector<InputItem> organizationDetails(const OrganizationEntry& organization);
std::vector<InputItem> dateItemDetails(const ImportantDayItem& item);

}  // namespace vez
