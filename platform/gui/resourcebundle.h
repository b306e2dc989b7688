#pragma once

#include <QCursor>
#include <QIcon>

#include <optional>
#include <string>
#include <string_view>

namespace vez {

// The outside resource bundle Resources.rcc beside the programs: the named icons of the command buttons
// and lists, the programs' own numbered icon and pointers, and the form configuration text "xmlConfig".
// It plays the part of a resource-only library loaded by full path: nothing in it is compiled into the
// programs, and every look-up is by name, so a missing entry only leaves that icon empty.
//
// Inside the bundle every entry has a fixed place:
//   named icon NAME, drawn at SIZE pixels   :/icons/SIZE/NAME.png   (SIZE 16, 24, 32, 48)
//   numbered icon N (128: the program icon) :/icons/SIZE/N.png      (128 also at SIZE 64, 128, 256)
//   numbered pointer N (142, 143)           :/cursors/N.png, hot spot in the PNG text keys HotSpotX/HotSpotY
//   form configuration text (GBK bytes)     :/xml/xmlConfig

inline constexpr char kResourceBundleName[] = "Resources.rcc";
inline constexpr int kProgramIconId = 128;
inline constexpr int kHandCursorId = 142;  // over folder headers and list, date and command cells
inline constexpr int kTextCursorId = 143;  // over the cells that take typed text

// "<programDir>/Resources.rcc"; the directory (as programDirectory gives it) is in the system's own byte form
// and is not re-encoded.
std::string resourceBundlePath(std::string_view programDir);

// Registers the bundle at `path` (a full path in the system's byte form). False when the file is missing or
// is not a resource bundle; the programs then say "资源文件丢失!" and end. The bundle stays registered until
// unregisterResourceBundle (programs never unregister: they keep it to exit).
bool registerResourceBundle(std::string_view path);
bool unregisterResourceBundle(std::string_view path);

// The icon named `name` (for example "IconExit"), with every size the bundle holds; an empty icon when the
// name is unknown or no bundle is registered.
QIcon iconByName(std::string_view name);
QIcon iconById(int id);

// Pointer 142 or 143 from the bundle; without the bundle the nearest standard shape (pointing hand, text
// beam); any other number gives the arrow.
QCursor cursorById(int id);

// The bytes of the form configuration document, or nothing when the bundle holds none.
std::optional<std::string> configurationText();

}  // namespace vez
