#include "contactentry.h"

#include "markupnode.h"
#include "markuptext.h"

ContactEntry::ContactEntry()
    : personalInfo("个人信息"),
      fixedDevices("固定通讯设备"),
      mobileDevices("移动通讯设备"),
      internet("互联网"),
      mailingAddress("通信地址")
{
}

void ContactEntry::AppendText(std::string& out) const
{
    out += "<TouchOne  name=\"";
    vez::appendAttributeValue(out, name);
    out += "\" type=\"";
    vez::appendAttributeValue(out, type);
    out += "\" education=\"";
    vez::appendAttributeValue(out, education);
    out += "\" >\r\n ";
    for (const ContactGroup* group : {&mobileDevices, &fixedDevices, &internet, &mailingAddress, &personalInfo}) {
        group->AppendText(out);
        out += "\r\n";
    }
    out += "<Memo>\r\n";
    vez::appendEscaped(out, memo);
    out += "</Memo> \r\n";
    for (const auto& day : importantDays) {
        day->AppendText(out);
        out += "\r\n";
    }
    out += "</TouchOne>\r\n";
}

bool ContactEntry::ReadNode(const MarkupNode& node, std::string_view tagName)
{
    if (node.tagName != tagName)
        return false;
    for (const MarkupAttribute& attribute : node.attributes) {
        if (attribute.name == "name")
            name = attribute.value;
        else if (attribute.name == "type")
            type = attribute.value;
        else if (attribute.name == "education")
            education = attribute.value;
    }
    for (const MarkupNode& child : node.children) {
        if (child.tagName == "CommClass") {
            const MarkupAttribute* title = child.FindAttribute("type");
            if (!title)
                continue;
            for (ContactGroup* group : {&personalInfo, &fixedDevices, &mobileDevices, &internet, &mailingAddress}) {
                if (group->type == title->value) {
                    group->ReadNode(child, "CommClass");
                    break;
                }
            }
        } else if (child.tagName == "ImportantDay") {
            importantDays.AppendNew()->ReadNode(child, "ImportantDay");
        } else if (child.tagName == "Memo") {
            memo = vez::unescaped(child.text);
        }
    }
    return true;
}
