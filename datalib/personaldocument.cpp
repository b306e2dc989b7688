/*
 * Writes the organizer's whole personal data as one PersonalInfo element and reads it back from a
 * parsed tree. The owner's attributes come first, then each important day, then the plan tree and
 * the address book, each child record appending its own text to the same string. Reading
 * dispatches children by tag name, and findImportantDay searches only the document-level list.
 */
#include "datalib/personaldocument.h"

#include "datalib/markupnode.h"
#include "datalib/markuptext.h"

namespace vez {

void PersonalDocument::appendText(std::string& out) const
{
    out += "<PersonalInfo name= \"";
    vez::appendAttributeValue(out, name);
    out += "\" password=\"";
    vez::appendAttributeValue(out, password);
    out += "\" birthday=\"";
    birthday.appendText(out);
    out += "\" >\r\n";
    // Important days are written before the plan, each on its own line.
    for (const auto& day : importantDays) {
        day->appendText(out);
        out += "\r\n";
    }
    plan.appendText(out);
    out += "\r\n";
    addressBook.appendText(out);
    out += "</PersonalInfo>\r\n";
}

bool PersonalDocument::ReadNode(const MarkupNode& node, std::string_view tagName)
{
    if (node.TagName() != tagName)
        return false;
    for (const MarkupAttribute& attribute : node.attributes()) {
        if (attribute.Name() == "name")
            name = attribute.Value();
        else if (attribute.Name() == "password")
            password = attribute.Value();
        else if (attribute.Name() == "birthday")
            birthday.FromText(attribute.Value());
        else
            return false;
    }
    // Nothing is cleared first, so reading into a filled document appends every important day
    // again while plan and address book read into their existing contents.
    for (const MarkupNode& child : node.children()) {
        if (child.TagName() == "Plan")
            plan.ReadNode(child, "Plan");
        else if (child.TagName() == "CommBook")
            addressBook.ReadNode(child, "CommBook");
        else if (child.TagName() == "ImportantDay")
            importantDays.appendNew()->ReadNode(child, "ImportantDay");
    }
    return true;
}

ImportantDayItem* PersonalDocument::findImportantDay(std::string_view description) const
{
    for (const auto& day : importantDays) {
        if (day->description == description)
            return day.get();
    }
    return nullptr;
}

}  // namespace vez
