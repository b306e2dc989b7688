#pragma once

#include "datalib/addressbook.h"
#include "datalib/datetimevalue.h"
#include "datalib/importantdayitem.h"
#include "datalib/markuprecord.h"
#include "datalib/ownedlist.h"
#include "datalib/plantree.h"

#include <string>
#include <string_view>

namespace vez {

// All personal data of the organizer (element PersonalInfo): the owner, the important days and routine
// affairs, the plan tree and the address book. Its text is the plain text of the data file and of the
// export files.
class PersonalDocument : public MarkupRecord {
public:
    void appendText(std::string& out) const override;
    // An attribute other than name, password and birthday ends the read at once with false (the attributes
    // after it and all children stay unread).
    bool ReadNode(const MarkupNode& node, std::string_view tagName) override;

    // The first document-level important day whose description equals `description` byte for byte, or null.
    ImportantDayItem* findImportantDay(std::string_view description) const;

    std::string name;
    std::string password;  // kept in plain text, as the file format has it
    DateTimeValue birthday;
    OwnedList<ImportantDayItem> importantDays;
    PlanTree plan;
    AddressBook addressBook;
};

}  // namespace vez
