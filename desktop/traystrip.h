#pragma once

#include <array>
#include <string>

namespace vez {

// The tray icon shows today's date ("12月 5日 周六") scrolling through a 16 x 16 icon: a strip as wide as the
// text plus 10 holds the text, and on every 100 ms step a 14-pixel window of it is copied into the icon's
// interior (x 1 to 14, inside a 1-pixel black frame). Forty steps take the window once along the strip; near
// the strip's end the window wraps to its start with a 2-pixel blank between the text's end and its start.

constexpr int kTrayStripSteps = 40;
constexpr int kTrayIconInterior = 14;  // pixels between the icon's frame lines

// One copy from the strip into the icon: strip columns sourceX .. sourceX + width - 1 to icon columns
// destX .. destX + width - 1, at full height. A width of 0 copies nothing.
struct StripCopy {
    int sourceX = 0;
    int destX = 0;
    int width = 0;
    bool operator==(const StripCopy&) const = default;
};

// The copies for animation counter `counter` (any value; the step is counter mod 40) on a strip
// `stripWidth` wide. Every width is at least 0: one or both copies are empty where the wrap leaves no room.
std::array<StripCopy, 2> trayStripCopies(int stripWidth, unsigned counter);

// The strip's text: "%d月 %d日 周" and the weekday ("日" for Sunday = 0 to "六" = 6), GBK bytes.
std::string trayDateText(int month, int day, int dayOfWeek);

}  // namespace vez
