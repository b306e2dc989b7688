/*
 * Keeps a CommClass group and its chain of nested groups, each group owned by the sub pointer of
 * the one above it. Copying, assignment, destruction, writing and reading all walk that chain in
 * loops, so a deeply nested file never deepens the call stack. Copy assignment builds a complete
 * copy first and then takes it over through move assignment.
 */
#include "datalib/contactgroup.h"

#include "datalib/markupnode.h"
#include "datalib/markuptext.h"

namespace vez {

ContactGroup::ContactGroup(const ContactGroup& other) : MarkupRecord(other), type(other.type), entries(other.entries)
{
    ContactGroup* target = this;
    // Each step creates the target's next link and copies that link's title and entries, so the
    // copy has exactly as many links as the original.
    for (const ContactGroup* source = other.sub.get(); source; source = source->sub.get()) {
        target->sub = std::make_unique<ContactGroup>(source->type);
        target = target->sub.get();
        target->entries = source->entries;
    }
}

ContactGroup& ContactGroup::operator=(const ContactGroup& other)
{
    if (this != &other) {
        // Building the copy before touching *this leaves the object unchanged if the copy fails
        // partway.
        ContactGroup copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ContactGroup& ContactGroup::operator=(ContactGroup&& other) noexcept
{
    if (this != &other) {
        type = std::move(other.type);
        entries = std::move(other.entries);
        // The old chain is deleted by the iterative destructor of its head.
        std::unique_ptr<ContactGroup> old = std::move(sub);
        sub = std::move(other.sub);
    }
    return *this;
}

ContactGroup::~ContactGroup()
{
    // Each step detaches a link's sub before that link is freed, so every group is destroyed with
    // an empty sub and no destructor recurses.
    std::unique_ptr<ContactGroup> next = std::move(sub);
    while (next)
        next = std::move(next->sub);
}

void ContactGroup::appendText(std::string& out) const
{
    // Each nested group stands after its parent's entries and before its parent's end tag.
    int depth = 0;
    for (const ContactGroup* group = this; group; group = group->sub.get(), ++depth) {
        out += "<CommClass  type = \"";
        vez::appendAttributeValue(out, group->type);
        out += "\" >\r\n";
        for (const auto& entry : group->entries) {
            entry->appendText(out);
            out += "\r\n";
        }
    }
    // Every group opened above is closed here, innermost first: a chain of three groups writes
    // three end tags after the last group's entries.
    while (depth-- > 0)
        out += "</CommClass>\r\n";
}

bool ContactGroup::ReadNode(const MarkupNode& node, std::string_view tagName)
{
    if (node.TagName() != tagName)
        return false;
    ContactGroup* target = this;
    for (const MarkupNode* source = &node; source;) {
        for (const MarkupAttribute& attribute : source->attributes()) {
            if (attribute.Name() == "type")
                target->type = attribute.Value();
        }
        // Every nested CommClass replaces the one before it, so the last one is the one that stays.
        const MarkupNode* nested = nullptr;
        target->entries.reserve(target->entries.size() + source->children().size());
        for (const MarkupNode& child : source->children()) {
            if (child.TagName() == "TagVal")
                target->entries.appendNew()->ReadNode(child, "TagVal");
            else if (child.TagName() == "CommClass")
                nested = &child;
        }
        if (nested) {
            // A nested element gets a fresh group that replaces any chain the target already had;
            // the next pass reads into it with the nested node as the source.
            target->sub = std::make_unique<ContactGroup>();
            target = target->sub.get();
        }
        source = nested;
    }
    return true;
}

void ContactGroup::readIntoGroup(const MarkupNode& node, std::initializer_list<ContactGroup*> groups)
{
    const MarkupAttribute* title = node.findAttribute("type");
    if (!title)
        return;
    for (ContactGroup* group : groups) {
        if (group->type == title->Value()) {
            group->ReadNode(node, "CommClass");
            return;
        }
    }
}

}  // namespace vez
