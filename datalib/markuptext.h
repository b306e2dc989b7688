#pragma once

#include <string>
#include <string_view>

namespace vez {

// The writer rules shared by every record writer, and the matching reader rule.

// Element character data that comes from the user is written with "<" as "[&sa]" and ">" as "[&la]"; no other
// character is escaped ("&" and double quotes pass unchanged). Appends to `out`.
void appendEscaped(std::string& out, std::string_view text);
// Readers replace "[&sa]" by "<" and "[&la]" by ">" (searching by GBK characters, so a double-byte
// character whose second byte is "[" never starts a match).
std::string unescaped(std::string_view text);

// An attribute value goes between double quotes and the reader ends it at the next double quote, so a double
// quote inside a value (a name, a description, a password) is written as the full-width "＂". Appends to `out`.
void appendAttributeValue(std::string& out, std::string_view value);
// An escaped user text as an attribute value: rule 1, then the double quote rule.
void appendEscapedAttributeValue(std::string& out, std::string_view value);

void appendInt(std::string& out, int value);
// The decimal text of `value` written at `at`, which has room for kIntTextSize bytes; returns its end. Writers
// of several numbers in a row (a date and time) build them in one buffer and append it once.
constexpr int kIntTextSize = 11;
char* writeInt(char* at, int value);

}  // namespace vez
