#include "datalib/textsearch.h"

#include "datalib/personaldocument.h"
#include "datalib/plantree.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vez {

namespace {

ToDoItem* addToDo(OwnedList<ToDoItem>& list, const char* title, const char* detail = "")
{
    ToDoItem* item = list.appendNew();
    item->title = title;
    item->detail = detail;
    return item;
}

ContactEntry* addContact(PersonalDocument& document, const char* name, const char* address = "")
{
    ContactEntry* contact = document.addressBook.contacts.appendNew();
    contact->name = name;
    contact->mailingAddress.type = "通信地址";
    if (*address)
        contact->mailingAddress.entries.push_back(std::make_unique<TagValue>("地址", address));
    return contact;
}

// What the result list shows of a hit.
struct Row {
    FindKind kind;
    std::string entry;
    std::string category;
    int index;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << static_cast<int>(row.kind) << " " << row.entry << " " << row.category << " " << row.index;
}

// One record of every kind the search lists, in a known order within each kind.
class TextSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlanTree& plan = document_.plan;
        addToDo(plan.longTermGoal.todos, "学好英语");
        addToDo(plan.AddYear(2004)->todos, "读书");
        addToDo(plan.FindNode(2004, 0, 0)->todos, "a<b", "x>y");
        addToDo(plan.AddMonth(2004, 3)->todos, "月度总结");
        addToDo(plan.AddWeek(2004, 3, 3)->todos, "周会");
        PlanNode* day = plan.AddDay(2004, 3, 5);
        addToDo(day->todos, "买菜", "去市场");
        addToDo(day->log.entries, "今天下雨");
        addContact(document_, "张三", "上海市南京路");
        addContact(document_, "say \"hi\"");
        addContact(document_, "x<y");
        document_.addressBook.organizations.appendNew()->name = "上海图书馆";
        document_.importantDays.appendNew()->description = "结婚纪念日";
    }

    std::vector<Row> rowsOf(const char* query)
    {
        std::vector<Row> rows;
        for (const TextHit& hit : findText(document_, query))
            rows.push_back({hit.kind, hit.entry, hit.category, hit.index});
        return rows;
    }

    PersonalDocument document_;
};

TEST_F(TextSearchTest, FindsRecordsOfEveryKindWithTheirCategories)
{
    using K = FindKind;
    struct Case {
        const char* what;
        const char* query;
        std::vector<Row> expected;
    };
    // clang-format off
    const Case cases[] = {
        {"every plan item and journal entry through its element name, list by list", "ToDo",
         {{K::PlanItem, "学好英语", "长期目标", 0},
          {K::PlanItem, "读书", "年计划 - 2004年", 0},
          {K::PlanItem, "a<b", "年计划 - 2004年", 1},
          {K::PlanItem, "月度总结", "月计划 - 2004年3月", 0},
          {K::PlanItem, "周会", "周计划 - 2004年3月1日", 0},
          {K::PlanItem, "买菜", "日计划 - 2004年3月5日", 0},
          {K::PlanItem, "今天下雨", "日志   2004年3月5日", 0}}},
        {"a title with an angle bracket, found through its escape", "a<b",
         {{K::PlanItem, "a<b", "年计划 - 2004年", 1}}},
        {"a detail", "x>y", {{K::PlanItem, "a<b", "年计划 - 2004年", 1}}},
        {"an angle bracket alone: escaped texts and raw names, no element tags", "<",
         {{K::PlanItem, "a<b", "年计划 - 2004年", 1}, {K::Contact, "x<y", "个人通讯录", -1}}},
        {"a contact's name with an angle bracket", "x<y",
         {{K::Contact, "x<y", "个人通讯录", -1}}},
        {"a name with a double quote, written as the full-width quote", "\"hi\"",
         {{K::Contact, "say \"hi\"", "个人通讯录", -1}}},
        {"every contact by its element name, each once", "TouchOne",
         {{K::Contact, "张三", "个人通讯录", -1},
          {K::Contact, "say \"hi\"", "个人通讯录", -1},
          {K::Contact, "x<y", "个人通讯录", -1}}},
        {"contacts, then organizations", "上海",
         {{K::Contact, "张三", "个人通讯录", -1}, {K::Organization, "上海图书馆", "组织通讯录", -1}}},
        {"the bytes of 虾 straddle 上 and 海: no match in the middle of a character", "虾", {}},
        {"a custom date by its description", "纪念", {{K::CustomDate, "结婚纪念日", "自定义日期", -1}}},
        {"a custom date is not searched in its markup", "description", {}},
        {"nothing matches", "不存在的文字", {}},
        {"an empty query finds nothing", "", {}},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(rowsOf(c.query), c.expected) << c.what;
}

TEST_F(TextSearchTest, HitsCarryTheirRecordAndList)
{
    const std::vector<TextHit> hits = findText(document_, "今天下雨");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].listKind, PlanListKind::Journal);
    EXPECT_EQ(hits[0].record, document_.plan.FindNode(2004, 3, 5)->log.entries[0].get());
}

// Another window may move or delete a record while the results are shown: the hit follows the record itself.
TEST_F(TextSearchTest, LocatesARecordWhereverItIsNow)
{
    const std::vector<TextHit> title = findText(document_, "a<b");
    ASSERT_EQ(title.size(), 1u);
    OwnedList<ToDoItem>& yearList = document_.plan.FindNode(2004, 0, 0)->todos;
    std::optional<HitLocation> where = locateHit(document_, title[0]);
    ASSERT_TRUE(where);
    EXPECT_EQ(where->list, &yearList);
    EXPECT_EQ(where->index, 1);

    // Reordered within its list: the new index.
    std::swap(yearList[0], yearList[1]);
    where = locateHit(document_, title[0]);
    ASSERT_TRUE(where);
    EXPECT_EQ(where->list, &yearList);
    EXPECT_EQ(where->index, 0);

    // Moved to another date's list.
    OwnedList<ToDoItem>& dayList = document_.plan.FindNode(2004, 3, 5)->todos;
    dayList.push_back(std::move(yearList[0]));
    yearList.erase(yearList.begin());
    where = locateHit(document_, title[0]);
    ASSERT_TRUE(where);
    EXPECT_EQ(where->list, &dayList);
    EXPECT_EQ(where->index, 1);

    // Deleted.
    dayList.pop_back();
    EXPECT_FALSE(locateHit(document_, title[0]));
}

TEST_F(TextSearchTest, LocatesEntriesUntilTheyAreDeleted)
{
    for (const char* query : {"张三", "上海图书馆", "结婚纪念日"}) {
        const std::vector<TextHit> hits = findText(document_, query);
        ASSERT_EQ(hits.size(), 1u) << query;
        const std::optional<HitLocation> where = locateHit(document_, hits[0]);
        ASSERT_TRUE(where) << query;
        EXPECT_EQ(where->list, nullptr) << query;
        EXPECT_EQ(where->index, -1) << query;
    }
    const TextHit contact = findText(document_, "张三").at(0);
    const TextHit organization = findText(document_, "上海图书馆").at(0);
    const TextHit day = findText(document_, "结婚纪念日").at(0);
    document_.addressBook.contacts.erase(document_.addressBook.contacts.begin());
    document_.addressBook.organizations.clear();
    document_.importantDays.clear();
    EXPECT_FALSE(locateHit(document_, contact));
    EXPECT_FALSE(locateHit(document_, organization));
    EXPECT_FALSE(locateHit(document_, day));
}

}  // namespace

}  // namespace vez
