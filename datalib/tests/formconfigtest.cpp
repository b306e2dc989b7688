/*
 * Tests how FormConfig and DataStore load a form configuration text, and how InputPage builds
 * lines from a page found in it. Each edge case wraps its page and list markup in a full document
 * and loads it into a fresh FormConfig. It then hands the loaded config to the case's check
 * lambda. Later tests show that an unexpected attribute stops a page search, a list load or a page
 * build at that point. They also show that a missing section fails the load without discarding the
 * other section. The last test converts the shipped resource to GBK, loads it and compares each
 * listed page's lines with a table.
 */
#include "datalib/formconfig.h"

#include "datalib/datastore.h"
#include "datalib/inputpage.h"
#include "datalib/markupnode.h"
#include "platform/core/gbktext.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace vez {

namespace {

// A configuration document with the given pages and lists, the way the bundle holds it.
std::string document(const std::string& papers, const std::string& combos)
{
    // Pages come first and lists second. Empty arguments give empty InputPapers and ComboVals
    // sections, which still load, as several edge cases show.
    return "<FormConfiguration>\n<InputPapers>\n" + papers + "</InputPapers>\n<ComboVals>\n" + combos
           + "</ComboVals>\n</FormConfiguration>\n";
}

// Looks the page up by ID and builds it into a fresh InputPage. A missing page returns a default
// page and reports false through ok. A failed Build still returns the lines it made before it
// stopped, and StrayAttributesTruncate relies on that.
InputPage built(const FormConfig& config, const std::string& id, bool* ok = nullptr)
{
    InputPage page;
    const MarkupNode* paper = config.FindInputPaper(id);
    // The && keeps Build from being called when no page was found.
    const bool result = paper && page.Build(*paper);
    if (ok)
        *ok = result;
    return page;
}

// Keeps only the captions, in page order, so a test can tell which lines survived a build by
// comparing one vector.
std::vector<std::string> captions(const InputPage& page)
{
    std::vector<std::string> out;
    for (const InputItem& item : page.items)
        out.push_back(item.caption);
    return out;
}

TEST(FormConfigTest, EdgeCases)
{
    // Each case is named for SCOPED_TRACE, supplies the inner markup of both sections, and checks
    // the config loaded from them.
    struct Case {
        const char* what;
        std::string papers;
        std::string combos;
        std::function<void(const FormConfig&)> check;
    };
    const std::vector<Case> cases = {
        {"combo text ends every value with a line break", "",
         "<ComboVal ID=\"周期\"><Item Value=\"每年\"/><Item Value=\"每月\"/><Item Value=\"每周\"/></ComboVal>\n",
         [](const FormConfig& config) {
             // Every value gets its own trailing line break, so three values give three breaks,
             // including one after the last.
             EXPECT_EQ(config.ComboValuesText("周期"), "每年\n每月\n每周\n");
             // An unknown list ID yields an empty text rather than a failure, and FindComboList
             // yields null for it.
             EXPECT_EQ(config.ComboValuesText("没有"), "");
             EXPECT_EQ(config.FindComboList("没有"), nullptr);
         }},
        {"three cells, the first holding the child's Name",
         "<InputPaper ID=\"P\"><Item TagName=\"周期：\" TagInputCount=\"3\"><Val Name=\"每年\"/></Item></InputPaper>\n",
         "",
         [](const FormConfig& config) {
             const InputPage page = built(config, "P");
             ASSERT_EQ(page.items.size(), 1u);
             // A TagInputCount of 3 gives three cells. Only the first cell takes the child's Name;
             // the other two stay empty.
             EXPECT_EQ(page.items[0].cells, (std::vector<std::string>{"每年", "", ""}));
         }},
        {"a later Name replaces an earlier one; none without cells",
         "<InputPaper ID=\"P\"><Item TagInputCount=\"1\"><A1 Name=\"一\"/><B2 Name=\"二\"/></Item>"
         "<Item TagName=\"空\"><Val Name=\"无处\"/></Item></InputPaper>\n",
         "",
         [](const FormConfig& config) {
             const InputPage page = built(config, "P");
             ASSERT_EQ(page.items.size(), 2u);
             // Both children carry a Name and the line has a single cell, so B2 overwrites A1 in
             // cell 0. The children's tag names play no part.
             EXPECT_EQ(page.items[0].cells, (std::vector<std::string>{"二"}));
             // Without TagInputCount the line has no cells, so the child's Name has nowhere to go
             // and is dropped.
             EXPECT_TRUE(page.items[1].cells.empty());
         }},
        {"RichEditHeight keeps the other attributes",
         "<InputPaper ID=\"P\"><Item TagName=\"备注：\" TagLevel=\"1\" TagInputFacility=\"2\" "
         "TagValInputFacility=\"5\" RichEditHeight=\"60\"/></InputPaper>\n",
         "",
         [](const FormConfig& config) {
             const InputPage page = built(config, "P");
             ASSERT_EQ(page.items.size(), 1u);
             const InputItem& line = page.items[0];
             // The height is read alongside the caption, level and both facilities, not instead of
             // them.
             EXPECT_EQ(line.richEditHeight, 60);
             EXPECT_EQ(line.caption, "备注：");
             EXPECT_EQ(line.level, 1);
             EXPECT_EQ(line.captionFacility, 2);
             EXPECT_EQ(line.valueFacility, 5);
         }},
        {"defaults of a bare Item", "<InputPaper ID=\"P\"><Item></Item></InputPaper>\n", "",
         [](const FormConfig& config) {
             // Starts false, so only a successful Build can turn it true.
             bool ok = false;
             const InputPage page = built(config, "P", &ok);
             EXPECT_TRUE(ok);
             EXPECT_EQ(page.name, "P");
             ASSERT_EQ(page.items.size(), 1u);
             EXPECT_EQ(page.items[0].level, 0);
             EXPECT_EQ(page.items[0].captionFacility, 0);
             // A bare Item has value facility 1 but caption facility 0, so the two facilities do
             // not share a default.
             EXPECT_EQ(page.items[0].valueFacility, 1);
             EXPECT_FALSE(page.items[0].richEditHeight);
         }},
        {"an Item's value under any attribute name, the first by name", "",
         "<ComboVal ID=\"L\"><Item Val=\"甲\"/><Item Zed=\"丙\" Abc=\"乙\"/><Item></Item><Other "
         "X=\"丁\"/></ComboVal>\n",
         [](const FormConfig& config) {
             ASSERT_NE(config.FindComboList("L"), nullptr);
             // Attributes are held in name order, so for Zed and Abc the value of Abc is taken.
             // The attribute-less Item and the Other element add nothing, which leaves two values.
             EXPECT_EQ(config.FindComboList("L")->values, (std::vector<std::string>{"甲", "乙"}));
         }},
        {"page names compare byte for byte; a missing page is null",
         "<InputPaper ID=\"查找文本\"><Item></Item></InputPaper>\n<Other ID=\"查找\"/>\n", "",
         [](const FormConfig& config) {
             EXPECT_NE(config.FindInputPaper("查找文本"), nullptr);
             // Only InputPaper elements count. The Other element with this ID is not found, even
             // though its ID is a prefix of an existing page ID.
             EXPECT_EQ(config.FindInputPaper("查找"), nullptr);
             // A trailing blank makes the ID different.
             EXPECT_EQ(config.FindInputPaper("查找文本 "), nullptr);
             EXPECT_EQ(config.FindInputPaper("不存在"), nullptr);
         }},
        {"a hostile cell count is cut",
         "<InputPaper ID=\"P\"><Item TagInputCount=\"2000000000\"/><Item TagInputCount=\"-4\"/></InputPaper>\n", "",
         [](const FormConfig& config) {
             const InputPage page = built(config, "P");
             ASSERT_EQ(page.items.size(), 2u);
             // A count of two billion is cut down to kMaxCellsPerLine, and a negative count gives
             // no cells at all.
             EXPECT_EQ(page.items[0].cells.size(), static_cast<std::size_t>(InputPage::kMaxCellsPerLine));
             EXPECT_TRUE(page.items[1].cells.empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh FormConfig for each case keeps one case's pages and lists out of the next case.
        // Every case's document is expected to load.
        FormConfig config;
        EXPECT_TRUE(config.Load(document(c.papers, c.combos)));
        c.check(config);
    }
}

TEST(FormConfigTest, StrayAttributesTruncate)
{
    FormConfig config;
    // A page with an attribute other than ID ends the search, even for a page after it.
    EXPECT_TRUE(config.Load(document("<InputPaper ID=\"一\"/>\n<InputPaper ID=\"二\" Style=\"x\"/>\n"
                                     "<InputPaper ID=\"三\"/>\n",
                                     "")));
    // The page before the stray Style attribute is still found, yet the one after it is not, even
    // though this load reported success.
    EXPECT_NE(config.FindInputPaper("一"), nullptr);
    EXPECT_EQ(config.FindInputPaper("二"), nullptr);
    EXPECT_EQ(config.FindInputPaper("三"), nullptr);

    // A list with an attribute other than ID ends the loading: the lists before it stay, and the load fails.
    EXPECT_FALSE(config.Load(document("", "<ComboVal ID=\"甲\"><Item V=\"1\"/></ComboVal>\n"
                                          "<ComboVal ID=\"乙\" Sorted=\"1\"><Item V=\"2\"/></ComboVal>\n"
                                          "<ComboVal ID=\"丙\"><Item V=\"3\"/></ComboVal>\n")));
    // The V attribute supplies the value because any attribute name is accepted. Unlike the page
    // case, this load returns false.
    EXPECT_EQ(config.ComboValuesText("甲"), "1\n");
    EXPECT_EQ(config.FindComboList("乙"), nullptr);
    EXPECT_EQ(config.FindComboList("丙"), nullptr);

    // An Item with an unknown attribute ends the build: the lines before it stay, it and those after do not.
    EXPECT_TRUE(config.Load(document("<InputPaper ID=\"P\"><Item TagName=\"一：\"/><Item TagName=\"二：\" "
                                     "Width=\"9\"/><Item TagName=\"三：\"/></InputPaper>\n",
                                     "")));
    // Starts true, so the check proves that built wrote false.
    bool ok = true;
    const InputPage page = built(config, "P", &ok);
    EXPECT_FALSE(ok);
    // The Width attribute stops the build at the second Item.
    EXPECT_EQ(captions(page), (std::vector<std::string>{"一："}));
}

TEST(FormConfigTest, MissingPartsFailSeparately)
{
    // One DataStore serves all the loads, so each check also shows what a later load keeps or
    // replaces.
    DataStore store;
    // Without InputPapers the lists still load, and no page is found.
    EXPECT_FALSE(store.LoadConfig("<ComboVals><ComboVal ID=\"L\"><Item V=\"x\"/></ComboVal></ComboVals>"));
    EXPECT_EQ(store.FindInputPaper("ToDoEdit"), nullptr);
    EXPECT_EQ(store.ComboValuesText("L"), "x\n");
    // Without ComboVals the pages load and no list is found; a second load replaces the first.
    EXPECT_FALSE(store.LoadConfig("<InputPapers><InputPaper ID=\"ToDoEdit\"/></InputPapers>"));
    EXPECT_NE(store.FindInputPaper("ToDoEdit"), nullptr);
    // List L from the first load is gone, so the second load replaced the lists rather than adding
    // to them.
    EXPECT_EQ(store.FindComboList("L"), nullptr);
    // An element merely starting with the root's name is not the root.
    EXPECT_FALSE(store.LoadConfig("<InputPapersX><InputPaper ID=\"A\"/></InputPapersX>"));
    EXPECT_EQ(store.FindInputPaper("A"), nullptr);
    // Empty text has neither section, so the load fails.
    EXPECT_FALSE(store.LoadConfig(""));
}

// The configuration shipped in the resource bundle, which the build converts from its UTF-8 source to GBK.
TEST(ShippedConfigTest, PagesAndListsTheWindowsAskFor)
{
    // VEZ_SOURCE_DIR must be a string literal, since it is joined to the path at compile time.
    // Binary mode keeps the line endings as they are.
    std::ifstream in(VEZ_SOURCE_DIR "/resources/xmlConfig.xml", std::ios::binary);
    ASSERT_TRUE(in);
    // The store is loaded with GBK text. The traces below convert IDs and captions back with
    // utf8FromGbk before printing them.
    const std::string text = vez::gbkFromUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
    DataStore store;
    ASSERT_TRUE(store.LoadConfig(text));

    // Expected caption, indent level, value facility and cell count of one line, in page order.
    struct Line {
        std::string caption;
        int level;
        int kind;
        std::size_t cells;
    };
    // Short names for the value facilities keep the table rows on one line.
    constexpr int kT = InputItem::TextCell, kL = InputItem::ListCell, kC = InputItem::CommandCell,
                  kD = InputItem::DateCell;
    // Each listed page must be found, must build, and must have exactly these lines in this order.
    // Pages in the file that are not listed here are not checked.
    const std::map<std::string, std::vector<Line>> pages = {
        {"ToDoEdit", {{"主题：", 0, kT, 1}, {"时间：", 0, kT, 1}}},
        {"个人通讯录", {{"姓名：", 0, kT, 1},     {"类别：", 0, kL, 5},     {"固定通讯设备：", 0, kC, 1},
                        {"家庭电话：", 2, kT, 1}, {"办公电话：", 2, kT, 1}, {"移动通讯设备：", 0, kC, 1},
                        {"手机：", 2, kT, 1},     {"传呼：", 2, kT, 1},     {"互联网：", 0, kC, 1},
                        {"E_Mail：", 2, kT, 1},   {"QQ：", 2, kT, 1},       {"主页：", 2, kT, 1},
                        {"通信地址：", 0, kC, 1}, {"家庭地址：", 2, kT, 1}, {"办公地址：", 2, kT, 1},
                        {"个人资料：", 0, kC, 1}, {"职业：", 2, kT, 1},     {"学历：", 2, kT, 1},
                        {"纪念日：", 0, kC, 1},   {"生日：", 2, kD, 1}}},
        {"组织通讯录",
         {{"名称：", 0, kT, 1},
          {"类别：", 0, kL, 5},
          {"电话：", 0, kC, 1},
          {"总机：", 2, kT, 1},
          {"传真：", 2, kT, 1},
          {"技术支持：", 2, kT, 1},
          {"互联网：", 0, kC, 1},
          {"E_Mail：", 2, kT, 1},
          {"QQ：", 2, kT, 1},
          {"主页：", 2, kT, 1},
          {"地址：", 0, kC, 1},
          {"总部地址：", 2, kT, 1}}},
        {"自定义日期", {{"日期描述：", 0, kT, 1}, {"日期：", 0, kD, 1}, {"周期：", 0, kL, 1}}},
        {"例行事务", {{"事务描述：", 0, kT, 1}, {"日期：", 0, kD, 1}, {"周期：", 0, kL, 1}}},
        {"查找文本", {{"查找目标：", 0, kT, 1}}},
        {"查找公历日期", {{"特殊日期：", 0, kL, 1}, {"起始年：", 0, kL, 1}, {"截止年：", 0, kL, 1}}},
        {"查找农历日期",
         {{"数字日期：", 0, kL, 3},
          {"干支日期：", 0, kL, 3},
          {"特殊日期：", 0, kL, 1},
          {"起始年：", 0, kL, 1},
          {"截止年：", 0, kL, 1}}},
    };
    for (const auto& [id, lines] : pages) {
        SCOPED_TRACE(vez::utf8FromGbk(id));
        const MarkupNode* paper = store.FindInputPaper(id);
        ASSERT_NE(paper, nullptr);
        InputPage page;
        // Build must succeed here; a stray attribute in the shipped page would make it fail.
        ASSERT_TRUE(page.Build(*paper));
        EXPECT_EQ(page.name, id);
        ASSERT_EQ(page.items.size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(vez::utf8FromGbk(lines[i].caption));
            const InputItem& item = page.items[i];
            EXPECT_EQ(item.caption, lines[i].caption);
            EXPECT_EQ(item.level, lines[i].level);
            // The kind column is compared with valueFacility, not captionFacility.
            EXPECT_EQ(item.valueFacility, lines[i].kind);
            EXPECT_EQ(item.cells.size(), lines[i].cells);
            EXPECT_FALSE(item.richEditHeight);
            // Every command cell is an add command, and its group has a list of entry names.
            if (item.valueFacility == kC) {
                // The command line's first cell holds the command text.
                EXPECT_EQ(item.cells[0], "添加");
                // captionStem drops the trailing colon, so the group's list is looked up by the
                // bare caption. The list must hold at least three names.
                const ComboValueList* names = store.FindComboList(InputPage::captionStem(item.caption));
                ASSERT_NE(names, nullptr);
                EXPECT_GE(names->values.size(), 3u);
            }
        }
    }
    // The first name equals the stem of the first level-2 caption under that group on the 个人通讯录
    // page.
    EXPECT_EQ(store.FindComboList("固定通讯设备")->values.front(), "家庭电话");
    // The ID is converted to UTF-8 only for the failure message.
    for (const char* id : {"联系人类别", "联系组织类别"})
        EXPECT_GE(store.FindComboList(id)->values.size(), 5u) << vez::utf8FromGbk(id);
}

}  // namespace

}  // namespace vez
