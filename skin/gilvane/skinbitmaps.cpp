/*
 * Finds a built-in skin bitmap by resource number and wraps its pixels as an image.
 */
#include "skin/gilvane/skinbitmaps.h"

namespace vez {

std::optional<QImage> loadSkinBitmap(int id)
{
    for (const SkinBitmap& bitmap : skinBitmaps()) {
        if (bitmap.id != id)
            continue;
        if (bitmap.width <= 0 || bitmap.height <= 0)
            return std::nullopt;
        // The stride skips each row's padding to four bytes.
        return QImage(bitmap.pixels, bitmap.width, bitmap.height, bitmap.stride, QImage::Format_RGB888);
    }
    return std::nullopt;
}

}  // namespace vez
