#pragma once

#include "widgets/widgetmessages.h"
#include "widgets/yearmonthheader.h"

#include <QWidget>

#include <memory>

namespace vez {

// The space between the header strip and the grid by default: none, the two share a line.
constexpr int kMonthCalendarSharedLine = -1;

// Kept out of this header: the calendar engine's headers use C++20 library headers that moc cannot read.
class MonthGrid;

// Where the header strip and the grid lie in a calendar's client area of `size`: the strip is the top 20
// pixels, and the grid takes the rest, starting one pixel higher so that the two share a line, or, with a
// `gap` of 0 or more, that many pixels under the strip.
QRect monthCalendarHeaderRect(const QSize& size);
QRect monthCalendarGridRect(const QSize& size, int gap = kMonthCalendarSharedLine);

// The month calendar window: a year-and-month header strip above a month grid. It keeps the chosen date (in
// its grid), lets the user step months with the arrows, pick a year or month from pop-up lists and choose a
// day, and tells its parent about every change of the chosen date and about double clicks.
class MonthCalendar : public QWidget {
    Q_OBJECT

public:
    explicit MonthCalendar(QWidget* parent = nullptr);
    ~MonthCalendar() override;

    // Makes the calendar a visible child of `parent` at `rect` the first time; later calls only move and
    // show it.
    void createOrPlace(const QRect& rect, QWidget* parent);

    // Takes `newGrid` in place of the old one, at 0, 0, 240, 160 until the next layout, chosen on today's
    // local date (no notification).
    void giveGrid(std::unique_ptr<MonthGrid> newGrid);
    MonthGrid* grid() const { return monthGrid_.get(); }
    // Leaves `pixels` (0 or more) between the header strip and the grid, as the desktop calendar's pop-up
    // calendar does; the space is not painted, so the parent shows through it.
    void setGridGap(int pixels);
    const YearMonthHeader& header() const { return yearMonthHeader_; }

    // The chosen date; each -1 when the calendar has no grid.
    int chosenYear() const;
    int chosenMonth() const;
    int chosenDay() const;
    bool isChosen(int year, int month, int day) const;
    bool isInChosenMonth(int year, int month) const;
    bool isInChosenYear(int year) const;
    // True when the date lies in the Monday-to-Sunday week of the chosen date. A year of 0 is in no week;
    // when the chosen date is not a date of the calendar's range every date answers true.
    bool isInChosenWeek(int year, int month, int day) const;

    // Stores the date as the chosen one and redraws. A date the calendar cannot show (outside 1901-2050 or
    // not existing) is still stored, so the grid shows no days; the engine's text is shown in a message box
    // with an empty caption and the answer is false. No notification.
    bool setChosenDate(int year, int month, int day);

signals:
    // The chosen date changed by the user's hand (a day, an arrow, a year or month from a list). Posted: it
    // arrives after the click has been dealt with, as the owner's command notification (6100) always did.
    void chosenDateChanged();
    // A double click anywhere in the calendar (message 1524), sent at once.
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void layOut();
    void notifyChanged();
    // Moves the chosen date to `year`/`month`, cutting its day to that month's length, and notifies.
    void showMonth(int year, int month);
    void stepMonth(int delta);
    void openChooser(int command);
    void takeChooserPick(int command, int number);

    int id_ = vez::kNoControlId;
    bool created_ = false;
    int gridGap_ = kMonthCalendarSharedLine;
    YearMonthHeader yearMonthHeader_;
    std::unique_ptr<MonthGrid> monthGrid_;
};

}  // namespace vez
