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
    if (stripSide & PlanPanel::StripTop
        || !(stripSide & (PlanPanel::StripRight | PlanPanel::StripBottom | PlanPanel::StripLeft)))
        return {rectFromEdges(l, t, r, t + s), rectFromEdges(l, t + s, r, b)};
    if (stripSide & PlanPanel::StripRight)
        return {rectFromEdges(r - s, t, r, b), rectFromEdges(l, t, r - s, b)};
    if (stripSide & PlanPanel::StripBottom)
        return {rectFromEdges(l, b - s, r, b), rectFromEdges(l, t, r, b - s)};
    return {rectFromEdges(l, t, l + s, b), rectFromEdges(l + s, t, r, b)};
}

PlanPanel::PlanPanel() : captionStrip(new CaptionStrip), planList(new PlanList)
{
}

PlanPanel::~PlanPanel()
{
    // The parent window may already have taken its children down with it; the guarded pointers know.
    delete captionStrip.data();
    delete planList.data();
}

void PlanPanel::setTitle(const std::string& text)
{
    captionStrip->setCaption(text);
    planList->setTitle(text);
}

void PlanPanel::setList(PlanList* newList)
{
    if (!newList || newList == planList)
        return;
    newList->setTitle(planList->listTitle());
    newList->setContent(planList->contentList());
    newList->setDateSource(planList->chosenDateSource());
    delete planList.data();
    planList = newList;
}

void PlanPanel::layout(const QRect& newArea, QWidget* parent)
{
    area = newArea;
    const vez::PanelRects rects = vez::panelRects(area, stripSize, stripSide);
    for (QWidget* window : {static_cast<QWidget*>(captionStrip.data()), static_cast<QWidget*>(planList.data())}) {
        if (window->parentWidget() != parent)
            window->setParent(parent);
    }
    captionStrip->setGeometry(rects.strip);
    planList->setGeometry(rects.list);
    captionStrip->show();
    planList->show();
    captionStrip->update();
    planList->viewport()->update();
}

void PlanPanel::setContent(OwnedList<ToDoItem>* content)
{
    planList->setContent(content);
}

void PlanPanel::clear()
{
    planList->clear();
}

void PlanPanel::addString(const std::string& text)
{
    planList->addString(text);
}

}  // namespace vez
