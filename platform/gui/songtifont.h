#pragma once

#include <QFont>
#include <QString>

namespace vez {

// The face "宋体" (SimSun), which every window of vez names, does not exist on Linux: it is mapped once at
// start-up to an installed CJK face, preferring WenQuanYi Zen Hei, then Noto Sans CJK SC, then any face that
// covers Simplified Chinese, then the default face. After that a QFont asking for "宋体" (or "SimSun")
// gets the chosen face.

// Installs the substitution (once; later calls only return the face) and returns the family chosen.
// Needs a QGuiApplication; the programs call it once at start-up.
QString installSongtiSubstitution();

// The family that "宋体" stands for (installs the substitution when that has not happened yet).
QString songtiFamily();

// "宋体" at `pixelHeight` pixels and the GDI weight `weight` (100 thin, 400 normal, 600 semibold, ...;
// Qt's weights use the same scale; 0, GDI's "don't care", is normal). A GDI cell height equals the em height
// for SimSun, whose ascent and descent fill its em square exactly, so the heights of the windows are used as
// pixel sizes; a negative (character) height means the same size. Height 0 is GDI's default height, the 16
// pixels of the system font on a Chinese desktop.
QFont songtiFont(int pixelHeight, int weight = 400);

}  // namespace vez
