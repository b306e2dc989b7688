#include "desktop/clockpane.h"

#include "platform/core/localclock.h"
#include "widgets/fonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace vez {

namespace {

constexpr int kClockPeriodMs = 500;
constexpr int kFontHeight = 14;
constexpr int kFontWeight = 600;

}  // namespace

ClockPane::ClockPane(QWidget* parent) : QWidget(parent), timer_(new QTimer(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    text_ = clockText(localNow());
    timer_->setInterval(kClockPeriodMs);
    connect(timer_, &QTimer::timeout, this, &ClockPane::refresh);
    timer_->start();
}

QString ClockPane::clockText(const LocalTime& time)
{
    // Always two digits each, "09:05:07" (the alarm titles, by contrast, carry no leading zeros).
    return QString::asprintf("%02d:%02d:%02d", time.hour, time.minute, time.second);
}

QFont ClockPane::clockFont()
{
    return songFont(kFontHeight, kFontWeight);
}

void ClockPane::refresh()
{
    const QString now = clockText(localNow());
    // Twice a second the clock is read, but the pane is drawn only when the second has moved on.
    if (now == text_)
        return;
    text_ = now;
    update();
}

void ClockPane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setFont(clockFont());
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text_);
}

void ClockPane::mousePressEvent(QMouseEvent* event)
{
    // The panel under the pane handles every press: the right button opens the button bar, the left one drags.
    event->ignore();
}

}  // namespace vez
