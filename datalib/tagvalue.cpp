#include "tagvalue.h"

#include "markupnode.h"
#include "markuptext.h"

void TagValue::AppendText(std::string& out) const
{
    out += "<TagVal tag=\"";
    vez::appendEscapedAttributeValue(out, tag);
    out += "\" value=\"";
    vez::appendEscapedAttributeValue(out, value);
    out += "\" />";
}

bool TagValue::ReadNode(const MarkupNode& node, std::string_view tagName)
{
    if (node.tagName != tagName)
        return false;
    for (const MarkupAttribute& attribute : node.attributes) {
        if (attribute.name == "tag")
            tag = vez::unescaped(attribute.value);
        else if (attribute.name == "value")
            value = vez::unescaped(attribute.value);
    }
    return true;
}
