/*
 * Tests PlanTree, which holds year, month and day plan nodes in a date-ordered hierarchy and week
 * nodes in a separate list. It also tests the free functions that choose a plan list for a kind
 * and a date. The Add calls create missing parent levels and insert in date order, and FindNode
 * and FindWeek look nodes up. planListFor finds or creates the list that takes a new entry, while
 * shownPlanList only finds one. With duplicate plans, planListFor files in the first, while
 * shownPlanList shows the last and returns null for an empty day list. Week membership, period
 * comparison and weekday arithmetic are checked as well.
 */
#include "datalib/plantree.h"

#include "datalib/weekday.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vez {

namespace {

// ToText prints unset parts as -1, so a year node reads 2003/-1/-1 -1:-1:-1.
std::vector<std::string> datesOf(const OwnedList<PlanNode>& nodes)
{
    std::vector<std::string> dates;
    for (const auto& node : nodes)
        dates.push_back(node->date.ToText());
    return dates;
}

TEST(PlanTreeTest, AddKeepsOrderAndCreatesMissingLevels)
{
    PlanTree tree;
    PlanNode* first2003 = tree.AddYear(2003);
    tree.AddYear(2001);
    tree.AddYear(2005);
    PlanNode* second2003 = tree.AddYear(2003);
    EXPECT_EQ(datesOf(tree.years), (std::vector<std::string>{"2001/-1/-1 -1:-1:-1", "2003/-1/-1 -1:-1:-1",
                                                             "2003/-1/-1 -1:-1:-1", "2005/-1/-1 -1:-1:-1"}));
    // Both 2003 nodes are kept, the second after the first, and FindNode returns the first.
    EXPECT_EQ(tree.years[2].get(), second2003) << "a new year goes after equal ones";
    EXPECT_EQ(tree.FindNode(2003, 0, 0), first2003);

    // No 2004 year or February month exists yet, so AddDay creates both. The month node is dated
    // with day -1.
    PlanNode* day = tree.AddDay(2004, 2, 29);
    EXPECT_EQ(day->kind, PlanNode::Kind::Day);
    EXPECT_EQ(day->date.ToText(), "2004/2/29 -1:-1:-1");
    // 2004 lands at index 3, between the second 2003 node and 2005.
    EXPECT_EQ(tree.years[3]->date.year, 2004) << "the missing year is added in order";
    // A 0 part means that level is left out, so this looks up the month node.
    EXPECT_EQ(tree.FindNode(2004, 2, 0)->kind, PlanNode::Kind::Month);
    EXPECT_EQ(tree.FindNode(2004, 2, 0)->date.ToText(), "2004/2/-1 -1:-1:-1");
    EXPECT_EQ(tree.FindNode(2004, 2, 29), day);

    tree.AddMonth(2004, 12);
    tree.AddMonth(2004, 1);
    tree.AddDay(2004, 2, 3);
    EXPECT_EQ(datesOf(tree.FindNode(2004, 0, 0)->children),
              (std::vector<std::string>{"2004/1/-1 -1:-1:-1", "2004/2/-1 -1:-1:-1", "2004/12/-1 -1:-1:-1"}));
    EXPECT_EQ(datesOf(tree.FindNode(2004, 2, 0)->children),
              (std::vector<std::string>{"2004/2/3 -1:-1:-1", "2004/2/29 -1:-1:-1"}));

    EXPECT_EQ(tree.FindNode(2002, 0, 0), nullptr);
    EXPECT_EQ(tree.FindNode(2004, 3, 0), nullptr);
    EXPECT_EQ(tree.FindNode(2004, 2, 4), nullptr);
    // Missing levels give null, including a day under a year that has no such month.
    EXPECT_EQ(tree.FindNode(2003, 1, 1), nullptr);
}

TEST(PlanTreeTest, WeeksAreKeyedByTheirMonday)
{
    PlanTree tree;
    PlanNode* week = tree.AddWeek(2003, 1, 12);  // a Sunday
    EXPECT_EQ(week->kind, PlanNode::Kind::Week);
    // The Sunday maps back six days to Monday: 12 - 6 = 6.
    EXPECT_EQ(week->date.ToText(), "2003/1/6 -1:-1:-1");
    tree.AddWeek(2004, 1, 1);  // a Thursday: the week began in the old year
    tree.AddWeek(2002, 12, 31);
    // Tuesday 31 December 2002 maps to Monday the 30th, and the three Mondays are kept in date
    // order.
    EXPECT_EQ(datesOf(tree.weeks),
              (std::vector<std::string>{"2002/12/30 -1:-1:-1", "2003/1/6 -1:-1:-1", "2003/12/29 -1:-1:-1"}));
    EXPECT_EQ(tree.FindWeek(2003, 1, 8), week);
    EXPECT_EQ(tree.FindWeek(2003, 1, 6), week);
    // The 13th is the next Monday, which starts a week not in the list.
    EXPECT_EQ(tree.FindWeek(2003, 1, 13), nullptr);
}

// Appends a week node dated exactly as given, skipping AddWeek's move to Monday and its ordering.
// Tests use it to build week plans dated midweek.
PlanNode* addWeekPlanDated(PlanTree& plan, int year, int month, int day)
{
    auto node = std::make_unique<PlanNode>(PlanNode::Kind::Week);
    node->date = DateTimeValue(year, month, day);
    plan.weeks.push_back(std::move(node));
    return plan.weeks.back().get();
}

TEST(PlanTreeTest, WeekTestAndPeriods)
{
    const struct {
        const char* what;
        int year, month, day, ofYear, ofMonth, ofDay;
        bool inWeek;
    } weeks[] = {
        {"the unset date lies in no week", -1, -1, -1, 2024, 3, 13, false},
        {"a year 0 lies in no week", 2024, 3, 13, 0, 3, 13, false},
        {"a day the month lacks lies in no week", 2024, 2, 30, 2024, 3, 1, false},
        {"Monday and Sunday of one week", 2024, 3, 4, 2024, 3, 10, true},
        {"the next Monday", 2024, 3, 11, 2024, 3, 10, false},
        {"a week across the new year", 2003, 12, 29, 2004, 1, 4, true},
        {"a week across a leap day", 2024, 2, 26, 2024, 3, 3, true},
    };
    for (const auto& c : weeks) {
        EXPECT_EQ(vez::inWeekOf(c.year, c.month, c.day, c.ofYear, c.ofMonth, c.ofDay), c.inWeek) << c.what;
        // Each case is also checked with the two dates swapped, so the answer must not depend on
        // their order.
        EXPECT_EQ(vez::inWeekOf(c.ofYear, c.ofMonth, c.ofDay, c.year, c.month, c.day), c.inWeek) << c.what;
    }

    using vez::PlanListKind;
    // Goal matches any date, even the unset one. Week fails against an unset date. Year and Month
    // here compare only the year, or the year and month.
    const struct {
        PlanListKind kind;
        int year, month, day, otherYear, otherMonth, otherDay;
        bool same;
    } periods[] = {
        // clang-format off
        {PlanListKind::Goal, 2024, 3, 5, -1, -1, -1, true},
        {PlanListKind::Year, 2024, 3, 5, 2024, 12, 31, true},
        {PlanListKind::Year, 2024, 3, 5, 2023, 3, 5, false},
        {PlanListKind::Month, 2024, 3, 5, 2024, 3, 31, true},
        {PlanListKind::Month, 2024, 3, 5, 2023, 3, 5, false},
        {PlanListKind::Week, 2024, 3, 10, 2024, 3, 4, true},
        {PlanListKind::Week, 2024, 3, 10, 2024, 3, 11, false},
        {PlanListKind::Week, 2024, 3, 10, -1, -1, -1, false},
        {PlanListKind::Day, 2024, 3, 5, 2024, 3, 5, true},
        {PlanListKind::Day, 2024, 3, 5, 2024, 3, 6, false},
        {PlanListKind::Journal, 2024, 3, 5, 2024, 4, 5, false},
        // clang-format on
    };
    for (const auto& c : periods) {
        EXPECT_EQ(vez::inSamePeriod(c.kind, c.year, c.month, c.day, c.otherYear, c.otherMonth, c.otherDay), c.same)
            << vez::indexOf(c.kind) << " " << c.otherYear << "/" << c.otherMonth << "/" << c.otherDay;
    }
}

TEST(PlanTreeTest, PlanListsAreFoundOrCreatedPerKind)
{
    using vez::PlanListKind;
    PlanTree plan;
    // Each kind in turn, on an empty tree and then again: the second look finds what the first created.
    const struct {
        PlanListKind kind;
        // A lambda, so the expected node is looked up only after planListFor has created it.
        std::function<OwnedList<ToDoItem>*()> expected;
    } cases[] = {
        {PlanListKind::Goal, [&] { return &plan.longTermGoal.todos; }},
        {PlanListKind::Day, [&] { return &plan.FindNode(2024, 3, 5)->todos; }},
        {PlanListKind::Journal, [&] { return &plan.FindNode(2024, 3, 5)->log.entries; }},
        {PlanListKind::Month, [&] { return &plan.FindNode(2024, 3, 0)->todos; }},
        {PlanListKind::Year, [&] { return &plan.FindNode(2024, 0, 0)->todos; }},
        {PlanListKind::Week, [&] { return &plan.FindWeek(2024, 3, 5)->todos; }},
    };
    // The second round must hand back the same lists without creating more nodes. The size checks
    // below confirm one year, one month, one day and one week.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            OwnedList<ToDoItem>* found = &vez::planListFor(plan, c.kind, 2024, 3, 5);
            EXPECT_EQ(found, c.expected()) << vez::indexOf(c.kind);
            // Every kind shows the list just created, except Day, whose empty list counts as
            // nothing to show.
            EXPECT_EQ(vez::shownPlanList(plan, c.kind, 2024, 3, 5), c.kind == PlanListKind::Day ? nullptr : found)
                << "an empty day plan shows no items; " << vez::indexOf(c.kind);
        }
    }
    EXPECT_EQ(plan.years.size(), 1u);
    EXPECT_EQ(plan.years[0]->children.size(), 1u);
    EXPECT_EQ(plan.years[0]->children[0]->children.size(), 1u);
    EXPECT_EQ(plan.weeks.size(), 1u);
    plan.FindNode(2024, 3, 5)->todos.appendNew();
    // Once the day list holds an item, it is shown.
    EXPECT_EQ(vez::shownPlanList(plan, PlanListKind::Day, 2024, 3, 5), &plan.FindNode(2024, 3, 5)->todos);
    // Nothing exists for 2025, so every kind but Goal shows null; Goal's list does not depend on
    // the date.
    for (const PlanListKind kind : vez::kPlanListKinds) {
        if (kind != PlanListKind::Goal)
            EXPECT_EQ(vez::shownPlanList(plan, kind, 2025, 3, 5), nullptr) << vez::indexOf(kind);
    }
}

TEST(PlanTreeTest, WeekPlanIsKeyedByItsMondayInOrder)
{
    PlanTree plan;
    // Sunday 2024-03-10 belongs to the week that began on Monday 2024-03-04.
    OwnedList<ToDoItem>* week = &vez::planListFor(plan, vez::PlanListKind::Week, 2024, 3, 10);
    ASSERT_EQ(plan.weeks.size(), 1u);
    EXPECT_EQ(plan.weeks[0]->date, DateTimeValue(2024, 3, 4));
    EXPECT_EQ(week, &plan.weeks[0]->todos);
    // Each day from Monday the 4th to Sunday the 10th maps to the same week list.
    for (int day = 4; day <= 10; ++day)
        EXPECT_EQ(&vez::planListFor(plan, vez::PlanListKind::Week, 2024, 3, day), week) << day;

    vez::planListFor(plan, vez::PlanListKind::Week, 2024, 3, 20);
    vez::planListFor(plan, vez::PlanListKind::Week, 2024, 2, 28);
    // The 20th maps to Monday the 18th and 28 February to Monday the 26th, and both are inserted
    // in order around the 4 March week.
    EXPECT_EQ(datesOf(plan.weeks),
              (std::vector<std::string>{"2024/2/26 -1:-1:-1", "2024/3/4 -1:-1:-1", "2024/3/18 -1:-1:-1"}));
}

TEST(PlanTreeTest, DatePartsOfZeroStayOnTheirOwnLevel)
{
    PlanTree plan;
    // Month 0 gets its own month node with the day under it, rather than the day being placed
    // under the year.
    OwnedList<ToDoItem>* day = &vez::planListFor(plan, vez::PlanListKind::Day, 2024, 0, 5);
    ASSERT_EQ(plan.years.size(), 1u);
    const PlanNode& year = *plan.years[0];
    ASSERT_EQ(year.children.size(), 1u);
    EXPECT_EQ(year.children[0]->kind, PlanNode::Kind::Month);
    EXPECT_EQ(year.children[0]->date.month, 0);
    ASSERT_EQ(year.children[0]->children.size(), 1u);
    EXPECT_EQ(&year.children[0]->children[0]->todos, day);
    EXPECT_EQ(year.children[0]->children[0]->date, DateTimeValue(2024, 0, 5));

    // A month plan of month 0 is a month plan, not the year plan that FindNode(2024, 0, 0) names.
    EXPECT_EQ(&vez::planListFor(plan, vez::PlanListKind::Month, 2024, 0, 0), &year.children[0]->todos);
    // Asking again for month 0, day 5 finds the same day list.
    EXPECT_EQ(&vez::planListFor(plan, vez::PlanListKind::Day, 2024, 0, 5), day);
}

// Week plans are normally dated on their Monday, but files also hold them on another day of their week. An
// entry saved from the week panel must land in the plan that panel shows for the date, not in a second plan
// of the same week that the panel would hide.
TEST(PlanTreeTest, AnEntryIsFiledInTheWeekPlanThePanelShows)
{
    PlanTree plan;
    // Dated Wednesday the 13th, this plan covers Monday the 11th through Sunday the 17th.
    PlanNode* wednesday = addWeekPlanDated(plan, 2024, 3, 13);
    for (int day = 11; day <= 17; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(vez::weekPlanOf(plan, 2024, 3, day), wednesday);
        EXPECT_EQ(vez::shownPlanList(plan, vez::PlanListKind::Week, 2024, 3, day), &wednesday->todos);
        EXPECT_EQ(&vez::planListFor(plan, vez::PlanListKind::Week, 2024, 3, day), &wednesday->todos);
    }
    // The Sunday before and the Monday after belong to other weeks.
    EXPECT_EQ(vez::weekPlanOf(plan, 2024, 3, 10), nullptr);
    EXPECT_EQ(vez::weekPlanOf(plan, 2024, 3, 18), nullptr);
    // None of the lookups above added a week node.
    ASSERT_EQ(plan.weeks.size(), 1u);

    // Two plans of one week: the panel shows the last one found, and that one takes the entry.
    PlanNode* friday = addWeekPlanDated(plan, 2024, 3, 15);
    EXPECT_EQ(vez::weekPlanOf(plan, 2024, 3, 11), friday);
    EXPECT_EQ(&vez::planListFor(plan, vez::PlanListKind::Week, 2024, 3, 17), &friday->todos);
    // Filing into the Friday plan added no node.
    EXPECT_EQ(plan.weeks.size(), 2u);

    // A date without a calendar date still finds the plan its first save made, rather than adding one each
    // time.
    OwnedList<ToDoItem>* undated = &vez::planListFor(plan, vez::PlanListKind::Week, 0, 0, 0);
    // A zero date gets one week node on its first save and reuses it afterwards, which brings the
    // count to three.
    EXPECT_EQ(&vez::planListFor(plan, vez::PlanListKind::Week, 0, 0, 0), undated);
    EXPECT_EQ(plan.weeks.size(), 3u);
}

// Files may hold two plans with the same numbers: the panels show the last one found at each level, while
// a new entry is filed in the first.
TEST(PlanTreeTest, DuplicatePlansShowTheLastAndFileInTheFirst)
{
    PlanTree plan;
    PlanNode* firstDay = plan.AddDay(2024, 3, 5);
    // A second year, month and day chain is built by hand after AddDay, so each level has two
    // nodes with equal dates.
    PlanNode* secondYear = plan.AddYear(2024);
    PlanNode* secondMonth = secondYear->children.appendNew();
    secondMonth->kind = PlanNode::Kind::Month;
    secondMonth->date = DateTimeValue(2024, 3, -1);
    PlanNode* secondDay = secondMonth->children.appendNew();
    secondDay->kind = PlanNode::Kind::Day;
    secondDay->date = DateTimeValue(2024, 3, 5);
    firstDay->todos.appendNew();

    // Year and month show the second, hand-built nodes. The journal shows the second day's log
    // even though it is empty, unlike the day list.
    EXPECT_EQ(vez::shownPlanList(plan, vez::PlanListKind::Year, 2024, 3, 5), &secondYear->todos);
    EXPECT_EQ(vez::shownPlanList(plan, vez::PlanListKind::Month, 2024, 3, 5), &secondMonth->todos);
    EXPECT_EQ(vez::shownPlanList(plan, vez::PlanListKind::Day, 2024, 3, 5), &firstDay->todos)
        << "the later day plan has no items";
    EXPECT_EQ(vez::shownPlanList(plan, vez::PlanListKind::Journal, 2024, 3, 5), &secondDay->log.entries);
    // New entries go to the first node at each level, here the ones AddDay built.
    EXPECT_EQ(&vez::planListFor(plan, vez::PlanListKind::Day, 2024, 3, 5), &firstDay->todos);
    EXPECT_EQ(&vez::planListFor(plan, vez::PlanListKind::Year, 2024, 3, 5), &plan.years[0]->todos);
}

TEST(PlanTreeTest, Weekdays)
{
    // Weekdays count from 0 for Sunday, and 12 January 2003 is a Sunday.
    EXPECT_EQ(vez::weekdayOfDate(2003, 1, 12), 0);
    EXPECT_EQ(vez::weekdayOfDate(2000, 2, 29), 2);
    EXPECT_EQ(vez::weekdayOfDate(1900, 1, 1), 1);
    EXPECT_EQ(vez::weekdayOfDate(2050, 12, 31), 6);
    // Invalid dates give no value: 1900 is not a leap year, month 13 does not exist, and April has
    // no 31st.
    EXPECT_FALSE(vez::weekdayOfDate(1900, 2, 29).has_value());
    EXPECT_FALSE(vez::weekdayOfDate(2003, 13, 1).has_value());
    EXPECT_FALSE(vez::weekdayOfDate(2003, 4, 31).has_value());
    const vez::YearMonthDay monday = vez::mondayOfWeek(2000, 3, 5);
    // Sunday 5 March 2000 maps to Monday 28 February, packed as yyyymmdd. The leap day lies
    // between the two.
    EXPECT_EQ(monday.year * 10000 + monday.month * 100 + monday.day, 20000228);
}

}  // namespace

}  // namespace vez
