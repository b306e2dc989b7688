#include "widgets/noticeview.h"

#include "datalib/importantdayitem.h"
#include "datalib/plannode.h"
#include "datalib/todoitem.h"
#include "platform/core/gbktext.h"
#include "testsupport/testapplication.h"
#include "testsupport/widgetdriving.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <ostream>

namespace vez {

// Failures show the lines as Chinese, not as GBK bytes.
std::ostream& operator<<(std::ostream& out, const NoticeLine& line)
{
    static const char* const kKinds[] = {"Heading", "Entry", "Detail", "Sentence"};
    return out << kKinds[static_cast<int>(line.kind)] << ":" << utf8FromGbk(line.text);
}

namespace {

using Kind = NoticeLine::Kind;
using Lines = std::vector<NoticeLine>;

ImportantDayItem importantDay(std::string description, DateTimeValue date, int frequence)
{
    ImportantDayItem day;
    day.description = std::move(description);
    day.time = date;
    day.frequence = static_cast<ImportantDayItem::Frequency>(frequence);
    return day;
}

ToDoItem toDo(int hour, int minute, std::string title, std::string detail = {}, int finished = 0)
{
    ToDoItem todo;
    todo.time = DateTimeValue(hour < 0 ? -1 : 2026, hour < 0 ? -1 : 12, hour < 0 ? -1 : 12, hour, minute, 0);
    todo.title = std::move(title);
    todo.detail = std::move(detail);
    todo.finished = finished;
    return todo;
}

// A TodayEvent text put together from the record writers, in the order the desktop calendar writes it.
std::string eventText(const std::vector<ImportantDayItem>& days, const PlanNode* dayPlan,
                      const std::vector<ToDoItem>& alarms)
{
    std::string out = "<TodayEvent>\r\n<ImportantDays>\r\n";
    for (const auto& day : days)
        day.appendText(out);
    out += "</ImportantDays>\r\n";
    if (dayPlan)
        dayPlan->appendText(out);
    out += "<ToDoList>\r\n";
    for (const auto& todo : alarms)
        todo.appendText(out);
    out += "</ToDoList>\r\n</TodayEvent>\r\n";
    return out;
}

PlanNode dayPlanWith(std::vector<ToDoItem> todos)
{
    PlanNode plan(PlanNode::Kind::Day);
    plan.date = DateTimeValue(2026, 12, 12);
    for (auto& todo : todos)
        *plan.todos.appendNew() = std::move(todo);
    return plan;
}

std::string fullNotice()
{
    const PlanNode plan = dayPlanWith({toDo(8, 5, "晨会", "带上周报\r\n\r\n三楼会议室"), toDo(-1, -1, "买菜", {}, 1)});
    return eventText({importantDay("妈妈生日", {1960, 12, 12}, 1), importantDay("", {2026, 12, 12}, 0)}, &plan,
                     {toDo(14, 30, "给<老王>回电")});
}

}  // namespace

TEST(NoticeLines, ReadTheSectionsOfATodayEventText)
{
    const PlanNode emptyPlan = dayPlanWith({});
    struct Case {
        const char* what;
        std::string text;
        Lines expected;
    };
    const Case cases[] = {
        {"empty text", "", {{Kind::Sentence, kNoticeNothingToday}}},
        {"blanks only", " \r\n", {{Kind::Sentence, kNoticeNothingToday}}},
        {"no TodayEvent element", "<Something/>\r\nhello", {{Kind::Sentence, kNoticeUnreadable}}},
        {"the empty notice of a day without data", eventText({}, nullptr, {}), {{Kind::Sentence, kNoticeNothingToday}}},
        {"a plan without items adds no heading",
         eventText({}, &emptyPlan, {}),
         {{Kind::Sentence, kNoticeNothingToday}}},
        {"important days, the plan with details, the alarm's to-dos",
         fullNotice(),
         {{Kind::Heading, "重要日子"},
          {Kind::Entry, "妈妈生日（每年12月12日）"},
          {Kind::Entry, "（无说明）（2026年12月12日）"},
          {Kind::Heading, "今日计划"},
          {Kind::Entry, "8:05  晨会"},
          {Kind::Detail, "带上周报"},
          {Kind::Detail, "三楼会议室"},
          {Kind::Entry, "买菜（已完成）"},
          {Kind::Heading, "提醒"},
          {Kind::Entry, "14:30  给<老王>回电"}}},
        {"every recurrence in its own words",
         eventText({importantDay("a", {2003, 5, 1}, 0), importantDay("b", {1990, 5, 1}, 1),
                    importantDay("c", {2003, 5, 9}, 2), importantDay("d", {2026, 12, 13}, 3),
                    importantDay("e", {2026, 2, 30}, 3), importantDay("f", {2003, 5, 1}, 9),
                    importantDay("g", {2020, 6, 1}, 4), importantDay("h", {2024, 2, 9}, 4),
                    importantDay("i", {1890, 5, 1}, 4)},
                   nullptr, {}),
         {{Kind::Heading, "重要日子"},
          {Kind::Entry, "a（2003年5月1日）"},
          {Kind::Entry, "b（每年5月1日）"},
          {Kind::Entry, "c（每月9日）"},
          {Kind::Entry, "d（每周日）"},
          {Kind::Entry, "e（2026年2月30日）"},
          {Kind::Entry, "f（2003年5月1日）"},
          {Kind::Entry, "g（每年农历四月初十）"},
          {Kind::Entry, "h（每年农历十二月三十）"},
          {Kind::Entry, "i（1890年5月1日）"}}},
        {"an alarm notice holds only to-dos",
         eventText({}, nullptr, {toDo(7, 30, "起床"), toDo(7, 30, "跑步")}),
         {{Kind::Heading, "提醒"}, {Kind::Entry, "7:30  起床"}, {Kind::Entry, "7:30  跑步"}}},
        {"unknown sections are skipped",
         "<TodayEvent><Weather>晴</Weather><ToDoList>" + toDo(9, 0, "x").WriteText() + "</ToDoList></TodayEvent>",
         {{Kind::Heading, "提醒"}, {Kind::Entry, "9:00  x"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(noticeLines(c.text), c.expected) << c.what;
}

TEST(NoticeLines, EveryCutOfANoticeReadsWithoutFault)
{
    // A copy cut short anywhere (a sender that died half-way) shows what could be read, or a sentence.
    const std::string text = fullNotice();
    for (std::size_t length = 0; length <= text.size(); ++length) {
        const Lines lines = noticeLines(std::string_view(text).substr(0, length));
        ASSERT_FALSE(lines.empty()) << length;
    }
}

class NoticeViewTest : public ::testing::Test, public WithTestApplication {};

TEST_F(NoticeViewTest, EachTextReplacesTheWholeContent)
{
    NoticeView view;
    view.resize(300, 200);
    EXPECT_EQ(view.lines(), (Lines{{Kind::Sentence, kNoticeNothingToday}}));
    view.setEventText(fullNotice());
    EXPECT_EQ(view.lines().size(), 10u);
    view.setEventText(eventText({}, nullptr, {toDo(7, 30, "起床")}));
    EXPECT_EQ(view.lines(), (Lines{{Kind::Heading, "提醒"}, {Kind::Entry, "7:30  起床"}}));
    view.setEventText("\xff\xfe<TodayEvent");
    EXPECT_FALSE(view.lines().empty());
}

TEST_F(NoticeViewTest, DrawsTheTextOnWhiteAndScrollsALongNotice)
{
    NoticeView view;
    view.resize(300, 280);
    view.setEventText(fullNotice());
    const QImage shown = renderWidget(view);
    // Text in the upper part, white paper below the last line.
    EXPECT_GT(darkPixels(shown, QRect(2, 2, 296, 60)), 100);
    EXPECT_EQ(darkPixels(shown, QRect(2, 255, 280, 20)), 0);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);

    std::vector<ToDoItem> many;
    for (int i = 0; i < 40; ++i)
        many.push_back(toDo(8, i, "一件很长很长的事情，长到一行放不下，要折成两行或更多行才能读完"));
    view.setEventText(eventText({}, nullptr, many));
    EXPECT_GT(view.contentHeight(), 40 * 2 * 12);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), view.contentHeight() - view.viewport()->height());

    // A short text afterwards starts at the top again, with nothing to scroll.
    view.verticalScrollBar()->setValue(100);
    view.setEventText(eventText({}, nullptr, {toDo(7, 30, "起床")}));
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
}

}  // namespace vez
