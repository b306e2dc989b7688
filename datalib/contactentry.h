#pragma once

#include "datalib/contactgroup.h"
#include "datalib/importantdayitem.h"
#include "datalib/markuprecord.h"
#include "datalib/ownedlist.h"

#include <string>

namespace vez {

// A personal contact of the address book (element TouchOne).
class ContactEntry : public MarkupRecord {
public:
    ContactEntry();

    void appendText(std::string& out) const override;
    bool ReadNode(const MarkupNode& node, std::string_view tagName) override;

    std::string name;
    std::string type;
    std::string education;
    OwnedList<ImportantDayItem> importantDays;
    ContactGroup personalInfo;    // "个人信息"
    ContactGroup fixedDevices;    // "固定通讯设备"
    ContactGroup mobileDevices;   // "移动通讯设备"
    ContactGroup internet;        // "互联网"
    ContactGroup mailingAddress;  // "通信地址"
    std::string memo;
};

}  // namespace vez
