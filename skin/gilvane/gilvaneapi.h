#pragma once

#include <cstdint>

class QPainter;

// The three entry points of libGilvane.so. Programs never link against the library: they load it at run
// time and look these names up, so the names carry C linkage and are the only symbols the library exports.
// The drawing context is the caller's painter, passed by address; the library draws through it onto the
// device it is painting and leaves its state as it found it.
#define GILVANE_EXPORT __attribute__((visibility("default")))

extern "C" {

// Tiles the panel texture over left..right x top..bottom (right and bottom exclusive), starting with a
// whole tile at (left, top). Nonzero when drawn, 0 when nothing was drawn.
GILVANE_EXPORT int PutPan(QPainter* dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

// Draws a bevelled bar with its top-left corner at (x, y), length pixels long: kind 0 horizontal, any other
// kind vertical. Nonzero when drawn, 0 otherwise.
GILVANE_EXPORT int PutBar(QPainter* dc, int kind, int x, int y, int length);

// The bar thickness in pixels for the kind (0 horizontal, other vertical); 0 when the artwork is missing.
GILVANE_EXPORT int GetBarWidth(int kind);
}
