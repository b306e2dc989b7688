#pragma once

#include "widgets/scrollcodes.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QRect>

#include <string>
#include <vector>

namespace vez {

// The base of the owner-drawn, vertically scrolling lists (the planner panels' lists, the date header). It
// owns the window plumbing: background, painting through `draw`, scrolling by lines, hover tracking that
// notices the pointer leaving the window, and double-click dispatch. Subclasses decide what a row looks like
// and what a point hits. Coordinates given to the virtual operations are client (viewport) coordinates.
class ItemList : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit ItemList(QWidget* parent = nullptr);
    ~ItemList() override;

    void addString(const std::string& text);
    // The text height of the window's device font plus 4 pixels: the unit of every row in these lists.
    int lineHeight() const;

    const std::string& listTitle() const { return title; }
    void setListTitle(const std::string& text) { title = text; }
    const std::vector<std::string>& rowTexts() const { return rows; }
    int hoverIndex() const { return hover; }
    int scrollOffsetY() const { return scrollY; }
    void setBackColor(const QColor& color);
    void setBordered(bool on);

    // Windows range of the vertical scroll bar: 0..maximum with `page` lines visible.
    void setScrollInfo(int maximum, int page);
    int scrollMaximum() const { return scrollMax_; }
    int scrollPage() const { return scrollPageSize_; }
    int scrollPosition() const;

    virtual void clear();
    virtual void onDoubleClick(const QPoint& point);
    virtual void onScroll(vez::ScrollCode code, int position);
    virtual void updateScrollBar();
    virtual int hitTest(const QPoint& point);
    virtual void draw(QPainter& painter);
    virtual void onHover(const QPoint& point);

    // The list whose hover the application-wide tracking currently watches, and whether it is installed.
    static ItemList* trackedList();
    static bool trackingInstalled();

signals:
    // The default double click: the row under the pointer, -1 for none.
    void rowDoubleClicked(int row);

protected:
    // The background: backColor, inside a one-pixel black border when `bordered`.
    void paintBackground(QPainter& painter);
    // Moves the drawing origin to (scrollX, scrollY) inside the client rectangle less one pixel on each side,
    // and records drawRect.
    void beginScrolledDrawing(QPainter& painter);
    // A client point in the scrolled (logical) coordinates rows are laid out in.
    QPoint toLogical(const QPoint& client) const;
    // Redraws the list at once, as after a change of scroll position or hover.
    void redraw();

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    std::string title;
    std::vector<std::string> rows;
    QColor backColor = QColor(255, 255, 255);
    bool bordered = true;
    QRect drawRect;
    int scrollX = 0;
    int scrollY = 0;
    int hover = -1;

private:
    friend class ItemListTracker;
    void leaveHover();

    int scrollMax_ = 0;
    int scrollPageSize_ = 0;
};

}  // namespace vez
