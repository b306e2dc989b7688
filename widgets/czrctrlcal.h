#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;

namespace vez {

class MonthCalendar;

// The picker's layout in its 220 x 200 window: the "空值" strip over the top 20 pixels, the calendar below.
QRect pickerNullStripRect(const QSize& size);
QRect pickerCalendarRect(const QSize& size);

// The text a date is written into a field with: "%d年%d月%d日" (GBK).
std::string pickerDateText(int year, int month, int day);

// The drop-down date picker: a borderless pop-up holding a month calendar, opened under a date field. A
// double click on a day writes that date into the field's edit box, a double click on the "空值" strip
// empties it; either closes the picker. Single clicks only navigate and choose. A click outside, or leaving
// the application, closes it (see PopupStack). It deletes itself when closed.
class CZRCtrlCal : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 220;
    static constexpr int kHeight = 200;

    // Opens a picker owned by `field`, at its bottom-left corner, filling `edit`.
    static CZRCtrlCal* open(QWidget* field, QLineEdit* edit);

    MonthCalendar* calendar() const { return monthCalendar_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CZRCtrlCal(QWidget* field, QLineEdit* edit);
    void calendarDoubleClicked();

    MonthCalendar* monthCalendar_;
    QPointer<QLineEdit> edit_;
};

}  // namespace vez
