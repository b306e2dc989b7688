/*
 * Writes an organization of the address book as a TouchOrg element and reads it back from a parsed
 * element. The element has two quoted attributes, then three contact groups in a fixed order, then
 * a Memo holding escaped character data.
 */
#include "datalib/organizationentry.h"

#include "datalib/markupnode.h"
#include "datalib/markuptext.h"

namespace vez {

OrganizationEntry::OrganizationEntry() : telephone("电话"), internet("互联网"), address("地址")
{
}

void OrganizationEntry::appendText(std::string& out) const
{
    out += "<TouchOrg  name=\"";
    vez::appendAttributeValue(out, name);
    out += "\" type=\"";
    vez::appendAttributeValue(out, type);
    out += "\" >\r\n ";
    // Telephone, internet and address are written in this same order on every save, each on its
    // own line.
    for (const ContactGroup* group : {&telephone, &internet, &address}) {
        group->appendText(out);
        out += "\r\n";
    }
    out += "<Memo>\r\n";
    // The memo is character data, so only "<" and ">" are escaped; the read below undoes this with
    // unescaped.
    vez::appendEscaped(out, memo);
    out += "</Memo> \r\n</TouchOrg>\r\n";
}

bool OrganizationEntry::ReadNode(const MarkupNode& node, std::string_view tagName)
{
    if (node.TagName() != tagName)
        return false;
    // Attributes other than name and type are ignored.
    for (const MarkupAttribute& attribute : node.attributes()) {
        if (attribute.Name() == "name")
            name = attribute.Value();
        else if (attribute.Name() == "type")
            type = attribute.Value();
    }
    for (const MarkupNode& child : node.children()) {
        if (child.TagName() == "CommClass") {
            // Each CommClass child is passed to ContactGroup::readIntoGroup together with all
            // three groups.
            ContactGroup::readIntoGroup(child, {&telephone, &internet, &address});
        } else if (child.TagName() == "Memo") {
            memo = vez::unescaped(child.Text());
        }
    }
    return true;
}

}  // namespace vez
