#pragma once

#include <string>

class QPainter;

namespace vez {

// The programs' binding to the skin painter library. It loads libGilvane.so from the program directory
// and looks its three entry points up by name. Each program works without skin: when the library or an
// entry is missing, painting draws nothing and layouts use a bar thickness of 3, and nobody is told.
class SkinPainter {
public:
    // The file name of the skin painter library in the program directory.
    static constexpr const char* kLibraryName = "libGilvane.so";
    // The bar thickness layouts use when the library cannot say.
    static constexpr int kFallbackBarWidth = 3;

    // programDir is the directory holding the programs, in the system's own byte form.
    explicit SkinPainter(const std::string& programDir);
    ~SkinPainter();
    SkinPainter(const SkinPainter&) = delete;
    SkinPainter& operator=(const SkinPainter&) = delete;

    // Tiles the skin texture over left..right x top..bottom (right and bottom exclusive) through dc.
    // Nonzero when drawn; 0 when nothing was drawn.
    int paintPan(QPainter* dc, int left, int top, int right, int bottom) const;
    // Draws a skin bar with its top-left corner at (x, y): kind 0 horizontal, any other kind vertical,
    // length pixels along the bar. Nonzero when drawn; 0 when nothing was drawn.
    int paintBar(QPainter* dc, int kind, int x, int y, int length) const;
    // The bar thickness for the kind (0 horizontal, other vertical); 3 without the library.
    int barWidth(int kind) const;

private:
    void* library_ = nullptr;
    int (*putPan_)(QPainter*, int, int, int, int) = nullptr;
    int (*putBar_)(QPainter*, int, int, int, int) = nullptr;
    int (*getBarWidth_)(int) = nullptr;
};

}  // namespace vez
