#include "organizer/planner/captionstrip.h"

#include <QPainter>

namespace vez {

CaptionStrip::CaptionStrip(QWidget* parent) : QWidget(parent)
{
}

void CaptionStrip::setCaption(const std::string& text)
{
    label_.text = text;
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
    return label_.rect;
}

void CaptionStrip::prepareLabel()
{
    label_.labelText = textColor;
    label_.fontWeight = 600;
    label_.fontHeight = 0;
    label_.createFont();
    label_.horizontal = !vertical;
    const QRect client = rect();
    label_.place(client.width() / 2, client.height() / 2, TextLabel::AlignCenter | TextLabel::AlignVCenter);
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
    label_.draw(painter);
}

}  // namespace vez
