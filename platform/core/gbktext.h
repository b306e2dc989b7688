#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vez {

// Text inside vez is GBK bytes, as in every file it reads and writes. Conversion to and from Unicode happens
// only at the edge (drawing, the command-line tools' output, what the user types); it uses GB18030, the
// superset of GBK, so that nothing a user types is lost.

// Length in bytes of the character that starts at `pos`: 1 for ASCII (and for a stray byte at the end),
// 2 for a GBK double-byte character (lead byte 0x80 or above), 4 for a GB18030 four-byte sequence
// (lead byte, then a digit 0x30-0x39 as the second byte). Never steps past the end of `text`.
std::size_t gbkCharLength(std::string_view text, std::size_t pos);

// True when the byte at `pos` begins a character (it is not the second byte of a multi-byte character),
// found by stepping from the start of `text`.
bool gbkIsCharStart(std::string_view text, std::size_t pos);

// Whether `bytes` are well-formed UTF-8: no stray continuation bytes, no sequence cut short, no overlong
// form, no surrogate, nothing above U+10FFFF. Plain ASCII is well-formed.
bool isValidUtf8(std::string_view bytes);

std::string utf8FromGbk(std::string_view gbk);
std::string gbkFromUtf8(std::string_view utf8);

}  // namespace vez
