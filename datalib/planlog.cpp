#include "planlog.h"

#include "markupnode.h"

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
    if (node.tagName != tagName)
        return false;
    for (const MarkupAttribute& attribute : node.attributes) {
        if (attribute.name == "time")
            time.FromText(attribute.value);
    }
    for (const MarkupNode& child : node.children) {
        if (child.tagName == "ToDo")
            entries.AppendNew()->ReadNode(child, "ToDo");
    }
    return true;
}
