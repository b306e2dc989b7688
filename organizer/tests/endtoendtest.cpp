// The organizer as a user meets it: the real program in a fresh program directory, on a real X server
// (Xvfb), driven through its windows with xdotool, its data file read back with vezdata.
#include "datalib/contactentry.h"
#include "datalib/datastore.h"
#include "datalib/markupnode.h"
#include "organizer/addressbook/bookpanel.h"
#include "organizer/addressbook/entryeditor.h"
#include "organizer/mainwindowlayout.h"
#include "organizer/planner/daylist.h"
#include "organizer/planner/planpanel.h"
#include "organizer/planner/todoeditor.h"
#include "platform/gui/resourcebundle.h"
#include "skin/skinpainter.h"
#include "testsupport/temporaryprogramdirectory.h"
#include "testsupport/testapplication.h"
#include "testsupport/xsession.h"
#include "widgets/inputpaperview.h"
#include "widgets/monthcalendar.h"
#include "widgets/monthgrid.h"

#include <QDate>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace vez {

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

QString toolOutput(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(kGenerousMs);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// A window's contents as xwd dumps them (ZPixmap, 24 or 32 bits a pixel, as Xvfb's TrueColor screen has
// them); a null image when xwd failed or wrote something else.
QImage windowImage(const QString& display, const QString& window)
{
    QProcess xwd;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    xwd.setProcessEnvironment(environment);
    xwd.start(QStringLiteral("xwd"), {"-silent", "-id", window});
    if (!xwd.waitForFinished(kGenerousMs) || xwd.exitCode() != 0)
        return {};
    const QByteArray dump = xwd.readAllStandardOutput();
    const auto field = [&](int index) -> std::uint32_t {  // the header's CARD32 fields are big-endian
        if (dump.size() < (index + 1) * 4)
            return 0;
        const auto* p = reinterpret_cast<const unsigned char*>(dump.constData()) + index * 4;
        return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    };
    const std::uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5);
    const std::uint32_t byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
    const std::uint32_t redMask = field(14), greenMask = field(15), blueMask = field(16), colours = field(19);
    const qsizetype start = static_cast<qsizetype>(headerSize) + static_cast<qsizetype>(colours) * 12;
    if (format != 2 || bitsPerPixel != 32 || width == 0 || height == 0
        || dump.size() < start + static_cast<qsizetype>(bytesPerLine) * height)
        return {};
    const auto channel = [](std::uint32_t pixel, std::uint32_t mask) {
        if (mask == 0)
            return 0;
        int shift = 0;
        while (!((mask >> shift) & 1u))
            ++shift;
        return static_cast<int>((pixel & mask) >> shift);
    };
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    for (std::uint32_t y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(dump.constData()) + start + y * bytesPerLine;
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* b = row + x * 4;
            const std::uint32_t pixel =
                byteOrder == 0
                    ? (std::uint32_t{b[3]} << 24) | (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[1]} << 8) | b[0]
                    : (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
            image.setPixel(static_cast<int>(x), static_cast<int>(y),
                           qRgb(channel(pixel, redMask), channel(pixel, greenMask), channel(pixel, blueMask)));
        }
    }
    return image;
}

// How many pixels of `area` are drawn in a strong blue, the colour the organizer's month calendar gives
// the number of a day on which an important date occurs (plain days are black, festivals red).
int bluePixels(const QImage& image, const QRect& area)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.blue() >= 160 && c.red() <= 90 && c.green() <= 90 ? 1 : 0;
        }
    return count;
}

// Where the organizer's month calendar draws day `day` of the month of `date` when that month is shown, in
// the main window's coordinates (a window of 750x550 as the tests start it).
QRect calendarDayCell(const SkinPainter& skin, const QDate& date, int day)
{
    const MainWindowLayout layout = mainWindowLayout(QRect(0, 0, 750, 550), skin.barWidth(0), skin.barWidth(1));
    const QRect grid = monthCalendarGridRect(layout.calendar.size());
    const int firstWeekday = QDate(date.year(), date.month(), 1).dayOfWeek() % 7;  // 0 Sunday .. 6 Saturday
    return monthGridDayCell(grid, firstWeekday, day).translated(layout.calendar.topLeft());
}

// Starts varnolet of `dir` on `display` at 0,0 750x550 and waits for its one main window; empty when it did
// not appear.
QString startOrganizer(ChildProcess& organizer, const QString& display, const fs::path& dir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("VEZ_MESSAGEBOX", "ok");
    // The programs find each other's windows through sockets in the runtime directory, not on the X
    // display: a private one keeps another test's organizer from being taken for this one's first instance.
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(dir.string()));
    organizer.process.setProcessEnvironment(environment);
    organizer.process.setProcessChannelMode(QProcess::MergedChannels);
    organizer.process.start(QString::fromStdString((dir / "varnolet").string()), {"0,0,750,550"});
    if (!organizer.process.waitForStarted(kGenerousMs))
        return {};
    const qint64 pid = organizer.process.processId();
    QString mainWindow;
    waitFor([&] {
        const QStringList windows = visibleWindows(display, pid);
        if (windows.size() == 1)
            mainWindow = windows.front();
        return !mainWindow.isEmpty();
    });
    return mainWindow;
}

// The visible window of `pid` that is none of `known`, once there is exactly one such; empty when none came.
QString waitForNewWindow(const QString& display, qint64 pid, const QStringList& known)
{
    QString found;
    waitFor([&] {
        QStringList fresh = visibleWindows(display, pid);
        fresh.removeIf([&](const QString& window) { return known.contains(window); });
        if (fresh.size() == 1)
            found = fresh.front();
        return !found.isEmpty();
    });
    return found;
}

// The centre of the command button captioned `caption` (GBK) in a button group laid out as its window's.
QPoint buttonCentre(CommandButtonGroup& buttons, const std::string& caption)
{
    for (int i = 0; i < buttons.count(); ++i)
        if (buttons.commands()[static_cast<std::size_t>(i)].caption == caption)
            return buttons.at(i).rect().center();
    ADD_FAILURE() << "no button " << caption;
    return {};
}

// The program's own resource bundle and form configuration in this process, for the windows built here to
// measure the program's: the entry editor's add page comes from the configuration.
class ProgramConfiguration {
public:
    ProgramConfiguration()
    {
        registered_ = registerResourceBundle(kBundle);
        DataStore::deleteInstance();
        loaded_ = DataStore::Instance().LoadConfig(configurationText().value_or(std::string()));
    }
    ~ProgramConfiguration()
    {
        DataStore::deleteInstance();
        if (registered_)
            unregisterResourceBundle(kBundle);
    }
    ProgramConfiguration(const ProgramConfiguration&) = delete;
    ProgramConfiguration& operator=(const ProgramConfiguration&) = delete;
    bool loaded() const { return loaded_; }

private:
    static constexpr char kBundle[] = VEZ_BIN_DIR "/Resources.rcc";
    bool registered_ = false;
    bool loaded_ = false;
};

// Reads the data file through vezdata, as any program reading the user's file would see it.
bool readDataFile(const fs::path& data, PersonalDocument& document)
{
    QProcess decrypt;
    decrypt.start(QStringLiteral(VEZ_BIN_DIR "/vezdata"), {"decrypt", QString::fromStdString(data.string())});
    if (!decrypt.waitForFinished(kGenerousMs))
        return false;
    MarkupNode root;
    if (!root.Parse(decrypt.readAllStandardOutput().toStdString(), "PersonalInfo"))
        return false;
    document.ReadNode(root, "PersonalInfo");
    return true;
}

}  // namespace

TEST(OrganizerEndToEnd, EntryAddedThroughTheWindowsIsInTheDataFile)
{
    testApplication();
    if (!xvfbAndXdotoolInstalled())
        GTEST_SKIP() << "needs Xvfb and xdotool (packages xvfb and xdotool, installed by scripts/setup.sh)";

    XServer x;
    ASSERT_TRUE(x.start()) << "Xvfb did not start";

    // A fresh program directory: the program, the skin painter and the resource bundle, no data yet.
    const TemporaryProgramDirectory programDirectory{"varnolet", "Resources.rcc", "libGilvane.so"};
    const fs::path dir = programDirectory.dir();
    const fs::path data = dir / "PersonalData.dat";

    ChildProcess organizer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", x.display);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("VEZ_MESSAGEBOX", "ok");
    organizer.process.setProcessEnvironment(environment);
    organizer.process.setProcessChannelMode(QProcess::MergedChannels);
    const QDate startDay = QDate::currentDate();
    organizer.process.start(QString::fromStdString((dir / "varnolet").string()), {"0,0,750,550"});
    ASSERT_TRUE(organizer.process.waitForStarted(kGenerousMs));
    const qint64 pid = organizer.process.processId();

    QString mainWindow;
    ASSERT_TRUE(waitFor([&] {
        const QStringList windows = visibleWindows(x.display, pid);
        if (windows.size() == 1)
            mainWindow = windows.front();
        return !mainWindow.isEmpty();
    })) << "the main window did not appear; the program said: "
        << organizer.process.readAll().toStdString();
    ASSERT_TRUE(waitFor([&] { return fs::exists(data) && fs::exists(dir / "PersonalData.bk1"); }));
    const std::string created = readAll(data);
    ASSERT_EQ(xdotool(x.display, {"search", "--name", QStringLiteral("^vez  效率手册$")}).value_or(""), mainWindow);
    ASSERT_EQ(windowSize(x.display, mainWindow), QSize(750, 550));

    // Double-click the day panel's add row: the first row of an empty day list, one pixel inside its border.
    const SkinPainter skin(VEZ_BIN_DIR);
    const vez::MainWindowLayout layout =
        vez::mainWindowLayout(QRect(0, 0, 750, 550), skin.barWidth(0), skin.barWidth(1));
    PlanPanel dayPanel;
    const QRect dayList =
        vez::panelRects(layout.panels[vez::indexOf(vez::PlanListKind::Day)], dayPanel.stripSize, dayPanel.stripSide)
            .list;
    DayList measure;
    const int d = measure.lineHeight();
    const QRect addRow = vez::addRowRect(0, d, dayList.width() - 2).translated(dayList.topLeft() + QPoint(1, 1));
    ASSERT_TRUE(clickAt(x.display, mainWindow, addRow.center(), 2));

    QString editor;
    ASSERT_TRUE(waitFor([&] {
        for (const QString& window : visibleWindows(x.display, pid))
            if (window != mainWindow)
                editor = window;
        return !editor.isEmpty();
    })) << "no to-do editor opened; the program said: "
        << organizer.process.readAll().toStdString();
    const QString caption =
        QStringLiteral("日计划 - %1年%2月%3日").arg(startDay.year()).arg(startDay.month()).arg(startDay.day());
    const QString byName = xdotool(x.display, {"search", "--name", QStringLiteral("^日计划 - ")}).value_or("");
    EXPECT_EQ(byName, editor) << "the editor's caption should read " << caption.toStdString();

    // The editor's geometry, from the same class built here at the size the program gave it.
    const QSize editorSize = windowSize(x.display, editor);
    vez::ToDoEditRequest request;
    request.caption = "日计划";
    ToDoEditor model(request);
    model.resize(editorSize);
    model.show();
    ASSERT_FALSE(model.page()->layout().lines.empty());
    const QRect subjectCell = model.page()->layout().lines[0].cells.at(0);
    const QPoint subject = model.page()->viewport()->mapTo(&model, subjectCell.center());
    const QRect saveButton = vez::toDoEditorLayout(model.rect(), 0).buttons[2];

    ASSERT_TRUE(clickAt(x.display, editor, subject));
    // Xvfb without a window manager gives the keyboard to the window under the pointer.
    ASSERT_TRUE(xdotool(x.display, {"type", "--delay", "30", "e2e subject"}).has_value());
    ASSERT_TRUE(clickAt(x.display, editor, saveButton.center()));

    ASSERT_TRUE(waitFor([&] { return readAll(data) != created; }))
        << "the data file was not rewritten"
        << (visibleWindows(x.display, pid).size() > 1
                ? "; the editor is still open, it took neither the typing nor "
                  "the click on its save button (is its input blocked by a modal window?)"
                : "")
        << "; the program said: " << organizer.process.readAll().toStdString();
    EXPECT_TRUE(waitFor([&] { return visibleWindows(x.display, pid).size() == 1; })) << "the editor stayed open";

    const QString vezdata = QStringLiteral(VEZ_BIN_DIR "/vezdata");
    const QString stats = toolOutput(vezdata, {"stats", QString::fromStdString(data.string())});
    for (const char* line : {"year plans: 1", "month plans: 1", "day plans: 1", "to-do items: 1"})
        EXPECT_TRUE(stats.contains(QLatin1String(line))) << line << " in\n" << stats.toStdString();

    QProcess decrypt;
    decrypt.start(vezdata, {"decrypt", QString::fromStdString(data.string())});
    ASSERT_TRUE(decrypt.waitForFinished(kGenerousMs));
    MarkupNode root;
    ASSERT_TRUE(root.Parse(decrypt.readAllStandardOutput().toStdString(), "PersonalInfo"));
    PersonalDocument document;
    document.ReadNode(root, "PersonalInfo");
    const PlanNode* day = document.plan.FindNode(startDay.year(), startDay.month(), startDay.day());
    if (!day) {  // midnight passed while the test ran
        const QDate next = startDay.addDays(1);
        day = document.plan.FindNode(next.year(), next.month(), next.day());
    }
    ASSERT_NE(day, nullptr);
    ASSERT_EQ(day->todos.size(), 1u);
    EXPECT_EQ(day->todos.front()->title, "e2e subject");

    // "退出" ends the program; nothing is written at exit.
    const std::string saved = readAll(data);
    ASSERT_TRUE(clickAt(x.display, mainWindow, vez::mainWindowButtonRect(0).center()));
    ASSERT_TRUE(organizer.process.waitForFinished(kGenerousMs)) << "the program did not end on 退出";
    EXPECT_EQ(organizer.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(organizer.process.exitCode(), 0);
    EXPECT_EQ(readAll(data), saved);
}

// Issue 14's round trip: a contact with a birthday added through "通讯录" and the entry editor is in the data
// file, its day turns blue in the month calendar at once, and after a restart both the colour and the contact
// (opened again from the address book's tree) are still there.
TEST(OrganizerEndToEnd, ContactWithBirthdayAddedThroughTheBookSurvivesARestart)
{
    testApplication();
    if (!xvfbAndXdotoolInstalled() || QStandardPaths::findExecutable("xwd").isEmpty())
        GTEST_SKIP() << "needs Xvfb, xdotool and xwd (packages xvfb, xdotool and x11-apps)";

    // Tall enough that the entry editor, stretched to it, shows its whole contact page without scrolling.
    XServer x;
    ASSERT_TRUE(x.start(QSize(1024, 1000))) << "Xvfb did not start";

    const TemporaryProgramDirectory programDirectory{"varnolet", "Resources.rcc", "libGilvane.so"};
    const fs::path dir = programDirectory.dir();
    const fs::path data = dir / "PersonalData.dat";
    const SkinPainter skin(VEZ_BIN_DIR);
    const ProgramConfiguration configuration;
    ASSERT_TRUE(configuration.loaded()) << "the resource bundle's form configuration did not load";

    // A birthday in the month the calendar opens on, away from today (the chosen day is drawn white on its fill).
    const QDate today = QDate::currentDate();
    const int birthDay = today.day() <= 15 ? 20 : 5;
    const QString birthdayText = QStringLiteral("1980年%1月%2日").arg(today.month()).arg(birthDay);
    const QRect birthdayCell = calendarDayCell(skin, today, birthDay);
    const QString name = QStringLiteral("Lin E2E");

    ChildProcess organizer;
    const QString mainWindow = startOrganizer(organizer, x.display, dir);
    ASSERT_FALSE(mainWindow.isEmpty()) << "the main window did not appear; the program said: "
                                       << organizer.process.readAll().toStdString();
    const qint64 pid = organizer.process.processId();
    ASSERT_TRUE(waitFor([&] { return fs::exists(data); }));
    ASSERT_EQ(windowSize(x.display, mainWindow), QSize(750, 550));
    // The birthday's day, before there is a birthday: painted, and not blue.
    ASSERT_TRUE(waitFor([&] { return !windowImage(x.display, mainWindow).isNull(); })) << "xwd could not read it";
    ASSERT_EQ(bluePixels(windowImage(x.display, mainWindow), birthdayCell), 0) << "the day is blue already";

    // "通讯录" opens the book panel.
    ASSERT_TRUE(clickAt(x.display, mainWindow, mainWindowButtonRect(2).center()));
    const QString book = waitForNewWindow(x.display, pid, {mainWindow});
    ASSERT_FALSE(book.isEmpty()) << "no book panel opened; the program said: "
                                 << organizer.process.readAll().toStdString();
    PersonalDocument modelDocument;
    BookPanel bookModel(BookPanel::kAddressBookMode, modelDocument, &skin);
    bookModel.resize(windowSize(x.display, book));
    bookModel.show();
    ASSERT_TRUE(clickAt(x.display, book, buttonCentre(bookModel.buttons(), "添加")));

    // "添加" opens the entry editor on the contact page; stretched, it shows every line.
    const QString editor = waitForNewWindow(x.display, pid, {mainWindow, book});
    ASSERT_FALSE(editor.isEmpty()) << "no entry editor opened; the program said: "
                                   << organizer.process.readAll().toStdString();
    EXPECT_EQ(xdotool(x.display, {"search", "--name", QStringLiteral("^添加 个人通讯录$")}).value_or(""), editor);
    const QSize editorSize(windowSize(x.display, editor).width(), 960);
    ASSERT_TRUE(xdotool(x.display, {"windowmove", editor, "0", "0"}).has_value());
    ASSERT_TRUE(xdotool(x.display, {"windowsize", editor, QString::number(editorSize.width()),
                                    QString::number(editorSize.height())})
                    .has_value());
    ASSERT_TRUE(waitFor([&] { return windowPosition(x.display, editor) == QPoint(0, 0); }));
    ASSERT_TRUE(waitFor([&] { return windowSize(x.display, editor) == editorSize; }));

    EntryEditor editorModel(EntryKind::Contact, nullptr, bookModel);
    editorModel.resize(editorSize);
    editorModel.show();
    const auto cellCentre = [&](const char* caption) -> std::optional<QPoint> {
        const auto& items = editorModel.page()->items();
        const auto line =
            std::find_if(items.begin(), items.end(), [&](const InputItem& i) { return i.caption == caption; });
        const auto index = static_cast<std::size_t>(line - items.begin());
        if (line == items.end() || index >= editorModel.page()->layout().lines.size())
            return std::nullopt;
        const QRect cell = editorModel.page()->layout().lines[index].cells.at(0);
        if (cell.bottom() >= editorModel.page()->viewport()->height())
            return std::nullopt;  // below the page's visible part
        return editorModel.page()->viewport()->mapTo(&editorModel, cell.center());
    };
    const auto nameCell = cellCentre("姓名：");
    const auto birthdayLine = cellCentre("生日：");
    ASSERT_TRUE(nameCell && birthdayLine) << "the contact page has no visible 姓名 or 生日 line";

    // Xvfb without a window manager gives the keyboard to the window under the pointer.
    ASSERT_TRUE(clickAt(x.display, editor, *nameCell));
    ASSERT_TRUE(xdotool(x.display, {"type", "--delay", "30", name}).has_value());
    ASSERT_TRUE(clickAt(x.display, editor, *birthdayLine));
    // xdotool types a character the keymap lacks (年, 月, 日) by binding it to a spare key for the moment of
    // the key press; the program reads the keymap when it gets to the change, so a busy program that gets
    // there after the binding was undone sees a key without a character. The binding lasts about the delay.
    ASSERT_TRUE(xdotool(x.display, {"type", "--delay", "600", birthdayText}).has_value());
    const std::string before = readAll(data);
    ASSERT_TRUE(clickAt(x.display, editor, buttonCentre(editorModel.buttons(), "存盘并退出")));

    ASSERT_TRUE(waitFor([&] { return readAll(data) != before; }))
        << "the data file was not rewritten; the program said: " << organizer.process.readAll().toStdString();
    ASSERT_TRUE(waitFor([&] { return visibleWindows(x.display, pid).size() == 2; })) << "the editor stayed open";

    // The calendar colours the day at once. The panel may cover the calendar, and xwd sees only what is on
    // the screen, so the panel is closed before the calendar is looked at.
    ASSERT_TRUE(clickAt(x.display, book, buttonCentre(bookModel.buttons(), "退出")));
    ASSERT_TRUE(waitFor([&] { return visibleWindows(x.display, pid) == QStringList{mainWindow}; }))
        << "the book panel stayed open";
    EXPECT_TRUE(waitFor([&] { return bluePixels(windowImage(x.display, mainWindow), birthdayCell) > 0; }))
        << "the birthday's day is not blue in the month calendar";
    EXPECT_EQ(bluePixels(windowImage(x.display, mainWindow), calendarDayCell(skin, today, birthDay + 1)), 0)
        << "the day after the birthday is blue too";

    // The data file holds the contact with its birthday, every year.
    const auto checkFile = [&] {
        PersonalDocument document;
        ASSERT_TRUE(readDataFile(data, document));
        const ContactEntry* contact = document.addressBook.findContact(name.toStdString());
        ASSERT_NE(contact, nullptr) << "no contact " << name.toStdString() << " in the data file";
        ASSERT_EQ(contact->importantDays.size(), 1u);
        const ImportantDayItem& birthday = *contact->importantDays.front();
        EXPECT_EQ(birthday.description, "生日");
        EXPECT_EQ(birthday.time.year, 1980);
        EXPECT_EQ(birthday.time.month, today.month());
        EXPECT_EQ(birthday.time.day, birthDay);
        EXPECT_EQ(birthday.frequence, ImportantDayItem::Frequency::EveryYear);
        EXPECT_TRUE(birthday.OccursOn(today.year(), today.month(), birthDay));
    };
    checkFile();

    // "退出", and the program again on the same directory.
    ASSERT_TRUE(clickAt(x.display, mainWindow, mainWindowButtonRect(0).center()));
    ASSERT_TRUE(organizer.process.waitForFinished(kGenerousMs)) << "the program did not end on 退出";
    checkFile();

    ChildProcess again;
    const QString mainAgain = startOrganizer(again, x.display, dir);
    ASSERT_FALSE(mainAgain.isEmpty()) << "the main window did not appear again; the program "
                                      << (again.process.state() == QProcess::NotRunning
                                              ? "ended with " + std::to_string(again.process.exitCode())
                                              : std::string("still runs"))
                                      << " and said: " << again.process.readAll().toStdString();
    const qint64 pidAgain = again.process.processId();
    EXPECT_TRUE(waitFor([&] { return bluePixels(windowImage(x.display, mainAgain), birthdayCell) > 0; }))
        << "after the restart the birthday's day is not blue";

    // In "通讯录" the contact is the first (only) item of the 个人 tree: a double click on it opens it for editing.
    ASSERT_TRUE(clickAt(x.display, mainAgain, mainWindowButtonRect(2).center()));
    const QString bookAgain = waitForNewWindow(x.display, pidAgain, {mainAgain});
    ASSERT_FALSE(bookAgain.isEmpty()) << "no book panel opened after the restart";
    ContactEntry* modelContact = modelDocument.addressBook.contacts.appendNew();
    modelContact->name = name.toStdString();
    BookPanel shownModel(BookPanel::kAddressBookMode, modelDocument, &skin);
    shownModel.resize(windowSize(x.display, bookAgain));
    shownModel.show();
    QTreeWidget* contacts = shownModel.tree(0);
    ASSERT_EQ(contacts->topLevelItemCount(), 1);
    const QRect itemRect = contacts->visualItemRect(contacts->topLevelItem(0));
    ASSERT_FALSE(itemRect.isEmpty());
    const QPoint itemPoint = contacts->viewport()->mapTo(&shownModel, itemRect.center());
    ASSERT_TRUE(clickAt(x.display, bookAgain, itemPoint, 2));
    const QString opened = waitForNewWindow(x.display, pidAgain, {mainAgain, bookAgain});
    ASSERT_FALSE(opened.isEmpty()) << "a double click on the tree's first item opened no editor: the tree is empty";
    EXPECT_EQ(xdotool(x.display, {"search", "--name", QStringLiteral("^编辑 个人通讯录$")}).value_or(""), opened);
}

}  // namespace vez
