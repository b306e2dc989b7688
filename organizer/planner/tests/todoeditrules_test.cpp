#include "organizer/planner/todoeditrules.h"

#include "datalib/plantree.h"
#include "organizer/tests/plannertestsupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using vez::CaptionDate;
using vez::StartTime;

TEST(ToDoEditRules, OwnerKindAndPanelFromCaption)
{
    struct Case {
        std::string caption;
        vez::OwnerKind kind;
        std::optional<vez::PlanListKind> panel;
    };
    const Case cases[] = {
        {"长期目标 - 2024年3月5日", vez::OwnerKind::Goal, vez::PlanListKind::Goal},
        {"长期目标", vez::OwnerKind::Goal, vez::PlanListKind::Goal},
        {"年计划 - 2024年3月5日", vez::OwnerKind::Year, vez::PlanListKind::Year},
        {"月计划 - 2024年3月5日", vez::OwnerKind::Month, vez::PlanListKind::Month},
        {"周计划 - 2024年3月4日", vez::OwnerKind::Week, vez::PlanListKind::Week},
        {"日计划 - 2024年3月5日", vez::OwnerKind::Day, vez::PlanListKind::Day},
        {"日  志 - 2024年3月5日", vez::OwnerKind::Journal, vez::PlanListKind::Journal},
        {"个人通讯录", vez::OwnerKind::Address, std::nullopt},
        // The find dialog captions journal entries "日志   %d年%d月%d日": no kind, no panel.
        {"日志   2024年3月5日", vez::OwnerKind::Unknown, std::nullopt},
        {"", vez::OwnerKind::Unknown, std::nullopt},
        // The bytes of "年计划" across four other characters (B0C4 EABC C6BB AE40) are not the caption.
        {"\xB0\xC4\xEA\xBC\xC6\xBB\xAE\x40", vez::OwnerKind::Unknown, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_TRUE(vez::ownerKindOfCaption(c.caption) == c.kind);
        EXPECT_EQ(vez::panelOfOwnerKind(c.kind), c.panel);
    }
}

TEST(ToDoEditRules, DateAfterTheFirstDash)
{
    struct Case {
        std::string caption;
        CaptionDate date;
    };
    const Case cases[] = {
        {"日计划 - 2024年3月5日", {2024, 3, 5}},
        {"月计划 - 2024年12月", {2024, 12, 0}},
        {"年计划 - 1999年", {1999, 0, 0}},
        {"长期目标", {0, 0, 0}},
        // The "日" of "日计划" lies before the dash and does not count.
        {"日计划 - 2024年", {2024, 0, 0}},
        // Reading stops at the first mismatch; what was read stays.
        {"周计划 - 2024年x月5日", {2024, 0, 0}},
        {"日计划 - 2024年3月", {2024, 3, 0}},
        {"日计划 -2024年 3月 5日", {2024, 3, 5}},
        {"日计划 - 99999999999年3月5日", {0, 0, 0}},
        {"日志   2024年3月5日", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(vez::captionDate(c.caption), c.date);
    }
}

TEST(ToDoEditRules, StartTimeTable)
{
    struct Case {
        std::string text;
        bool valid;
        std::optional<StartTime> time;
    };
    const Case cases[] = {
        {"", true, std::nullopt},
        {"   ", true, std::nullopt},
        {"8:30", true, StartTime{8, 30}},
        {"8:45", true, StartTime{8, 30}},
        {"8:15", true, StartTime{8, 0}},
        {"8:0", true, StartTime{8, 0}},
        {"08:05", true, StartTime{8, 0}},
        {" 8:30 ", true, StartTime{8, 30}},
        {"0:59", true, StartTime{0, 30}},
        {"23:59", true, StartTime{23, 30}},
        {"24:00", false, std::nullopt},
        {"8:60", false, std::nullopt},
        {"8", false, std::nullopt},
        {"8:", false, std::nullopt},
        {":30", false, std::nullopt},
        {"8:30:00", false, std::nullopt},
        {"8.30", false, std::nullopt},
        {"8 :30", false, std::nullopt},
        {"-1:30", false, std::nullopt},
        {"+8:30", false, std::nullopt},
        {"8：30", false, std::nullopt},
        {"8点30", false, std::nullopt},
        {"a:b", false, std::nullopt},
        {"99999999999:1", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const vez::StartTimeReading reading = vez::readStartTime(c.text);
        EXPECT_EQ(reading.valid, c.valid);
        EXPECT_EQ(reading.time, c.time);
    }
}

TEST(ToDoEditRules, SettingTheTimeKeepsTheDateOrClearsAll)
{
    ToDoItem item;
    item.time = DateTimeValue(2003, 1, 6, 9, 30, 0);
    vez::setStartTime(item, StartTime{8, 0});
    EXPECT_EQ(item.time, DateTimeValue(2003, 1, 6, 8, 0, 0));
    vez::setStartTime(item, std::nullopt);
    EXPECT_TRUE(item.time.IsEmpty());
}

TEST(ToDoEditRules, PlanListsAreFoundOrCreatedPerKind)
{
    PlanTree plan;
    const CaptionDate date{2024, 3, 5};
    EXPECT_EQ(&vez::planListFor(plan, vez::PlanListKind::Goal, date), &plan.longTermGoal.todos);

    OwnedList<ToDoItem>* day = &vez::planListFor(plan, vez::PlanListKind::Day, date);
    ASSERT_NE(plan.FindNode(2024, 3, 5), nullptr);
    EXPECT_EQ(day, &plan.FindNode(2024, 3, 5)->todos);
    EXPECT_EQ(&vez::planListFor(plan, vez::PlanListKind::Journal, date), &plan.FindNode(2024, 3, 5)->log.entries);
    EXPECT_EQ(&vez::planListFor(plan, vez::PlanListKind::Month, date), &plan.FindNode(2024, 3, 0)->todos);
    EXPECT_EQ(&vez::planListFor(plan, vez::PlanListKind::Year, date), &plan.FindNode(2024, 0, 0)->todos);
    // Asking again finds the same plans rather than adding more.
    EXPECT_EQ(&vez::planListFor(plan, vez::PlanListKind::Day, date), day);
    EXPECT_EQ(plan.years.size(), 1u);
    EXPECT_EQ(plan.years[0]->children.size(), 1u);
    EXPECT_EQ(plan.years[0]->children[0]->children.size(), 1u);

}

TEST(ToDoEditRules, WeekPlanIsKeyedByItsMondayInOrder)
{
    PlanTree plan;
    // Sunday 2024-03-10 belongs to the week that began on Monday 2024-03-04.
    OwnedList<ToDoItem>* week = &vez::planListFor(plan, vez::PlanListKind::Week, {2024, 3, 10});
    ASSERT_EQ(plan.weeks.size(), 1u);
    EXPECT_EQ(plan.weeks[0]->date, DateTimeValue(2024, 3, 4));
    EXPECT_EQ(week, &plan.weeks[0]->todos);
    for (int day = 4; day <= 10; ++day)
        EXPECT_EQ(&vez::planListFor(plan, vez::PlanListKind::Week, {2024, 3, day}), week) << day;

    vez::planListFor(plan, vez::PlanListKind::Week, {2024, 3, 20});
    vez::planListFor(plan, vez::PlanListKind::Week, {2024, 2, 28});
    ASSERT_EQ(plan.weeks.size(), 3u);
    EXPECT_EQ(plan.weeks[0]->date, DateTimeValue(2024, 2, 26));
    EXPECT_EQ(plan.weeks[1]->date, DateTimeValue(2024, 3, 4));
    EXPECT_EQ(plan.weeks[2]->date, DateTimeValue(2024, 3, 18));
}

TEST(ToDoEditRules, DatePartsOfZeroStayOnTheirOwnLevel)
{
    PlanTree plan;
    OwnedList<ToDoItem>* day = &vez::planListFor(plan, vez::PlanListKind::Day, {2024, 0, 5});
    ASSERT_EQ(plan.years.size(), 1u);
    const PlanNode& year = *plan.years[0];
    ASSERT_EQ(year.children.size(), 1u);
    EXPECT_EQ(year.children[0]->kind, PlanNode::Kind::Month);
    EXPECT_EQ(year.children[0]->date.month, 0);
    ASSERT_EQ(year.children[0]->children.size(), 1u);
    EXPECT_EQ(&year.children[0]->children[0]->todos, day);
    EXPECT_EQ(year.children[0]->children[0]->date, DateTimeValue(2024, 0, 5));

    // A month plan of month 0 is a month plan, not the year plan that FindNode(2024, 0, 0) names.
    EXPECT_EQ(&vez::planListFor(plan, vez::PlanListKind::Month, {2024, 0, 0}), &year.children[0]->todos);
    EXPECT_EQ(&vez::planListFor(plan, vez::PlanListKind::Day, {2024, 0, 5}), day);
}

// Week plans are normally dated on their Monday, but files also hold them on another day of their week. An
// entry saved from the week panel must land in the plan that panel shows for the date, not in a second plan
// of the same week that the panel would hide.
TEST(ToDoEditRules, AnEntryIsFiledInTheWeekPlanThePanelShows)
{
    PlanTree plan;
    PlanNode* wednesday = addWeekPlanDated(plan, 2024, 3, 13, "dated on a Wednesday");
    for (int day = 11; day <= 17; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(vez::weekPlanOf(plan, 2024, 3, day), wednesday);
        EXPECT_EQ(&vez::planListFor(plan, vez::PlanListKind::Week, {2024, 3, day}), &wednesday->todos);
    }
    EXPECT_EQ(vez::weekPlanOf(plan, 2024, 3, 10), nullptr);
    EXPECT_EQ(vez::weekPlanOf(plan, 2024, 3, 18), nullptr);
    ASSERT_EQ(plan.weeks.size(), 1u);

    // Two plans of one week: the panel shows the last one found, and that one takes the entry.
    PlanNode* friday = addWeekPlanDated(plan, 2024, 3, 15, "dated on a Friday");
    EXPECT_EQ(vez::weekPlanOf(plan, 2024, 3, 11), friday);
    EXPECT_EQ(&vez::planListFor(plan, vez::PlanListKind::Week, {2024, 3, 17}), &friday->todos);
    EXPECT_EQ(plan.weeks.size(), 2u);

    // A caption without a date still finds the plan its first save made, rather than adding one each time.
    OwnedList<ToDoItem>* undated = &vez::planListFor(plan, vez::PlanListKind::Week, {0, 0, 0});
    EXPECT_EQ(&vez::planListFor(plan, vez::PlanListKind::Week, {0, 0, 0}), undated);
    EXPECT_EQ(plan.weeks.size(), 3u);

    // Dates that are no calendar dates lie in no week.
    EXPECT_FALSE(vez::inWeekOf(-1, -1, -1, 2024, 3, 13));
    EXPECT_FALSE(vez::inWeekOf(2024, 3, 13, 0, 3, 13));
    EXPECT_FALSE(vez::inWeekOf(2024, 2, 30, 2024, 3, 1));
    EXPECT_TRUE(vez::inWeekOf(2024, 3, 4, 2024, 3, 10));
    EXPECT_FALSE(vez::inWeekOf(2024, 3, 11, 2024, 3, 10));
}

}  // namespace
