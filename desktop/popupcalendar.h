#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace vez {

class MonthCalendar;

// Where the parts of the pop-up month calendar lie in its client area of `size`: the year-and-month strip at
// (5, 5)-(width - 5, 25), and the month grid, 210 x 160 pixels wide and high at most, from x = 5 to width - 5,
// starting 5 pixels under the strip.
QRect popupCalendarStripRect(const QSize& size);
QRect popupCalendarGridRect(const QSize& size);

// The month calendar that the desktop calendar's hot spot opens: a frameless top-level window at (100, 100),
// 220 x 400, filled light yellow inside a 1-pixel black frame, with the header strip and the grid of the shared
// month calendar (arrows, year and month lists, a click on a day chooses it). Dragging with the left button held,
// anywhere in the window, moves it. Escape closes it; closing deletes it (WA_DeleteOnClose).
class PopupCalendar : public QWidget {
    Q_OBJECT

public:
    static const QColor kFill;  // RGB(255, 255, 204)
    static constexpr QRect kGeometry{100, 100, 220, 400};
    static constexpr QSize kGridSize{210, 160};
    static constexpr int kStripGridGap = 5;

    // Opens a new calendar on the given date and shows it; every call makes another window (an open one is not
    // looked for). The window deletes itself when closed; the pointer is for the caller to watch (QPointer) or
    // to close it.
    static PopupCalendar* open(int year, int month, int day);

    MonthCalendar* calendar() const { return calendar_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The calendar's own presses choose days and step months; its moves with the left button held drag the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PopupCalendar(int year, int month, int day);

    void startDrag(const QPoint& globalPos);
    void dragTo(const QPoint& globalPos);

    MonthCalendar* calendar_ = nullptr;
    bool dragging_ = false;
    QPoint dragOrigin_;  // the last pointer position seen while dragging, in screen coordinates
};

}  // namespace vez
