#pragma once

class QEvent;

namespace vez {

// True for the events a mouse hook would have seen: moves, presses, releases and double clicks, over a
// window's client area or its frame. Only these carry a pointer position the watchers look at.
bool isMouseEvent(const QEvent& event);

}  // namespace vez
