/*
 * Maps the organizer's entry tags to vCard properties and back. entryPropertyOf gives the property
 * name and TYPE list a tag is written as, for each record kind. defaultEntryPlace gives the group
 * code and tag a property lands in when a card has no X-VEZ-GROUP or X-VEZ-TAG. The writer
 * compares the two to decide which of those parameters it must spell out, so the tables and the
 * order of the checks must agree with each other. The remaining functions convert between comma
 * lists and the stored type text, and every lookup is a linear scan over a small constexpr table.
 */
#include "interchange/vcardfields.h"

#include <algorithm>
#include <iterator>

namespace vez {

namespace {

struct TagProperty {
    std::string_view tag;
    EntryProperty property;
};

// clang-format off
constexpr TagProperty kContactTags[] = {
    {"家庭电话", {"TEL", "HOME,VOICE"}}, {"住宅电话", {"TEL", "HOME,VOICE"}}, {"宿舍电话", {"TEL", "HOME,VOICE"}},
    {"老家电话", {"TEL", "HOME,VOICE"}}, {"办公电话", {"TEL", "WORK,VOICE"}}, {"电话", {"TEL", "VOICE"}},
    {"手机", {"TEL", "CELL,VOICE"}}, {"小灵通", {"TEL", "CELL,VOICE"}}, {"办公手机", {"TEL", "WORK,CELL,VOICE"}},
    {"车载电话", {"TEL", "CAR,VOICE"}}, {"传呼", {"TEL", "PAGER"}}, {"传真", {"TEL", "FAX"}},
    {"E_Mail", {"EMAIL", "INTERNET"}}, {"电子邮件", {"EMAIL", "INTERNET"}}, {"邮箱", {"EMAIL", "INTERNET"}},
    {"主页", {"URL", ""}}, {"网址", {"URL", ""}}, {"博客", {"URL", ""}},
    {"QQ", {"X-QQ", ""}}, {"MSN", {"X-MSN", ""}},
    {"家庭地址", {"ADR", "HOME"}}, {"老家地址", {"ADR", "HOME"}}, {"办公地址", {"ADR", "WORK"}},
    {"地址", {"ADR", ""}}, {"通信地址", {"ADR", ""}},
    {"职业", {"TITLE", ""}}, {"职务", {"ROLE", ""}}, {"工作单位", {"ORG", ""}}, {"昵称", {"NICKNAME", ""}},
};
// Every organization phone carries WORK, and defaultEntryPlace's organization branch looks only at
// FAX. So 电话 or 客服热线 come back as 总机 unless the writer adds X-VEZ-TAG, which it does because the
// tags differ.
constexpr TagProperty kOrganizationTags[] = {
    {"总机", {"TEL", "WORK,VOICE"}}, {"电话", {"TEL", "WORK,VOICE"}}, {"技术支持", {"TEL", "WORK,VOICE"}},
    {"客服热线", {"TEL", "WORK,VOICE"}}, {"销售电话", {"TEL", "WORK,VOICE"}}, {"传真", {"TEL", "WORK,FAX"}},
    {"E_Mail", {"EMAIL", "INTERNET"}}, {"电子邮件", {"EMAIL", "INTERNET"}}, {"邮箱", {"EMAIL", "INTERNET"}},
    {"主页", {"URL", ""}}, {"网址", {"URL", ""}}, {"QQ", {"X-QQ", ""}}, {"MSN", {"X-MSN", ""}},
    {"总部地址", {"ADR", "WORK"}}, {"分部地址", {"ADR", "WORK"}}, {"地址", {"ADR", ""}},
};
// Instant messengers that address books write as properties of their own.
constexpr std::pair<std::string_view, std::string_view> kMessengers[] = {
    {"X-QQ", "QQ"}, {"X-MSN", "MSN"}, {"X-ICQ", "ICQ"}, {"X-AIM", "AIM"}, {"X-JABBER", "Jabber"},
    {"X-SKYPE", "Skype"}, {"X-SKYPE-USERNAME", "Skype"}, {"X-GOOGLE-TALK", "Google Talk"}, {"X-YAHOO", "Yahoo"},
    {"IMPP", "即时通讯"},
};
// clang-format on

bool has(const std::vector<std::string>& types, std::string_view type)
{
    // An exact comparison: callers pass types that are already upper case, as typeList and the
    // reader's Property::types make them.
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

// The first row with an equal tag wins. A tag in neither table becomes X-VEZ-ENTRY with no types.
// For a contact, defaultEntryPlace then gives PERSONAL with an empty tag, so a non-empty tag is
// always written as X-VEZ-TAG. For an organization there is no default place, so the writer adds
// both X-VEZ-GROUP and X-VEZ-TAG.
EntryProperty entryPropertyOf(CardKind kind, std::string_view tag)
{
    const auto find = [&](const auto& table) -> EntryProperty {
        const auto found =
            std::find_if(std::begin(table), std::end(table), [&](const TagProperty& row) { return row.tag == tag; });
        return found != std::end(table) ? found->property : EntryProperty{"X-VEZ-ENTRY", ""};
    };
    // Each record kind has its own table, so 电话 is VOICE for a contact but WORK,VOICE for an
    // organization.
    return kind == CardKind::Contact ? find(kContactTags) : find(kOrganizationTags);
}

// The order of the checks decides which type wins when a card lists several. For a contact, CELL
// beats PAGER, CAR, FAX, HOME and WORK, in that order. So 办公手机 (WORK,CELL,VOICE) lands as 手机 in
// MOBILE, and only its X-VEZ-TAG brings it back.
std::optional<EntryPlace> defaultEntryPlace(CardKind kind, std::string_view property,
                                            const std::vector<std::string>& types)
{
    const bool contact = kind == CardKind::Contact;
    if (property == "TEL") {
        // An organization has one phone group, and only FAX changes its tag.
        if (!contact)
            return EntryPlace{"PHONE", has(types, "FAX") ? "传真" : "总机"};
        if (has(types, "CELL"))
            return EntryPlace{"MOBILE", "手机"};
        if (has(types, "PAGER"))
            return EntryPlace{"MOBILE", "传呼"};
        if (has(types, "CAR"))
            return EntryPlace{"MOBILE", "车载电话"};
        if (has(types, "FAX"))
            return EntryPlace{"FIXED", "传真"};
        if (has(types, "HOME"))
            return EntryPlace{"FIXED", "家庭电话"};
        if (has(types, "WORK"))
            return EntryPlace{"FIXED", "办公电话"};
        return EntryPlace{"FIXED", "电话"};
    }
    if (property == "EMAIL")
        return EntryPlace{"INTERNET", "E_Mail"};
    if (property == "URL")
        return EntryPlace{"INTERNET", "主页"};
    // Messenger properties all go to INTERNET, each under its own name. IMPP gets the generic
    // label.
    for (const auto& [name, tag] : kMessengers) {
        if (property == name)
            return EntryPlace{"INTERNET", tag};
    }
    if (property == "ADR") {
        if (!contact)
            return EntryPlace{"ADDRESS", has(types, "WORK") ? "总部地址" : "地址"};
        if (has(types, "HOME"))
            return EntryPlace{"ADDRESS", "家庭地址"};
        if (has(types, "WORK"))
            return EntryPlace{"ADDRESS", "办公地址"};
        return EntryPlace{"ADDRESS", "地址"};
    }
    // Only personal properties remain past this point, and an organization has no group for them.
    // The reader then leaves such a line out unless it names its own X-VEZ-GROUP.
    if (!contact)
        return std::nullopt;
    if (property == "TITLE")
        return EntryPlace{"PERSONAL", "职业"};
    if (property == "ROLE")
        return EntryPlace{"PERSONAL", "职务"};
    if (property == "ORG")
        return EntryPlace{"PERSONAL", "工作单位"};
    if (property == "NICKNAME")
        return EntryPlace{"PERSONAL", "昵称"};
    // GENDER is only read; no tag in either table is written as it.
    if (property == "GENDER" || property == "X-GENDER")
        return EntryPlace{"PERSONAL", "性别"};
    // X-VEZ-ENTRY carries no tag of its own; the card's X-VEZ-TAG supplies it.
    if (property == "X-VEZ-ENTRY")
        return EntryPlace{"PERSONAL", ""};
    return std::nullopt;
}

// Splits at each comma, upper-cases ASCII letters only and drops empty pieces, so "home,,Voice"
// gives HOME and VOICE. An empty text gives an empty list, and blanks inside a piece are kept.
std::vector<std::string> typeList(std::string_view types)
{
    std::vector<std::string> list;
    while (!types.empty()) {
        const std::size_t comma = types.find(',');
        std::string type(types.substr(0, comma));
        for (char& c : type) {
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        }
        if (!type.empty())
            list.push_back(std::move(type));
        if (comma == std::string_view::npos)
            break;
        types.remove_prefix(comma + 1);
    }
    return list;
}

bool isPostalCodeTag(std::string_view tag)
{
    return tag == "邮编" || tag == "邮政编码";
}

// Each non-empty category followed by a comma: {"朋友", "", "同事"} gives "朋友,同事,", and no categories
// give an empty text.
std::string typeOfCategories(const std::vector<std::string>& categories)
{
    std::string type;
    for (const std::string& category : categories) {
        if (!category.empty())
            type += category + ",";
    }
    return type;
}

// The inverse of typeOfCategories: "朋友,同事," gives 朋友 and 同事. A leading or doubled comma adds
// nothing because comma is 0 there. "朋友" without its trailing comma also gives 朋友, but
// typeOfCategories makes "朋友," of that, so the writer adds X-VEZ-TYPE to keep the text exact.
std::vector<std::string> categoriesOfType(std::string_view type)
{
    // A comma is never the second byte of a GBK character, so the text splits at its commas byte by byte.
    std::vector<std::string> categories;
    while (!type.empty()) {
        const std::size_t comma = type.find(',');
        if (comma != 0)
            categories.emplace_back(type.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        type.remove_prefix(comma + 1);
    }
    return categories;
}

}  // namespace vez
