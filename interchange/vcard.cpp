#include "interchange/vcard.h"

#include "datalib/personaldocument.h"

namespace vez {

// Placeholders until the cards are written.
std::string vcardText(const PersonalDocument& document)
{
    return {};
}

ForeignRead readVCardText(std::string_view utf8)
{
    return {};
}

std::string familyNameOf(std::string_view name)
{
    return {};
}

}  // namespace vez
