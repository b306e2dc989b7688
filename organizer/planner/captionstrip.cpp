#include "organizer/planner/captionstrip.h"

#include <QPainter>

namespace vez {

CaptionStrip::CaptionStrip(QWidget* parent) : QWidget(parent)
{
}

void CaptionStrip::setCaption(const std::string& text)
{
    label.text = text;
    update();
}

void CaptionStrip::setVertical(bool on)
{
    vertical = on;
    update();
}

QRect CaptionStrip::captionRect()
{
    prepareLabel();
    return label.rect;
}

void CaptionStrip::prepareLabel()
{
    label.labelText = textColor;
    label.fontWeight = 600;
    label.fontHeight = 0;
    label.createFont();
    label.horizontal = !vertical;
    const QRect client = rect();
    label.place(client.width() / 2, client.height() / 2, TextLabel::AlignCenter | TextLabel::AlignVCenter);
}

void CaptionStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A GDI rectangle with the background brush: filled, edged with the one-pixel black pen.
    painter.fillRect(rect(), backColor);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    prepareLabel();
    label.draw(painter);
}

}  // namespace vez
