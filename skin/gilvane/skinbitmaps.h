#pragma once

#include <QImage>

#include <optional>
#include <span>

// The skin painter's bitmap resources, built into libGilvane.so by the artwork generator.
namespace vez {

// Resource numbers of the artwork. Every size used in drawing is read from the bitmaps themselves, so
// artwork of other sizes works unchanged.
inline constexpr int kPanTexture = 1000;
inline constexpr int kHorizontalStartCap = 1001;
inline constexpr int kHorizontalTile = 1002;
inline constexpr int kHorizontalEndCap = 1003;
inline constexpr int kVerticalEndCap = 1004;
inline constexpr int kVerticalTile = 1005;
inline constexpr int kVerticalStartCap = 1006;

// One 24-bit bitmap: rows of packed red, green, blue bytes, top row first, each row padded to a
// multiple of four bytes.
struct SkinBitmap {
    int id;
    int width;
    int height;
    int stride;
    const unsigned char* pixels;
};

// Every bitmap of the artwork (defined in the generated source).
std::span<const SkinBitmap> skinBitmaps();

// The bitmap with the given resource number as an image over the built-in pixels (no copy); nothing when
// there is no such resource or it has no pixels.
std::optional<QImage> loadSkinBitmap(int id);

}  // namespace vez
