#include "desktop/popupcalendar.h"

#include "calendar/holidaycalendar.h"
#include "widgets/monthcalendar.h"
#include "widgets/monthgrid.h"
#include "widgets/winrect.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <memory>

namespace vez {

const QColor PopupCalendar::kFill(255, 255, 204);

QRect popupCalendarStripRect(const QSize& size)
{
    return rectFromEdges(5, 5, size.width() - 5, 25);
}

QRect popupCalendarGridRect(const QSize& size)
{
    const int top = 25 + PopupCalendar::kStripGridGap;
    return QRect(5, top, size.width() - 10, PopupCalendar::kGridSize.height());
}

PopupCalendar* PopupCalendar::open(int year, int month, int day)
{
    // Owned by itself: WA_DeleteOnClose.
    auto* popup = new PopupCalendar(year, month, day);
    popup->show();
    return popup;
}

PopupCalendar::PopupCalendar(int year, int month, int day) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setGeometry(kGeometry);

    calendar_ = new MonthCalendar;
    auto grid = std::make_unique<MonthGrid>();
    grid->holidays = &HolidayCalendar::current();
    calendar_->giveGrid(std::move(grid));
    calendar_->setGridGap(kStripGridGap);
    calendar_->createOrPlace(popupCalendarStripRect(size()).united(popupCalendarGridRect(size())), this);
    // A date the calendar cannot show is reported by the calendar itself, in its message box.
    calendar_->setChosenDate(year, month, day);
    calendar_->installEventFilter(this);
}

void PopupCalendar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(kFill);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PopupCalendar::keyPressEvent(QKeyEvent* event)
{
    // The window has no caption and no button: Escape closes it, as it closed the dialog it was made from.
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void PopupCalendar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        startDrag(event->globalPosition().toPoint());
}

void PopupCalendar::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        dragTo(event->globalPosition().toPoint());
}

void PopupCalendar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
}

bool PopupCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == calendar_) {
        // Watched, never taken: the calendar still handles its own presses.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            mousePressEvent(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseMove:
            mouseMoveEvent(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonRelease:
            mouseReleaseEvent(static_cast<QMouseEvent*>(event));
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PopupCalendar::startDrag(const QPoint& globalPos)
{
    dragging_ = true;
    dragOrigin_ = globalPos;
}

void PopupCalendar::dragTo(const QPoint& globalPos)
{
    if (!dragging_)
        return;
    move(pos() + (globalPos - dragOrigin_));
    dragOrigin_ = globalPos;
}

}  // namespace vez
