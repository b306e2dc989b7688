#pragma once

#include <QRect>

#include <array>

namespace vez {

// The button bar that a right click on the panel slides out: as wide as the panel, 32 pixels per button plus
// 14 of frame high, lying against the panel's top or bottom edge. It slides out from under the panel's edge in
// ten steps and back in ten steps.

// Which edge of the panel the bar lies against. The numbers are the side flag the bar keeps.
enum class BarSide { Above = 2, Below = 3 };

struct BarPlacement {
    QRect rect;  // global coordinates
    BarSide side;
};

constexpr int kBarButtonCount = 7;
constexpr int kBarSlideSteps = 10;

int barHeight(int buttonCount);

// Below the panel when more than 50 pixels of `screen` stay free under the bar, above it otherwise; so the bar
// opens above the panel at its start position and below it once the panel is dragged near the top.
BarPlacement barPlacement(const QRect& panel, const QRect& screen, int buttonCount = kBarButtonCount);

// One step of the slide. `shown` is the part of the bar's rectangle on screen (global coordinates), `source`
// the part of the bar's own image drawn there (the bar's coordinates, origin at its top-left).
struct BarSlideFrame {
    QRect shown;
    QRect source;
};

// The frame for `tenths` (0 to 10) of the bar out: the tenths nearest the panel are shown, and the image's
// part farthest from the panel is drawn into them, so the bar seems to move out from under the panel's edge.
BarSlideFrame barSlideFrame(const BarPlacement& bar, int tenths);

// The tenths of the slide in order: opening 1 to 10, closing 9 down to 0 (the last frame shows nothing).
std::array<int, kBarSlideSteps> barSlideSteps(bool opening);

// The rectangle of button `index` in the bar's own coordinates: inside a 5-pixel frame, the first from 2 to 32
// pixels below the frame, each next one 30 pixels lower.
QRect barButtonRect(const QSize& barSize, int index);

}  // namespace vez
