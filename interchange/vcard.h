#pragma once

#include "interchange/foreignread.h"

#include <string>
#include <string_view>

namespace vez {

class PersonalDocument;

// The address book as vCards (version 3.0, RFC 2426): one card per contact and per organization, UTF-8 with
// CR LF line ends and folded lines.
std::string vcardText(const PersonalDocument& document);

// vCards (3.0 or 2.1 or 4.0, UTF-8) read into contacts and organizations.
ForeignRead readVCardText(std::string_view utf8);

// A Chinese name's family name (GBK): the two-character surnames (欧阳, 司马, 诸葛, 上官, ...) or else the
// first character. Empty for an empty name.
std::string familyNameOf(std::string_view name);

}  // namespace vez
