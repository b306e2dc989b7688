#include "widgets/fonts.h"

#include "platform/gui/songtifont.h"

#include <QFontMetrics>

namespace vez {

QFont songFont(int pixelHeight, int weight)
{
    return songtiFont(pixelHeight == 0 ? kDeviceFontHeight : pixelHeight, weight);
}

QFont deviceFont()
{
    return songFont(kDeviceFontHeight);
}

int textHeight(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
}

}  // namespace vez
