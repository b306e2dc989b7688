/*
 * Builds and runs the drop-down date picker. open creates the picker under its field, shows it and
 * registers it with PopupStack; the constructor gives it a MonthCalendar placed below the strip
 * and connects the calendar's double click. Both double-click handlers write to the edit box, if
 * it still exists, and then close the picker, which deletes it.
 */
#include "widgets/czrctrlcal.h"

#include "platform/gui/qttext.h"
#include "widgets/monthcalendar.h"
#include "widgets/monthgrid.h"
#include "widgets/popupstack.h"
#include "widgets/textlabel.h"
#include "widgets/winrect.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <cstdio>

namespace vez {

QRect pickerNullStripRect(const QSize& size)
{
    return QRect(0, 0, size.width(), 20);
}

QRect pickerCalendarRect(const QSize& size)
{
    return rectFromEdges(0, 20, size.width(), size.height());
}

std::string pickerDateText(int year, int month, int day)
{
    // 48 bytes fit three int fields of at most 11 characters each plus the three characters' bytes
    // and the terminator.
    char text[48];
    std::snprintf(text, sizeof text, "%d年%d月%d日", year, month, day);
    return text;
}

CZRCtrlCal* CZRCtrlCal::open(QWidget* field, QLineEdit* edit)
{
    auto* picker = new CZRCtrlCal(field, edit);
    // The field's bottom-left corner, (0, height) in its own coordinates, is mapped to the screen
    // for the pop-up's geometry.
    picker->setGeometry(QRect(field->mapToGlobal(QPoint(0, field->height())), QSize(kWidth, kHeight)));
    picker->show();
    PopupStack::push(picker);
    return picker;
}

CZRCtrlCal::CZRCtrlCal(QWidget* field, QLineEdit* edit)
    : QWidget(field, PopupStack::popupWindowFlags()),
      monthCalendar_(new MonthCalendar),
      edit_(edit)
{
    // Every close() from the handlers below therefore destroys the picker; showing without
    // activation leaves focus in the field's window.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::ArrowCursor);
    resize(kWidth, kHeight);
    monthCalendar_->giveGrid(std::make_unique<MonthGrid>());
    monthCalendar_->createOrPlace(vez::pickerCalendarRect(size()), this);
    connect(monthCalendar_, &MonthCalendar::doubleClicked, this, &CZRCtrlCal::calendarDoubleClicked);
}

void CZRCtrlCal::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect strip = vez::pickerNullStripRect(size());
    TextLabel label;
    label.text = "空值";
    label.place(strip.left() + strip.width() / 2, strip.top() + strip.height() / 2,
                TextLabel::AlignCenter | TextLabel::AlignVCenter);
    label.draw(painter);
}

// Any left double click delivered to the picker itself, such as one on the strip, clears the edit
// box.
void CZRCtrlCal::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // edit_ is a QPointer, so an edit box destroyed while the picker was open reads as null and is
    // skipped.
    if (edit_)
        edit_->clear();
    close();
}

void CZRCtrlCal::calendarDoubleClicked()
{
    if (edit_)
        edit_->setText(vez::toQt(vez::pickerDateText(monthCalendar_->chosenYear(), monthCalendar_->chosenMonth(),
                                                     monthCalendar_->chosenDay())));
    close();
}

}  // namespace vez
