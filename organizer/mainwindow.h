#pragma once

#include "datalib/backgroundsaver.h"
#include "datalib/datastore.h"
#include "datalib/ownedlist.h"
#include "datalib/todoitem.h"
#include "organizer/mainwindowlayout.h"
#include "organizer/planner/planpanel.h"
#include "organizer/planner/todoeditrequest.h"
#include "widgets/commandbuttongroup.h"
#include "widgets/helpwindow.h"

#include <QDialog>
#include <QIcon>
#include <QPointer>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vez {

class BookPanel;
class DateHeader;
class FindDialog;
class MonthCalendar;
class PlannerMonthGrid;
class SkinPainter;

class IpcReceiver;

// The organizer's only top-level window, titled "vez  效率手册": the command buttons across the top, the
// date header and the month calendar in the middle, and the six plan panels around and below them. It
// shows the plans of the date chosen in the calendar, and it is the one place where every change made in a
// child window is saved to the data file and announced to the desktop calendar. When it closes, the
// program ends; nothing is saved at exit, since every change was saved when it was reported.
class MainWindow : public QDialog {
    Q_OBJECT
public:
    // Opens at `geometry`, the rectangle of the command line. `skin` (may be null: no skin) must outlive the
    // window.
    explicit MainWindow(const QRect& geometry, const SkinPainter* skin = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Shows in the panels the plans that belong to the calendar's chosen date. A panel is reloaded only when
    // the chosen date has left its period (day and journal: the day; week: the week; month; year).
    void refresh();

    // A child window changed the document: the whole document is saved, the desktop calendar is told to
    // reload today's events, and every panel shows the chosen date's lists again (which list changed does not
    // matter: the lists of the chosen date are looked up afresh, and include the changed one where it belongs).
    // The document's text is taken at once; it is enciphered and written on the saving thread, and the
    // window repaints without waiting for it. When that save is in the file, the desktop calendar is told and
    // changeSaved follows; a failed save shows its message then.
    void reportChange();
    // Waits for the save being written and the one waiting, and finishes their reports (changeSaved, the
    // message of a failure, the desktop calendar told). Closing the window does this.
    void finishSaves();

    // Runs a command by its caption, as its button does (a look-up in the window's command table).
    void runCommand(const std::string& caption);

    PlanPanel& panel(vez::PlanListKind kind) { return panels_[vez::indexOf(kind)]; }
    MonthCalendar* calendar() const { return monthCalendar_; }
    DateHeader* header() const { return dateHeader; }
    CommandButtonGroup& buttons() { return buttonGroup_; }
    // The date whose plans the panels show; (-1, -1, -1) before the first refresh.
    DateTimeValue shownDate() const { return DateTimeValue(sy_, sm_, sd_); }

    // Ends the window, and the program with it. Open to-do editors close first: one with typed text asks
    // whether to save it, and one the user keeps open (取消) keeps this window, and the program, running.
    void done(int result) override;

signals:
    // A change report was saved (or its save failed and was reported) and announced: once for every report,
    // in the order of the reports, when the save that holds its change has been written or has failed.
    void changeSaved(bool saved);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The window's commands, in button order.
    vez::CommandTable commandTable();
    void createButtons();
    void layOut();
    void openEditor(const vez::ToDoEditRequest& request);
    // Opens the address book (BookPanel::kAddressBookMode) or the dates (kDatesMode), modal.
    void openBook(int mode);
    // Opens the find dialog: modeless over this window (one at a time; a second "查找" raises it), or modal
    // over `book` with the panel as the entry editor's owner, so that its edits show in the panel's trees.
    void openFind(BookPanel* book = nullptr);
    void quit();
    void goToToday();
    void openSupportPage();
    // "导出数据" and "导入数据"; an import that added something is reported as a change, then summed up.
    void exportData();
    void importData();
    // The keys beside the mouse: Page Up / Page Down step the month, the arrows move the chosen day, Home
    // goes to today, F1 opens the help.
    void addKeyCommands();
    void moveChosenDate(int months, int days);
    void showHelp();
    void showAbout();
    // On the user-interface thread, once the saving thread has written (or failed to write) the text of
    // report `request` and of the reports before it that it replaced.
    void saveFinished(std::uint64_t request, const DataStore::SaveResult& result);

    const SkinPainter* skin_;
    CommandButtonGroup buttonGroup_;
    int calendarWidth = 240;
    int calendarHeight = 160;
    DateHeader* dateHeader = nullptr;
    MonthCalendar* monthCalendar_ = nullptr;
    PlannerMonthGrid* plannerGrid_ = nullptr;
    std::array<PlanPanel, vez::kPlanListKindCount> panels_;  // in panel order (vez::indexOf)
    int sy_ = -1;
    int sm_ = -1;
    int sd_ = -1;
    bool initialised = false;
    QIcon mainIcon;
    vez::IpcReceiver* receiver_ = nullptr;
    QPointer<FindDialog> findDialog_;
    std::uint64_t reportsAnswered_ = 0;  // the reports whose changeSaved has been sent
    std::size_t lastTextSize_ = 0;       // of the document's last text, the room the next one is given
    bool showingSaveFailure_ = false;
    // Last, so that it goes first: its thread writes what is still waiting before the window is gone.
    std::unique_ptr<vez::BackgroundSaver> saver_;
};

}  // namespace vez
