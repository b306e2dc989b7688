#pragma once

#include "datalib/datetimevalue.h"
#include "datalib/ownedlist.h"
#include "datalib/todoitem.h"
#include "organizer/planner/todoeditrequest.h"
#include "widgets/itemlist.h"

#include <QColor>
#include <QRect>

#include <cstddef>
#include <functional>
#include <string>

class QFontMetrics;

namespace vez {

// The list of a planner panel: the to-do items of one plan (or a day's journal), each drawn as a two-line
// entry, followed by a row to double-click for a new entry. The list only shows the document's items; a
// double click asks for the to-do editor through editRequested, and the editor makes the change.
class PlanList : public ItemList {
    Q_OBJECT

public:
    // The date chosen in the main window's calendar, which names the editor's caption.
    using DateSource = std::function<DateTimeValue()>;

    explicit PlanList(QWidget* parent = nullptr);

    // The panel caption; the editor's caption begins with it.
    void setTitle(const std::string& text);
    // Points the list at a document list (not owned; null for none) and redraws on the next paint.
    void setContent(OwnedList<ToDoItem>* list);
    OwnedList<ToDoItem>* contentList() const { return content; }
    // Without a source the list stands for today's local date, the date the calendar starts on.
    void setDateSource(DateSource source);
    const DateSource& chosenDateSource() const { return dateSource_; }

    // The editor's caption: the title followed by " - %d年%d月%d日" of the chosen date.
    std::string editorCaption() const;

    void clear() override;
    void onDoubleClick(const QPoint& point) override;
    void updateScrollBar() override;
    int hitTest(const QPoint& point) override;
    void draw(QPainter& painter) override;
    void onHover(const QPoint& point) override;

signals:
    void editRequested(const vez::ToDoEditRequest& request);

protected:
    // One two-line entry with its top at `top` in list coordinates: shared by both lists.
    void drawEntry(QPainter& painter, const ToDoItem& item, int top) const;
    // The date the list stands for: its source's, or today's.
    DateTimeValue shownDate() const;
    // The row below the entries that invites a double click.
    void drawAddRow(QPainter& painter, int top, const char* text) const;
    // The highlight under the pointer: the blue band, and the entry drawn again on it.
    void drawEntryHover(QPainter& painter, const ToDoItem& item, int index) const;
    // Background, border, scroll bar and the scrolled coordinate space, as every draw begins.
    void beginDraw(QPainter& painter);
    // True when a band of list coordinates shows in the window at the current scroll position: only those
    // are drawn, so a long list paints as fast as a short one.
    bool bandVisible(int top, int height) const;
    // True when the point lies in the client rectangle less its one-pixel border.
    bool insideBorder(const QPoint& point) const;
    int itemCount() const;
    // A request with the owner, the document list and the caption filled in.
    vez::ToDoEditRequest baseRequest();

    OwnedList<ToDoItem>* content = nullptr;

private:
    DateSource dateSource_;
};

// The geometry and texts of the planner lists. `d` is the line height; `right` is the right edge of the
// drawing area (its left edge is 0); every y is in list coordinates, before scrolling.

// The highlight of an entry or a timetable row, and the grey of the rules between entries.
inline const QColor kHoverBlue{0, 0, 238};
inline const QColor kRuleGrey{224, 224, 224};
// The empty column left of an entry's title.
inline constexpr int kEntryIndent = 20;
// The pixel height of the "宋体" the entries are written in.
inline constexpr int kEntryFontHeight = 12;

// Entry i of the drawn sequence: two lines high, the full width.
QRect planEntryRect(int index, int d, int right);
// The two title lines of an entry whose top is `top`.
QRect entryFirstLine(int top, int d, int right);
QRect entrySecondLine(int top, int d, int right);
// The blue band under a highlighted entry: one pixel in from the border, two lines high.
QRect entryHoverBand(int index, int d, int right);
// The add row below `entries` entries.
QRect addRowRect(int entries, int d, int right);

// The entry under a point at logical y, or -1: above the list, below the last entry, or without content.
int planListHit(int y, int d, int count);

// Where a title is split between the entry's two lines: the byte length of the longest prefix of whole
// characters that fits `width` (the whole length when everything fits).
std::size_t titleSplit(const std::string& title, int width, const QFontMetrics& metrics);

// The to-do editor's caption: the panel's caption, " - ", and the date as "%d年%d月%d日".
std::string editorCaption(const std::string& title, const DateTimeValue& date);

}  // namespace vez
