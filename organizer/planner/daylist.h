#pragma once

#include "organizer/planner/planlist.h"

#include <QColor>
#include <QRect>

#include <optional>
#include <string>
#include <vector>

namespace vez {

// A half-hour row of the timetable: the hour and 0 or 30.
struct TimeSlot {
    int hour = 0;
    int minute = 0;
    bool operator==(const TimeSlot&) const = default;
};

// The day plan's list: the day's untimed items as two-line entries, their add row, then a 24-hour timetable
// in half-hour rows with each timed item's title in the row of its time. Double-clicking a row opens the
// editor on the item at exactly that time, or on a new item with the row's time filled in.
//
// A day opens where its day is: whenever the list is first painted for another date than before, it scrolls
// so that the hour that matters is in view (vez::timetableOpeningRow), and stays wherever the user scrolls
// it until the date changes again; a change to the same day's entries does not move it.
class DayList : public PlanList {
    Q_OBJECT

public:
    explicit DayList(QWidget* parent = nullptr);

    // The half-hour row under the pointer at the last hit test, if any.
    std::optional<vez::TimeSlot> hoveredSlot() const { return hoverSlot; }

    void onDoubleClick(const QPoint& point) override;
    void updateScrollBar() override;
    int hitTest(const QPoint& point) override;
    void draw(QPainter& painter) override;
    void onHover(const QPoint& point) override;

private:
    // Positions in `content` of the items drawn as entries above the timetable, in list order.
    std::vector<int> untimedPositions() const;
    // The position in `content` of the first timetable item at exactly this time, or -1.
    int itemAtSlot(const vez::TimeSlot& slot) const;
    void drawTimetable(QPainter& painter, int untimed) const;
    void drawSlotHover(QPainter& painter, int row, int untimed) const;

    std::optional<vez::TimeSlot> hoverSlot;
    // The date the scroll position was last chosen for.
    std::optional<DateTimeValue> openedDate_;
};

// The day list's geometry, in the units and coordinates of the plan list's (planlist.h).

inline constexpr int kTimetableRows = 48;
// The grey box at the left of each hour that carries its number, and where the items' titles begin.
inline constexpr int kHourBoxWidth = 35;
inline constexpr int kSlotIndent = 40;
inline const QColor kHourBoxGrey{192, 192, 192};

// Whether an item sits in the timetable: it has a time whose hour is a row of it. An item without a time
// (all fields -1), or whose hour names no row, is listed with the untimed entries, so that it stays visible.
bool isTimetableItem(const ToDoItem& item);

// The top of the timetable below `untimed` entries and their add row.
int timetableTop(int untimed, int d);
// The two-line row of an hour.
QRect hourRowRect(int hour, int untimed, int d, int right);
// Half-row `row` (0 = 0:00, 1 = 0:30, ... 47 = 23:30), full width.
QRect halfRowRect(int row, int untimed, int d, int right);
// Where a timed item's title is written: the upper half of its hour for minute 0, the lower half otherwise.
QRect timedTitleRect(int hour, int minute, int untimed, int d, int right);
// The blue band under a highlighted half-row, right of the hour box column.
QRect slotHoverBand(int row, int untimed, int d, int right);

// What lies at logical y: an untimed entry (its index), a half-row (untimed + row, with its time), or
// nothing (index -1): above the list, the add row, the gap above the timetable, below the last row.
struct DayListHit {
    int index = -1;
    std::optional<TimeSlot> slot;
};
DayListHit dayListHit(int y, int d, int untimed);

// The half-row (0-47) a day's timetable opens on. On today (`currentHour` set): the current hour's row, or the
// first timed entry's row when that lies later. On another date: its first timed entry's row, none when it
// has no timed entry. `firstTimedRow` is the earliest half-row holding a timed entry, if any.
std::optional<int> timetableOpeningRow(std::optional<int> currentHour, std::optional<int> firstTimedRow);

// The scroll position, in lines, that shows the hour of half-row `row` below `untimed` entries in a drawing
// area `viewHeight` high: none while that hour's two lines are in view unscrolled (the untimed entries stay
// in view above it), else the line that brings the hour to the top of the area.
int timetableOpeningLine(int row, int untimed, int d, int viewHeight);

// The editor's start time for a half-row, as a clock reads it: "8:00", "17:30".
std::string slotTimeText(const TimeSlot& slot);

}  // namespace vez
