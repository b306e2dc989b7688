#include "datalib/tagvalue.h"

#include "datalib/markupnode.h"
#include "datalib/markuptext.h"

namespace vez {

void TagValue::appendText(std::string& out) const
{
    out += "<TagVal tag=\"";
    vez::appendEscapedAttributeValue(out, tag);
    out += "\" value=\"";
    vez::appendEscapedAttributeValue(out, value);
    out += "\" />";
}

bool TagValue::ReadNode(const MarkupNode& node, std::string_view tagName)
{
    if (node.TagName() != tagName)
        return false;
    for (const MarkupAttribute& attribute : node.attributes()) {
        if (attribute.Name() == "tag")
            tag = vez::unescaped(attribute.Value());
        else if (attribute.Name() == "value")
            value = vez::unescaped(attribute.Value());
    }
    return true;
}

}  // namespace vez
