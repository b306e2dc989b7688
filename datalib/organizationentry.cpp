#include "organizationentry.h"

#include "markupnode.h"
#include "markuptext.h"

OrganizationEntry::OrganizationEntry() : telephone("电话"), internet("互联网"), address("地址") {}

void OrganizationEntry::AppendText(std::string& out) const
{
    out += "<TouchOrg  name=\"";
    vez::appendAttributeValue(out, name);
    out += "\" type=\"";
    vez::appendAttributeValue(out, type);
    out += "\" >\r\n ";
    for (const ContactGroup* group : {&telephone, &internet, &address}) {
        group->AppendText(out);
        out += "\r\n";
    }
    out += "<Memo>\r\n";
    vez::appendEscaped(out, memo);
    out += "</Memo> \r\n</TouchOrg>\r\n";
}

bool OrganizationEntry::ReadNode(const MarkupNode& node, std::string_view tagName)
{
    if (node.tagName != tagName)
        return false;
    for (const MarkupAttribute& attribute : node.attributes) {
        if (attribute.name == "name")
            name = attribute.value;
        else if (attribute.name == "type")
            type = attribute.value;
    }
    for (const MarkupNode& child : node.children) {
        if (child.tagName == "CommClass") {
            const MarkupAttribute* title = child.FindAttribute("type");
            if (!title)
                continue;
            for (ContactGroup* group : {&telephone, &internet, &address}) {
                if (group->type == title->value) {
                    group->ReadNode(child, "CommClass");
                    break;
                }
            }
        } else if (child.tagName == "Memo") {
            memo = vez::unescaped(child.text);
        }
    }
    return true;
}
