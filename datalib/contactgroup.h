#pragma once

#include "datalib/markuprecord.h"
#include "datalib/ownedlist.h"
#include "datalib/tagvalue.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace vez {

// A titled group of entries of a contact or organization (element CommClass), with an optional nested group.
// Nested groups form a chain that a damaged file can make arbitrarily long, so reading, writing, copying and
// deleting walk the chain in loops rather than by recursion.
class ContactGroup : public MarkupRecord {
public:
    ContactGroup() = default;
    explicit ContactGroup(std::string type) : type(std::move(type)) {}
    ContactGroup(const ContactGroup& other);
    ContactGroup& operator=(const ContactGroup& other);
    ContactGroup(ContactGroup&&) noexcept = default;
    ContactGroup& operator=(ContactGroup&& other) noexcept;
    ~ContactGroup() override;

    void appendText(std::string& out) const override;
    bool ReadNode(const MarkupNode& node, std::string_view tagName) override;

    // An entry's CommClass element goes to the one of its fixed groups whose title equals the element's type
    // attribute; an element without one, or with an unknown title, is skipped.
    static void readIntoGroup(const MarkupNode& node, std::initializer_list<ContactGroup*> groups);

    std::string type;  // the group's title
    OwnedList<TagValue> entries;
    std::unique_ptr<ContactGroup> sub;
};

}  // namespace vez
