#pragma once

#include "datalib/contactgroup.h"
#include "datalib/markuprecord.h"

#include <string>

namespace vez {

// An organization of the address book (element TouchOrg).
class OrganizationEntry : public MarkupRecord {
public:
    OrganizationEntry();

    void appendText(std::string& out) const override;
    bool ReadNode(const MarkupNode& node, std::string_view tagName) override;

    std::string name;
    std::string type;
    std::string memo;
    ContactGroup telephone;  // "电话"
    ContactGroup internet;   // "互联网"
    ContactGroup address;    // "地址"
};

}  // namespace vez
