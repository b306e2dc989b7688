#include "organizer/planner/daylist.h"

#include "platform/core/localclock.h"
#include "platform/gui/qttext.h"
#include "platform/gui/songtifont.h"
#include "widgets/winrect.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>

namespace vez {

bool isTimetableItem(const ToDoItem& item)
{
    return !item.time.isEmpty() && item.time.hour >= 0 && item.time.hour < 24;
}

int timetableTop(int untimed, int d)
{
    return 2 * d * untimed + d + 5;
}

QRect hourRowRect(int hour, int untimed, int d, int right)
{
    const int top = timetableTop(untimed, d) + 2 * d * hour;
    return rectFromEdges(0, top, right, top + 2 * d);
}

QRect halfRowRect(int row, int untimed, int d, int right)
{
    const int top = timetableTop(untimed, d) + d * row;
    return rectFromEdges(0, top, right, top + d);
}

QRect timedTitleRect(int hour, int minute, int untimed, int d, int right)
{
    QRect row = halfRowRect(2 * hour + (minute == 0 ? 0 : 1), untimed, d, right);
    row.setLeft(kSlotIndent);
    return row;
}

QRect slotHoverBand(int row, int untimed, int d, int right)
{
    const QRect half = halfRowRect(row, untimed, d, right);
    return QRect(kSlotIndent, half.top() + 1, right - kSlotIndent, d);
}

DayListHit dayListHit(int y, int d, int untimed)
{
    if (y < 0 || d <= 0)
        return {};
    if (y < 2 * d * untimed)
        return {y / (2 * d), std::nullopt};
    // The add row and the five pixels under it belong to no row (whatever the number of entries above).
    const int below = y - timetableTop(untimed, d);
    if (below < 0)
        return {};
    const int row = below / d;
    if (row >= kTimetableRows)
        return {};
    return {untimed + row, TimeSlot{row / 2, row % 2 == 1 ? 30 : 0}};
}

std::optional<int> timetableOpeningRow(std::optional<int> currentHour, std::optional<int> firstTimedRow)
{
    if (!currentHour)
        return firstTimedRow;
    const int nowRow = 2 * *currentHour;
    return firstTimedRow && *firstTimedRow > nowRow ? *firstTimedRow : nowRow;
}

int timetableOpeningLine(int row, int untimed, int d, int viewHeight)
{
    if (d <= 0)
        return 0;
    const QRect hour = hourRowRect(row / 2, untimed, d, 0);
    if (hour.top() + hour.height() <= viewHeight)
        return 0;
    return hour.top() / d;
}

std::string slotTimeText(const TimeSlot& slot)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", slot.hour, slot.minute);
    return text;
}

DayList::DayList(QWidget* parent) : PlanList(parent)
{
}

std::vector<int> DayList::untimedPositions() const
{
    std::vector<int> positions;
    for (int i = 0; i < itemCount(); ++i)
        if (!vez::isTimetableItem(*(*content)[i]))
            positions.push_back(i);
    return positions;
}

int DayList::itemAtSlot(const vez::TimeSlot& slot) const
{
    for (int i = 0; i < itemCount(); ++i) {
        const ToDoItem& item = *(*content)[i];
        if (vez::isTimetableItem(item) && item.time.hour == slot.hour && item.time.minute == slot.minute)
            return i;
    }
    return -1;
}

void DayList::updateScrollBar()
{
    const int d = lineHeight();
    setScrollInfo(2 * itemCount() + 49, viewport()->height() / d);
    const DateTimeValue date = shownDate();
    if (openedDate_ != date) {
        openedDate_ = date;
        const vez::LocalTime now = vez::localNow();
        const bool today = date == DateTimeValue(now.year, now.month, now.day);
        std::optional<int> firstTimed;
        for (int i = 0; i < itemCount(); ++i) {
            const ToDoItem& item = *(*content)[i];
            if (vez::isTimetableItem(item)) {
                const int row = 2 * item.time.hour + (item.time.minute == 0 ? 0 : 1);
                firstTimed = std::min(firstTimed.value_or(row), row);
            }
        }
        const std::optional<int> row =
            vez::timetableOpeningRow(today ? std::optional<int>(now.hour) : std::nullopt, firstTimed);
        const int untimed = static_cast<int>(untimedPositions().size());
        // The drawing area is the client area less its one-pixel border.
        verticalScrollBar()->setValue(row ? vez::timetableOpeningLine(*row, untimed, d, viewport()->height() - 2) : 0);
    }
    scrollY = -scrollPosition() * d;
}

int DayList::hitTest(const QPoint& point)
{
    hoverSlot.reset();
    const vez::DayListHit hit =
        vez::dayListHit(toLogical(point).y(), lineHeight(), static_cast<int>(untimedPositions().size()));
    hoverSlot = hit.slot;
    return hit.index;
}

void DayList::onHover(const QPoint& point)
{
    if (!insideBorder(point))
        hoverSlot.reset();
    PlanList::onHover(point);
}

void DayList::onDoubleClick(const QPoint& point)
{
    onHover(point);
    vez::ToDoEditRequest request = baseRequest();
    if (hoverSlot)
        request.timeText = vez::slotTimeText(*hoverSlot);
    const std::vector<int> untimed = untimedPositions();
    const int n = static_cast<int>(untimed.size());
    int position = -1;
    if (hover >= 0 && hover < n)
        position = untimed[hover];
    else if (hover >= n && hover < n + vez::kTimetableRows && hoverSlot)
        position = itemAtSlot(*hoverSlot);
    if (position >= 0) {
        ToDoItem& item = *(*content)[position];
        request.item = &item;
        request.index = position;
        request.titleText = item.title;
        request.detailText = item.detail;
    }
    emit editRequested(request);
}

void DayList::draw(QPainter& painter)
{
    beginDraw(painter);
    const int d = lineHeight();
    const std::vector<int> untimed = untimedPositions();
    const int n = static_cast<int>(untimed.size());
    for (int i = 0; i < n; ++i)
        if (bandVisible(2 * d * i, 2 * d + 1))
            drawEntry(painter, *(*content)[untimed[i]], 2 * d * i);
    drawAddRow(painter, 2 * d * n, "双击此处添加与时间无关条目...");
    drawTimetable(painter, n);
    if (hover >= 0 && hover < n)
        drawEntryHover(painter, *(*content)[untimed[hover]], hover);
    else if (hover >= n && hover < n + vez::kTimetableRows)
        drawSlotHover(painter, hover - n, n);
}

void DayList::drawTimetable(QPainter& painter, int untimed) const
{
    const int d = lineHeight();
    const int right = drawRect.width();
    const int boxMiddle = vez::kHourBoxWidth / 2;
    const int singleLine = Qt::TextSingleLine;
    painter.save();
    painter.setFont(vez::songtiFont(vez::kEntryFontHeight));
    painter.setBackgroundMode(Qt::TransparentMode);
    for (int hour = 0; hour < 24; ++hour) {
        const QRect row = vez::hourRowRect(hour, untimed, d, right);
        if (!bandVisible(row.top(), row.height() + 1))
            continue;
        const int y = row.top();
        painter.setPen(QPen(vez::kRuleGrey, 0));
        painter.drawLine(0, y, right - 1, y);
        painter.drawLine(vez::kSlotIndent, y + d, right - 1, y + d);
        painter.drawLine(0, y + 2 * d, right - 1, y + 2 * d);
        painter.fillRect(vez::rectFromEdges(0, y, vez::kHourBoxWidth, y + 2 * d), vez::kHourBoxGrey);
        painter.drawLine(boxMiddle, y + d, vez::kHourBoxWidth - 1, y + d);
        painter.setPen(Qt::black);
        char number[8];
        std::snprintf(number, sizeof number, "%2d", hour);
        painter.drawText(vez::rectFromEdges(0, y, boxMiddle, y + 2 * d), Qt::AlignRight | Qt::AlignVCenter | singleLine,
                         vez::toQt(number));
        painter.drawText(vez::rectFromEdges(boxMiddle + 2, y, vez::kHourBoxWidth, y + d),
                         Qt::AlignLeft | Qt::AlignBottom | singleLine, QStringLiteral("00"));
    }
    // Items in the same half-row are written over each other, as the timetable has room for one.
    painter.setPen(Qt::black);
    for (int i = 0; i < itemCount(); ++i) {
        const ToDoItem& item = *(*content)[i];
        if (!vez::isTimetableItem(item))
            continue;
        const QRect place = vez::timedTitleRect(item.time.hour, item.time.minute, untimed, d, right);
        if (bandVisible(place.top(), place.height()))
            painter.drawText(place, Qt::AlignLeft | Qt::AlignBottom | singleLine, vez::toQt(item.title));
    }
    painter.restore();
}

void DayList::drawSlotHover(QPainter& painter, int row, int untimed) const
{
    const int d = lineHeight();
    const int right = drawRect.width();
    painter.fillRect(vez::slotHoverBand(row, untimed, d, right), vez::kHoverBlue);
    const vez::TimeSlot slot{row / 2, row % 2 == 1 ? 30 : 0};
    const int position = itemAtSlot(slot);
    if (position < 0)
        return;
    painter.save();
    painter.setFont(vez::songtiFont(vez::kEntryFontHeight));
    painter.setPen(Qt::black);
    painter.drawText(vez::timedTitleRect(slot.hour, slot.minute, untimed, d, right),
                     Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, vez::toQt((*content)[position]->title));
    painter.restore();
}

}  // namespace vez
