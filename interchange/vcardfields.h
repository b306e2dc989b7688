#pragma once

#include "datalib/contactentry.h"
#include "datalib/organizationentry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vez {

// The one table that both the vCard writer and the reader use, so that what one writes without a word of
// explanation the other reads back into the same place. All tags are GBK.

enum class CardKind { Contact, Organization };

// A group of a record as a card names it (the X-VEZ-GROUP parameter): a short ASCII code per fixed group.
template <typename Record>
struct CardGroup {
    std::string_view code;
    ContactGroup Record::*group;
};

inline constexpr CardGroup<ContactEntry> kContactCardGroups[] = {
    {"MOBILE", &ContactEntry::mobileDevices},  {"FIXED", &ContactEntry::fixedDevices},
    {"INTERNET", &ContactEntry::internet},     {"ADDRESS", &ContactEntry::mailingAddress},
    {"PERSONAL", &ContactEntry::personalInfo},
};
inline constexpr CardGroup<OrganizationEntry> kOrganizationCardGroups[] = {
    {"PHONE", &OrganizationEntry::telephone},
    {"INTERNET", &OrganizationEntry::internet},
    {"ADDRESS", &OrganizationEntry::address},
};

// The property (and its TYPE values, comma-separated, possibly none) an entry with this tag is written as.
struct EntryProperty {
    std::string_view name;
    std::string_view types;
};
EntryProperty entryPropertyOf(CardKind kind, std::string_view tag);

// Where a property with these TYPE values (upper case) lands when the card does not say otherwise: the group
// code and the tag. Nothing when the record kind has no place for it.
struct EntryPlace {
    std::string_view group;
    std::string_view tag;
};
std::optional<EntryPlace> defaultEntryPlace(CardKind kind, std::string_view property,
                                            const std::vector<std::string>& types);

// The TYPE values of a comma-separated list, upper case.
std::vector<std::string> typeList(std::string_view types);

// The tags whose value is also the postal code of the addresses of their group.
bool isPostalCodeTag(std::string_view tag);

// The type text the reader makes of CATEGORIES: each category followed by a comma, as the category cells of
// the entry editor write it.
std::string typeOfCategories(const std::vector<std::string>& categories);
// The categories a type text is written as: its comma-separated pieces, empty ones left out.
std::vector<std::string> categoriesOfType(std::string_view type);

// Defaults of an important day read from BDAY when the card says nothing more (the entry editor's own).
inline constexpr std::string_view kBirthdayDescription = "生日";

}  // namespace vez
