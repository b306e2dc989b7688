#pragma once

namespace vez {

// The festival line under the face. A text that fits the pane stands still, centred; a wider one enters at the
// pane's right edge and moves 10 pixels to the left on every 300 ms step, starting over once it has run twice
// its own width.

constexpr int kMarqueeStepMs = 300;
constexpr int kMarqueeStepPixels = 10;

struct MarqueeStep {
    bool scrolling;
    int textX;       // where the text's left edge stands in the pane (negative: partly out on the left)
    int nextOffset;  // the offset to pass to the next step
};

// One step for a text `textWidth` wide in a pane `paneWidth` wide, at scroll offset `offset` (0 at the start).
MarqueeStep marqueeStep(int textWidth, int paneWidth, int offset);

}  // namespace vez
