/*
 * Tests InputPage as a plain list of InputItem lines built by hand with append, so no
 * configuration is loaded. The tests cover reading and writing cells by caption and stepping to
 * the next editable cell. They also cover where a line added under a group heading goes and what
 * caption, level and kind it gets.
 */
#include "datalib/inputpage.h"

#include "datalib/inputitem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vez {

namespace {

TEST(InputPageTest, CellsByCaption)
{
    InputPage page;
    page.append(InputItem("类别：", 0, InputItem::ListCell, {"家人", "", "", "", ""}));
    page.append(InputItem("手机：", 2, InputItem::TextCell, {"1390000"}));
    page.append(InputItem("手机：", 2, InputItem::TextCell, {"1380000", "备用"}));
    page.append(InputItem("纪念日：", 0, InputItem::CommandCell, {}));

    EXPECT_EQ(page.CellText("类别：", 0), "家人");
    // An index past the line's cells reads as empty rather than failing.
    EXPECT_EQ(page.CellText("类别：", 5), "");
    EXPECT_EQ(page.CellText("手机：", 0), "1390000");  // the first line with the caption
    EXPECT_EQ(page.CellText("手机：", 1), "");
    // An unknown caption also reads as empty.
    EXPECT_EQ(page.CellText("姓名：", 0), "");

    page.SetCellText("手机：", 1, "新");  // only the line with a second cell
    // The first 手机 line has only one cell, so the write to index 1 leaves it unchanged instead of
    // growing it.
    EXPECT_EQ(page.items[1].cells, (std::vector<std::string>{"1390000"}));
    EXPECT_EQ(page.items[2].cells, (std::vector<std::string>{"1380000", "新"}));
    page.SetCellText("手机：", 0, "0");  // every line with the caption
    EXPECT_EQ(page.items[1].cells[0], "0");
    EXPECT_EQ(page.items[2].cells[0], "0");
    page.SetCellText("纪念日：", 0, "x");
    // A line with no cells ignores the write and stays empty.
    EXPECT_TRUE(page.items[3].cells.empty());

    page.clear();
    EXPECT_TRUE(page.items.empty());
}

TEST(InputPageTest, NextEditableCellInReadingOrder)
{
    InputPage page;
    page.append(InputItem("类别：", 0, InputItem::ListCell, {"", ""}));       // 0
    page.append(InputItem("纪念日：", 0, InputItem::CommandCell, {"添加"}));  // 1
    page.append(InputItem("组：", 0, InputItem::TextCell, {}));               // 2
    InputItem notes("备注：", 0, InputItem::TextCell, {""});
    notes.richEditHeight = 40;
    page.append(notes);                                              // 3
    page.append(InputItem("生日：", 2, InputItem::DateCell, {""}));  // 4
    using Pos = InputPage::CellPos;
    EXPECT_EQ(page.nextEditableCell(Pos{0, 0}), (Pos{0, 1}));
    EXPECT_EQ(page.nextEditableCell(Pos{0, 1}), (Pos{4, 0}));
    EXPECT_EQ(page.nextEditableCell(Pos{4, 0}), std::nullopt);
}

TEST(InputPageTest, AddedLinePlacementAndKind)
{
    InputPage page;
    for (const auto& [caption, level] : std::vector<std::pair<std::string, int>>{
             {"固定通讯设备：", 0}, {"家庭电话：", 2}, {"办公电话：", 2}, {"纪念日：", 0}, {"生日：", 2}})
        page.append(InputItem(caption, level, InputItem::TextCell, {""}));
    EXPECT_EQ(page.addedLineIndex(0), 3u);  // before the next level-0 line
    EXPECT_EQ(page.addedLineIndex(3), 5u);  // at the end when none follows

    EXPECT_EQ(InputPage::captionStem("固定通讯设备："), "固定通讯设备");
    EXPECT_EQ(InputPage::captionStem("无冒号"), "无冒号");
    // The colon is found by characters: the bytes A3 BA across two characters are no colon.
    EXPECT_EQ(InputPage::captionStem("\xB0\xA3\xBA\xA1："), "\xB0\xA3\xBA\xA1");

    // The typed name plus a full-width colon becomes the caption. The value goes into one text
    // cell at level 2.
    const InputItem phone = InputPage::addedLine("固定通讯设备：", "传真", "010-1234");
    EXPECT_EQ(phone.caption, "传真：");
    EXPECT_EQ(phone.level, 2);
    EXPECT_EQ(phone.valueFacility, InputItem::TextCell);
    EXPECT_EQ(phone.cells, (std::vector<std::string>{"010-1234"}));
    // The heading decides the kind: a line added under 纪念日 becomes a date cell.
    EXPECT_EQ(InputPage::addedLine("纪念日：", "结婚纪念日", "").valueFacility, InputItem::DateCell);
}

}  // namespace

}  // namespace vez
