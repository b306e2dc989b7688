/*
 * Splits a panel's area between its caption strip and its plan list, and passes the panel's title,
 * content and text calls on to those two windows. panelRects picks the strip's side; layout moves
 * both windows into the parent at those rectangles and repaints them; setList swaps in a new list
 * window that keeps the old one's title, content and date source. Both windows are held in guarded
 * pointers, so the destructor and setList delete only a window that still exists.
 */
#include "organizer/planner/planpanel.h"

#include "organizer/planner/captionstrip.h"
#include "widgets/winrect.h"

#include <QWidget>

namespace vez {

PanelRects panelRects(const QRect& area, int stripSize, int stripSide)
{
    const int l = area.left();
    const int t = area.top();
    const int r = area.left() + area.width();
    const int b = area.top() + area.height();
    const int s = stripSize;
    // Top beats every other flag, and no side flag at all also means top; e.g. an area at 0,0 that
    // is 200 by 100 with s = 24 gives the strip the edges 0,0,200,24 and the list 0,24,200,100.
    if (stripSide & PlanPanel::StripTop
        || !(stripSide & (PlanPanel::StripRight | PlanPanel::StripBottom | PlanPanel::StripLeft)))
        return {rectFromEdges(l, t, r, t + s), rectFromEdges(l, t + s, r, b)};
    if (stripSide & PlanPanel::StripRight)
        return {rectFromEdges(r - s, t, r, b), rectFromEdges(l, t, r - s, b)};
    if (stripSide & PlanPanel::StripBottom)
        return {rectFromEdges(l, b - s, r, b), rectFromEdges(l, t, r, b - s)};
    return {rectFromEdges(l, t, l + s, b), rectFromEdges(l + s, t, r, b)};
}

PlanPanel::PlanPanel() : captionStrip_(new CaptionStrip), planList_(new PlanList)
{
}

PlanPanel::~PlanPanel()
{
    // The parent window may already have taken its children down with it; the guarded pointers know.
    delete captionStrip_.data();
    delete planList_.data();
}

void PlanPanel::setTitle(const std::string& text)
{
    captionStrip_->setCaption(text);
    planList_->setTitle(text);
}

void PlanPanel::setList(PlanList* newList)
{
    if (!newList || newList == planList_)
        return;
    // The old list's settings are read before it is deleted two lines further down.
    newList->setTitle(planList_->listTitle());
    newList->setContent(planList_->contentList());
    newList->setDateSource(planList_->chosenDateSource());
    delete planList_.data();
    planList_ = newList;
}

void PlanPanel::layout(const QRect& newArea, QWidget* parent)
{
    area_ = newArea;
    const vez::PanelRects rects = vez::panelRects(area_, stripSize, stripSide);
    for (QWidget* window : {static_cast<QWidget*>(captionStrip_.data()), static_cast<QWidget*>(planList_.data())}) {
        if (window->parentWidget() != parent)
            window->setParent(parent);
    }
    captionStrip_->setGeometry(rects.strip);
    planList_->setGeometry(rects.list);
    captionStrip_->show();
    planList_->show();
    captionStrip_->update();
    // The list is repainted through its viewport, while the strip is repainted directly.
    planList_->viewport()->update();
}

void PlanPanel::setContent(OwnedList<ToDoItem>* content)
{
    planList_->setContent(content);
}

void PlanPanel::clear()
{
    planList_->clear();
}

void PlanPanel::addString(const std::string& text)
{
    planList_->addString(text);
}

}  // namespace vez
