#include "datalib/todoitem.h"

#include "datalib/markupnode.h"
#include "datalib/markuptext.h"

namespace vez {

void ToDoItem::appendText(std::string& out) const
{
    out += "<ToDo time=\"";
    time.appendText(out);
    out += "\" finish = \"";
    vez::appendInt(out, finished);
    out += "\" needalert = \"";
    vez::appendInt(out, needAlert);
    out += "\" alerttime=\"";
    alertTime.appendText(out);
    out += "\" > \r\n<Title>\r\n";
    vez::appendEscaped(out, title);
    out += "</Title>\r\n<Detail>\r\n";
    vez::appendEscaped(out, detail);
    out += "</Detail> \r\n </ToDo> \r\n";
}

bool ToDoItem::ReadNode(const MarkupNode& node, std::string_view tagName)
{
    if (node.TagName() != tagName)
        return false;
    for (const MarkupAttribute& attribute : node.attributes()) {
        if (attribute.Name() == "time")
            time.FromText(attribute.Value());
        else if (attribute.Name() == "finish")
            finished = attribute.ValueAsInt();
        else if (attribute.Name() == "needalert")
            needAlert = attribute.ValueAsInt();
        else if (attribute.Name() == "alerttime")
            alertTime.FromText(attribute.Value());
    }
    for (const MarkupNode& child : node.children()) {
        if (child.TagName() == "Title")
            title = vez::unescaped(child.Text());
        else if (child.TagName() == "Detail")
            detail = vez::unescaped(child.Text());
    }
    return true;
}

}  // namespace vez
