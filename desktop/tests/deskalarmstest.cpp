#include "desktop/deskalarms.h"

#include "datalib/personaldocument.h"
#include "platform/core/datafile.h"
#include "platform/core/fakeclock.h"
#include "testsupport/temporaryprogramdirectory.h"
#include "testsupport/testapplication.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>

namespace vez {

namespace {

const bool kPrivateRuntime = usePrivateRuntimeDirectory();

AlarmItem alarm(int hour, int minute, std::string text)
{
    AlarmItem item;
    item.hour = hour;
    item.minute = minute;
    item.text = std::move(text);
    return item;
}

// A program directory without the notice viewer: every notice comes back for the window's own notice.
class DeskAlarmsTest : public ::testing::Test, public WithTestApplication {
protected:
    DeskAlarmsTest() { LocalClock::install(&clock_); }
    ~DeskAlarmsTest() override { LocalClock::install(nullptr); }

    // Ticks ten times a second for `seconds` seconds from the clock's time, as the window's timer does.
    void runTicks(int seconds)
    {
        for (int second = 0; second < seconds; ++second, clock_.advanceSeconds(1)) {
            for (int tenth = 0; tenth < 10; ++tenth) {
                LocalTime now = clock_.now();
                now.milliseconds = tenth * 100;
                alarms_.tick(now);
            }
        }
    }
    std::string titleAt(int index) const { return unavailable_.at(index).at(0).value<std::string>(); }
    std::string textAt(int index) const { return unavailable_.at(index).at(1).value<std::string>(); }

    FakeClock clock_{2026, 12, 12, 7, 29, 55};
    TemporaryProgramDirectory directory_;
    DeskAlarms alarms_{directory_.path(), [] { return CompanionPlacement{QRect(0, 0, 400, 240), PanelSide::Left}; }};
    QSignalSpy unavailable_{&alarms_, &DeskAlarms::noticeUnavailable};
};

}  // namespace

TEST_F(DeskAlarmsTest, StartUpInAnEmptyDirectoryCreatesTheScheduleAndShowsAnEmptyDay)
{
    alarms_.start();
    EXPECT_TRUE(fileExists(directory_.file("ClockAlarm.xml")));
    EXPECT_FALSE(fileExists(directory_.file("PersonalData.dat"))) << "the data file is only ever read";
    alarms_.showTodayEvents();
    ASSERT_EQ(unavailable_.count(), 1);
    EXPECT_EQ(titleAt(0), "当日要务");
    EXPECT_EQ(textAt(0), alarms_.todayEvents().toText());
    alarms_.showAbout();
    ASSERT_EQ(unavailable_.count(), 2);
    EXPECT_EQ(titleAt(1), "关于");
    EXPECT_EQ(textAt(1), "");
}

// An installed copy: the schedule and the data file come from the user's data directory, the chime and the
// viewer from the program directory; nothing of the user's is made beside the programs.
TEST_F(DeskAlarmsTest, AlarmsAndTodaysEventsComeFromTheDataDirectory)
{
    TemporaryProgramDirectory program;
    TemporaryProgramDirectory data;
    AlarmSchedule schedule;
    schedule.perDay.push_back(alarm(7, 30, "起床"));
    ASSERT_TRUE(schedule.save(data.file("ClockAlarm.xml")).ok());
    PersonalDocument document;
    ImportantDayItem* birthday = document.importantDays.appendNew();
    birthday->time = DateTimeValue(1990, 12, 12);
    birthday->description = "生日";
    ASSERT_TRUE(writeDataFile(data.file("PersonalData.dat"), DataStore::encipher(document.WriteText())).ok());

    DeskAlarms alarms(program.path(), data.path(), [] {
        return CompanionPlacement{QRect(0, 0, 400, 240), PanelSide::Left};
    });
    alarms.start();
    EXPECT_EQ(alarms.schedule().perDay.size(), 1u);
    EXPECT_EQ(alarms.todayEvents().importantDays.size(), 1u);
    EXPECT_FALSE(fileExists(program.file("ClockAlarm.xml")));
    EXPECT_FALSE(fileExists(program.file("PersonalData.dat")));
}

TEST_F(DeskAlarmsTest, ADueAlarmAndTodaysToDoReachTheFallbackOnce)
{
    AlarmSchedule schedule;
    schedule.perDay.push_back(alarm(7, 30, "起床"));
    ASSERT_TRUE(schedule.save(directory_.file("ClockAlarm.xml")).ok());
    PersonalDocument document;
    ToDoItem* todo = document.plan.AddDay(2026, 12, 12)->todos.appendNew();
    todo->title = "晨会";
    todo->time = DateTimeValue(2026, 12, 12, 7, 30, 0);
    ASSERT_TRUE(writeDataFile(directory_.file("PersonalData.dat"), DataStore::encipher(document.WriteText())).ok());

    alarms_.start();
    runTicks(70);
    ASSERT_EQ(unavailable_.count(), 1);
    EXPECT_EQ(titleAt(0), "7:30提示");
    const std::string text = textAt(0);
    EXPECT_LT(text.find("晨会"), text.find("起床")) << "today's to-do first, then the alarm";
}

TEST_F(DeskAlarmsTest, TheReloadCommandsTakeChangedFilesAtOnce)
{
    alarms_.start();
    EXPECT_TRUE(alarms_.schedule().empty());
    AlarmSchedule schedule;
    schedule.perDay.push_back(alarm(7, 30, "新闹钟"));
    ASSERT_TRUE(schedule.save(directory_.file("ClockAlarm.xml")).ok());
    EXPECT_EQ(alarms_.reloadAlarms().status, AlarmSchedule::LoadStatus::Loaded);
    ASSERT_EQ(alarms_.schedule().perDay.size(), 1u);

    PersonalDocument document;
    ImportantDayItem* birthday = document.importantDays.appendNew();
    birthday->time = DateTimeValue(1990, 12, 12);
    birthday->description = "生日";
    ASSERT_TRUE(writeDataFile(directory_.file("PersonalData.dat"), DataStore::encipher(document.WriteText())).ok());
    EXPECT_TRUE(alarms_.todayEvents().importantDays.empty());
    alarms_.reloadTodayEvents();
    EXPECT_EQ(alarms_.todayEvents().importantDays.size(), 1u);

    runTicks(10);
    ASSERT_EQ(unavailable_.count(), 1);
    EXPECT_NE(textAt(0).find("新闹钟"), std::string::npos);
}

}  // namespace vez
