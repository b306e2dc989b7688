#include "desktop/alarmcheck.h"

#include "datalib/clockalarm.h"
#include "datalib/personaldocument.h"
#include "platform/core/fakeclock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vez {

namespace {

AlarmItem alarm(int hour, int minute, std::string text, int day = -1, int dayOfWeek = -1)
{
    AlarmItem item;
    item.hour = hour;
    item.minute = minute;
    item.day = day;
    item.dayOfWeek = dayOfWeek;
    item.text = std::move(text);
    return item;
}

LocalTime at(int year, int month, int day, int hour, int minute, int second = 0, int milliseconds = 0)
{
    FakeClock clock(year, month, day, hour, minute, second);
    LocalTime time = clock.now();
    time.milliseconds = milliseconds;
    return time;
}

std::vector<std::string> titlesOf(const TodayEventList& due)
{
    std::vector<std::string> titles;
    for (const auto& todo : due.toDoList)
        titles.push_back(todo->title);
    return titles;
}

// Drives a check the way the desktop calendar's timer does: ten ticks a second from `from` for `seconds`
// seconds, collecting every notice and the times at which the chime was due.
struct TickLog {
    std::vector<Notice> notices;
    std::vector<LocalTime> noticeTimes;
    std::vector<LocalTime> chimes;
};

TickLog runTicks(AlarmCheck& check, const LocalTime& from, int seconds)
{
    TickLog log;
    FakeClock clock(from.year, from.month, from.day, from.hour, from.minute, from.second);
    for (int second = 0; second < seconds; ++second, clock.advanceSeconds(1)) {
        for (int tenth = 0; tenth < 10; ++tenth) {
            LocalTime now = clock.now();
            now.milliseconds = tenth * 100;
            AlarmTickResult result = check.tick(now);
            if (result.chime)
                log.chimes.push_back(now);
            for (Notice& notice : result.notices) {
                log.notices.push_back(std::move(notice));
                log.noticeTimes.push_back(now);
            }
        }
    }
    return log;
}

class AlarmCheckTest : public ::testing::Test {
protected:
    AlarmSchedule schedule_;
    TodayEventList today_;
    AlarmCheck check_{schedule_, today_};
};

}  // namespace

// Which alarms of a schedule fall due in a minute, and the title of the notice.
TEST(AlarmMatchingTest, TheRulesOfEachList)
{
    AlarmSchedule schedule;
    schedule.perDay = {alarm(7, 30, "起床"), alarm(7, 30, "第二个起床"), alarm(8, 5, "早饭"), alarm(12, 0, ""),
                       alarm(12, 0, "午饭")};
    schedule.perWeek = {alarm(9, 0, "周日礼拜", -1, 1), alarm(9, 0, "周一例会", -1, 2),
                        alarm(9, 0, "又一个周日", -1, 1)};
    schedule.perMonth = {alarm(8, 5, "月中", 15), alarm(8, 5, "也是月中", 15), alarm(20, 0, "月底", 31)};
    schedule.interval = {alarm(7, 30, "间隔")};
    const TodayEventList noPlan;

    // 2026/12/13 is a Sunday, 2026/12/14 a Monday, 2026/12/15 a Tuesday.
    const struct {
        const char* what;
        LocalTime minute;
        std::vector<std::string> due;
        const char* title;
    } cases[] = {
        {"the first daily alarm of the minute only", at(2026, 12, 14, 7, 30), {"起床"}, "7:30提示"},
        {"no leading zeros in the title", at(2026, 12, 14, 8, 5), {"早饭"}, "8:5提示"},
        {"the first daily alarm has no text: neither rings", at(2026, 12, 14, 12, 0), {}, ""},
        {"DayOfWeek 1 is Sunday, the first weekly alarm only", at(2026, 12, 13, 9, 0), {"周日礼拜"}, "9:0提示"},
        {"DayOfWeek 2 is Monday", at(2026, 12, 14, 9, 0), {"周一例会"}, "9:0提示"},
        {"no weekly alarm on a Tuesday", at(2026, 12, 15, 9, 0), {}, ""},
        {"every monthly alarm, after the daily one", at(2026, 12, 15, 8, 5), {"早饭", "月中", "也是月中"}, "8:5提示"},
        {"monthly day 31 in a month of 31 days", at(2026, 12, 31, 20, 0), {"月底"}, "20:0提示"},
        {"another minute", at(2026, 12, 14, 7, 31), {}, ""},
    };
    for (const auto& c : cases) {
        const TodayEventList due = dueInMinute(schedule, noPlan, c.minute);
        EXPECT_EQ(titlesOf(due), c.due) << c.what;
        if (!due.toDoList.empty()) {
            EXPECT_EQ(noticeTitle(*due.toDoList.front()), c.title) << c.what;
        }
        EXPECT_FALSE(due.dayPlan.has_value()) << c.what;
        EXPECT_TRUE(due.importantDays.empty()) << c.what;
    }

    // April has no 31st: the monthly alarm of day 31 never rings in it, on no day and at no minute.
    for (int day = 1; day <= 30; ++day)
        EXPECT_TRUE(dueInMinute(schedule, noPlan, at(2026, 4, day, 20, 0)).toDoList.empty()) << "4/" << day;
}

TEST(AlarmMatchingTest, AnAlarmsToDoCarriesOnlyItsTimeAndText)
{
    AlarmSchedule schedule;
    schedule.perDay = {alarm(7, 30, "起床")};
    const TodayEventList due = dueInMinute(schedule, TodayEventList(), at(2026, 12, 14, 7, 30));
    ASSERT_EQ(due.toDoList.size(), 1u);
    const ToDoItem& todo = *due.toDoList.front();
    EXPECT_EQ(todo.time, DateTimeValue(-1, -1, -1, 7, 30, -1));
    EXPECT_EQ(todo.finished, 0);
    EXPECT_EQ(todo.needAlert, 0);
    EXPECT_TRUE(todo.alertTime.isEmpty());
    EXPECT_TRUE(todo.detail.empty());
}

TEST(AlarmMatchingTest, ToDosRingOnlyFromThePlanOfTheirDay)
{
    PersonalDocument document;
    PlanNode* plan = document.plan.AddDay(2026, 12, 12);
    for (const char* title : {"九点半会议", "九点半电话"}) {
        ToDoItem* todo = plan->todos.appendNew();
        todo->title = title;
        todo->time = DateTimeValue(2026, 12, 12, 9, 30, 0);
    }
    ToDoItem* untimed = plan->todos.appendNew();
    untimed->title = "没有时间";
    const TodayEventList today = TodayEventList::forDay(document, 2026, 12, 12);
    AlarmSchedule schedule;
    schedule.perDay = {alarm(9, 30, "每日")};

    // The plan's to-dos come first, in plan order, then the alarms.
    TodayEventList due = dueInMinute(schedule, today, at(2026, 12, 12, 9, 30));
    EXPECT_EQ(titlesOf(due), (std::vector<std::string>{"九点半会议", "九点半电话", "每日"}));
    EXPECT_EQ(noticeTitle(*due.toDoList.front()), "9:30提示");

    // The list made yesterday still holds yesterday's plan: its to-dos do not ring today.
    due = dueInMinute(schedule, today, at(2026, 12, 13, 9, 30));
    EXPECT_EQ(titlesOf(due), (std::vector<std::string>{"每日"}));
}

TEST_F(AlarmCheckTest, ADailyAlarmRingsOnceInItsMinute)
{
    schedule_.perDay = {alarm(7, 30, "起床")};
    const TickLog log = runTicks(check_, at(2026, 12, 12, 7, 29, 55), 80);
    ASSERT_EQ(log.notices.size(), 1u);
    EXPECT_EQ(log.notices[0].title, "7:30提示");
    EXPECT_EQ(log.noticeTimes[0].minute, 30);
    EXPECT_EQ(log.noticeTimes[0].second, 0);
    EXPECT_EQ(log.noticeTimes[0].milliseconds, 0) << "on the first tick of the minute";
    TodayEventList expected;
    ToDoItem* todo = expected.toDoList.appendNew();
    todo->time = DateTimeValue(-1, -1, -1, 7, 30, -1);
    todo->title = "起床";
    EXPECT_EQ(log.notices[0].text, expected.toText());
}

TEST_F(AlarmCheckTest, AStallAcrossSecondZeroStillRingsOnce)
{
    schedule_.perDay = {alarm(7, 30, "起床")};
    EXPECT_TRUE(check_.tick(at(2026, 12, 12, 7, 29, 59, 500)).notices.empty());
    // No tick falls in second 0: the next comes 1.5 s later.
    const AlarmTickResult late = check_.tick(at(2026, 12, 12, 7, 30, 1, 0));
    ASSERT_EQ(late.notices.size(), 1u);
    EXPECT_EQ(late.notices[0].title, "7:30提示");
    const TickLog rest = runTicks(check_, at(2026, 12, 12, 7, 30, 1), 59);
    EXPECT_TRUE(rest.notices.empty());
}

TEST_F(AlarmCheckTest, MissedMinutesAreCaughtUpToTheLastTen)
{
    schedule_.perDay = {alarm(7, 15, "太早"), alarm(7, 21, "第一个补上"), alarm(7, 25, "补上"), alarm(7, 30, "现在")};
    EXPECT_TRUE(check_.tick(at(2026, 12, 12, 7, 0, 0, 100)).notices.empty());
    // A suspend from 7:00 to 7:30:20: the minutes 7:21 to 7:30 are looked at, each once.
    const AlarmTickResult woken = check_.tick(at(2026, 12, 12, 7, 30, 20));
    ASSERT_EQ(woken.notices.size(), 3u);
    EXPECT_EQ(woken.notices[0].title, "7:21提示");
    EXPECT_EQ(woken.notices[1].title, "7:25提示");
    EXPECT_EQ(woken.notices[2].title, "7:30提示");
    EXPECT_TRUE(check_.tick(at(2026, 12, 12, 7, 30, 21)).notices.empty());
}

TEST_F(AlarmCheckTest, CatchingUpAcrossMidnightMatchesEachMinuteOnItsOwnDay)
{
    // 2026/12/12 is a Saturday (DayOfWeek 7), 2026/12/13 a Sunday (DayOfWeek 1).
    schedule_.perWeek = {alarm(23, 58, "周六深夜", -1, 7), alarm(23, 58, "错的一天", -1, 1),
                         alarm(0, 1, "周日凌晨", -1, 1)};
    schedule_.perMonth = {alarm(23, 59, "十二号", 12), alarm(0, 2, "十三号", 13)};
    EXPECT_TRUE(check_.tick(at(2026, 12, 12, 23, 55, 10)).notices.empty());
    const AlarmTickResult woken = check_.tick(at(2026, 12, 13, 0, 3, 0));
    std::vector<std::string> titles;
    for (const Notice& notice : woken.notices)
        titles.push_back(notice.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"23:58提示", "23:59提示", "0:1提示", "0:2提示"}));
    ASSERT_EQ(woken.notices.size(), 4u);
    EXPECT_NE(woken.notices[0].text.find("周六深夜"), std::string::npos);
    EXPECT_EQ(woken.notices[0].text.find("错的一天"), std::string::npos);
}

TEST_F(AlarmCheckTest, StartingInsideAMinuteDoesNotRingItLate)
{
    schedule_.perDay = {alarm(7, 30, "起床"), alarm(7, 31, "出门")};
    EXPECT_TRUE(check_.tick(at(2026, 12, 12, 7, 30, 25)).notices.empty());
    EXPECT_EQ(runTicks(check_, at(2026, 12, 12, 7, 30, 26), 40).notices.size(), 1u) << "7:31 rings";

    AlarmCheck startedOnTime(schedule_, today_);
    EXPECT_EQ(startedOnTime.tick(at(2026, 12, 12, 7, 30, 0, 300)).notices.size(), 1u);
}

TEST_F(AlarmCheckTest, AClockSetBackStartsOverWithoutRingingTheCurrentMinuteAgain)
{
    schedule_.perDay = {alarm(7, 30, "起床"), alarm(6, 31, "一小时前")};
    EXPECT_EQ(check_.tick(at(2026, 12, 12, 7, 30, 0)).notices.size(), 1u);
    EXPECT_TRUE(check_.tick(at(2026, 12, 12, 6, 30, 5)).notices.empty());
    const TickLog log = runTicks(check_, at(2026, 12, 12, 6, 30, 6), 60);
    ASSERT_EQ(log.notices.size(), 1u);
    EXPECT_EQ(log.notices[0].title, "6:31提示");
}

TEST_F(AlarmCheckTest, TheChimeIsDueOnceTenSecondsBeforeEachHour)
{
    const TickLog log = runTicks(check_, at(2026, 12, 31, 23, 59, 45), 20);
    ASSERT_EQ(log.chimes.size(), 1u) << "every tick of 23:59:50 sees it due, the first one rings";
    EXPECT_EQ(log.chimes[0].second, 50);
    EXPECT_EQ(log.chimes[0].milliseconds, 0);

    // A tick at :51 alone rings nothing; the next hour rings again.
    AlarmCheck fresh(schedule_, today_);
    EXPECT_FALSE(fresh.tick(at(2026, 12, 12, 23, 59, 51)).chime);
    EXPECT_FALSE(fresh.tick(at(2026, 12, 12, 0, 0, 0)).chime);
    EXPECT_TRUE(fresh.tick(at(2026, 12, 13, 0, 59, 50)).chime);
    EXPECT_FALSE(fresh.tick(at(2026, 12, 13, 0, 59, 50, 500)).chime);
    EXPECT_TRUE(fresh.tick(at(2026, 12, 13, 1, 59, 50, 900)).chime);
}

}  // namespace vez
