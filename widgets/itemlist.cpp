#include "widgets/itemlist.h"

#include "platform/gui/qttext.h"
#include "widgets/fonts.h"
#include "widgets/mouseevents.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>

namespace vez {

// The lists learn that the pointer left them from a watcher of every mouse event of the application (the
// programs used a thread mouse hook for this): a list's own mouse moves stop when the pointer is elsewhere,
// so only such a watcher can clear the highlight. It is installed while a list has the hover and removed on
// the first real mouse event outside that list, or once the list is gone. Events that widgets send each
// other (not spontaneous) are not input and are not looked at, just as a hook never saw sent messages.
class ItemListTracker : public QObject {
public:
    static ItemListTracker& instance()
    {
        static ItemListTracker* tracker = new ItemListTracker;
        return *tracker;
    }

    void track(ItemList* list)
    {
        if (!installed_) {
            qApp->installEventFilter(this);
            installed_ = true;
        }
        tracked_ = list;
    }

    ItemList* trackedList() const { return tracked_; }
    bool isInstalled() const { return installed_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!event->spontaneous() || !vez::isMouseEvent(*event))
            return false;
        if (tracked_.isNull() || !tracked_->isVisible()) {
            stop();
            return false;
        }
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        const QRect windowRect(tracked_->mapToGlobal(QPoint(0, 0)), tracked_->size());
        if (!windowRect.contains(global)) {
            ItemList* list = tracked_;
            stop();
            list->leaveHover();
        }
        return false;
    }

private:
    void stop()
    {
        qApp->removeEventFilter(this);
        installed_ = false;
        tracked_ = nullptr;
    }

    QPointer<ItemList> tracked_;
    bool installed_ = false;
};

ItemList::ItemList(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFont(vez::deviceFont());
    viewport()->setFont(vez::deviceFont());
    viewport()->setMouseTracking(true);
    setMouseTracking(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vez::routeScrollCodes(verticalScrollBar(),
                          [this](vez::ScrollCode code, int position) { onScroll(code, position); });
}

ItemList::~ItemList() = default;

void ItemList::addString(const std::string& text)
{
    rows.push_back(text);
}

int ItemList::lineHeight() const
{
    return vez::textHeight(font()) + 4;
}

void ItemList::setBackColor(const QColor& color)
{
    backColor = color;
    viewport()->update();
}

void ItemList::setBordered(bool on)
{
    bordered = on;
    viewport()->update();
}

void ItemList::setScrollInfo(int maximum, int page)
{
    scrollMax_ = maximum;
    scrollPageSize_ = page;
    vez::setScrollRange(verticalScrollBar(), maximum, page);
}

int ItemList::scrollPosition() const
{
    return verticalScrollBar()->value();
}

ItemList* ItemList::trackedList()
{
    return ItemListTracker::instance().trackedList();
}

bool ItemList::trackingInstalled()
{
    return ItemListTracker::instance().isInstalled();
}

void ItemList::clear()
{
    rows.clear();
}

void ItemList::onDoubleClick(const QPoint& point)
{
    emit rowDoubleClicked(hitTest(point));
}

void ItemList::onScroll(vez::ScrollCode code, int position)
{
    const int d = lineHeight();
    int newPosition = scrollPosition();
    switch (code) {
    case vez::ScrollCode::LineUp:
        scrollY = std::min(scrollY + d, 0);
        newPosition -= 1;
        break;
    case vez::ScrollCode::LineDown:
        if (scrollMax_ < newPosition + scrollPageSize_)
            return;
        scrollY -= d;
        newPosition += 1;
        break;
    case vez::ScrollCode::ThumbPosition:
        scrollY = -(position * d);
        newPosition = position;
        break;
    default:
        return;
    }
    verticalScrollBar()->setValue(newPosition);
    redraw();
}

void ItemList::updateScrollBar()
{
    const int d = lineHeight();
    setScrollInfo(static_cast<int>(rows.size()), viewport()->height() / d);
}

int ItemList::hitTest(const QPoint& point)
{
    const QPoint logical = toLogical(point);
    if (logical.y() < 0)
        return -1;
    const int row = logical.y() / lineHeight();
    return row < static_cast<int>(rows.size()) ? row : -1;
}

void ItemList::draw(QPainter& painter)
{
    // Plain rows, one line each: what a list shows before a subclass gives it a look of its own.
    paintBackground(painter);
    beginScrolledDrawing(painter);
    const int d = lineHeight();
    painter.setFont(font());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const QRect row(drawRect.left(), i * d, drawRect.width(), d);
        if (i == hover)
            painter.fillRect(row, QColor(0, 0, 238));
        painter.setPen(i == hover ? Qt::white : Qt::black);
        painter.drawText(row.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         vez::toQt(rows[i]));
    }
}

void ItemList::onHover(const QPoint& point)
{
    const int index = hitTest(point);
    if (index != hover) {
        hover = index;
        redraw();
    }
}

void ItemList::paintBackground(QPainter& painter)
{
    const QRect client = viewport()->rect();
    painter.fillRect(client, backColor);
    if (bordered) {
        painter.save();
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(client.adjusted(0, 0, -1, -1));
        painter.restore();
    }
}

void ItemList::beginScrolledDrawing(QPainter& painter)
{
    const QRect inner = viewport()->rect().adjusted(1, 1, -1, -1);
    drawRect = QRect(0, 0, inner.width(), inner.height());
    painter.setClipRect(inner);
    painter.translate(scrollX, scrollY);
}

QPoint ItemList::toLogical(const QPoint& client) const
{
    return QPoint(client.x() - scrollX, client.y() - scrollY);
}

void ItemList::redraw()
{
    viewport()->repaint();
}

void ItemList::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    paintBackground(painter);
    draw(painter);
}

void ItemList::mouseMoveEvent(QMouseEvent* event)
{
    if (trackedList() != this)
        ItemListTracker::instance().track(this);
    onHover(event->position().toPoint());
    QAbstractScrollArea::mouseMoveEvent(event);
    // Tell the parent the pointer is not over it any more, so it drops any hover of its own (the command
    // buttons of the main window); (-1, -1) lies outside everything it draws. Qt hands a move without a
    // button only to a parent that follows the pointer, as such a parent does.
    if (QWidget* parent = parentWidget()) {
        QMouseEvent away(QEvent::MouseMove, QPointF(-1, -1), parent->mapToGlobal(QPointF(-1, -1)), Qt::NoButton,
                         event->buttons(), event->modifiers());
        QCoreApplication::sendEvent(parent, &away);
    }
}

void ItemList::mouseDoubleClickEvent(QMouseEvent* event)
{
    onDoubleClick(event->position().toPoint());
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void ItemList::scrollContentsBy(int, int)
{
    // The list scrolls by its own scrollY, set in onScroll; the bar's value only mirrors it.
}

void ItemList::leaveHover()
{
    hover = -1;
    redraw();
}

}  // namespace vez
