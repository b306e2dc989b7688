#pragma once

#include <QFont>

namespace vez {

// The widgets draw their texts in the face "宋体" at fixed pixel heights (vez::songtiFont maps the face to
// an installed CJK face). Every layout computes with those heights, not with the metrics of whichever face
// was found, so geometry stays that of the original windows.

// The height in pixels that a fresh window device context draws with: on Chinese Windows the system font is
// 16 pixels high. Lists and the pop-up box measure their rows in it.
inline constexpr int kDeviceFontHeight = 16;

// "宋体" at `pixelHeight` (0: the device font's height) with a GDI weight (100-900; 0 is normal).
QFont songFont(int pixelHeight, int weight = 400);

// The font of a fresh device context: "宋体" at kDeviceFontHeight.
QFont deviceFont();

// The text height a layout uses for `font`: its pixel height when it has one, else the measured height.
int textHeight(const QFont& font);

// The narrowest a fitted font is condensed to (percent of its normal width) before it is made smaller.
inline constexpr int kMinFitStretch = 60;

// `font` as far narrowed as `text` needs to take at most `width` pixels: unchanged when the text fits; else
// condensed in steps of 5 percent down to kMinFitStretch, then, still condensed that far, one pixel lower
// at a time. The faces that stand in for "宋体" write digits and Chinese wider than it did, so a text laid out
// for its widths (a cell of the month calendar) is fitted to the room it has. Answers are remembered.
QFont fittedFont(const QFont& font, const QString& text, int width);

}  // namespace vez
