#pragma once

#include <QFont>
#include <QString>

// The face "宋体" (SimSun), which every window of vez names, does not exist on Linux: it is mapped once at
// start-up to an installed CJK face, preferring WenQuanYi Zen Hei, then Noto Sans CJK SC, then any face that
// covers Simplified Chinese, then the default face. After that a QFont asking for "宋体" (or "SimSun")
// gets the chosen face.
namespace vez {

// Installs the substitution (once; later calls only return the face) and returns the family chosen.
// Needs a QGuiApplication.
QString installSongtiSubstitution();

// The family that "宋体" stands for (installs the substitution when that has not happened yet).
QString songtiFamily();

// "宋体" at `pixelHeight` pixels and the Win32 weight `weight` (100 thin, 400 normal, 600 semibold, ...;
// Qt's weights use the same scale). A Win32 cell height equals the em height for SimSun, whose ascent and
// descent fill its em square exactly, so the design's heights are used as pixel sizes. Height 0 is the
// default height of a dialog font, 12 pixels.
QFont songtiFont(int pixelHeight, int weight = 400);

}  // namespace vez
