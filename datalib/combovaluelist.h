#pragma once

#include <string>
#include <vector>

namespace vez {

// One choice list of the form configuration: the values a drop-down box offers, in the order the
// configuration lists them, found by the list's id (a caption such as "联系人类别" or "固定通讯设备").
struct ComboValueList {
    std::string id;
    std::vector<std::string> values;
};

}  // namespace vez
