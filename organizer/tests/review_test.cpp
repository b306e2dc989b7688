#include "datalib/datastore.h"
#include "datalib/plantree.h"
#include "organizer/mainwindow.h"
#include "organizer/tests/plannertestsupport.h"
#include "organizer/todoeditor.h"
#include "organizer/todoeditrules.h"
#include "platform/core/fakeclock.h"
#include "skin/skinpainter.h"
#include "widgets/monthcalendar.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

PlanNode* addWeekPlanDated(PlanTree& plan, int year, int month, int day, const char* title)
{
    auto node = std::make_unique<PlanNode>(PlanNode::WeekKind);
    node->date = DateTimeValue(year, month, day);
    node->todos.AppendNew()->title = title;
    plan.weeks.push_back(std::move(node));
    return plan.weeks.back().get();
}

// Week plans are normally dated on their Monday, but files also hold them on another day of their week. An
// entry saved from the week panel must land in the plan that panel shows for the date, not in a second plan
// of the same week that the panel would hide.
TEST(ReviewWeekPlans, AnEntryIsFiledInTheWeekPlanThePanelShows)
{
    PlanTree plan;
    PlanNode* wednesday = addWeekPlanDated(plan, 2024, 3, 13, "dated on a Wednesday");
    for (int day = 11; day <= 17; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(vez::weekPlanOf(plan, 2024, 3, day), wednesday);
        EXPECT_EQ(vez::planListFor(plan, vez::WeekOwner, {2024, 3, day}), &wednesday->todos);
    }
    EXPECT_EQ(vez::weekPlanOf(plan, 2024, 3, 10), nullptr);
    EXPECT_EQ(vez::weekPlanOf(plan, 2024, 3, 18), nullptr);
    ASSERT_EQ(plan.weeks.size(), 1u);

    // Two plans of one week: the panel shows the last one found, and that one takes the entry.
    PlanNode* friday = addWeekPlanDated(plan, 2024, 3, 15, "dated on a Friday");
    EXPECT_EQ(vez::weekPlanOf(plan, 2024, 3, 11), friday);
    EXPECT_EQ(vez::planListFor(plan, vez::WeekOwner, {2024, 3, 17}), &friday->todos);
    EXPECT_EQ(plan.weeks.size(), 2u);

    // A caption without a date still finds the plan its first save made, rather than adding one each time.
    OwnedList<ToDoItem>* undated = vez::planListFor(plan, vez::WeekOwner, {0, 0, 0});
    EXPECT_EQ(vez::planListFor(plan, vez::WeekOwner, {0, 0, 0}), undated);
    EXPECT_EQ(plan.weeks.size(), 3u);

    // Dates that are no calendar dates lie in no week.
    EXPECT_FALSE(vez::inWeekOf(-1, -1, -1, 2024, 3, 13));
    EXPECT_FALSE(vez::inWeekOf(2024, 3, 13, 0, 3, 13));
    EXPECT_FALSE(vez::inWeekOf(2024, 2, 30, 2024, 3, 1));
    EXPECT_TRUE(vez::inWeekOf(2024, 3, 4, 2024, 3, 10));
    EXPECT_FALSE(vez::inWeekOf(2024, 3, 11, 2024, 3, 10));
}

// The main window over a fresh data file of its own, on Wednesday 13 March 2024.
class ReviewMainWindowTest : public testing::Test, public WithPlannerApplication {
protected:
    ReviewMainWindowTest()
    {
        vez::LocalClock::install(&clock);
        DataStore::DeleteInstance();
        DataStore::Instance().Load(directory.path().toStdString() + "/PersonalData.dat");
    }
    ~ReviewMainWindowTest() override
    {
        window.reset();
        DataStore::DeleteInstance();
        vez::LocalClock::install(nullptr);
    }

    vez::FakeClock clock{2024, 3, 13, 10, 0, 0};
    QTemporaryDir directory;
    std::unique_ptr<MainWindow> window;
};

TEST_F(ReviewMainWindowTest, WeekPanelShowsTheListAWeekEntryIsSavedTo)
{
    PlanTree& plan = DataStore::Instance().document.plan;
    addWeekPlanDated(plan, 2024, 3, 13, "dated on a Wednesday");
    addWeekPlanDated(plan, 2024, 3, 15, "dated on a Friday");
    window = std::make_unique<MainWindow>(0, 0, 750, 550);
    for (int day = 11; day <= 17; ++day) {
        SCOPED_TRACE(day);
        window->calendar()->setChosenDate(2024, 3, day);
        window->refresh();
        EXPECT_EQ(window->panel(vez::WeekPanel).list()->contentList(),
                  vez::planListFor(plan, vez::WeekOwner, {2024, 3, day}));
    }
    EXPECT_EQ(plan.weeks.size(), 2u);
}

// The window is a dialog: Enter ends it as Escape does, and the program ends with it.
TEST_F(ReviewMainWindowTest, EnterAndEscapeEndTheWindow)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int result;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, QDialog::Accepted},
        {Qt::Key_Enter, Qt::KeypadModifier, QDialog::Accepted},
        {Qt::Key_Escape, Qt::NoModifier, QDialog::Rejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        window = std::make_unique<MainWindow>(0, 0, 750, 550);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QSignalSpy finished(window.get(), &QDialog::finished);
        QTest::keyClick(window.get(), c.key, c.modifiers);
        ASSERT_EQ(finished.size(), 1);
        EXPECT_EQ(finished.takeFirst().at(0).toInt(), c.result);
        EXPECT_FALSE(window->isVisible());
    }
}

// The skin's window frame along the editor's four edges, as the main window has it: the rows and columns
// there show the bars, painted over the skin panel.
TEST(ReviewToDoEditor, SkinFrameRunsAlongEveryEdge)
{
    plannerApplication();
    DataStore::DeleteInstance();
    const SkinPainter skin(VEZ_BIN_DIR);
    vez::ToDoEditRequest request;
    request.caption = "日计划 - 2024年3月5日";
    std::unique_ptr<ToDoEditor> editor(ToDoEditor::open(request, &skin));
    editor->resize(420, 380);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    const QImage shown = renderImage(*editor);

    const int w = shown.width();
    const int h = shown.height();
    const int h0 = skin.barWidth(0);
    const int h1 = skin.barWidth(1);
    ASSERT_GT(h0, 1);
    ASSERT_GT(h1, 1);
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
        SCOPED_TRACE(testing::Message() << edge.x() << "," << edge.y() << " " << edge.width() << "x"
                                        << edge.height());
        int differing = 0;
        for (int y = edge.top(); y <= edge.bottom(); ++y)
            for (int x = edge.left(); x <= edge.right(); ++x)
                differing += shown.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }
    editor.reset();
    DataStore::DeleteInstance();
}

}  // namespace
