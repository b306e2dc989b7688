#include "organizer/mainwindow.h"

#include "calendar/calendarbase.h"
#include "calendar/holidaycalendar.h"
#include "datalib/datastore.h"
#include "datalib/plantree.h"
#include "organizer/addressbook/bookpanel.h"
#include "organizer/addressbook/entryeditor.h"
#include "organizer/exchange/exchangecommands.h"
#include "organizer/find/finddialog.h"
#include "organizer/planner/captionstrip.h"
#include "organizer/planner/daylist.h"
#include "organizer/planner/todoeditor.h"
#include "platform/core/localclock.h"
#include "platform/gui/ipc.h"
#include "platform/gui/ipcreceiver.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/qttext.h"
#include "platform/gui/resourcebundle.h"
#include "platform/gui/songtifont.h"
#include "skin/skinframe.h"
#include "skin/skinpainter.h"
#include "widgets/dateheader.h"
#include "widgets/helpwindow.h"
#include "widgets/monthcalendar.h"
#include "widgets/plannermonthgrid.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDate>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <utility>

namespace vez {

namespace {

// The least a panel's list must show to be usable: three lines of a few characters.
constexpr QSize kUsableListSize(96, 60);
constexpr int kSkinHorizontal = 0;
constexpr int kSkinVertical = 1;

int barWidth(const SkinPainter* skin, int kind)
{
    return skin ? skin->barWidth(kind) : SkinPainter::kFallbackBarWidth;
}

}  // namespace

MainWindow::MainWindow(const QRect& geometry, const SkinPainter* skin, QWidget* parent)
    : QDialog(parent),
      skin_(skin),
      buttonGroup_(this)
{
    setWindowTitle(vez::toQt(vez::kOrganizerTitle));
    mainIcon = vez::iconById(vez::kProgramIconId);
    setWindowIcon(mainIcon);
    setGeometry(geometry);
    setAttribute(Qt::WA_OpaquePaintEvent);

    createButtons();
    setMinimumSize(vez::mainWindowMinimumSize(barWidth(skin, kSkinHorizontal), barWidth(skin, kSkinVertical),
                                              buttonGroup_.count(), panels_[0].stripSize, kUsableListSize));

    const PersonalDocument& document = DataStore::Instance().document;
    dateHeader = new DateHeader(&document, this);
    dateHeader->setHolidays(&HolidayCalendar::current());
    monthCalendar_ = new MonthCalendar(this);
    auto grid = std::make_unique<PlannerMonthGrid>(document);
    grid->holidays = &HolidayCalendar::current();
    plannerGrid_ = grid.get();
    monthCalendar_->giveGrid(std::move(grid));
    // The calendar posts its change, so the refresh runs after the click has been handled.
    connect(monthCalendar_, &MonthCalendar::chosenDateChanged, this, [this] { refresh(); });

    static const char* const kTitles[] = {"长期目标", "年计划", "月计划", "周计划", "日计划", "日  志"};
    panel(vez::PlanListKind::Day).setList(new DayList);
    for (const vez::PlanListKind kind : vez::kPlanListKinds) {
        PlanPanel& panel = this->panel(kind);
        panel.setTitle(kTitles[vez::indexOf(kind)]);
        if (kind != vez::PlanListKind::Day && kind != vez::PlanListKind::Journal) {
            // The four side panels carry their captions upright along the side that faces outwards.
            const bool left = kind == vez::PlanListKind::Goal || kind == vez::PlanListKind::Year;
            panel.stripSide = left ? PlanPanel::StripLeft : PlanPanel::StripRight;
            panel.strip()->setVertical(true);
        }
        panel.list()->setDateSource([this] {
            return DateTimeValue(monthCalendar_->chosenYear(), monthCalendar_->chosenMonth(),
                                 monthCalendar_->chosenDay());
        });
        connect(panel.list(), &PlanList::editRequested, this, &MainWindow::openEditor);
    }

    addKeyCommands();
    layOut();
    panel(vez::PlanListKind::Goal).setContent(&DataStore::Instance().document.plan.longTermGoal.todos);
    refresh();
    initialised = true;

    // Registered under its title, the window is found by a second start and by the desktop calendar.
    receiver_ = new vez::IpcReceiver(this, vez::kOrganizerTitle);

    // The saving thread's reports come back to this thread through the event queue.
    saver_ = std::make_unique<vez::BackgroundSaver>([this](std::uint64_t request, const DataStore::SaveResult& result) {
        QMetaObject::invokeMethod(
            this, [this, request, result] { saveFinished(request, result); }, Qt::QueuedConnection);
    });
}

MainWindow::~MainWindow()
{
    buttonGroup_.clear();
    // What waits is still written (the saver's end waits for it); its reports have no window left to go to.
    saver_.reset();
}

vez::CommandTable MainWindow::commandTable()
{
    // In button order.
    return {
        {"退出", vez::iconByName("IconExit"), [this] { quit(); }},
        {"查找", vez::iconByName("IconSearch"), [this] { openFind(); }},
        {"通讯录", vez::iconByName("IconAddress"), [this] { openBook(BookPanel::kAddressBookMode); }},
        {"自定义日期", vez::iconByName("IconSchedul"), [this] { openBook(BookPanel::kDatesMode); }},
        {"到今天", vez::iconByName("IconToday"), [this] { goToToday(); }},
        {"导入数据", vez::iconByName("IconImport"), [this] { importData(); }},
        {"导出数据", vez::iconByName("IconExport"), [this] { exportData(); }},
        {"帮助", vez::iconByName("IconHelp"), [this] { showHelp(); }},
        {"在线支持", vez::iconByName("IconWeb"), [this] { openSupportPage(); }},
    };
}

void MainWindow::createButtons()
{
    buttonGroup_.setCommands(commandTable());
    for (int i = 0; i < buttonGroup_.count(); ++i)
        buttonGroup_.at(i).setRect(vez::mainWindowButtonRect(i), CommandButton::Arrangement::IconAboveCaption);
}

void MainWindow::layOut()
{
    const vez::MainWindowLayout layout = vez::mainWindowLayout(
        rect(), barWidth(skin_, kSkinHorizontal), barWidth(skin_, kSkinVertical), calendarWidth, calendarHeight);
    dateHeader->setGeometry(layout.dateHeader);
    dateHeader->show();
    monthCalendar_->createOrPlace(layout.calendar, this);
    for (std::size_t i = 0; i < panels_.size(); ++i)
        panels_[i].layout(layout.panels[i], this);
}

void MainWindow::refresh()
{
    const int y = monthCalendar_->chosenYear();
    const int m = monthCalendar_->chosenMonth();
    const int d = monthCalendar_->chosenDay();
    dateHeader->setDate(y, m, d);

    // A panel is reloaded only when the chosen date has left the period its list belongs to.
    PlanTree& plan = DataStore::Instance().document.plan;
    for (const vez::PlanListKind kind : vez::kPlanListKinds) {
        if (vez::inSamePeriod(kind, y, m, d, sy_, sm_, sd_))
            continue;
        PlanPanel& shown = panel(kind);
        shown.clear();
        if (OwnedList<ToDoItem>* list = vez::shownPlanList(plan, kind, y, m, d))
            shown.setContent(list);
    }
    sy_ = y;
    sm_ = m;
    sd_ = d;
    update();
}

void MainWindow::reportChange()
{
    // The document's text is written here, on the thread that changes the document; the cipher, the write,
    // the sync and the rename, which grow with the file, run on the saving thread.
    // The text goes into the storage of an earlier one, which is as large as a text of this document gets.
    DataStore& store = DataStore::Instance();
    std::string text = saver_->spareBuffer();
    text.reserve(lastTextSize_ + lastTextSize_ / 8);
    store.document.appendText(text);
    lastTextSize_ = text.size();
    saver_->save(store.filePath(), std::move(text));

    // The changed list is not pointed at directly: the calendar may have moved to another date while the
    // editor was open, and the panel would then show the old date's list under the new date. Forgetting the
    // shown date makes the refresh below point every panel at the lists of the chosen date, which include the
    // changed one whenever it belongs there (a day plan created by this very change among them).
    sy_ = sm_ = sd_ = -1;
    // Important dates and plans colour the calendar's days: they may have changed.
    plannerGrid_->documentChanged();
    monthCalendar_->update();
    refresh();
}

void MainWindow::saveFinished(std::uint64_t request, const DataStore::SaveResult& result)
{
    if (!result.ok() && !showingSaveFailure_) {
        // One box at a time: a save that fails while the box is up fails for the same reason, and the next
        // change tries the whole document again.
        showingSaveFailure_ = true;
        vez::showMessage(result.errorText, vez::MessageButtons::Ok, vez::MessageIcon::Warning, this);
        showingSaveFailure_ = false;
    }
    // The desktop calendar re-reads the file: only a file that holds the change is worth reading.
    if (result.ok()) {
        if (const auto desktopCalendar = vez::findWindow(vez::kDesktopCalendarTitle))
            vez::sendCommand(*desktopCalendar, vez::kCommandReload, vez::kReloadTodayEvents);
    }
    // The reports whose saves this one replaced are answered with it: their changes are in its text.
    while (reportsAnswered_ < request) {
        ++reportsAnswered_;
        emit changeSaved(result.ok());
    }
}

void MainWindow::finishSaves()
{
    // A report taken from the queue here may ask for one more save: go on until nothing is left.
    do {
        saver_->wait();
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    } while (!saver_->idle());
}

void MainWindow::openEditor(const vez::ToDoEditRequest& request)
{
    ToDoEditor* editor = ToDoEditor::open(request, skin_);
    // The editor posts its report: the save runs once the editor has finished its own work.
    connect(editor, &ToDoEditor::dataChanged, this, &MainWindow::reportChange, Qt::QueuedConnection);
}

void MainWindow::openBook(int mode)
{
    // Modal to the whole program while it is open; it deletes itself when closed.
    auto* book = new BookPanel(mode, DataStore::Instance().document, skin_, this);
    book->setAttribute(Qt::WA_DeleteOnClose);
    book->setWindowModality(Qt::ApplicationModal);
    // The panel posts its report, as the to-do editor does: the save runs once the panel's command is done.
    connect(book, &BookPanel::dataChanged, this, &MainWindow::reportChange, Qt::QueuedConnection);
    connect(book, &BookPanel::findRequested, book, [this, book] { openFind(book); });
    // "添加", "修改" and a double click open the entry editor over the panel; it reports each save through the
    // panel's change report above.
    connect(book, &BookPanel::editRequested, book, [book](vez::EntryKind kind, vez::MarkupRecord* record) {
        EntryEditor editor(kind, record, *book, book);
        editor.exec();
    });
    book->show();
    book->activateWindow();
}

void MainWindow::openFind(BookPanel* book)
{
    const auto connectReports = [this](FindDialog* dialog) {
        // A plan item's to-do editor reports as the panels' editors do, also once the dialog is gone.
        connect(dialog, &FindDialog::toDoEditorOpened, this, [this](ToDoEditor* editor) {
            connect(editor, &ToDoEditor::dataChanged, this, &MainWindow::reportChange, Qt::QueuedConnection);
        });
        connect(dialog, &FindDialog::dataChanged, this, &MainWindow::reportChange, Qt::QueuedConnection);
    };
    PersonalDocument& document = DataStore::Instance().document;
    if (book) {
        // The panel owns the entry editor's edits and reports them through its own dataChanged.
        FindDialog dialog(document, skin_, book, book);
        connectReports(&dialog);
        dialog.exec();
        return;
    }
    if (findDialog_) {
        findDialog_->show();
        findDialog_->raise();
        findDialog_->activateWindow();
        return;
    }
    // Modeless; it deletes itself when closed.
    findDialog_ = new FindDialog(document, skin_, nullptr, this);
    findDialog_->setAttribute(Qt::WA_DeleteOnClose);
    connectReports(findDialog_);
    findDialog_->show();
    findDialog_->activateWindow();
}

void MainWindow::runCommand(const std::string& caption)
{
    buttonGroup_.run(caption);
}

void MainWindow::quit()
{
    // The buttons go first: the command runs from one of them, and the window ends with it.
    buttonGroup_.clear();
    close();
}

void MainWindow::openSupportPage()
{
    vez::openSupportPage(this);
}

void MainWindow::exportData()
{
    const DataStore& store = DataStore::Instance();
    vez::chooseAndExport(this, store.document, store.filePath());
}

void MainWindow::importData()
{
    const std::optional<vez::ImportOutcome> outcome = vez::chooseAndImport(this, DataStore::Instance().document);
    if (!outcome)
        return;
    // Saved at once, like every other change: the import must survive the program's end, and the calendar,
    // the panels and the desktop calendar must show the merged data. The summary waits for the file: what it
    // says was imported is in the file when the user reads it.
    if (outcome->counts.addedAnything()) {
        reportChange();
        finishSaves();
    }
    vez::showMessage(outcome->summary(), vez::MessageButtons::Ok, vez::MessageIcon::Information, this);
}

void MainWindow::goToToday()
{
    const vez::LocalTime today = vez::localNow();
    monthCalendar_->setChosenDate(today.year, today.month, today.day);
    refresh();
}

void MainWindow::addKeyCommands()
{
    // Window shortcuts rather than key presses: the panels' lists take the focus and would keep the arrows and
    // page keys for scrolling themselves.
    const auto addKey = [this](QKeySequence key, auto command) {
        auto* action = new QAction(this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, command);
        addAction(action);
    };
    addKey(QKeySequence(Qt::Key_PageUp), [this] { moveChosenDate(-1, 0); });
    addKey(QKeySequence(Qt::Key_PageDown), [this] { moveChosenDate(1, 0); });
    addKey(QKeySequence(Qt::Key_Left), [this] { moveChosenDate(0, -1); });
    addKey(QKeySequence(Qt::Key_Right), [this] { moveChosenDate(0, 1); });
    addKey(QKeySequence(Qt::Key_Up), [this] { moveChosenDate(0, -7); });
    addKey(QKeySequence(Qt::Key_Down), [this] { moveChosenDate(0, 7); });
    addKey(QKeySequence(Qt::Key_Home), [this] { goToToday(); });
    addKey(QKeySequence(Qt::Key_F1), [this] { showHelp(); });
}

void MainWindow::moveChosenDate(int months, int days)
{
    // A month step keeps the day where the new month has it, and cuts it to the month's last day otherwise.
    const QDate chosen(monthCalendar_->chosenYear(), monthCalendar_->chosenMonth(), monthCalendar_->chosenDay());
    if (!chosen.isValid())
        return;
    const QDate next = chosen.addMonths(months).addDays(days);
    // The calendar handles 1901 to 2050; a key does not walk off its ends.
    if (next.year() < CalendarBase::kFirstYear || next.year() > CalendarBase::kLastYear)
        return;
    monthCalendar_->setChosenDate(next.year(), next.month(), next.day());
    refresh();
}

void MainWindow::showHelp()
{
    vez::showHelpDocument({}, mainIcon);
}

void MainWindow::showAbout()
{
    QDialog about(this);
    about.setWindowTitle(vez::toQt("关于 Varnolet"));
    auto* layout = new QVBoxLayout(&about);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(mainIcon.pixmap(32, 32));
    row->addWidget(icon);
    auto* text = new QLabel(vez::toQt("Varnolet 1.0 版"));
    text->setFont(vez::songtiFont(12));
    row->addWidget(text, 1);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setText(vez::toQt("确定"));
    connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    layout->addWidget(buttons);
    about.exec();
}

void MainWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    const int h1 = barWidth(skin_, kSkinVertical);
    painter.fillRect(r, palette().window());
    if (skin_) {
        skin_->paintPan(&painter, r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
        vez::paintSkinFrame(*skin_, painter, r.size());
        // The bar under the command buttons.
        skin_->paintBar(&painter, kSkinHorizontal, r.left() + h1, r.top() + 55, r.width() - 2 * h1);
    }
    buttonGroup_.draw(painter);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layOut();
    update();
}

void MainWindow::done(int result)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* editor = qobject_cast<ToDoEditor*>(widget); editor && editor->isVisible() && !editor->close())
            return;
    }
    // What the editors saved on closing reaches this window as queued change reports: take them now, while
    // the window exists to write the file, and wait until the file holds them.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    finishSaves();
    QDialog::done(result);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // The window is a dialog: Enter ends it as its OK button would, just as Escape ends it as Cancel, and the
    // program ends with it. Nothing is lost, since every change was saved when it was reported.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // The About item of the window menu: desktops here give a dialog no window menu of its own, so it is
    // offered where the user right-clicks the window's background.
    QMenu menu(this);
    menu.addAction(vez::toQt("关于 Varnolet(&A)..."), this, &MainWindow::showAbout);
    menu.exec(event->globalPos());
}

}  // namespace vez
