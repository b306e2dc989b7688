#include "datalib/addressbook.h"

#include "datalib/markupnode.h"

namespace vez {

void AddressBook::appendText(std::string& out) const
{
    out += "<CommBook>\r\n";
    for (const auto& contact : contacts) {
        contact->appendText(out);
        out += "\r\n";
    }
    for (const auto& organization : organizations) {
        organization->appendText(out);
        out += "\r\n";
    }
    out += "</CommBook>\r\n";
}

bool AddressBook::ReadNode(const MarkupNode& node, std::string_view tagName)
{
    if (node.TagName() != tagName)
        return false;
    contacts.reserve(contacts.size() + node.children().size());
    for (const MarkupNode& child : node.children()) {
        if (child.TagName() == "TouchOne")
            contacts.appendNew()->ReadNode(child, "TouchOne");
        else if (child.TagName() == "TouchOrg")
            organizations.appendNew()->ReadNode(child, "TouchOrg");
    }
    return true;
}

ContactEntry* AddressBook::findContact(std::string_view name) const
{
    for (const auto& contact : contacts) {
        if (contact->name == name)
            return contact.get();
    }
    return nullptr;
}

OrganizationEntry* AddressBook::findOrganization(std::string_view name) const
{
    for (const auto& organization : organizations) {
        if (organization->name == name)
            return organization.get();
    }
    return nullptr;
}

}  // namespace vez
