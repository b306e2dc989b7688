#pragma once

#include "datalib/contactentry.h"
#include "datalib/markuprecord.h"
#include "datalib/organizationentry.h"
#include "datalib/ownedlist.h"

#include <string_view>

namespace vez {

// The address book (element CommBook): personal contacts and organizations.
class AddressBook : public MarkupRecord {
public:
    void appendText(std::string& out) const override;
    bool ReadNode(const MarkupNode& node, std::string_view tagName) override;

    // The first contact (organization) whose name equals `name` byte for byte, or null.
    ContactEntry* findContact(std::string_view name) const;
    OrganizationEntry* findOrganization(std::string_view name) const;

    OwnedList<ContactEntry> contacts;
    OwnedList<OrganizationEntry> organizations;
};

}  // namespace vez
