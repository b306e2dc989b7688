#include "interchange/vcard.h"

#include "calendar/daynumber.h"
#include "datalib/personaldocument.h"
#include "interchange/stableuids.h"
#include "interchange/vcardfields.h"
#include "platform/core/gbktext.h"
#include "platform/core/version.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>

namespace vez {

namespace {

// Two-character surnames. A name made of nothing but one of them is read as a one-character surname and a
// one-character given name (欧阳 alone is Mr 欧, given name 阳), since nobody is called by a surname alone.
// 单于 is left out: 单 is far more often a surname of its own.
constexpr std::string_view kCompoundSurnames[] = {
    "欧阳", "司马", "诸葛", "上官", "东方", "皇甫", "尉迟", "公孙", "慕容", "长孙", "宇文", "司徒",
    "夏侯", "轩辕", "令狐", "钟离", "独孤", "南宫", "西门", "端木", "百里", "呼延", "澹台", "申屠",
    "太史", "闻人", "万俟", "拓跋", "司空", "东郭", "闾丘", "赫连", "淳于", "公冶", "公羊", "仲孙",
    "宗政", "濮阳", "太叔", "鲜于", "亓官", "司寇", "巫马", "公西", "漆雕", "乐正", "壤驷", "公良",
    "谷梁", "宰父", "段干", "东门", "梁丘", "左丘", "第五", "羊舌", "微生", "颛孙", "子车",
};

constexpr std::size_t kLineOctets = 75;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isLatinName(std::string_view name)
{
    bool letter = false;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
        letter = letter || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    }
    return letter;
}

// The length of the character at `pos` for escaping: a GBK character only when its trail bytes are ones GBK
// allows (0x40 and above, or digits in a four-byte sequence). A broken lead byte before a line break or a
// backslash then stands alone, so the break or backslash is still escaped and a damaged text cannot end a line.
std::size_t escapingCharLength(std::string_view text, std::size_t pos)
{
    const std::size_t length = gbkCharLength(text, pos);
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    if (length == 2 && at(1) < 0x40)
        return 1;
    if (length == 4 && (at(2) < 0x81 || at(3) < 0x30 || at(3) > 0x39))
        return 1;
    return length;
}

// A text value, escaped as vCard 3.0 asks (backslash, comma, semicolon, line feed) and a carriage return as
// \r so that no value can break a line. For a memo a CR LF pair is one line break, \n.
void appendEscaped(std::string& out, std::string_view gbk, bool memoLines = false)
{
    for (std::size_t pos = 0; pos < gbk.size();) {
        const std::size_t length = escapingCharLength(gbk, pos);
        if (length > 1) {
            out.append(gbk, pos, length);
            pos += length;
            continue;
        }
        const char c = gbk[pos++];
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case ',':
            out += "\\,";
            break;
        case ';':
            out += "\\;";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            if (memoLines && pos < gbk.size() && gbk[pos] == '\n') {
                out += "\\n";
                ++pos;
            } else {
                out += "\\r";
            }
            break;
        default:
            out += c;
        }
    }
}

// A parameter value of ours: always quoted, with the caret escapes of RFC 6868 (^^, ^' for a double quote,
// ^n) and ^r for a carriage return.
void appendParameterValue(std::string& out, std::string_view gbk)
{
    out += '"';
    for (std::size_t pos = 0; pos < gbk.size();) {
        const std::size_t length = escapingCharLength(gbk, pos);
        if (length > 1) {
            out.append(gbk, pos, length);
            pos += length;
            continue;
        }
        const char c = gbk[pos++];
        if (c == '^')
            out += "^^";
        else if (c == '"')
            out += "^'";
        else if (c == '\n')
            out += "^n";
        else if (c == '\r')
            out += "^r";
        else
            out += c;
    }
    out += '"';
}

void appendNumberParameter(std::string& out, std::string_view name, int value)
{
    out += ';';
    out += name;
    out += '=';
    out += std::to_string(value);
}

void appendTextParameter(std::string& out, std::string_view name, std::string_view value)
{
    out += ';';
    out += name;
    out += '=';
    appendParameterValue(out, value);
}

// A stored date as the X-VEZ parameters keep it: "y/m/d" when it has no time, else all six fields.
std::string storedDateText(const DateTimeValue& date)
{
    if (date.hour == -1 && date.minute == -1 && date.second == -1)
        return std::to_string(date.year) + "/" + std::to_string(date.month) + "/" + std::to_string(date.day);
    return date.ToText();
}

bool endsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix
           && gbkIsCharStart(text, text.size() - suffix.size());
}

// A day the card's BDAY can carry: a yearly Gregorian birthday (the entry editor names it 生日; other programs
// name it after the person, "某某的生日") on a date of its own, without a time. A 农历生日 is not one: BDAY has
// no lunar calendar.
bool isBirthday(const ImportantDayItem& day)
{
    const DateTimeValue& t = day.time;
    return day.frequence == ImportantDayItem::Frequency::EveryYear && endsWith(day.description, kBirthdayDescription)
           && !endsWith(day.description, "农历生日") && t.hour == -1 && t.minute == -1 && t.second == -1 && t.year >= 1
           && t.year <= 9999 && t.day >= 1 && t.day <= gregorianMonthDays(t.year, t.month);
}

void appendDayDetails(std::string& out, const ImportantDayItem& day)
{
    if (day.alert != 0)
        appendNumberParameter(out, "X-VEZ-ALERT", day.alert);
    if (!day.alertTime.isEmpty())
        appendTextParameter(out, "X-VEZ-ALERTTIME", storedDateText(day.alertTime));
    if (day.type != 0)
        appendNumberParameter(out, "X-VEZ-DAYTYPE", day.type);
}

// Servers and address books may write a card's properties back in another order (Radicale sorts them by
// name), keeping only the order of equal names. Where a list mixes property names, each line says its place.
void appendPosition(std::string& out, bool positioned, std::size_t position)
{
    if (positioned)
        appendNumberParameter(out, "X-VEZ-POS", static_cast<int>(position));
}

void appendDays(std::string& out, const OwnedList<ImportantDayItem>& days)
{
    std::size_t birthday = days.size();
    for (std::size_t i = 0; i < days.size() && birthday == days.size(); ++i) {
        if (isBirthday(*days[i]))
            birthday = i;
    }
    const bool positioned = birthday < days.size() && days.size() > 1;
    for (std::size_t i = 0; i < days.size(); ++i) {
        const ImportantDayItem* day = days[i].get();
        if (i == birthday) {
            out += "BDAY";
            appendPosition(out, positioned, i);
            if (day->description != kBirthdayDescription)
                appendTextParameter(out, "X-VEZ-DESCRIPTION", day->description);
            appendDayDetails(out, *day);
            char date[16];
            std::snprintf(date, sizeof date, ":%04d-%02d-%02d\r\n", day->time.year, day->time.month, day->time.day);
            out += date;
            continue;
        }
        out += "X-VEZ-DAY";
        appendPosition(out, positioned, i);
        if (!day->time.isEmpty())
            appendTextParameter(out, "X-VEZ-DATE", storedDateText(day->time));
        if (day->frequence != ImportantDayItem::Frequency::EveryYear)
            appendNumberParameter(out, "X-VEZ-FREQUENCY", static_cast<int>(day->frequence));
        appendDayDetails(out, *day);
        out += ':';
        appendEscaped(out, day->description);
        out += "\r\n";
    }
}

std::string_view postalCodeOf(const ContactGroup& group)
{
    for (const auto& entry : group.entries) {
        if (isPostalCodeTag(entry->tag))
            return entry->value;
    }
    return {};
}

void appendEntry(std::string& out, CardKind kind, std::string_view groupCode, int level, const ContactGroup& group,
                 const TagValue& entry, bool positioned, std::size_t position)
{
    const EntryProperty property = entryPropertyOf(kind, entry.tag);
    const std::optional<EntryPlace> place = defaultEntryPlace(kind, property.name, typeList(property.types));
    out += property.name;
    if (!property.types.empty()) {
        out += ";TYPE=";
        out += property.types;
    }
    appendPosition(out, positioned, position);
    if (!place || place->group != groupCode) {
        out += ";X-VEZ-GROUP=";
        out += groupCode;
    }
    if (level > 0)
        appendNumberParameter(out, "X-VEZ-LEVEL", level);
    if (!place || place->tag != entry.tag)
        appendTextParameter(out, "X-VEZ-TAG", entry.tag);
    out += ':';
    if (property.name == "ADR") {
        // The whole address is the street; the group's postal code goes where other programs look for it.
        out += ";;";
        appendEscaped(out, entry.value);
        out += ";;;";
        appendEscaped(out, postalCodeOf(group));
        out += ';';
    } else {
        appendEscaped(out, entry.value);
    }
    out += "\r\n";
}

template <typename Record, std::size_t N>
void appendGroups(std::string& out, CardKind kind, const Record& record, const CardGroup<Record> (&groups)[N])
{
    for (const CardGroup<Record>& slot : groups) {
        int level = 0;
        for (const ContactGroup* group = &(record.*slot.group); group; group = group->sub.get(), ++level) {
            if (level > 0) {
                out += "X-VEZ-SUBGROUP;X-VEZ-GROUP=";
                out += slot.code;
                appendNumberParameter(out, "X-VEZ-LEVEL", level);
                out += ':';
                appendEscaped(out, group->type);
                out += "\r\n";
            }
            bool mixed = false;
            for (const auto& entry : group->entries) {
                mixed = mixed
                        || entryPropertyOf(kind, entry->tag).name != entryPropertyOf(kind, group->entries[0]->tag).name;
            }
            for (std::size_t i = 0; i < group->entries.size(); ++i)
                appendEntry(out, kind, slot.code, level, *group, *group->entries[i], mixed, i);
        }
    }
}

void appendCategories(std::string& out, const std::string& type)
{
    const std::vector<std::string> categories = categoriesOfType(type);
    if (!categories.empty()) {
        out += "CATEGORIES:";
        for (std::size_t i = 0; i < categories.size(); ++i) {
            if (i > 0)
                out += ',';
            appendEscaped(out, categories[i]);
        }
        out += "\r\n";
    }
    if (typeOfCategories(categories) != type) {
        out += "X-VEZ-TYPE:";
        appendEscaped(out, type);
        out += "\r\n";
    }
}

void appendMemo(std::string& out, const std::string& memo)
{
    if (memo.empty())
        return;
    out += "NOTE:";
    appendEscaped(out, memo, true);
    out += "\r\n";
    // The reader takes each line break of NOTE for CR LF; a memo with a bare line feed is kept exactly beside it.
    bool bareLineFeed = false;
    for (std::size_t i = 0; i < memo.size() && !bareLineFeed; ++i)
        bareLineFeed = memo[i] == '\n' && (i == 0 || memo[i - 1] != '\r');
    if (bareLineFeed) {
        out += "X-VEZ-MEMO:";
        appendEscaped(out, memo);
        out += "\r\n";
    }
}

// Stable card identities (StableUids): equal names are told apart by their order.
class CardIds {
public:
    std::string next(std::string_view kind, const std::string& name)
    {
        std::string key(kind);
        key += '\x1f';
        key += name;
        return uids_.next(std::move(key));
    }

private:
    StableUids uids_;
};

void appendCardStart(std::string& out, CardIds& ids, std::string_view kind, const std::string& name)
{
    out += "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//vez//vez ";
    out += kVersion;
    out += "//ZH\r\nUID:";
    out += ids.next(kind, name);
    out += "\r\nX-VEZ-KIND:";
    out += kind;
    out += "\r\nFN:";
    appendEscaped(out, name);
    out += "\r\n";
}

void appendContact(std::string& out, CardIds& ids, const ContactEntry& contact)
{
    appendCardStart(out, ids, "CONTACT", contact.name);
    const std::string family = familyNameOf(contact.name);
    std::string_view given = trimmed(contact.name);
    if (isLatinName(given)) {
        given = given.substr(0, given.size() - family.size());
        given = trimmed(given);
    } else {
        given.remove_prefix(family.size());
    }
    out += "N:";
    appendEscaped(out, family);
    out += ';';
    appendEscaped(out, given);
    out += ";;;\r\n";
    appendCategories(out, contact.type);
    if (!contact.education.empty()) {
        out += "X-VEZ-EDUCATION:";
        appendEscaped(out, contact.education);
        out += "\r\n";
    }
    appendGroups(out, CardKind::Contact, contact, kContactCardGroups);
    appendDays(out, contact.importantDays);
    appendMemo(out, contact.memo);
    out += "END:VCARD\r\n";
}

void appendOrganization(std::string& out, CardIds& ids, const OrganizationEntry& organization)
{
    appendCardStart(out, ids, "ORG", organization.name);
    // N is required by version 3.0; a company has none. X-ABShowAs tells Apple's address book it is a company.
    out += "N:;;;;\r\nORG:";
    appendEscaped(out, organization.name);
    out += "\r\nX-ABShowAs:COMPANY\r\n";
    appendCategories(out, organization.type);
    appendGroups(out, CardKind::Organization, organization, kOrganizationCardGroups);
    appendMemo(out, organization.memo);
    out += "END:VCARD\r\n";
}

// Folds every line longer than 75 octets: the rest goes on continuation lines that begin with a blank. A fold
// never falls inside a UTF-8 character.
std::string folded(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find("\r\n", lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        std::size_t pos = lineStart;
        std::size_t room = kLineOctets;
        while (lineEnd - pos > room) {
            std::size_t cut = pos + room;
            while (cut > pos && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
                --cut;
            out.append(text, pos, cut - pos);
            out += "\r\n ";
            pos = cut;
            room = kLineOctets - 1;
        }
        out.append(text, pos, lineEnd - pos);
        out += "\r\n";
        lineStart = lineEnd + 2;
    }
    return out;
}

}  // namespace

std::string vcardText(const PersonalDocument& document)
{
    std::string gbk;
    gbk.reserve(document.addressBook.contacts.size() * 600 + document.addressBook.organizations.size() * 400);
    CardIds ids;
    for (const auto& contact : document.addressBook.contacts)
        appendContact(gbk, ids, *contact);
    for (const auto& organization : document.addressBook.organizations)
        appendOrganization(gbk, ids, *organization);
    // One conversion for the whole book: the escaping above leaves no line break inside a value.
    return folded(utf8FromGbk(gbk));
}

std::string familyNameOf(std::string_view name)
{
    name = trimmed(name);
    if (name.empty())
        return {};
    if (isLatinName(name)) {
        const std::size_t blank = name.find_last_of(" \t");
        return std::string(blank == std::string_view::npos ? name : name.substr(blank + 1));
    }
    for (const std::string_view surname : kCompoundSurnames) {
        if (name.size() > surname.size() && name.substr(0, surname.size()) == surname)
            return std::string(surname);
    }
    return std::string(name.substr(0, gbkCharLength(name, 0)));
}

}  // namespace vez
