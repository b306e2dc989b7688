#include "desktop/todayeventsource.h"

#include "datalib/clockalarm.h"
#include "datalib/contactentry.h"
#include "datalib/personaldocument.h"
#include "desktop/alarmcheck.h"
#include "platform/core/datafile.h"
#include "platform/core/fakeclock.h"
#include "testsupport/temporaryprogramdirectory.h"
#include "testsupport/testapplication.h"

#include <QSignalSpy>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

namespace vez {

namespace {

constexpr char kEmptyText[] =
    "<TodayEvent>\r\n<ImportantDays>\r\n</ImportantDays>\r\n<ToDoList>\r\n</ToDoList>\r\n</TodayEvent>\r\n";

LocalTime at(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    return FakeClock(year, month, day, hour, minute, second).now();
}

// A document with a plan for 2026/12/12 holding `title` at 0:00 and 9:30, and an important day every 12th.
PersonalDocument makeDocument(const char* title)
{
    PersonalDocument document;
    PlanNode* plan = document.plan.AddDay(2026, 12, 12);
    for (int hour : {0, 9}) {
        ToDoItem* todo = plan->todos.appendNew();
        todo->title = title;
        todo->time = DateTimeValue(2026, 12, 12, hour, hour == 0 ? 0 : 30, 0);
    }
    ImportantDayItem* payday = document.importantDays.appendNew();
    payday->time = DateTimeValue(2020, 1, 12);
    payday->description = "发工资";
    payday->frequence = ImportantDayItem::Frequency::EveryMonth;
    return document;
}

class TodayEventSourceTest : public ::testing::Test, public WithTestApplication {
protected:
    // The source's own reads (a retry, the day's first tick) ask the programs' clock for today: the day of
    // the test's document, whatever the date the tests run on.
    TodayEventSourceTest() { LocalClock::install(&clock_); }
    ~TodayEventSourceTest() override { LocalClock::install(nullptr); }

    void writeDocument(const PersonalDocument& document)
    {
        ASSERT_TRUE(writeDataFile(path_, DataStore::encipher(document.WriteText())).ok());
    }

    FakeClock clock_{2026, 12, 12, 12};
    TemporaryProgramDirectory directory_;
    std::string path_ = directory_.file("PersonalData.dat");
    TodayEventSource source_{path_};
};

}  // namespace

TEST_F(TodayEventSourceTest, WithoutADataFileTheListIsEmptyAndNoFileIsMade)
{
    EXPECT_EQ(source_.reload(at(2026, 12, 12)), DataStore::LoadStatus::Missing);
    EXPECT_EQ(source_.events().toText(), kEmptyText);
    EXPECT_FALSE(fileExists(path_));
    EXPECT_FALSE(source_.retryPending());
}

TEST_F(TodayEventSourceTest, ReloadsReplaceTheListAndNeverWriteTheFile)
{
    writeDocument(makeDocument("开会"));
    const std::string bytes = readDataFile(path_).bytes;
    QSignalSpy reloaded(&source_, &TodayEventSource::reloaded);
    EXPECT_EQ(source_.reload(at(2026, 12, 12)), DataStore::LoadStatus::Loaded);
    const std::string first = source_.events().toText();
    EXPECT_EQ(source_.reload(at(2026, 12, 12)), DataStore::LoadStatus::Loaded);
    EXPECT_EQ(source_.events().toText(), first) << "two reloads give the same list, not a doubled one";
    EXPECT_EQ(source_.events().importantDays.size(), 1u);
    ASSERT_TRUE(source_.events().dayPlan.has_value());
    EXPECT_EQ(source_.events().dayPlan->todos.size(), 2u);
    EXPECT_EQ(reloaded.count(), 2);
    EXPECT_EQ(readDataFile(path_).bytes, bytes);

    // The data file goes away: the plan and the important days go with it.
    ASSERT_EQ(unlink(path_.c_str()), 0);
    EXPECT_EQ(source_.reload(at(2026, 12, 12)), DataStore::LoadStatus::Missing);
    EXPECT_EQ(source_.events().toText(), kEmptyText);
}

// Saturday 2026/12/12 is 十一月初四: a contact's birthday kept by the lunar calendar from 2000/11/29 (also
// 十一月初四) is among the day's events, with the owner's monthly day; the next day neither is.
TEST_F(TodayEventSourceTest, TodaysEventsHoldALunarAnniversary)
{
    PersonalDocument document = makeDocument("开会");
    ContactEntry* contact = document.addressBook.contacts.appendNew();
    contact->name = "李明";
    ImportantDayItem* birthday = contact->importantDays.appendNew();
    birthday->description = "农历生日";
    birthday->time = DateTimeValue(2000, 11, 29);
    birthday->frequence = ImportantDayItem::Frequency::EveryLunarYear;
    writeDocument(document);

    ASSERT_EQ(source_.reload(at(2026, 12, 12)), DataStore::LoadStatus::Loaded);
    const OwnedList<ImportantDayItem>& days = source_.events().importantDays;
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0]->description, "发工资");
    EXPECT_EQ(days[1]->description, "农历生日");
    EXPECT_NE(source_.events().toText().find("frequence=\"4\""), std::string::npos);

    ASSERT_EQ(source_.reload(at(2026, 12, 13)), DataStore::LoadStatus::Loaded);
    EXPECT_TRUE(source_.events().importantDays.empty());
}

TEST_F(TodayEventSourceTest, AtMidnightYesterdaysPlanIsDroppedAndItsToDosStaySilent)
{
    writeDocument(makeDocument("昨天的事"));
    AlarmSchedule schedule;
    AlarmCheck check(schedule, source_.events());
    source_.reload(at(2026, 12, 12, 23, 59, 58));
    ASSERT_TRUE(source_.events().dayPlan.has_value());

    QSignalSpy reloaded(&source_, &TodayEventSource::reloaded);
    for (const LocalTime& now : {at(2026, 12, 12, 23, 59, 59), at(2026, 12, 13, 0, 0, 0), at(2026, 12, 13, 0, 0, 1)}) {
        source_.followDay(now);
        EXPECT_TRUE(check.tick(now).notices.empty());
    }
    EXPECT_EQ(reloaded.count(), 1) << "reloaded once, when the day changed";
    EXPECT_FALSE(source_.events().dayPlan.has_value()) << "the file has no plan for the 13th";
    EXPECT_TRUE(source_.events().importantDays.empty()) << "the 12th's monthly day is not the 13th's";
}

TEST_F(TodayEventSourceTest, AFileHeldByTheOrganizerKeepsTheListAndIsReadASecondLater)
{
    writeDocument(makeDocument("旧的"));
    source_.reload(at(2026, 12, 12));
    const std::string before = source_.events().toText();
    writeDocument(makeDocument("新的"));

    // The organizer's save holds the file's lock.
    const int held = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    EXPECT_EQ(source_.reload(at(2026, 12, 12)), DataStore::LoadStatus::Failed);
    EXPECT_EQ(source_.events().toText(), before) << "today's important days do not vanish";
    EXPECT_TRUE(source_.retryPending());
    close(held);

    QSignalSpy reloaded(&source_, &TodayEventSource::reloaded);
    ASSERT_TRUE(reloaded.wait(5 * TodayEventSource::kRetryDelayMs));
    EXPECT_NE(source_.events().toText().find("新的"), std::string::npos);
    EXPECT_FALSE(source_.retryPending());
}

TEST_F(TodayEventSourceTest, ADamagedFileKeepsTodaysListButNotYesterdays)
{
    writeDocument(makeDocument("开会"));
    source_.reload(at(2026, 12, 12));
    const std::string before = source_.events().toText();
    ASSERT_TRUE(writeDataFile(path_, std::string(64, 'x')).ok());
    EXPECT_EQ(source_.reload(at(2026, 12, 12)), DataStore::LoadStatus::Damaged);
    EXPECT_EQ(source_.events().toText(), before);
    EXPECT_FALSE(source_.retryPending()) << "a damaged file is not read again every second";

    source_.followDay(at(2026, 12, 13, 0, 0, 0));
    EXPECT_EQ(source_.events().toText(), kEmptyText);
    EXPECT_EQ(source_.events().date.day, 13);
}

}  // namespace vez
