#include "datalib/plantree.h"

#include "datalib/weekday.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
    EXPECT_EQ(datesOf(tree.years), (std::vector<std::string> {"2001/-1/-1 -1:-1:-1", "2003/-1/-1 -1:-1:-1",
                                                               "2003/-1/-1 -1:-1:-1", "2005/-1/-1 -1:-1:-1"}));
    EXPECT_EQ(tree.years[2].get(), second2003) << "a new year goes after equal ones";
    EXPECT_EQ(tree.FindNode(2003, 0, 0), first2003);

    PlanNode* day = tree.AddDay(2004, 2, 29);
    EXPECT_EQ(day->kind, PlanNode::Kind::Day);
    EXPECT_EQ(day->date.ToText(), "2004/2/29 -1:-1:-1");
    EXPECT_EQ(tree.years[3]->date.year, 2004) << "the missing year is added in order";
    EXPECT_EQ(tree.FindNode(2004, 2, 0)->kind, PlanNode::Kind::Month);
    EXPECT_EQ(tree.FindNode(2004, 2, 0)->date.ToText(), "2004/2/-1 -1:-1:-1");
    EXPECT_EQ(tree.FindNode(2004, 2, 29), day);

    tree.AddMonth(2004, 12);
    tree.AddMonth(2004, 1);
    tree.AddDay(2004, 2, 3);
    EXPECT_EQ(datesOf(tree.FindNode(2004, 0, 0)->children),
              (std::vector<std::string> {"2004/1/-1 -1:-1:-1", "2004/2/-1 -1:-1:-1", "2004/12/-1 -1:-1:-1"}));
    EXPECT_EQ(datesOf(tree.FindNode(2004, 2, 0)->children),
              (std::vector<std::string> {"2004/2/3 -1:-1:-1", "2004/2/29 -1:-1:-1"}));

    EXPECT_EQ(tree.FindNode(2002, 0, 0), nullptr);
    EXPECT_EQ(tree.FindNode(2004, 3, 0), nullptr);
    EXPECT_EQ(tree.FindNode(2004, 2, 4), nullptr);
    EXPECT_EQ(tree.FindNode(2003, 1, 1), nullptr);
}

TEST(PlanTreeTest, WeeksAreKeyedByTheirMonday)
{
    PlanTree tree;
    PlanNode* week = tree.AddWeek(2003, 1, 12);  // a Sunday
    EXPECT_EQ(week->kind, PlanNode::Kind::Week);
    EXPECT_EQ(week->date.ToText(), "2003/1/6 -1:-1:-1");
    tree.AddWeek(2004, 1, 1);  // a Thursday: the week began in the old year
    tree.AddWeek(2002, 12, 31);
    EXPECT_EQ(datesOf(tree.weeks), (std::vector<std::string> {"2002/12/30 -1:-1:-1", "2003/1/6 -1:-1:-1",
                                                               "2003/12/29 -1:-1:-1"}));
    EXPECT_EQ(tree.FindWeek(2003, 1, 8), week);
    EXPECT_EQ(tree.FindWeek(2003, 1, 6), week);
    EXPECT_EQ(tree.FindWeek(2003, 1, 13), nullptr);
}

TEST(PlanTreeTest, Weekdays)
{
    EXPECT_EQ(vez::weekdayOfDate(2003, 1, 12), 0);
    EXPECT_EQ(vez::weekdayOfDate(2000, 2, 29), 2);
    EXPECT_EQ(vez::weekdayOfDate(1900, 1, 1), 1);
    EXPECT_EQ(vez::weekdayOfDate(2050, 12, 31), 6);
    EXPECT_FALSE(vez::weekdayOfDate(1900, 2, 29).has_value());
    EXPECT_FALSE(vez::weekdayOfDate(2003, 13, 1).has_value());
    EXPECT_FALSE(vez::weekdayOfDate(2003, 4, 31).has_value());
    const vez::YearMonthDay monday = vez::mondayOfWeek(2000, 3, 5);
    EXPECT_EQ(monday.year * 10000 + monday.month * 100 + monday.day, 20000228);
}

}  // namespace
