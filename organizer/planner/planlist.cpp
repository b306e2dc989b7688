#include "organizer/planner/planlist.h"

#include "platform/core/gbktext.h"
#include "platform/core/localclock.h"
#include "platform/gui/qttext.h"
#include "platform/gui/songtifont.h"
#include "widgets/winrect.h"

#include <QFontMetrics>
#include <QPainter>

#include <cstdio>

namespace vez {

QRect planEntryRect(int index, int d, int right)
{
    return rectFromEdges(0, 2 * d * index, right, 2 * d * (index + 1));
}

QRect entryFirstLine(int top, int d, int right)
{
    return rectFromEdges(kEntryIndent, top, right, top + d);
}

QRect entrySecondLine(int top, int d, int right)
{
    return rectFromEdges(kEntryIndent, top + d, right, top + 2 * d);
}

QRect entryHoverBand(int index, int d, int right)
{
    return QRect(1, 2 * d * index + 1, right, 2 * d);
}

QRect addRowRect(int entries, int d, int right)
{
    return rectFromEdges(0, 2 * d * entries, right, 2 * d * entries + d);
}

int planListHit(int y, int d, int count)
{
    if (y < 0 || d <= 0)
        return -1;
    const int index = y / (2 * d);
    return index < count ? index : -1;
}

std::size_t titleSplit(const std::string& title, int width, const QFontMetrics& metrics)
{
    std::size_t fits = 0;
    for (std::size_t pos = 0; pos < title.size();) {
        const std::size_t next = pos + gbkCharLength(title, pos);
        if (metrics.horizontalAdvance(toQt(std::string_view(title).substr(0, next))) > width)
            break;
        fits = pos = next;
    }
    return fits;
}

std::string editorCaption(const std::string& title, const DateTimeValue& date)
{
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, " - %d年%d月%d日", date.year, date.month, date.day);
    return title + suffix;
}

PlanList::PlanList(QWidget* parent) : ItemList(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void PlanList::setTitle(const std::string& text)
{
    title = text;
}

void PlanList::setContent(OwnedList<ToDoItem>* list)
{
    content = list;
    viewport()->update();
}

void PlanList::setDateSource(DateSource source)
{
    dateSource_ = std::move(source);
}

DateTimeValue PlanList::shownDate() const
{
    if (dateSource_)
        return dateSource_();
    const vez::LocalTime today = vez::localNow();
    return DateTimeValue(today.year, today.month, today.day);
}

std::string PlanList::editorCaption() const
{
    return vez::editorCaption(title, shownDate());
}

void PlanList::clear()
{
    content = nullptr;
    viewport()->update();
}

int PlanList::itemCount() const
{
    return content ? static_cast<int>(content->size()) : 0;
}

vez::ToDoEditRequest PlanList::baseRequest()
{
    vez::ToDoEditRequest request;
    request.ownerList = this;
    request.docList = content;
    request.caption = editorCaption();
    return request;
}

void PlanList::onDoubleClick(const QPoint& point)
{
    // The entry is the one under the pointer now: a double click can come without a move before it (the
    // list scrolled or changed under a resting pointer), and the highlight then still names an old place.
    onHover(point);
    vez::ToDoEditRequest request = baseRequest();
    if (hover >= 0 && hover < itemCount()) {
        ToDoItem& item = *(*content)[hover];
        request.item = &item;
        request.index = hover;
        request.titleText = item.title;
        request.detailText = item.detail;
    }
    emit editRequested(request);
}

void PlanList::updateScrollBar()
{
    setScrollInfo(2 * itemCount(), viewport()->height() / lineHeight());
    // Keep the drawing origin on the bar's position: a list pointed at a shorter one must not stay scrolled
    // past its end with the thumb at the top.
    scrollY = -scrollPosition() * lineHeight();
}

int PlanList::hitTest(const QPoint& point)
{
    if (!content)
        return -1;
    return vez::planListHit(toLogical(point).y(), lineHeight(), itemCount());
}

bool PlanList::bandVisible(int top, int height) const
{
    const int shownTop = -scrollY;
    return top < shownTop + viewport()->height() && top + height >= shownTop;
}

bool PlanList::insideBorder(const QPoint& point) const
{
    return viewport()->rect().adjusted(1, 1, -1, -1).contains(point);
}

void PlanList::onHover(const QPoint& point)
{
    if (!insideBorder(point)) {
        hover = -1;
        redraw();
        return;
    }
    const int index = hitTest(point);
    if (index != hover) {
        hover = index;
        redraw();
    }
}

void PlanList::beginDraw(QPainter& painter)
{
    paintBackground(painter);
    updateScrollBar();
    beginScrolledDrawing(painter);
}

void PlanList::draw(QPainter& painter)
{
    beginDraw(painter);
    const int d = lineHeight();
    const int count = itemCount();
    for (int i = 0; i < count; ++i)
        if (bandVisible(2 * d * i, 2 * d + 1))
            drawEntry(painter, *(*content)[i], 2 * d * i);
    drawAddRow(painter, 2 * d * count, "双击此处添加...");
    if (hover >= 0 && hover < count)
        drawEntryHover(painter, *(*content)[hover], hover);
}

void PlanList::drawEntry(QPainter& painter, const ToDoItem& item, int top) const
{
    const int d = lineHeight();
    const int right = drawRect.width();
    painter.save();
    painter.setFont(vez::songtiFont(vez::kEntryFontHeight));
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(QPen(vez::kRuleGrey, 0));
    // GDI lines leave out their last pixel; Qt draws it, so every rule ends one pixel earlier.
    painter.drawLine(0, top, right - 1, top);
    painter.drawLine(vez::kEntryIndent, top + d, right - 1, top + d);
    painter.drawLine(0, top + 2 * d, right - 1, top + 2 * d);

    painter.setPen(Qt::black);
    const QRect first = vez::entryFirstLine(top, d, right);
    const std::size_t split = vez::titleSplit(item.title, first.width(), QFontMetrics(painter.font()));
    const int flags = Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine;
    painter.drawText(first, flags, vez::toQt(std::string_view(item.title).substr(0, split)));
    if (split < item.title.size())
        painter.drawText(vez::entrySecondLine(top, d, right), flags,
                         vez::toQt(std::string_view(item.title).substr(split)));
    painter.restore();
}

void PlanList::drawAddRow(QPainter& painter, int top, const char* text) const
{
    const int d = lineHeight();
    const int right = drawRect.width();
    painter.save();
    painter.setFont(vez::songtiFont(vez::kEntryFontHeight));
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(QPen(vez::kRuleGrey, 0));
    painter.drawLine(1, top, right - 1, top);
    painter.drawLine(1, top + d, right - 1, top + d);
    painter.setPen(Qt::black);
    painter.drawText(vez::rectFromEdges(0, top, right, top + d),
                     Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, vez::toQt(text));
    painter.restore();
}

void PlanList::drawEntryHover(QPainter& painter, const ToDoItem& item, int index) const
{
    const int d = lineHeight();
    painter.fillRect(vez::entryHoverBand(index, d, drawRect.width()), vez::kHoverBlue);
    drawEntry(painter, item, 2 * d * index);
}

}  // namespace vez
