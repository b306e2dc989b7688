/*
 * Reads and writes one address-book contact as a TouchOne element: its name, type and education as
 * attributes, then the five groups, the memo and the important days as children. The constructor
 * gives each group its fixed title, and ReadNode needs those titles, because a CommClass child
 * finds its group only by matching its type attribute against them.
 */
#include "datalib/contactentry.h"

#include "datalib/markupnode.h"
#include "datalib/markuptext.h"

namespace vez {

ContactEntry::ContactEntry()
    : personalInfo("个人信息"),
      fixedDevices("固定通讯设备"),
      mobileDevices("移动通讯设备"),
      internet("互联网"),
      mailingAddress("通信地址")
{
}

void ContactEntry::appendText(std::string& out) const
{
    out += "<TouchOne  name=\"";
    vez::appendAttributeValue(out, name);
    out += "\" type=\"";
    vez::appendAttributeValue(out, type);
    out += "\" education=\"";
    vez::appendAttributeValue(out, education);
    out += "\" >\r\n ";
    // Writing uses a different group order from the list ReadNode passes to readIntoGroup; reading
    // matches groups by title, so the order on input does not matter.
    for (const ContactGroup* group : {&mobileDevices, &fixedDevices, &internet, &mailingAddress, &personalInfo}) {
        group->appendText(out);
        out += "\r\n";
    }
    out += "<Memo>\r\n";
    vez::appendEscaped(out, memo);
    out += "</Memo> \r\n";
    for (const auto& day : importantDays) {
        day->appendText(out);
        out += "\r\n";
    }
    out += "</TouchOne>\r\n";
}

// A node with another tag name returns false and changes nothing; attributes and children with
// unknown names are ignored.
bool ContactEntry::ReadNode(const MarkupNode& node, std::string_view tagName)
{
    if (node.TagName() != tagName)
        return false;
    for (const MarkupAttribute& attribute : node.attributes()) {
        if (attribute.Name() == "name")
            name = attribute.Value();
        else if (attribute.Name() == "type")
            type = attribute.Value();
        else if (attribute.Name() == "education")
            education = attribute.Value();
    }
    for (const MarkupNode& child : node.children()) {
        if (child.TagName() == "CommClass") {
            // A CommClass with no type attribute or an unknown title is dropped; a second one with
            // the same title is read into the same group again.
            ContactGroup::readIntoGroup(child,
                                        {&personalInfo, &fixedDevices, &mobileDevices, &internet, &mailingAddress});
        } else if (child.TagName() == "ImportantDay") {
            importantDays.appendNew()->ReadNode(child, "ImportantDay");
        } else if (child.TagName() == "Memo") {
            memo = vez::unescaped(child.Text());
        }
    }
    return true;
}

}  // namespace vez
