#include "organizer/addressbook/entryeditrules.h"

#include "calendar/calendarbase.h"
#include "calendar/calendarexception.h"
#include "datalib/contactentry.h"
#include "datalib/organizationentry.h"
#include "datalib/weekday.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <utility>

namespace vez {

namespace {

constexpr std::string_view kColon = "：";

constexpr char kEmptyContactName[] = "没输入联系人姓名!";
constexpr char kEmptyOrganizationName[] = "没输入组织名称!";
constexpr char kEmptyDateDescription[] = "没输入日期描述!";
constexpr char kEmptyAffairDescription[] = "没输入事务描述!";
constexpr char kMissingDate[] = "没输入日期!";
constexpr char kBadFrequency[] = "周期只能是一次、每年、每年(农历)、每月或每周!";
// The anniversary kind (the form configuration's 纪念日 list offers it) that is kept by the lunar calendar: a
// date of this name recurs every lunar year unless the user chose another 周期.
constexpr char kLunarBirthday[] = "农历生日";

// A group of a record as the page shows it: its header caption, where the record keeps it, and the empty
// sub-items a group without entries offers.
template <typename Record>
struct GroupRole {
    const char* caption;
    ContactGroup Record::*group;
    std::initializer_list<const char*> defaults;
};

// clang-format off
const GroupRole<ContactEntry> kContactGroups[] = {
    {"固定通讯设备：", &ContactEntry::fixedDevices,   {"家庭电话：", "办公电话："}},
    {"移动通讯设备：", &ContactEntry::mobileDevices,  {"手机：", "传呼："}},
    {"互联网：",       &ContactEntry::internet,       {"E_Mail：", "QQ：", "主页："}},
    {"通信地址：",     &ContactEntry::mailingAddress, {"家庭地址：", "办公地址："}},
    {"个人资料：",     &ContactEntry::personalInfo,   {"职业：", "学历："}},
};
const GroupRole<OrganizationEntry> kOrganizationGroups[] = {
    {"电话：",   &OrganizationEntry::telephone, {"总机：", "传真：", "技术支持："}},
    {"互联网：", &OrganizationEntry::internet,  {"E_Mail：", "QQ：", "主页："}},
    {"地址：",   &OrganizationEntry::address,   {"总部地址："}},
};
// clang-format on

constexpr char kDefaultAnniversary[] = "生日：";

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Trailing blanks off. A trail byte of a GBK character is never below 0x40, so a blank byte at the end is
// always a character of its own.
std::string trimmedRight(std::string_view text)
{
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// A name cell's value: kept exactly when left as the record showed it, otherwise cut of trailing blanks.
std::string nameOfCell(const std::string& cell, const std::string& shown)
{
    return cell == shown ? shown : trimmedRight(cell);
}

const InputItem* findLine(const InputPage& page, std::string_view caption)
{
    for (const InputItem& item : page.items) {
        if (item.caption == caption)
            return &item;
    }
    return nullptr;
}

std::string cellOf(const InputItem& item, std::size_t i)
{
    return i < item.cells.size() ? item.cells[i] : std::string();
}

bool isSubItem(const InputItem& item)
{
    return item.level > 0;
}

// The sub-items that follow a group's header line, up to the next line that is not one; nothing when the
// page has no such group.
std::optional<std::vector<const InputItem*>> subItemsOf(const InputPage& page, std::string_view header)
{
    for (std::size_t line = 0; line < page.items.size(); ++line) {
        if (isSubItem(page.items[line]) || page.items[line].caption != header)
            continue;
        std::vector<const InputItem*> subs;
        for (std::size_t sub = line + 1; sub < page.items.size() && isSubItem(page.items[sub]); ++sub)
            subs.push_back(&page.items[sub]);
        return subs;
    }
    return std::nullopt;
}

InputItem groupHeader(const char* caption)
{
    return InputItem(caption, 0, InputItem::CommandCell, {kAddCommandText});
}

void appendGroup(InputPage& page, const char* caption, const ContactGroup& group,
                 std::initializer_list<const char*> defaults)
{
    page.append(groupHeader(caption));
    if (group.entries.empty()) {
        for (const char* sub : defaults)
            page.append(InputItem(sub, 2, InputItem::TextCell, {""}));
        return;
    }
    for (const auto& entry : group.entries)
        page.append(InputItem(entry->tag + std::string(kColon), 2, InputItem::TextCell, {entry->value}));
}

// The entries a group's sub-items give: one per sub-item with a value.
OwnedList<TagValue> groupEntries(const std::vector<const InputItem*>& subs)
{
    OwnedList<TagValue> entries;
    for (const InputItem* sub : subs) {
        const std::string value = cellOf(*sub, 0);
        if (!value.empty())
            entries.push_back(std::make_unique<TagValue>(tagOfCaption(sub->caption), value));
    }
    return entries;
}

// The group lines of a page read for one record kind: where each goes, and its new entries.
template <typename Record>
struct GroupReading {
    ContactGroup Record::*group;
    OwnedList<TagValue> entries;
};

template <typename Record, std::size_t N>
std::vector<GroupReading<Record>> readGroups(const InputPage& page, const GroupRole<Record> (&roles)[N])
{
    std::vector<GroupReading<Record>> groups;
    for (const GroupRole<Record>& role : roles) {
        if (const auto subs = subItemsOf(page, role.caption))
            groups.push_back({role.group, groupEntries(*subs)});
    }
    return groups;
}

template <typename Record>
void assignGroups(Record& record, std::vector<GroupReading<Record>>& groups)
{
    // The group's title and its nested group are not on the page: only the entries change.
    for (GroupReading<Record>& reading : groups)
        (record.*reading.group).entries = std::move(reading.entries);
}

// The category cells back into a type text; the stored text stays when the cells are as it showed them.
std::optional<std::string> readCategories(const InputPage& page, const std::string& stored)
{
    const InputItem* line = findLine(page, kCategoryCaption);
    if (!line)
        return std::nullopt;
    std::vector<std::string> cells = line->cells;
    cells.resize(static_cast<std::size_t>(kCategoryCells));
    if (cells == categoryCells(stored))
        return stored;
    return categoryText(line->cells);
}

PageReading fault(PageFault kind, std::string message)
{
    return PageReading{kind, std::move(message)};
}

// A date cell's date, when it differs from what the record showed; `shown` stays when the cell is as shown.
PageDate readChangedDate(const std::string& cell, const std::string& shownText, const DateTimeValue& shown)
{
    if (cell == shownText)
        return PageDate{shown, {}};
    return readPageDate(cell);
}

}  // namespace

std::string weekdayText(int weekday)
{
    if (weekday == 0)
        return "星期日";
    return "星期" + std::to_string(weekday);
}

std::string pageDateText(const DateTimeValue& date)
{
    if (date.year == -1 || date.month == -1 || date.day == -1)
        return {};
    return std::to_string(date.year) + "年" + std::to_string(date.month) + "月" + std::to_string(date.day) + "日";
}

std::string pageDateTextWithWeekday(const DateTimeValue& date)
{
    std::string text = pageDateText(date);
    if (text.empty() || !CalendarBase::isValidGregorian(date.year, date.month, date.day))
        return text;
    const std::optional<int> weekday = vez::weekdayOfDate(date.year, date.month, date.day);
    if (weekday)
        text += " (" + weekdayText(*weekday) + ")";
    return text;
}

std::string frequencyText(ImportantDayItem::Frequency frequency)
{
    switch (frequency) {
    case ImportantDayItem::Frequency::Once:
        return "一次";
    case ImportantDayItem::Frequency::EveryYear:
        return "每年";
    case ImportantDayItem::Frequency::EveryMonth:
        return "每月";
    case ImportantDayItem::Frequency::EveryWeek:
        return "每周";
    case ImportantDayItem::Frequency::EveryLunarYear:
        return "每年(农历)";
    }
    return {};
}

std::string frequencyChoices()
{
    return "一次\n每年\n每年(农历)\n每月\n每周\n";
}

PageDate readPageDate(std::string_view text)
{
    PageDate result;
    // Read as sscanf reads "%d年%d月%d日": blanks before each number, an optional sign, digits, then the
    // literal unit. Numbers too long for a date are not read (the engine then names the range).
    std::size_t pos = 0;
    const auto readNumber = [&](int& number) {
        while (pos < text.size() && isBlank(text[pos]))
            ++pos;
        bool negative = false;
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
            negative = text[pos++] == '-';
        const std::size_t start = pos;
        long long value = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            value = std::min<long long>(value * 10 + (text[pos] - '0'), 1000000000LL);
            ++pos;
        }
        if (pos == start)
            return false;
        number = static_cast<int>(negative ? -value : value);
        return true;
    };
    const auto readUnit = [&](std::string_view unit) {
        if (text.substr(pos, unit.size()) != unit)
            return false;
        pos += unit.size();
        return true;
    };
    if (trimmedRight(text).empty()) {
        result.reading = fault(PageFault::MissingDate, kMissingDate);
        return result;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    const bool whole = readNumber(year) && readUnit("年") && readNumber(month) && readUnit("月") && readNumber(day);
    if (!whole) {
        result.reading = fault(PageFault::BadDate, CCalendarException::kNotExistText);
        return result;
    }
    try {
        CalendarBase::checkGregorian(year, month, day);
    } catch (const CCalendarException& error) {
        result.reading = fault(PageFault::BadDate, error.message());
        return result;
    }
    result.date = DateTimeValue(year, month, day);
    return result;
}

std::vector<std::string> categoryCells(std::string_view type)
{
    std::vector<std::string> cells(static_cast<std::size_t>(kCategoryCells));
    for (std::string& cell : cells) {
        const std::size_t comma = type.find(',');
        cell = std::string(type.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        type.remove_prefix(comma + 1);
    }
    return cells;
}

std::string categoryText(const std::vector<std::string>& cells)
{
    std::string text;
    for (const std::string& cell : cells) {
        if (!cell.empty())
            text += cell + ",";
    }
    return text;
}

std::string tagOfCaption(std::string_view caption)
{
    if (caption.size() >= kColon.size() && caption.substr(caption.size() - kColon.size()) == kColon)
        caption.remove_suffix(kColon.size());
    return std::string(caption);
}

void appendContactLines(InputPage& page, const ContactEntry& contact)
{
    page.append(InputItem(kContactNameCaption, 0, InputItem::TextCell, {contact.name}));
    page.append(InputItem(kCategoryCaption, 0, InputItem::ListCell, categoryCells(contact.type)));
    for (const auto& role : kContactGroups)
        appendGroup(page, role.caption, contact.*role.group, role.defaults);
    page.append(groupHeader(kAnniversaryCaption));
    if (contact.importantDays.empty())
        page.append(InputItem(kDefaultAnniversary, 2, InputItem::DateCell, {""}));
    for (const auto& day : contact.importantDays)
        page.append(
            InputItem(day->description + std::string(kColon), 2, InputItem::DateCell, {pageDateText(day->time)}));
}

void appendOrganizationLines(InputPage& page, const OrganizationEntry& organization)
{
    page.append(InputItem(kOrganizationNameCaption, 0, InputItem::TextCell, {organization.name}));
    page.append(InputItem(kCategoryCaption, 0, InputItem::ListCell, categoryCells(organization.type)));
    for (const auto& role : kOrganizationGroups)
        appendGroup(page, role.caption, organization.*role.group, role.defaults);
}

void appendDateItemLines(InputPage& page, const ImportantDayItem& item)
{
    page.append(InputItem(item.type == 1 ? kAffairDescriptionCaption : kDateDescriptionCaption, 0, InputItem::TextCell,
                          {item.description}));
    page.append(InputItem(kDateCaption, 0, InputItem::DateCell, {pageDateTextWithWeekday(item.time)}));
    page.append(InputItem(kFrequencyCaption, 0, InputItem::ListCell, {frequencyText(item.frequence)}));
}

PageReading readContactPage(const InputPage& page, ContactEntry& contact)
{
    std::string name = contact.name;
    if (const InputItem* line = findLine(page, kContactNameCaption))
        name = nameOfCell(cellOf(*line, 0), contact.name);
    if (name.empty())
        return fault(PageFault::EmptyName, kEmptyContactName);
    const std::optional<std::string> type = readCategories(page, contact.type);
    std::vector<GroupReading<ContactEntry>> groups = readGroups(page, kContactGroups);

    // The anniversaries: each sub-item with a date takes the first unused day of its description, so a kept
    // day keeps what the page does not show; a day whose date was emptied is gone.
    std::optional<OwnedList<ImportantDayItem>> days;
    if (const auto subs = subItemsOf(page, kAnniversaryCaption)) {
        days.emplace();
        std::vector<bool> used(contact.importantDays.size(), false);
        for (const InputItem* sub : *subs) {
            const std::string cell = cellOf(*sub, 0);
            if (trimmedRight(cell).empty())
                continue;
            const std::string description = tagOfCaption(sub->caption);
            const ImportantDayItem* kept = nullptr;
            for (std::size_t i = 0; i < contact.importantDays.size() && !kept; ++i) {
                if (!used[i] && contact.importantDays[i]->description == description) {
                    used[i] = true;
                    kept = contact.importantDays[i].get();
                }
            }
            auto day = kept ? std::make_unique<ImportantDayItem>(*kept) : std::make_unique<ImportantDayItem>();
            const PageDate date =
                kept ? readChangedDate(cell, pageDateText(kept->time), kept->time) : readPageDate(cell);
            if (!date.reading.ok())
                return date.reading;
            if (!kept) {
                day->description = description;
                day->frequence = ImportantDayItem::Frequency::EveryYear;
            }
            // The contact page has no 周期: a 农历生日 still at the yearly default (new, or stored by an
            // older version that knew no other) is kept by the lunar calendar.
            if (description == kLunarBirthday && day->frequence == ImportantDayItem::Frequency::EveryYear)
                day->frequence = ImportantDayItem::Frequency::EveryLunarYear;
            day->time = date.date;
            days->push_back(std::move(day));
        }
    }

    contact.name = std::move(name);
    if (type)
        contact.type = *type;
    assignGroups(contact, groups);
    if (days)
        contact.importantDays = std::move(*days);
    return {};
}

PageReading readOrganizationPage(const InputPage& page, OrganizationEntry& organization)
{
    std::string name = organization.name;
    if (const InputItem* line = findLine(page, kOrganizationNameCaption))
        name = nameOfCell(cellOf(*line, 0), organization.name);
    if (name.empty())
        return fault(PageFault::EmptyName, kEmptyOrganizationName);
    const std::optional<std::string> type = readCategories(page, organization.type);
    std::vector<GroupReading<OrganizationEntry>> groups = readGroups(page, kOrganizationGroups);

    organization.name = std::move(name);
    if (type)
        organization.type = *type;
    assignGroups(organization, groups);
    return {};
}

PageReading readDateItemPage(const InputPage& page, ImportantDayItem& item)
{
    const InputItem* descriptionLine = nullptr;
    for (const InputItem& line : page.items) {
        if (line.caption == kAffairDescriptionCaption || line.caption == kDateDescriptionCaption) {
            descriptionLine = &line;
            break;
        }
    }
    const bool affair = descriptionLine && descriptionLine->caption == kAffairDescriptionCaption;
    const std::string description =
        descriptionLine ? nameOfCell(cellOf(*descriptionLine, 0), item.description) : std::string();
    if (description.empty())
        return fault(PageFault::EmptyName, affair ? kEmptyAffairDescription : kEmptyDateDescription);

    PageDate date{item.time, {}};
    if (const InputItem* line = findLine(page, kDateCaption)) {
        // An important day without a date would never be marked: the date is asked for even when the
        // stored item had none.
        const std::string cell = cellOf(*line, 0);
        date = trimmedRight(cell).empty() ? readPageDate(cell)
                                          : readChangedDate(cell, pageDateTextWithWeekday(item.time), item.time);
        if (!date.reading.ok())
            return date.reading;
    }

    using Frequency = ImportantDayItem::Frequency;
    Frequency frequency = item.frequence;
    bool frequencyChosen = false;
    if (const InputItem* line = findLine(page, kFrequencyCaption)) {
        const std::string cell = trimmedRight(cellOf(*line, 0));
        if (cell != frequencyText(item.frequence)) {
            // An empty cell is every year, as the pages have always read it. The lunar choice is also read
            // with full-width brackets, as an input method types them.
            const std::pair<const char*, Frequency> names[] = {
                {"", Frequency::EveryYear},
                {"一次", Frequency::Once},
                {"一次性", Frequency::Once},
                {"每年", Frequency::EveryYear},
                {"每年(农历)", Frequency::EveryLunarYear},
                {"每年（农历）", Frequency::EveryLunarYear},
                {"每月", Frequency::EveryMonth},
                {"每周", Frequency::EveryWeek},
            };
            const auto found = std::find_if(std::begin(names), std::end(names),
                                            [&](const auto& entry) { return cell == entry.first; });
            if (found == std::end(names))
                return fault(PageFault::BadFrequency, kBadFrequency);
            frequency = found->second;
            frequencyChosen = true;
        }
    }
    // Naming a date 农历生日 selects the lunar recurrence, unless the user picked a 周期 on the page; a date
    // that already had the name keeps whatever 周期 it was given.
    if (!frequencyChosen && frequency == Frequency::EveryYear && description == kLunarBirthday
        && item.description != kLunarBirthday)
        frequency = Frequency::EveryLunarYear;

    // The alert time is the date (a new item's is empty like its date, so it takes the first one); one set
    // apart from the date stays.
    if (item.alertTime == item.time)
        item.alertTime = date.date;
    item.description = description;
    item.time = date.date;
    item.frequence = frequency;
    if (affair != (item.type == 1))
        item.type = affair ? 1 : 0;
    return {};
}

}  // namespace vez
