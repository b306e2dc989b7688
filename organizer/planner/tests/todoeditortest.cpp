#include "organizer/planner/todoeditor.h"

#include "datalib/datastore.h"
#include "organizer/planner/todoeditrules.h"
#include "organizer/tests/plannertestsupport.h"
#include "platform/core/gbktext.h"
#include "platform/gui/qttext.h"
#include "platform/gui/resourcebundle.h"
#include "skin/skinpainter.h"
#include "testsupport/recordedmessages.h"
#include "testsupport/testapplication.h"
#include "testsupport/widgetdriving.h"
#include "widgets/dropdownfield.h"
#include "widgets/inputpaperview.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vez {

namespace {

// These must match what RecordedMessages captures character for character: one text for a rejected
// time, one for a missing subject.
constexpr char kTimeMessage[] = "时间格式不对！正确的格式如下：8:30";
constexpr char kTitleMessage[] = "必须填写主题！";

// A fresh document with the shipped form configuration, message boxes answered and remembered, and every
// change report an editor sends, received the way the main window receives it: queued.
class ToDoEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        // The store is a singleton. Deleting it first gives each test an empty document, whatever
        // an earlier test saved.
        DataStore::deleteInstance();
        // Read as raw bytes and converted from UTF-8 to GBK before loading, so the store gets GBK
        // text.
        std::ifstream in(VEZ_SOURCE_DIR "/resources/xmlConfig.xml", std::ios::binary);
        const std::string config{std::istreambuf_iterator<char>(in), {}};
        ASSERT_TRUE(DataStore::Instance().LoadConfig(vez::gbkFromUtf8(config)));
    }

    void TearDown() override
    {
        // Closed editors have already deleted themselves and their QPointer is null, so only
        // editors still open are deleted here. This happens before the store goes away.
        for (const QPointer<ToDoEditor>& editor : editors_)
            delete editor.data();
        DataStore::deleteInstance();
    }

    PlanTree& plan() { return DataStore::Instance().document.plan; }

    // Every editor a test opens goes through here, so it is remembered for TearDown and its
    // reports are counted.
    ToDoEditor* open(vez::ToDoEditRequest request)
    {
        ToDoEditor* editor = ToDoEditor::open(request);
        editors_.emplace_back(editor);
        QObject::connect(
            editor, &ToDoEditor::dataChanged, &receiver_, [this] { ++reports_; }, Qt::QueuedConnection);
        // EXPECT rather than ASSERT, because this helper returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor));
        return editor;
    }

    // A request for a new entry, with no list unless one is given.
    static vez::ToDoEditRequest newEntry(const std::string& caption, std::string time = {})
    {
        vez::ToDoEditRequest request;
        request.caption = caption;
        request.timeText = std::move(time);
        return request;
    }

    // An editor as a planner list opens it: on entry `index` of `list` (-1 for a new one).
    ToDoEditor* openOn(const std::string& caption, OwnedList<ToDoItem>* list, int index, std::string time = {})
    {
        vez::ToDoEditRequest request;
        request.caption = caption;
        request.docList = list;
        request.timeText = std::move(time);
        // For an existing entry the request carries its pointer, index, title and detail; for -1
        // these are left as the request starts out.
        if (index >= 0) {
            ToDoItem& item = *(*list)[static_cast<std::size_t>(index)];
            request.item = &item;
            request.index = index;
            request.titleText = item.title;
            request.detailText = item.detail;
        }
        return open(request);
    }

    // Presses and releases the mouse over the button with this caption, then lets queued reports and
    // deferred deletions happen.
    void click(ToDoEditor* editor, const std::string& caption)
    {
        QRect rect;
        // Looks up the button by caption; if none matches, the rectangle stays invalid and the
        // assertion below stops the test.
        for (int i = 0; i < editor->buttons().count(); ++i) {
            if (editor->buttons().at(i).caption() == caption)
                rect = editor->buttons().at(i).rect();
        }
        ASSERT_TRUE(rect.isValid()) << caption;
        QTest::mouseMove(editor, rect.center());
        QTest::mouseClick(editor, Qt::LeftButton, {}, rect.center());
        settle();
    }

    // The first processEvents delivers the queued reports. Deferred deletions are sent explicitly
    // so an editor that closed itself is gone and its QPointer is null. The last pass handles
    // anything those deletions posted.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    static void setTitle(ToDoEditor* editor, const std::string& title)
    {
        // Writes the subject cell directly instead of typing into it, which is enough for tests
        // that only care about the saved value.
        editor->page()->SetCellText("主题：", 0, title);
    }

    // Records every message box shown during the test, answered so nothing blocks.
    RecordedMessages messages_;
    // Change reports received: one per completed edit.
    int reports_ = 0;
    std::vector<QPointer<ToDoEditor>> editors_;
    QObject receiver_;
};

std::vector<std::string> titles(const OwnedList<ToDoItem>& list)
{
    std::vector<std::string> result;
    for (const auto& item : list)
        result.push_back(item->title);
    return result;
}

TEST_F(ToDoEditorTest, NewTimedDayEntryCreatesItsPlansAndReportsTheDayPanel)
{
    // A day caption with a time text gives a page of two rows, subject and time.
    ToDoEditor* editor = open(newEntry("日计划 - 2024年3月5日", "8:45"));
    EXPECT_EQ(vez::fromQt(editor->windowTitle()), "日计划 - 2024年3月5日");
    ASSERT_EQ(editor->page()->items().size(), 2u);
    EXPECT_EQ(editor->page()->CellText("时间：", 0), "8:45");

    // The subject typed as a user types it: a click on its cell, then the keys.
    ASSERT_TRUE(editor->page()->editCell(0, 0));
    // Each character goes to the cell's edit box as a key event, the way a user types it.
    for (const QChar c : vez::toQt("开会"))
        QTest::sendKeyEvent(QTest::Click, editor->page()->editor()->editBox(), Qt::Key_unknown, QString(c), {});
    editor->detailBox()->setPlainText(vez::toQt("第一行\n第二行"));
    QPointer<ToDoEditor> watch(editor);
    click(editor, "保存");

    EXPECT_TRUE(messages_.texts.empty());
    // The QPointer going null after settle proves the editor deleted itself.
    EXPECT_TRUE(watch.isNull()) << "a completed save closes the editor";
    // The day node did not exist before; saving with no list creates it from the caption's date.
    const PlanNode* day = plan().FindNode(2024, 3, 5);
    ASSERT_NE(day, nullptr);
    ASSERT_EQ(reports_, 1);
    ASSERT_EQ(day->todos.size(), 1u);
    const ToDoItem& item = *day->todos[0];
    EXPECT_EQ(item.title, "开会");
    // Newlines from the detail box are stored as CRLF.
    EXPECT_EQ(item.detail, "第一行\r\n第二行");
    // 8:45 is stored as 8:30, minutes rounded down to the half hour, and every other time field is
    // -1.
    EXPECT_EQ(item.time, DateTimeValue(-1, -1, -1, 8, 30, -1));
}

TEST_F(ToDoEditorTest, EachKindSavesIntoItsPlan)
{
    struct Case {
        std::string caption;
        std::function<OwnedList<ToDoItem>*()> list;
    };
    const std::vector<Case> cases = {
        {"长期目标", [&] { return &plan().longTermGoal.todos; }},
        {"年计划 - 2024年3月10日", [&] { return &plan().FindNode(2024, 0, 0)->todos; }},
        {"月计划 - 2024年3月10日", [&] { return &plan().FindNode(2024, 3, 0)->todos; }},
        // A Sunday: the week plan keyed by the Monday six days before.
        {"周计划 - 2024年3月10日", [&] { return &plan().FindWeek(2024, 3, 4)->todos; }},
        {"日计划 - 2024年3月10日", [&] { return &plan().FindNode(2024, 3, 10)->todos; }},
        {"日  志 - 2024年3月10日", [&] { return &plan().FindNode(2024, 3, 10)->log.entries; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        reports_ = 0;
        ToDoEditor* editor = open(newEntry(c.caption));
        // No time text in the request, so the page has only the subject row.
        EXPECT_EQ(editor->page()->items().size(), 1u) << "no start time without a timetable row";
        setTitle(editor, c.caption);
        click(editor, "保存");
        OwnedList<ToDoItem>* list = c.list();
        ASSERT_EQ(reports_, 1);
        EXPECT_EQ(titles(*list), std::vector<std::string>{c.caption});
        EXPECT_TRUE(list->back()->time.isEmpty());
    }
    // All five dated saves share one year node, and the Sunday created exactly one week keyed
    // 2024-3-4.
    ASSERT_EQ(plan().weeks.size(), 1u);
    EXPECT_EQ(plan().weeks[0]->date, DateTimeValue(2024, 3, 4));
    EXPECT_EQ(plan().years.size(), 1u);
}

TEST_F(ToDoEditorTest, CaptionsWithoutAPlanStoreNothingButStillReport)
{
    // Neither caption names a plan: the save completes and reports, but no year and no long-term
    // entry is created.
    for (const std::string caption : {"个人通讯录", "随便什么"}) {
        reports_ = 0;
        ToDoEditor* editor = open(newEntry(caption));
        setTitle(editor, "标题");
        click(editor, "保存");
        ASSERT_EQ(reports_, 1);
    }
    EXPECT_TRUE(plan().years.empty());
    EXPECT_TRUE(plan().longTermGoal.todos.empty());
}

TEST_F(ToDoEditorTest, TimeRuleOnTheDialog)
{
    struct Case {
        std::string time;
        bool accepted;
        int hour, minute;
    };
    // Accepted times have their minutes rounded down to 0 or 30, so 8:15 becomes 8:00. A
    // full-width colon counts as a colon, and an empty time saves no time. Hour 24, minute 60, a
    // missing colon or trailing text are rejected.
    const Case cases[] = {
        {"8:45", true, 8, 30},   {"8:15", true, 8, 0},    {"8:30", true, 8, 30},  {"", true, -1, -1},
        {"17：00", true, 17, 0}, {"8：45", true, 8, 30},  {"24:00", false, 0, 0}, {"8:60", false, 0, 0},
        {"8点", false, 0, 0},    {"8:30pm", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        messages_.texts.clear();
        reports_ = 0;
        OwnedList<ToDoItem> list;
        // Opened with a time so the time row exists. Its value is then replaced by the case's
        // text.
        ToDoEditor* editor = openOn("日计划 - 2024年3月5日", &list, -1, "8:00");
        setTitle(editor, "晨会");
        editor->page()->SetCellText("时间：", 0, c.time);
        QPointer<ToDoEditor> watch(editor);
        click(editor, "保存");
        if (c.accepted) {
            EXPECT_TRUE(messages_.texts.empty());
            ASSERT_EQ(list.size(), 1u);
            EXPECT_EQ(list[0]->time.hour, c.hour);
            EXPECT_EQ(list[0]->time.minute, c.minute);
            EXPECT_EQ(reports_, 1);
        } else {
            EXPECT_EQ(messages_.texts, std::vector<std::string>{kTimeMessage});
            EXPECT_TRUE(list.empty());
            EXPECT_EQ(reports_, 0);
            // A rejected time shows only the time message, stores nothing, reports nothing, and
            // keeps the editor open for correction.
            EXPECT_FALSE(watch.isNull()) << "the editor stays open";
        }
    }
}

TEST_F(ToDoEditorTest, EmptySubjectIsRefusedAfterTheTime)
{
    OwnedList<ToDoItem> list;
    // Both rules fail at first, but only the time message appears, so the time is checked before
    // the subject.
    ToDoEditor* editor = openOn("日计划 - 2024年3月5日", &list, -1, "25:00");
    click(editor, "保存");
    EXPECT_EQ(messages_.texts, std::vector<std::string>{kTimeMessage});

    messages_.texts.clear();
    // A single-digit minute passes the time rule, which leaves the empty subject as the only
    // fault.
    editor->page()->SetCellText("时间：", 0, "9:0");
    click(editor, "保存");
    EXPECT_EQ(messages_.texts, std::vector<std::string>{kTitleMessage});
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(reports_, 0);
    // A refused save does not create the day node either.
    EXPECT_TRUE(plan().years.empty());

    setTitle(editor, "补上主题");
    click(editor, "保存");
    EXPECT_EQ(titles(list), std::vector<std::string>{"补上主题"});
    EXPECT_EQ(reports_, 1);
}

TEST_F(ToDoEditorTest, EditingAnEntryRewritesItInPlace)
{
    OwnedList<ToDoItem> list;
    list.push_back(makeItem("甲", 9, 0));
    list.push_back(makeItem("乙", 10, 30));
    // A year inside the stored time shows which parts of the time survive a change of hour and
    // minute.
    list[1]->time.year = 2024;

    // Opened from a plain list (or a find result): no time field, so the entry keeps its time and stays in
    // the timetable.
    ToDoEditor* editor = openOn("年计划 - 2024年3月5日", &list, 0);
    EXPECT_EQ(editor->page()->CellText("主题：", 0), "甲");
    EXPECT_EQ(editor->page()->items().size(), 1u);
    setTitle(editor, "甲二");
    click(editor, "保存");
    EXPECT_EQ(titles(list), (std::vector<std::string>{"甲二", "乙"}));
    // Without a time row the stored 9:00 is kept as it was.
    EXPECT_EQ(list[0]->time, DateTimeValue(-1, -1, -1, 9, 0, -1));

    // Opened on a timetable row: the hour and minute change, the rest of the time stays.
    editor = openOn("日计划 - 2024年3月5日", &list, 1, "10:30");
    editor->page()->SetCellText("时间：", 0, "11:40");
    click(editor, "保存");
    // 11:40 rounds to 11:30, and the year set above stays.
    EXPECT_EQ(list[1]->time, DateTimeValue(2024, -1, -1, 11, 30, -1));

    // A time field the user emptied takes the time away, date and all.
    editor = openOn("日计划 - 2024年3月5日", &list, 0, "9:0");
    editor->page()->SetCellText("时间：", 0, "");
    click(editor, "保存");
    // An emptied time row clears the whole time, year included.
    EXPECT_TRUE(list[0]->time.isEmpty());

    ASSERT_EQ(reports_, 3);
    EXPECT_TRUE(plan().years.empty()) << "an editor with a list does not look for a plan";
}

TEST_F(ToDoEditorTest, AnEditorFromTheFindDialogTakesTheEntryByIndex)
{
    OwnedList<ToDoItem> list;
    list.push_back(makeItem("甲"));
    list.push_back(makeItem("乙"));
    // As the find dialog opens it: no item pointer, only the list, the index and the title, with a
    // caption in a different form.
    vez::ToDoEditRequest request = newEntry("日志   2024年3月5日");
    request.docList = &list;
    request.index = 1;
    request.titleText = "乙";
    ToDoEditor* editor = open(request);
    // The editor resolves the entry from the index before any save.
    EXPECT_EQ(editor->entry(), list[1].get());
    setTitle(editor, "乙二");
    click(editor, "保存");
    EXPECT_EQ(titles(list), (std::vector<std::string>{"甲", "乙二"}));
    ASSERT_EQ(reports_, 1);
}

TEST_F(ToDoEditorTest, DeleteRemovesTheEntryAndReportsOnce)
{
    OwnedList<ToDoItem> list;
    list.push_back(makeItem("甲"));
    list.push_back(makeItem("乙"));
    QPointer<ToDoEditor> editor = openOn("月计划 - 2024年3月5日", &list, 0);
    click(editor, "删除");
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(titles(list), std::vector<std::string>{"乙"});
    ASSERT_EQ(reports_, 1);

    // Deleting a new entry changes nothing, but the edit is complete and reported.
    editor = openOn("月计划 - 2024年3月5日", &list, -1);
    click(editor, "删除");
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(titles(list), std::vector<std::string>{"乙"});
    EXPECT_EQ(reports_, 2);
}

// Untouched, "退出", Escape and the close box just close; with typed text they ask first.
TEST_F(ToDoEditorTest, QuitEscapeAndCloseBoxAskBeforeDroppingTypedText)
{
    enum class Way { QuitButton, Escape, CloseBox };
    const auto closeBy = [this](ToDoEditor* editor, Way way) {
        switch (way) {
        case Way::QuitButton:
            click(editor, "退出");
            break;
        case Way::Escape:
            // Escape goes to the focused widget when there is one, as a real key press would.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : editor, Qt::Key_Escape);
            break;
        case Way::CloseBox:
            editor->close();
            break;
        }
        settle();
    };
    const struct {
        const char* name;
        Way way;
        // Each case names the way out, what was typed, the answer given, whether a question must
        // appear, whether the editor closes, and the title left in the list.
        const char* typed;  // nullptr: nothing typed
        vez::MessageAnswer answer;
        bool asked;
        bool closed;
        const char* stored;
    } cases[] = {
        {"untouched, 退出", Way::QuitButton, nullptr, vez::MessageAnswer::Yes, false, true, "甲"},
        {"untouched, Escape", Way::Escape, nullptr, vez::MessageAnswer::Yes, false, true, "甲"},
        {"typed, 退出, 否", Way::QuitButton, "改了", vez::MessageAnswer::No, true, true, "甲"},
        {"typed, Escape, 否", Way::Escape, "改了", vez::MessageAnswer::No, true, true, "甲"},
        {"typed, close box, 否", Way::CloseBox, "改了", vez::MessageAnswer::No, true, true, "甲"},
        {"typed, 退出, 取消", Way::QuitButton, "改了", vez::MessageAnswer::Cancel, true, false, "甲"},
        {"typed, close box, 取消", Way::CloseBox, "改了", vez::MessageAnswer::Cancel, true, false, "甲"},
        {"typed, Escape, 是", Way::Escape, "改了", vez::MessageAnswer::Yes, true, true, "改了"},
        {"typed, close box, 是", Way::CloseBox, "又改了", vez::MessageAnswer::Yes, true, true, "又改了"},
        {"typed away the subject, 是: refused, stays", Way::QuitButton, "", vez::MessageAnswer::Yes, true, false, "甲"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedList<ToDoItem> list;
        list.push_back(makeItem("甲"));
        reports_ = 0;
        QPointer<ToDoEditor> editor = openOn("日计划 - 2024年3月5日", &list, 0);
        if (c.typed)
            setTitle(editor, c.typed);
        // Answers this case's question with c.answer and records what was shown while it lives.
        RecordedMessages answers(c.answer);
        closeBy(editor, c.way);
        // A case that expects a question fails here if nothing was recorded.
        ASSERT_FALSE(answers.texts.empty() && c.asked) << "no question";
        if (c.asked) {
            EXPECT_EQ(answers.shown.front().text, "是否保存修改？");
            EXPECT_EQ(answers.shown.front().buttons, vez::MessageButtons::YesNoCancel);
        } else {
            EXPECT_TRUE(answers.texts.empty());
        }
        EXPECT_EQ(editor.isNull(), c.closed);
        EXPECT_EQ(titles(list), std::vector<std::string>{c.stored});
        // A report comes only from a completed save, which is exactly when the stored title
        // changed.
        EXPECT_EQ(reports_, std::string(c.stored) == "甲" ? 0 : 1);
        // Cancelled or refused cases leave the editor open; it is deleted here so the next case
        // starts alone.
        delete editor.data();
    }
}

// An editor is a window of the program: it carries the program icon.
TEST_F(ToDoEditorTest, CarriesTheProgramIcon)
{
    // The bundle is registered only while the editor is created and its icon sizes are read.
    const std::string bundle = vez::resourceBundlePath(VEZ_BIN_DIR);
    ASSERT_TRUE(vez::registerResourceBundle(bundle));
    ToDoEditor* editor = open(newEntry("日计划 - 2024年3月5日"));
    const QList<QSize> sizes = editor->windowIcon().availableSizes();
    vez::unregisterResourceBundle(bundle);
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(256, 256)));
}

// The subject has the focus when the editor opens: typed keys go there at once, and Ctrl+S saves.
TEST_F(ToDoEditorTest, TypingGoesToTheSubjectAndCtrlSSaves)
{
    // Both forms, with and without a time row, must give the subject the focus first.
    for (const bool timed : {false, true}) {
        SCOPED_TRACE(timed ? "opened on a timetable row" : "opened on a plan list");
        OwnedList<ToDoItem> list;
        reports_ = 0;
        QPointer<ToDoEditor> editor = openOn("日计划 - 2024年3月5日", &list, -1, timed ? "9:30" : "");
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.data()));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        ASSERT_TRUE(editor->isAncestorOf(focus));
        // The keys go to whatever has focus; the subject cell must receive them.
        QTest::keyClicks(focus, "abc");
        EXPECT_EQ(editor->page()->CellText("主题：", 0), "abc");
        QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
        settle();
        EXPECT_TRUE(editor.isNull()) << "Ctrl+S did not save and close";
        EXPECT_EQ(titles(list), std::vector<std::string>{"abc"});
        EXPECT_EQ(reports_, 1);
        delete editor.data();
    }
}

TEST_F(ToDoEditorTest, TwoEditorsOnOneListTouchTheirOwnEntries)
{
    OwnedList<ToDoItem> list;
    for (const char* title : {"甲", "乙", "丙"})
        list.push_back(makeItem(title));
    const std::string caption = "日计划 - 2024年3月5日";

    // The second editor deletes an entry before the first editor's: the first still saves its own.
    ToDoEditor* onThird = openOn(caption, &list, 2);
    ToDoEditor* onFirst = openOn(caption, &list, 0);
    click(onFirst, "删除");
    setTitle(onThird, "丙二");
    click(onThird, "保存");
    EXPECT_EQ(titles(list), (std::vector<std::string>{"乙", "丙二"}));

    // Both on the same entry: one deletes it, the other deletes nothing more.
    ToDoEditor* first = openOn(caption, &list, 1);
    ToDoEditor* second = openOn(caption, &list, 1);
    click(first, "删除");
    EXPECT_EQ(second->entry(), nullptr);
    click(second, "删除");
    EXPECT_EQ(titles(list), std::vector<std::string>{"乙"});

    // An entry deleted meanwhile is saved as a new one, even when a new entry took its place in memory.
    ToDoEditor* stale = openOn(caption, &list, 0);
    ToDoEditor* remover = openOn(caption, &list, 0);
    ToDoEditor* adder = openOn(caption, &list, -1);
    click(remover, "删除");
    setTitle(adder, "新加");
    click(adder, "保存");
    setTitle(stale, "乙二");
    click(stale, "保存");
    EXPECT_EQ(titles(list), (std::vector<std::string>{"新加", "乙二"}));

    // Two, two and three completed edits across the three parts.
    EXPECT_EQ(reports_, 7) << "one report per completed edit";
}

TEST_F(ToDoEditorTest, EditorsOnAMissingPlanShareTheOneTheFirstSaveCreates)
{
    ToDoEditor* first = open(newEntry("日计划 - 2024年3月5日"));
    // Both editors start while no day node exists. The second save must find the node the first
    // created, not make another year.
    ToDoEditor* second = open(newEntry("日计划 - 2024年3月5日"));
    setTitle(first, "一");
    setTitle(second, "二");
    click(first, "保存");
    click(second, "保存");
    ASSERT_EQ(plan().years.size(), 1u);
    EXPECT_EQ(titles(plan().FindNode(2024, 3, 5)->todos), (std::vector<std::string>{"一", "二"}));
}

TEST_F(ToDoEditorTest, DetailParagraphsKeepTheirFirstLineIndent)
{
    OwnedList<ToDoItem> list;
    list.push_back(makeItem("甲"));
    list[0]->detail = "第一段\r\n第二段";
    ToDoEditor* editor = openOn("日计划 - 2024年3月5日", &list, 0);
    QTextEdit* box = editor->detailBox();
    // CRLF in the stored detail becomes separate paragraphs, and the caret starts at the
    // beginning.
    EXPECT_EQ(box->toPlainText(), vez::toQt("第一段\n第二段"));
    EXPECT_EQ(box->textCursor().position(), 0);
    // The indent is kept in twips, 1440 per inch, so it is converted to pixels with the box's
    // horizontal DPI.
    const qreal indent = vez::kDetailIndentTwips * box->logicalDpiX() / 1440.0;
    const auto expectIndented = [&] {
        for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
            EXPECT_DOUBLE_EQ(block.blockFormat().textIndent(), indent) << block.text().toStdString();
            EXPECT_DOUBLE_EQ(block.blockFormat().leftMargin(), 0);
        }
    };
    expectIndented();

    // Pasted paragraphs get the format and the caret goes to the end.
    box->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("x\ny\nz"));
    // The paste happens at position 0: x and y become their own paragraphs and z joins 第一段, giving
    // four blocks, each of which must keep the indent.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    expectIndented();
    EXPECT_EQ(box->document()->blockCount(), 4);
    EXPECT_EQ(box->textCursor().position(), box->document()->characterCount() - 1);

    click(editor, "保存");
    // Paragraphs are joined with CRLF again when saved.
    EXPECT_EQ(list[0]->detail, "x\r\ny\r\nz第一段\r\n第二段");
}

TEST_F(ToDoEditorTest, LayoutFollowsTheClientRectangle)
{
    // For a 420 by 380 client and a 16-pixel font the margin is 6. Three 40 by 44 buttons sit side
    // by side, and the page starts at 56 (6 + 44 + 6), 408 wide (420 - 12).
    const vez::ToDoEditorLayout layout = vez::toDoEditorLayout(QRect(0, 0, 420, 380), 16);
    EXPECT_EQ(layout.buttons[0], QRect(6, 6, 40, 44));
    EXPECT_EQ(layout.buttons[1], QRect(46, 6, 40, 44));
    EXPECT_EQ(layout.buttons[2], QRect(86, 6, 40, 44));
    EXPECT_EQ(layout.page, QRect(6, 56, 408, 80));
    EXPECT_EQ(layout.detailBar, QPoint(6, 137));
    EXPECT_EQ(layout.barLength, 408);
    EXPECT_EQ(layout.detailCaption, QPoint(6, 143));
    // The detail box runs from 164 to 374, six above the bottom, and its frame is two pixels
    // larger on each side.
    EXPECT_EQ(layout.detail, QRect(6, 164, 408, 210));
    EXPECT_EQ(layout.detailFrame, QRect(4, 162, 412, 214));

    ToDoEditor* editor = open(newEntry("日计划 - 2024年3月5日"));
    editor->resize(500, 300);
    // After a resize the editor's children must match the layout computed from its new rectangle.
    const vez::ToDoEditorLayout wide = vez::toDoEditorLayout(editor->rect(), 16);
    EXPECT_EQ(editor->page()->geometry(), wide.page);
    EXPECT_EQ(editor->detailBox()->geometry(), wide.detail);
    const QImage image = renderWidget(*editor);
    // The frame's two corners must show these exact colours.
    EXPECT_EQ(QColor(image.pixel(wide.detailFrame.topLeft())), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(wide.detailFrame.bottomRight())), QColor(255, 255, 15));
    EXPECT_GT(darkPixels(image, QRect(wide.detailCaption, QSize(50, 16))), 0) << "细节： is drawn";
}

TEST_F(ToDoEditorTest, TheSkinPaintsThePanelAndTheBars)
{
    const SkinPainter skin(VEZ_BIN_DIR);
    vez::ToDoEditRequest request = newEntry("日计划 - 2024年3月5日");
    ToDoEditor* plain = open(request);
    // Same request, with a skin this time; it goes to editors_ so TearDown deletes it.
    ToDoEditor* skinned = ToDoEditor::open(request, &skin);
    editors_.emplace_back(skinned);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(skinned));
    const QImage without = renderWidget(*plain);
    const QImage with = renderWidget(*skinned);
    const vez::ToDoEditorLayout layout = vez::toDoEditorLayout(skinned->rect(), 16);
    const auto differing = [&](const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += without.pixel(x, y) != with.pixel(x, y) ? 1 : 0;
        return count;
    };
    // The detail bar and the panel behind the buttons must look different once a skin is given.
    EXPECT_GT(differing(QRect(layout.detailBar, QSize(layout.barLength, skin.barWidth(0)))), 0);
    EXPECT_GT(differing(QRect(150, 10, 100, 30)), 0) << "the panel behind the buttons";
}

// The skin's window frame along the editor's four edges, as the main window has it: the rows and columns
// there show the bars, painted over the skin panel.
TEST(ToDoEditorSkin, FrameRunsAlongEveryEdge)
{
    // Not a fixture test, so it sets up the application and an empty store itself.
    testApplication();
    DataStore::deleteInstance();
    const SkinPainter skin(VEZ_BIN_DIR);
    vez::ToDoEditRequest request;
    request.caption = "日计划 - 2024年3月5日";
    std::unique_ptr<ToDoEditor> editor(ToDoEditor::open(request, &skin));
    editor->resize(420, 380);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    const QImage shown = renderWidget(*editor);

    const int w = shown.width();
    const int h = shown.height();
    const int h0 = skin.barWidth(0);
    const int h1 = skin.barWidth(1);
    ASSERT_GT(h0, 1);
    ASSERT_GT(h1, 1);
    // The expected image paints the panel and then the four bars in the same order as the main
    // window's frame.
    QImage expected(shown.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        skin.paintPan(&painter, 0, 0, w, h);
        skin.paintBar(&painter, 0, 0, 0, w);
        skin.paintBar(&painter, 0, 0, h - h0, w);
        skin.paintBar(&painter, 1, 0, 0, h);
        skin.paintBar(&painter, 1, w - h1, 0, h);
    }
    // The outermost rows and columns: the box of the details reaches the bars' inner edge.
    const QRect edges[] = {QRect(0, 0, w, h0), QRect(0, h - h0 + 1, w, h0 - 1), QRect(0, 0, h1 - 1, h),
                           QRect(w - h1 + 1, 0, h1 - 1, h)};
    for (const QRect& edge : edges) {
        SCOPED_TRACE(testing::Message() << edge.x() << "," << edge.y() << " " << edge.width() << "x" << edge.height());
        int differing = 0;
        for (int y = edge.top(); y <= edge.bottom(); ++y)
            for (int x = edge.left(); x <= edge.right(); ++x)
                differing += shown.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
    // The editor is destroyed before the store is deleted.
    editor.reset();
    DataStore::deleteInstance();
}

}  // namespace

}  // namespace vez
