#pragma once

#include "datalib/ownedlist.h"
#include "datalib/todoitem.h"
#include "organizer/planner/captionstrip.h"
#include "organizer/planner/planlist.h"

#include <QPointer>
#include <QRect>

#include <string>

class QWidget;

namespace vez {

// One titled panel of the day planner: a caption strip along one edge and a plan list (or the day list)
// filling the rest. Not a window itself: it owns the two child windows it places in its parent, and deletes
// them with itself.
class PlanPanel {
public:
    // Sides of `stripSide`; the first set flag in this order wins, and the top is the default.
    enum StripSide : int { StripTop = 1, StripRight = 2, StripBottom = 4, StripLeft = 8 };

    PlanPanel();
    virtual ~PlanPanel();
    PlanPanel(const PlanPanel&) = delete;
    PlanPanel& operator=(const PlanPanel&) = delete;

    // The caption on the strip and the title the list gives its editors.
    void setTitle(const std::string& text);
    // Installs the list window (owned from now on) in place of the plain plan list the panel starts with;
    // the day panel gets a DayList this way before it is first laid out. The new list takes over the old
    // one's title, content and date source; connect to its signals after installing it.
    void setList(PlanList* newList);
    // Places the panel at `area` (left, top, right, bottom in the parent's client coordinates): the first
    // call makes both windows visible children of `parent`, later calls move and repaint them.
    void layout(const QRect& area, QWidget* parent);
    // Points the list at a document list (not owned; null for none).
    void setContent(OwnedList<ToDoItem>* content);
    // Shows no list any more (only the add row).
    void clear();
    void addString(const std::string& text);

    CaptionStrip* strip() const { return captionStrip_; }
    PlanList* list() const { return planList_; }
    const QRect& rect() const { return area_; }

    int stripSize = 24;
    int stripSide = StripTop;

private:
    QPointer<CaptionStrip> captionStrip_;
    QPointer<PlanList> planList_;
    QRect area_;
};

// The strip and the list of a panel at `area` with a strip `stripSize` thick on the side `stripSide` names.
struct PanelRects {
    QRect strip;
    QRect list;
};
PanelRects panelRects(const QRect& area, int stripSize, int stripSide);

}  // namespace vez
