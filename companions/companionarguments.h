#pragma once

#include "desktop/companionplacement.h"

#include <QRect>
#include <QStringList>

#include <string>
#include <string_view>

namespace vez {

// What the desktop calendar tells a companion program (the notice viewer, the alarm settings) on its command
// line: "left,top,right,bottom,side" and, for the viewer, ",title". The rectangle is in screen pixels, right
// and bottom one past the last pixel; the side flag says where the calendar panel lies (0 left of the window,
// 1 right of it or hidden).
struct CompanionArguments {
    QRect rect;  // empty when the command line gave no whole rectangle
    PanelSide panelSide = PanelSide::Right;
    std::string title;  // GBK; everything after the fifth comma
};

// Scans `parameter` as "%d,%d,%d,%d,%d," the way scanf does: each number may follow blanks, each comma must
// follow its number at once, and scanning stops at the first mismatch, the fields not reached keeping their
// defaults. The title is the rest after the fifth comma, commas and blanks included. A rectangle is taken only
// when all four edges were read and it is not empty; a side flag other than 0 counts as 1.
CompanionArguments parseCompanionArguments(std::string_view parameter);

// The command line after the program's name as one GBK text: the arguments the system split at blanks joined
// again with one blank (a title with blanks, started through a shell, arrives whole), converted from the
// system's Unicode form to GBK at this edge.
std::string companionParameter(const QStringList& arguments);

// Where the window goes: the command line's rectangle, or without one where the desktop calendar puts a
// companion while its panel is hidden, in the bottom-right corner of `screen`.
QRect companionGeometry(const CompanionArguments& arguments, const QRect& screen);

}  // namespace vez
