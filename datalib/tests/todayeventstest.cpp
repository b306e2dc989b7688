#include "datalib/todayevents.h"

#include "datalib/markupnode.h"
#include "datalib/personaldocument.h"
#include "datalib/tests/goldenfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vez {

namespace {

ImportantDayItem* addDay(OwnedList<ImportantDayItem>& list, DateTimeValue time, const char* description,
                         ImportantDayItem::Frequency frequence)
{
    ImportantDayItem* item = list.appendNew();
    item->time = time;
    item->description = description;
    item->frequence = frequence;
    return item;
}

ToDoItem* addToDo(OwnedList<ToDoItem>& list, const char* title, DateTimeValue time)
{
    ToDoItem* item = list.appendNew();
    item->title = title;
    item->time = time;
    return item;
}

std::vector<std::string> descriptionsOf(const TodayEventList& list)
{
    std::vector<std::string> descriptions;
    for (const auto& item : list.importantDays)
        descriptions.push_back(item->description);
    return descriptions;
}

// 2026/12/12 is a Saturday.
PersonalDocument makeDocument()
{
    using Frequency = ImportantDayItem::Frequency;
    PersonalDocument document;
    addDay(document.importantDays, DateTimeValue(2026, 12, 12), "年会", Frequency::Once);
    addDay(document.importantDays, DateTimeValue(1990, 12, 12), "结婚纪念日", Frequency::EveryYear);
    addDay(document.importantDays, DateTimeValue(2026, 1, 13), "还信用卡", Frequency::EveryMonth);
    addDay(document.importantDays, DateTimeValue(2010, 1, 2), "大扫除", Frequency::EveryWeek);  // a Saturday

    ContactEntry* contact = document.addressBook.contacts.appendNew();
    contact->name = "李四";
    addDay(contact->importantDays, DateTimeValue(1980, 12, 12), "生日", Frequency::EveryYear);
    ContactEntry* other = document.addressBook.contacts.appendNew();
    other->name = "王五";
    addDay(other->importantDays, DateTimeValue(1985, 12, 12), "生日", Frequency::EveryYear);

    PlanNode* today = document.plan.AddDay(2026, 12, 12);
    ToDoItem* meeting = addToDo(today->todos, "部门会议<周报>", DateTimeValue(2026, 12, 12, 9, 30, 0));
    meeting->detail = "带上\r\n笔记本";
    meeting->needAlert = 1;
    addToDo(today->todos, "买菜", DateTimeValue(2026, 12, 12, 18, 5, 0));
    today->log.time = DateTimeValue(2026, 12, 12);
    addToDo(today->log.entries, "日记", DateTimeValue(2026, 12, 12));
    addToDo(document.plan.AddDay(2026, 12, 11)->todos, "昨天的事", DateTimeValue(2026, 12, 11, 8, 0, 0));
    return document;
}

}  // namespace

TEST(TodayEventsTest, TheTextHoldsTheImportantDaysThePlanAndTheToDos)
{
    TodayEventList list = TodayEventList::forDay(makeDocument(), 2026, 12, 12);
    // The owner's days in document order, then each contact's; the monthly one on the 13th is not today.
    EXPECT_EQ(descriptionsOf(list), (std::vector<std::string>{"年会", "结婚纪念日", "大扫除", "生日", "生日"}));
    ASSERT_TRUE(list.dayPlan.has_value());
    EXPECT_EQ(list.dayPlan->todos.size(), 2u);
    EXPECT_TRUE(list.toDoList.empty());

    // An alarm's notice carries its to-dos in the to-do list.
    addToDo(list.toDoList, "起床", DateTimeValue(-1, -1, -1, 7, 30, -1));
    expectGoldenFile("today-event.txt", list.toText());
}

TEST(TodayEventsTest, WithoutDataTheTextHoldsOnlyItsFraming)
{
    const TodayEventList list = TodayEventList::forDay(PersonalDocument(), 2026, 12, 12);
    EXPECT_EQ(list.toText(), "<TodayEvent>\r\n<ImportantDays>\r\n</ImportantDays>\r\n<ToDoList>\r\n</ToDoList>\r\n"
                             "</TodayEvent>\r\n");
    EXPECT_EQ(TodayEventList().toText(), list.toText());
}

// The recurrence as the data file holds it, read from the markup: a missing frequence counts as every year, a
// number the format lacks never matches.
TEST(TodayEventsTest, ImportantDaysFallOnTodayByTheirFrequence)
{
    const struct {
        const char* frequence;  // the attribute as written; null when absent
        const char* date;
        bool today;  // listed on Saturday 2026/12/12
    } cases[] = {
        {"0", "2026/12/12", true},
        {"0", "2025/12/12", false},
        {"1", "1990/12/12", true},
        {"1", "1990/11/12", false},
        {"2", "2026/1/12", true},
        {"2", "2026/12/13", false},
        {"3", "2026/12/5", true},
        {"3", "2026/12/6", false},
        {"3", "2026/2/30", false},
        {"9", "2026/12/12", false},
        {nullptr, "1990/12/12", true},
        {nullptr, "1990/12/13", false},
        // 2026/12/12 is 十一月初四, as 2000/11/29 was.
        {"4", "2000/11/29", true},
        {"4", "2000/12/12", false},
        {"4", "2000/11/30", false},
    };
    for (const auto& c : cases) {
        std::string element = std::string("<ImportantDay time = \"") + c.date + "\" description = \"x\"";
        if (c.frequence)
            element += std::string(" frequence=\"") + c.frequence + "\"";
        const std::string text = "<PersonalInfo>\r\n" + element + " />\r\n</PersonalInfo>\r\n";
        MarkupNode root;
        ASSERT_TRUE(root.Parse(text, "PersonalInfo"));
        PersonalDocument document;
        document.ReadNode(root, "PersonalInfo");
        ASSERT_EQ(document.importantDays.size(), 1u);
        EXPECT_EQ(TodayEventList::forDay(document, 2026, 12, 12).importantDays.size(), c.today ? 1u : 0u)
            << (c.frequence ? c.frequence : "absent") << " " << c.date;
    }
}

TEST(TodayEventsTest, TheDayPlanIsTheOneTheOrganizerShows)
{
    PersonalDocument document;
    // Two plans of one day (an import can leave them): the organizer's day panel shows the last one with items.
    PlanNode* first = document.plan.AddDay(2026, 12, 12);
    addToDo(first->todos, "旧", DateTimeValue(2026, 12, 12, 8, 0, 0));
    PlanNode* second = document.plan.AddDay(2026, 12, 12);
    addToDo(second->todos, "新", DateTimeValue(2026, 12, 12, 9, 0, 0));
    document.plan.AddDay(2026, 12, 12);  // a third without items
    TodayEventList list = TodayEventList::forDay(document, 2026, 12, 12);
    ASSERT_TRUE(list.dayPlan.has_value());
    ASSERT_EQ(list.dayPlan->todos.size(), 1u);
    EXPECT_EQ(list.dayPlan->todos[0]->title, "新");

    // A day with a journal only still has its plan; a day without any plan has none.
    PersonalDocument journalOnly;
    addToDo(journalOnly.plan.AddDay(2026, 12, 12)->log.entries, "日记", DateTimeValue(2026, 12, 12));
    list = TodayEventList::forDay(journalOnly, 2026, 12, 12);
    ASSERT_TRUE(list.dayPlan.has_value());
    EXPECT_EQ(list.dayPlan->log.entries.size(), 1u);
    EXPECT_FALSE(TodayEventList::forDay(journalOnly, 2026, 12, 13).dayPlan.has_value());

    // The copy is the list's own: changing the document afterwards leaves it alone.
    list = TodayEventList::forDay(document, 2026, 12, 12);
    second->todos.clear();
    EXPECT_EQ(list.dayPlan->todos.size(), 1u);
}

}  // namespace vez
