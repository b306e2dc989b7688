#pragma once

#include "datalib/markuprecord.h"

#include <string>

namespace vez {

// One labelled entry of a contact group (element TagVal), e.g. tag "手机" with the number as value.
class TagValue : public MarkupRecord {
public:
    TagValue() = default;
    TagValue(std::string tag, std::string value) : tag(std::move(tag)), value(std::move(value)) {}

    void appendText(std::string& out) const override;
    bool ReadNode(const MarkupNode& node, std::string_view tagName) override;

    std::string tag;
    std::string value;
};

}  // namespace vez
