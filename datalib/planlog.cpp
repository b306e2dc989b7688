#include "datalib/planlog.h"

#include "datalib/markupnode.h"

namespace vez {

void PlanLog::AppendText(std::string& out) const
{
    out += "<Log time = \"";
    time.AppendText(out);
    out += "\" >\r\n";
    for (const auto& entry : entries)
        entry->AppendText(out);
    out += "\r\n</Log>\r\n";
}

bool PlanLog::ReadNode(const MarkupNode& node, std::string_view tagName)
{
    if (node.TagName() != tagName)
        return false;
    for (const MarkupAttribute& attribute : node.Attributes()) {
        if (attribute.Name() == "time")
            time.FromText(attribute.Value());
    }
    entries.reserve(entries.size() + node.Children().size());
    for (const MarkupNode& child : node.Children()) {
        if (child.TagName() == "ToDo")
            entries.AppendNew()->ReadNode(child, "ToDo");
    }
    return true;
}

}  // namespace vez
