#include "desktop/marqueepane.h"

#include "desktop/marquee.h"
#include "platform/gui/qttext.h"
#include "widgets/fonts.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace vez {

namespace {

constexpr int kFontHeight = 12;
// A running text is measured and drawn thin, so a little more of it fits; a standing one at normal weight.
constexpr int kScrollWeight = 100;
constexpr int kCentredWeight = 400;

}  // namespace

MarqueePane::MarqueePane(QWidget* parent) : QWidget(parent), timer_(new QTimer(this))
{
    // The pane paints every pixel itself, white under the text.
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_->setInterval(kMarqueeStepMs);
    connect(timer_, &QTimer::timeout, this, &MarqueePane::advance);
    timer_->start();
}

QFont MarqueePane::scrollFont()
{
    return songFont(kFontHeight, kScrollWeight);
}

QFont MarqueePane::centredFont()
{
    return songFont(kFontHeight, kCentredWeight);
}

void MarqueePane::setText(const std::string& gbk)
{
    if (gbk == text_)
        return;
    text_ = gbk;
    shownText_ = toQt(gbk);
    startOver();
}

void MarqueePane::restart()
{
    timer_->start();
}

void MarqueePane::startOver()
{
    textWidth_ = shownText_.isEmpty() ? 0 : QFontMetrics(scrollFont()).horizontalAdvance(shownText_);
    offset_ = 0;
    // Until the first step a running text waits just beyond the right edge.
    const MarqueeStep first = marqueeStep(textWidth_, width(), offset_);
    scrolling_ = first.scrolling;
    textLeft_ = first.textX;
    update();
}

void MarqueePane::advance()
{
    if (text_.empty())
        return;
    const MarqueeStep step = marqueeStep(textWidth_, width(), offset_);
    offset_ = step.nextOffset;
    // A standing text needs no repaint: the pane stays idle between day changes.
    if (step.scrolling == scrolling_ && step.textX == textLeft_)
        return;
    scrolling_ = step.scrolling;
    textLeft_ = step.textX;
    update();
}

void MarqueePane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (shownText_.isEmpty())
        return;
    painter.setPen(Qt::black);
    if (scrolling_) {
        painter.setFont(scrollFont());
        painter.drawText(QRect(textLeft_, 0, textWidth_, height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, shownText_);
    } else {
        painter.setFont(centredFont());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, shownText_);
    }
}

void MarqueePane::mousePressEvent(QMouseEvent* event)
{
    // The panel under the pane handles every press: the right button opens the button bar, the left one drags.
    event->ignore();
}

void MarqueePane::resizeEvent(QResizeEvent*)
{
    // A running text keeps running where it is, unless the pane has become wide enough for it (or too narrow for
    // a standing one); a standing text is centred again.
    if ((textWidth_ > width()) != scrolling_) {
        startOver();
    } else if (!scrolling_) {
        textLeft_ = marqueeStep(textWidth_, width(), offset_).textX;
        update();
    }
}

}  // namespace vez
