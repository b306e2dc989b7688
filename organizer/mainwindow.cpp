#include "organizer/mainwindow.h"

#include "datalib/datastore.h"
#include "datalib/plantree.h"
#include "organizer/planner/captionstrip.h"
#include "organizer/planner/daylist.h"
#include "organizer/planner/todoeditor.h"
#include "platform/core/localclock.h"
#include "platform/core/programdirectory.h"
#include "platform/gui/ipc.h"
#include "platform/gui/ipcreceiver.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/qttext.h"
#include "platform/gui/resourcebundle.h"
#include "platform/gui/songtifont.h"
#include "skin/skinframe.h"
#include "skin/skinpainter.h"
#include "widgets/dateheader.h"
#include "widgets/monthcalendar.h"
#include "widgets/plannermonthgrid.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The command table, in button order: caption and icon name.
struct CommandEntry {
    const char* caption;
    const char* icon;
};
constexpr CommandEntry kCommands[] = {
    {"退出", "IconExit"},       {"查找", "IconSearch"},   {"通讯录", "IconAddress"},
    {"自定义日期", "IconSchedul"}, {"到今天", "IconToday"},  {"导入数据", "IconImport"},
    {"导出数据", "IconExport"},   {"帮助", "IconHelp"},     {"在线支持", "IconWeb"},
};

constexpr int kCalendarControlId = 1000;
constexpr int kSkinHorizontal = 0;
constexpr int kSkinVertical = 1;

int barWidth(const SkinPainter* skin, int kind)
{
    return skin ? skin->barWidth(kind) : SkinPainter::kFallbackBarWidth;
}

}  // namespace

MainWindow::MainWindow(int left, int top, int right, int bottom, const SkinPainter* skin, QWidget* parent)
    : QDialog(parent), skin(skin), buttonGroup(this)
{
    setWindowTitle(vez::toQt(vez::kOrganizerTitle));
    mainIcon = vez::iconById(vez::kProgramIconId);
    setWindowIcon(mainIcon);
    setGeometry(left, top, right - left, bottom - top);
    setAttribute(Qt::WA_OpaquePaintEvent);

    createButtons();
    connect(&buttonGroup, &CommandButtonGroup::triggered, this, &MainWindow::runCommand);

    const PersonalDocument& document = DataStore::Instance().document;
    dateHeader = new DateHeader(&document, this);
    monthCalendar = new MonthCalendar(this);
    auto grid = std::make_unique<PlannerMonthGrid>(document);
    plannerGrid = grid.get();
    monthCalendar->giveGrid(std::move(grid));
    // The calendar posts its change, so the refresh runs after the click has been handled.
    connect(monthCalendar, &MonthCalendar::chosenDateChanged, this, [this] { refresh(); });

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
            return DateTimeValue(monthCalendar->chosenYear(), monthCalendar->chosenMonth(),
                                 monthCalendar->chosenDay());
        });
        connect(panel.list(), &PlanList::editRequested, this, &MainWindow::openEditor);
    }

    layOut();
    panel(vez::PlanListKind::Goal).setContent(&DataStore::Instance().document.plan.longTermGoal.todos);
    refresh();
    initialised = true;

    // Registered under its title, the window is found by a second start and by the desktop calendar.
    receiver = new vez::IpcReceiver(this, vez::kOrganizerTitle);
}

MainWindow::~MainWindow()
{
    buttonGroup.clear();
}

void MainWindow::createButtons()
{
    for (const CommandEntry& entry : kCommands)
        buttonGroup.add(entry.caption, vez::iconByName(entry.icon));
    for (int i = 0; i < buttonGroup.count(); ++i)
        buttonGroup.at(i).setRect(vez::mainWindowButtonRect(i), CommandButton::Arrangement::IconAboveCaption);
}

void MainWindow::layOut()
{
    const vez::MainWindowLayout layout = vez::mainWindowLayout(
        rect(), barWidth(skin, kSkinHorizontal), barWidth(skin, kSkinVertical), calendarWidth, calendarHeight);
    dateHeader->setGeometry(layout.dateHeader);
    dateHeader->show();
    monthCalendar->createOrPlace(layout.calendar, this, kCalendarControlId);
    for (std::size_t i = 0; i < panels.size(); ++i)
        panels[i].layout(layout.panels[i], this);
}

void MainWindow::refresh()
{
    const int y = monthCalendar->chosenYear();
    const int m = monthCalendar->chosenMonth();
    const int d = monthCalendar->chosenDay();
    dateHeader->setDate(y, m, d);

    // A panel is reloaded only when the chosen date has left the period its list belongs to.
    PlanTree& plan = DataStore::Instance().document.plan;
    for (const vez::PlanListKind kind : vez::kPlanListKinds) {
        if (vez::inSamePeriod(kind, y, m, d, sy, sm, sd))
            continue;
        PlanPanel& shown = panel(kind);
        shown.clear();
        if (OwnedList<ToDoItem>* list = vez::shownPlanList(plan, kind, y, m, d))
            shown.setContent(list);
    }
    sy = y;
    sm = m;
    sd = d;
    update();
}

void MainWindow::reportChange(std::optional<vez::PlanListKind> panel, OwnedList<ToDoItem>* list)
{
    // The reported list is not pointed at directly: the calendar may have moved to another date while the
    // editor was open, and the panel would then show the old date's list under the new date. Forgetting the
    // shown date makes the refresh below point every panel at the lists of the chosen date, which include the
    // reported one whenever it belongs there (a day plan created by this very change among them).
    Q_UNUSED(panel);
    Q_UNUSED(list);
    const DataStore::SaveResult result = DataStore::Instance().Save();
    if (!result.ok())
        vez::showMessage(result.errorText, vez::MessageButtons::Ok, vez::MessageIcon::Warning, this);

    if (const auto desktopCalendar = vez::findWindow(vez::kDesktopCalendarTitle))
        vez::sendCommand(*desktopCalendar, vez::kCommandReload, vez::kReloadTodayEvents);

    // Important dates and plans colour the calendar's days: they may have changed.
    plannerGrid->documentChanged();
    monthCalendar->update();
    sy = sm = sd = -1;
    refresh();
    emit changeSaved(result.ok());
}

void MainWindow::openEditor(const vez::ToDoEditRequest& request)
{
    ToDoEditor* editor = ToDoEditor::open(request, skin);
    // The editor posts its report: the save runs once the editor has finished its own work.
    connect(editor, &ToDoEditor::dataChanged, this, &MainWindow::reportChange, Qt::QueuedConnection);
}

void MainWindow::runCommand(const std::string& caption)
{
    if (caption == "退出") {
        buttonGroup.clear();
        close();
    } else if (caption == "到今天") {
        goToToday();
    } else if (caption == "帮助") {
        showHelp();
    } else if (caption == "在线支持") {
        QDesktopServices::openUrl(QUrl(QString::fromLatin1(vez::kSupportPageUrl)));
    }
    // "查找", "通讯录", "自定义日期", "导入数据" and "导出数据" open windows of their own, still to come.
}

void MainWindow::goToToday()
{
    const vez::LocalTime today = vez::localNow();
    monthCalendar->setChosenDate(today.year, today.month, today.day);
    refresh();
}

void MainWindow::showHelp()
{
    const std::string path = vez::pathInDirectory(vez::programDirectory(), vez::kHelpFileName);
    auto* help = new QTextBrowser;
    help->setAttribute(Qt::WA_DeleteOnClose);
    help->setWindowTitle(vez::toQt("vez  效率手册 帮助"));
    help->setWindowIcon(mainIcon);
    help->setOpenExternalLinks(true);
    QFile file(QString::fromLocal8Bit(path.c_str()));
    if (file.open(QIODevice::ReadOnly))
        help->setHtml(QString::fromUtf8(file.readAll()));
    else
        help->setPlainText(vez::toQt("找不到帮助文件 ") + QString::fromLocal8Bit(path.c_str()));
    help->resize(640, 560);
    help->show();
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
    const int h1 = barWidth(skin, kSkinVertical);
    painter.fillRect(r, palette().window());
    if (skin) {
        skin->paintPan(&painter, r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
        vez::paintSkinFrame(*skin, painter, r.size());
        // The bar under the command buttons.
        skin->paintBar(&painter, kSkinHorizontal, r.left() + h1, r.top() + 55, r.width() - 2 * h1);
    }
    buttonGroup.draw(painter);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layOut();
    update();
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    buttonGroup.mouseMove(event->position().toPoint());
    QDialog::mouseMoveEvent(event);
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        buttonGroup.leftButtonDown(event->position().toPoint());
    QDialog::mousePressEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        buttonGroup.leftButtonUp(event->position().toPoint());
    QDialog::mouseReleaseEvent(event);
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
