/*
 * Drives InputPaperView with real mouse and key events on a page built from the shipped
 * configuration. The fixture loads that configuration, then sizes and shows the view before each
 * test, and buildPage builds one named page. Clicks open a single inline editor on a cell, and
 * Enter moves it to the next editable cell, scrolling when needed. Hooks can supply list choices
 * and take over command cells, and an add command opens a modal dialog that inserts a new line.
 * Other tests build pages item by item to check multi-line boxes, clearing, read-only mode and
 * cursors.
 */
#include "widgets/inputpaperview.h"

#include "datalib/formconfig.h"
#include "platform/core/gbktext.h"
#include "platform/gui/qttext.h"
#include "platform/gui/resourcebundle.h"
#include "testsupport/testapplication.h"
#include "widgets/addentrydialog.h"
#include "widgets/dropdownfield.h"
#include "widgets/fonts.h"
#include "widgets/inputpaperlayout.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace vez {

namespace {

// The shipped configuration, as the build puts it into the bundle, loaded into the configuration the view
// is given.
void loadShippedConfiguration(FormConfig& config)
{
    std::ifstream in(VEZ_SOURCE_DIR "/resources/xmlConfig.xml", std::ios::binary);
    // The file is read as raw bytes and passed through gbkFromUtf8 before Load.
    const std::string text = vez::gbkFromUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
    // A fatal assertion inside a void helper ends only the helper, so a failed load shows up as a
    // failure but SetUp still goes on.
    ASSERT_TRUE(config.Load(text));
}

class InputPaperViewTest : public ::testing::Test {
protected:
    // The view must be shown and given a size here, before a page is built, so clicks and editor
    // geometry have a real viewport.
    void SetUp() override
    {
        loadShippedConfiguration(config_);
        view_.resize(420, 200);
        view_.show();
    }

    // Both assertions stop the test if the page id is not in the configuration or the page cannot
    // be built.
    void buildPage(const char* id)
    {
        const MarkupNode* paper = config_.FindInputPaper(id);
        ASSERT_NE(paper, nullptr);
        ASSERT_TRUE(view_.Build(*paper));
    }

    QPoint cellCentre(std::size_t l, std::size_t c) const
    {
        // Layout rectangles are in page coordinates, while clicks land on the viewport. The pixel
        // offset of the first visible line is subtracted to map one onto the other.
        const int offset = vez::scrollOffset(view_.layout(), view_.firstVisibleLine());
        return view_.layout().lines[l].cells[c].center() - QPoint(0, offset);
    }

    void click(std::size_t l, std::size_t c)
    {
        QTest::mouseClick(view_.viewport(), Qt::LeftButton, {}, cellCentre(l, c));
    }

    // Members are built in declaration order, so the application exists before view_ is
    // constructed.
    QApplication& app_ = testApplication();
    FormConfig config_;
    // view_ is given config_, which is declared before it and so is already constructed.
    InputPaperView view_{config_};
};

TEST_F(InputPaperViewTest, ClickEditsAndEnterMovesOn)
{
    std::vector<std::pair<std::string, std::size_t>> asked;
    // The hook is asked for a list cell's choices as newline-separated entries plus a column
    // count. It records each request so the test can check which cells asked.
    view_.setFillListHook([&](const std::string& caption, std::size_t cell) {
        asked.emplace_back(caption, cell);
        return InputPaperView::ListChoices{"家人\n朋友\n", 2};
    });
    buildPage("个人通讯录");

    click(0, 0);
    ASSERT_EQ(view_.editedCell(), (InputPage::CellPos{0, 0}));
    EXPECT_TRUE(view_.editor()->isVisible());
    EXPECT_TRUE(view_.editor()->geometry().contains(cellCentre(0, 0)));
    QTest::keyClicks(view_.editor()->editBox(), "Li Lei");
    EXPECT_EQ(view_.CellText("姓名：", 0), "Li Lei");  // what is typed is in the cell before Enter

    QTest::keyClick(view_.editor()->editBox(), Qt::Key_Return);
    EXPECT_EQ(view_.editedCell(), (InputPage::CellPos{1, 0}));
    EXPECT_EQ(view_.editor()->kind(), DropDownField::List);
    EXPECT_EQ(view_.editor()->listItems(), "家人\n朋友\n");
    EXPECT_EQ(view_.editor()->listColumnCount(), 2);
    // Only the first list cell has been entered at this point, so exactly one request has been
    // made.
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::size_t>>{{"类别：", 0}}));

    // Through the five category cells, then over the group line with its command cell.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(view_.editor()->editBox(), Qt::Key_Return);
    EXPECT_EQ(view_.editedCell(), (InputPage::CellPos{3, 0}));
    EXPECT_EQ(view_.editor()->kind(), DropDownField::PlainText);
    EXPECT_EQ(view_.page().items[3].caption, "家庭电话：");

    // Enter scrolls down line by line until the next cell is shown: the last line is a date.
    const std::size_t last = view_.items().size() - 1;
    // Each Enter moves the editor one cell, and the view scrolls so the editor stays inside the
    // 200-pixel viewport.
    while (view_.editedCell()->line != last)
        QTest::keyClick(view_.editor()->editBox(), Qt::Key_Return);
    // The view has scrolled, because the page is taller than the viewport.
    EXPECT_GT(view_.firstVisibleLine(), 0);
    EXPECT_TRUE(view_.viewport()->rect().contains(view_.editor()->geometry().center()));
    EXPECT_EQ(view_.editor()->kind(), DropDownField::Date);
    // No editable cell follows: the editor stays.
    QTest::keyClick(view_.editor()->editBox(), Qt::Key_Return);
    // Enter on the last editable cell leaves the editor where it is.
    EXPECT_EQ(view_.editedCell(), (InputPage::CellPos{last, 0}));

    // A click elsewhere keeps what was typed, and shows the clicked cell's text.
    view_.verticalScrollBar()->setValue(0);
    // The view is scrolled back first so that cellCentre and the real scroll position agree.
    click(0, 0);
    EXPECT_EQ(view_.editor()->text(), "Li Lei");
    // Setting the text of the cell being edited also updates the open editor.
    view_.SetCellText("姓名：", 0, "韩梅梅");
    EXPECT_EQ(view_.editor()->text(), "韩梅梅");
    EXPECT_EQ(view_.CellText("姓名：", 0), "韩梅梅");
}

TEST_F(InputPaperViewTest, AddCommandInsertsBeforeTheNextTopLine)
{
    buildPage("个人通讯录");
    bool offered = false;
    // The click opens a modal dialog and blocks until it closes. A zero-delay timer runs this
    // lambda inside the dialog's own event loop, fills it in and accepts it.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<AddEntryDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), vez::toQt("添加新条目"));
        offered = dialog->nameBox()->findText(vez::toQt("传真")) >= 0;
        dialog->nameBox()->setEditText(vez::toQt("传真"));
        dialog->valueBox()->setText("010-62345678");
        dialog->accept();
    });
    click(2, 0);  // "固定通讯设备：" "添加"
    EXPECT_TRUE(offered);
    // The new line goes in before the next top-level line, at index 5, with the full-width colon
    // added to its caption. It takes the group's child level and a text cell.
    ASSERT_EQ(view_.items()[5].caption, "传真：");
    EXPECT_EQ(view_.items()[5].level, 2);
    EXPECT_EQ(view_.items()[5].valueFacility, InputItem::TextCell);
    EXPECT_EQ(view_.CellText("传真：", 0), "010-62345678");
    EXPECT_EQ(view_.items()[6].caption, "移动通讯设备：");

    // Cancel adds nothing.
    const std::size_t count = view_.items().size();
    // Closing the dialog counts as cancel.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    click(2, 0);
    EXPECT_EQ(view_.items().size(), count);

    // The anniversary group's line is a date line, and goes at the end when no top line follows.
    const std::size_t anniversary = count - 2;
    // The anniversary group is the second-to-last item of the page.
    ASSERT_EQ(view_.items()[anniversary].caption, "纪念日：");
    // The return value is the new line's index, and count means it was appended after the last
    // item.
    EXPECT_EQ(view_.insertAddedLine(anniversary, "结婚纪念日", "2001年5月1日"), count);
    EXPECT_EQ(view_.items()[count].valueFacility, InputItem::DateCell);
}

TEST_F(InputPaperViewTest, OwnerCommandHookAndCursors)
{
    std::vector<std::tuple<std::string, std::size_t, std::string>> commands;
    // With a command hook set, a command cell's click goes to the hook with the caption, the line
    // index and the cell text.
    view_.setCommandHook([&](const std::string& caption, std::size_t l, const std::string& text) {
        commands.emplace_back(caption, l, text);
    });
    buildPage("个人通讯录");
    click(5, 0);  // "移动通讯设备："
    // The item count stays at 20 after the click, so no line was added.
    EXPECT_EQ(commands,
              (std::vector<std::tuple<std::string, std::size_t, std::string>>{{"移动通讯设备：", 5, "添加"}}));
    EXPECT_EQ(view_.items().size(), 20u);
    // A read-only page neither edits nor runs commands.
    view_.setReadOnly(true);
    // Both a command click and a text-cell click are ignored while the view is read-only.
    click(5, 0);
    click(0, 0);
    EXPECT_EQ(commands.size(), 1u);
    // No cell is being edited after clicking a text cell in read-only mode.
    EXPECT_FALSE(view_.editedCell());
    view_.setReadOnly(false);

    struct Case {
        QPoint at;
        Qt::CursorShape shape;
    };
    // A text cell shows the text cursor, a list cell and a command cell show the hand, and a point
    // off the cells shows the arrow.
    const std::vector<Case> cases = {
        {cellCentre(0, 0), vez::cursorById(vez::kTextCursorId).shape()},
        {cellCentre(1, 2), vez::cursorById(vez::kHandCursorId).shape()},
        {cellCentre(2, 0), vez::cursorById(vez::kHandCursorId).shape()},
        {QPoint(12, 12), Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        QTest::mouseMove(view_.viewport(), c.at);
        EXPECT_EQ(view_.viewport()->cursor().shape(), c.shape);
    }
}

TEST_F(InputPaperViewTest, RichLinesAndClearing)
{
    // Items are appended directly here, without building a page from the configuration.
    InputItem notes("备注：", 0, InputItem::MultiLineCell, {});
    notes.richEditHeight = 60;
    // Each append lays the page out again, so the rich edit below already has its geometry.
    view_.appendItem(InputItem("主题：", 0, InputItem::TextCell, {"开会"}));
    view_.appendItem(notes);
    view_.appendItem(InputItem("时间：", 0, InputItem::TextCell, {""}));
    QTextEdit* box = view_.richEdit(1);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->geometry().height(), 60);
    // The line after the multi-line box starts two row heights plus the 60-pixel box down.
    EXPECT_EQ(view_.layout().lines[2].top, view_.layout().lineHeight * 2 + 60);

    click(0, 0);
    QTest::keyClick(view_.editor()->editBox(), Qt::Key_Return);  // over the multi-line line
    // Enter skips the multi-line line, because its text lives in the rich edit rather than in a
    // cell.
    EXPECT_EQ(view_.editedCell(), (InputPage::CellPos{2, 0}));

    // The view is scrolled first so the test can check that clearing resets the first visible
    // line.
    view_.verticalScrollBar()->setValue(1);
    // Clearing empties the items, scrolls back to the top, hides the editor, drops the edited cell
    // and the rich edits, and makes any caption read as empty.
    view_.clear();
    EXPECT_TRUE(view_.items().empty());
    EXPECT_EQ(view_.firstVisibleLine(), 0);
    EXPECT_FALSE(view_.editor()->isVisible());
    EXPECT_FALSE(view_.editedCell());
    EXPECT_EQ(view_.richEdit(1), nullptr);
    EXPECT_EQ(view_.CellText("主题：", 0), "");
}

}  // namespace

}  // namespace vez
