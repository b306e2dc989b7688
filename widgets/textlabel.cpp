#include "widgets/textlabel.h"

#include "platform/core/gbktext.h"
#include "platform/gui/qttext.h"
#include "widgets/fonts.h"

#include <QFontMetrics>
#include <QPainter>

namespace vez {

QRect placeRect(const QRect& current, const QSize& size, int x, int y, int flags)
{
    QRect r(current.topLeft(), size);
    if (flags & TextLabel::AlignLeft)
        r.moveLeft(x);
    else if (flags & TextLabel::AlignCenter)
        r.moveLeft(x - size.width() / 2);
    else if (flags & TextLabel::AlignRight)
        r.moveLeft(x - size.width());
    if (flags & TextLabel::AlignTop)
        r.moveTop(y);
    else if (flags & TextLabel::AlignVCenter)
        r.moveTop(y - size.height() / 2);
    else if (flags & TextLabel::AlignBottom)
        r.moveTop(y - size.height());
    return r;
}

int verticalTextHeight(const std::string& text, int textHeight)
{
    int height = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += gbkCharLength(text, pos))
        height += text[pos] == ' ' ? textHeight / 2 : textHeight;
    return height;
}

TextLabel::TextLabel()
{
    createFont();
}

void TextLabel::createFont()
{
    qfont_ = vez::songFont(fontHeight, fontWeight);
}

void TextLabel::fitTo(int width)
{
    createFont();
    qfont_ = vez::fittedFont(qfont_, vez::toQt(text), width);
}

QRect TextLabel::measure() const
{
    const QFontMetrics metrics(qfont_);
    const int h = vez::textHeight(qfont_);
    if (horizontal) {
        if (text.empty())
            return QRect(rect.topLeft(), QSize(0, 0));
        return QRect(rect.topLeft(), QSize(metrics.horizontalAdvance(vez::toQt(text)), h));
    }
    return QRect(0, 0, metrics.maxWidth(), vez::verticalTextHeight(text, h));
}

void TextLabel::place(int x, int y, int flags)
{
    anchorX = x;
    anchorY = y;
    align = flags;
    // The label always follows its anchor, also when its size did not change: an owner that was resized
    // places its labels again at new anchors.
    const QRect measured = measure();
    rect = vez::placeRect(measured, measured.size(), x, y, flags);
}

void TextLabel::draw(QPainter& painter) const
{
    if (rect.isEmpty())
        return;
    painter.save();
    if (!transparent)
        painter.fillRect(rect, labelBack);
    painter.setFont(qfont_);
    painter.setPen(labelText);
    painter.setBackgroundMode(Qt::TransparentMode);
    if (horizontal) {
        int flags = Qt::TextSingleLine;
        if (align & AlignLeft)
            flags |= Qt::AlignLeft;
        else if (align & AlignCenter)
            flags |= Qt::AlignHCenter;
        else if (align & AlignRight)
            flags |= Qt::AlignRight;
        else
            flags |= Qt::AlignLeft;
        if (align & AlignTop)
            flags |= Qt::AlignTop;
        else if (align & AlignVCenter)
            flags |= Qt::AlignVCenter;
        else if (align & AlignBottom)
            flags |= Qt::AlignBottom;
        else
            flags |= Qt::AlignTop;
        painter.drawText(rect, flags, vez::toQt(text));
    } else {
        const int h = vez::textHeight(qfont_);
        int y = rect.top();
        for (std::size_t pos = 0; pos < text.size();) {
            const std::size_t len = vez::gbkCharLength(text, pos);
            const QRect row(rect.left(), y, rect.width(), h);
            painter.drawText(row, Qt::TextSingleLine | Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip,
                             vez::toQt(std::string_view(text).substr(pos, len)));
            y += text[pos] == ' ' ? h / 2 : h;
            pos += len;
        }
    }
    painter.restore();
}

}  // namespace vez
