#include "todoitem.h"

#include "markupnode.h"
#include "markuptext.h"

void ToDoItem::AppendText(std::string& out) const
{
    out += "<ToDo time=\"";
    time.AppendText(out);
    out += "\" finish = \"";
    vez::appendInt(out, finished);
    out += "\" needalert = \"";
    vez::appendInt(out, needAlert);
    out += "\" alerttime=\"";
    alertTime.AppendText(out);
    out += "\" > \r\n<Title>\r\n";
    vez::appendEscaped(out, title);
    out += "</Title>\r\n<Detail>\r\n";
    vez::appendEscaped(out, detail);
    out += "</Detail> \r\n </ToDo> \r\n";
}

bool ToDoItem::ReadNode(const MarkupNode& node, std::string_view tagName)
{
    if (node.tagName != tagName)
        return false;
    for (const MarkupAttribute& attribute : node.attributes) {
        if (attribute.name == "time")
            time.FromText(attribute.value);
        else if (attribute.name == "finish")
            finished = attribute.ValueAsInt();
        else if (attribute.name == "needalert")
            needAlert = attribute.ValueAsInt();
        else if (attribute.name == "alerttime")
            alertTime.FromText(attribute.value);
    }
    for (const MarkupNode& child : node.children) {
        if (child.tagName == "Title")
            title = vez::unescaped(child.text);
        else if (child.tagName == "Detail")
            detail = vez::unescaped(child.text);
    }
    return true;
}
