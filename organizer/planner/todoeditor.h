#pragma once

#include "datalib/ownedlist.h"
#include "datalib/planlistkind.h"
#include "datalib/todoitem.h"
#include "organizer/planner/todoeditrequest.h"
#include "widgets/commandbuttongroup.h"
#include "widgets/itemlist.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>
#include <optional>
#include <string>

class QTextEdit;

namespace vez {

class InputPaperView;
class SkinPainter;

// The to-do editor: a modeless window on one entry of a to-do list of the plan tree (a long-term goal, a
// year, month, week or day plan item, or a journal entry). It shows the commands "退出", "删除" and "保存", a
// form page with the subject and, when opened on a timetable row, the start time, and a box for the
// details. Any number of editors may be open at once, each on its own entry.
//
// The editor keeps the entry itself, not its position: other editors may delete entries of the same list
// while it is open, so it looks the position up when it saves or deletes. An entry deleted meanwhile is saved
// as a new one, and deleting it again changes nothing.
//
// Every completed "保存" or "删除" ends in exactly one dataChanged, after which the editor closes; the main
// window then saves the data file.
class ToDoEditor : public QWidget {
    Q_OBJECT

public:
    // Opens an editor on the request, captioned with request.caption, and shows it. It has no parent and
    // deletes itself when closed. An opener that knows only the entry's position (the find dialog) may leave
    // request.item empty and give request.index.
    static ToDoEditor* open(const vez::ToDoEditRequest& request, const SkinPainter* skin = nullptr);

    ToDoEditor(const vez::ToDoEditRequest& request, const SkinPainter* skin = nullptr);
    ~ToDoEditor() override;

    // Tells every open editor that `entry` has left the document, so none of them touches it again. The
    // editors call it when they delete an entry; anything else that removes to-do items must call it too.
    static void forgetEntry(const ToDoItem* entry);

    // The entry being edited (null for a new one, and once it was deleted elsewhere) and the list it belongs
    // to (null until a save finds or creates its plan).
    ToDoItem* entry() const { return editedEntry_; }
    OwnedList<ToDoItem>* documentList() const { return docList; }

    InputPaperView* page() const { return formPage_; }
    QTextEdit* detailBox() const { return detailEdit_; }
    CommandButtonGroup& buttons() { return buttonGroup_; }

    // The commands, as the buttons run them. save() returns true when the entry was saved (the change was
    // reported and the editor is closing), false when a message kept the editor open; remove() always
    // completes. Closing otherwise ("退出", Escape, the close box) with typed text not saved asks "是否保存修改？":
    // 是 saves as "保存" does (and stays open when a message refuses the entry), 否 closes, 取消 stays.
    // Ctrl+S is "保存".
    bool save();
    void remove();
    void quit();

signals:
    // The change report: the document changed, and `panel` (none for an entry of no plan list, such as the
    // address book's) should now show `list`. The main window connects it queued (the report is posted),
    // then saves the data file, notifies the desktop calendar and refreshes.
    void dataChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPage(const std::string& titleText, const std::string& timeText);
    // Puts the page's editor on the subject, so that typing goes there at once.
    void focusSubject();
    // Stores the entry and reports the change, without closing; false when a message refused it.
    bool storeEntry();
    // Whether the subject, time or details differ from what the editor opened with.
    bool modified() const;
    std::string detailText() const;
    void placeChildren();
    // The entry's position in docList now, or -1 when it is new or no longer there.
    int currentPosition() const;
    void applyParagraphFormat(bool wholeText);
    int detailCaptionHeight() const;

    std::string windowCaption_;  // GBK; names the owner kind and the date
    QPointer<ItemList> ownerList;
    OwnedList<ToDoItem>* docList = nullptr;
    ToDoItem* editedEntry_ = nullptr;
    const SkinPainter* skin_ = nullptr;
    CommandButtonGroup buttonGroup_;
    InputPaperView* formPage_ = nullptr;
    // Whether the page has the "时间：" line: only editors opened on a timetable row have one.
    bool timeField_ = false;
    QTextEdit* detailEdit_ = nullptr;
    // What the editor opened with, to tell typed text from untouched.
    std::string openedTitle_;
    std::string openedTime_;
    std::string openedDetail_;
    // Set once "保存" or "删除" completed: the close that follows asks nothing.
    bool completed_ = false;
};

// Where the editor's parts go in a client rectangle; `captionHeight` is the text height of "细节：".
struct ToDoEditorLayout {
    std::array<QRect, 3> buttons;  // "退出", "删除", "保存"
    QRect page;                    // the subject (and start time) form
    QPoint detailBar;              // the skin bar under the form, as long as `barLength`
    int barLength = 0;
    QPoint detailCaption;  // the top-left corner of "细节："
    QRect detail;          // the details box
    QRect detailFrame;     // the 3-D frame two pixels outside the box
};
ToDoEditorLayout toDoEditorLayout(const QRect& client, int captionHeight);

// The first-line indent of every paragraph of the details: the rich-edit paragraph format "start indent
// 400 twips, offset -400 twips" puts the first line 400 twips in and the lines below it at the margin.
inline constexpr int kDetailIndentTwips = 400;

}  // namespace vez
