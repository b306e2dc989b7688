#include "datalib/planlog.h"

#include "datalib/markupnode.h"

namespace vez {

void PlanLog::appendText(std::string& out) const
{
    out += "<Log time = \"";
    time.appendText(out);
    out += "\" >\r\n";
    for (const auto& entry : entries)
        entry->appendText(out);
    out += "\r\n</Log>\r\n";
}

bool PlanLog::ReadNode(const MarkupNode& node, std::string_view tagName)
{
    if (node.TagName() != tagName)
        return false;
    for (const MarkupAttribute& attribute : node.attributes()) {
        if (attribute.Name() == "time")
            time.FromText(attribute.Value());
    }
    entries.reserve(entries.size() + node.children().size());
    for (const MarkupNode& child : node.children()) {
        if (child.TagName() == "ToDo")
            entries.appendNew()->ReadNode(child, "ToDo");
    }
    return true;
}

}  // namespace vez
