#include "widgets/fonts.h"

#include "platform/gui/songtifont.h"

#include <QFontMetrics>
#include <QHash>

#include <algorithm>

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

namespace {

int advance(const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

QFont fitFont(const QFont& font, const QString& text, int width)
{
    if (advance(font, text) <= width)
        return font;
    QFont fitted = font;
    for (int stretch = 95; stretch >= kMinFitStretch; stretch -= 5) {
        fitted.setStretch(stretch);
        if (advance(fitted, text) <= width)
            return fitted;
    }
    for (int pixels = textHeight(font) - 1; pixels > 1; --pixels) {
        fitted.setPixelSize(pixels);
        if (advance(fitted, text) <= width)
            return fitted;
    }
    return fitted;
}

}  // namespace

QFont fittedFont(const QFont& font, const QString& text, int width)
{
    // A month calendar asks for the same few dozen texts on every paint; measuring is what costs.
    static QHash<QString, QFont> remembered;
    const QString key = font.key() + QLatin1Char('\n') + text + QLatin1Char('\n') + QString::number(width);
    const auto found = remembered.constFind(key);
    if (found != remembered.constEnd())
        return *found;
    if (remembered.size() > 4096)
        remembered.clear();
    const QFont fitted = fitFont(font, text, std::max(width, 0));
    remembered.insert(key, fitted);
    return fitted;
}

}  // namespace vez
