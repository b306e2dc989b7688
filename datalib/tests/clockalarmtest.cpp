#include "datalib/clockalarm.h"

#include "datalib/tests/goldenfile.h"
#include "platform/core/datafile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vez {

namespace {

AlarmItem makeItem(int day, int dayOfWeek, int hour, int minute, std::string text)
{
    AlarmItem item;
    item.day = day;
    item.dayOfWeek = dayOfWeek;
    item.hour = hour;
    item.minute = minute;
    item.text = std::move(text);
    return item;
}

// The schedule the golden file holds: every list, an empty text, Chinese texts with quotes, an ampersand and
// the full-width brackets, stored numbers that take no part in matching.
AlarmSchedule makeGoldenSchedule()
{
    AlarmSchedule schedule;
    schedule.perDay.push_back(makeItem(-1, -1, 7, 30, "起床跑步"));
    schedule.perDay.push_back(makeItem(-1, -1, 12, 0, ""));
    schedule.perWeek.push_back(makeItem(-1, 1, 9, 5, "周日 \"家庭\" 聚会 & 采购"));
    AlarmItem monthEnd = makeItem(31, -1, 8, 0, "月底结账");
    monthEnd.year = 2026;
    monthEnd.month = 12;
    schedule.perMonth.push_back(monthEnd);
    schedule.perMonth.push_back(makeItem(15, -1, 8, 0, "交房租＜急＞"));
    AlarmItem rest = makeItem(-1, -1, 0, 45, "休息一下");
    rest.interval = 30;
    rest.event = 2;
    schedule.interval.push_back(rest);
    return schedule;
}

std::string itemText(const std::string& attributes, const std::string& content)
{
    return "<ClockAlarmItem " + attributes + ">" + content + "</ClockAlarmItem> \r\n";
}

std::string scheduleText(const std::string& perDay, const std::string& rest = "")
{
    return "<ClockAlarm>\r\n<PerDayAlarm>\r\n" + perDay + "</PerDayAlarm>\r\n" + rest + "</ClockAlarm>\r\n";
}

class ClockAlarmFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/vez-clockalarm-XXXXXX";
        directory_ = mkdtemp(pattern);
        path_ = directory_ + "/" + std::string(AlarmSchedule::kFileName);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    static std::string contentOf(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::size_t entryCount() const
    {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory_))
            ++count;
        return count;
    }

    std::string directory_;
    std::string path_;
};

}  // namespace

TEST(ClockAlarmTest, WritesTheExactScheduleTextAndReadsItBackUnchanged)
{
    const AlarmSchedule schedule = makeGoldenSchedule();
    expectGoldenFile("clock-alarm.txt", schedule.WriteText());

    // A settings program that reads the file and writes it back unchanged gives the same bytes: no text grows
    // by the writer's framing, the unused numbers and the interval list survive.
    const std::string golden = readGoldenFile("clock-alarm.txt");
    AlarmSchedule read;
    read.readText(golden);
    EXPECT_EQ(read.perDay, schedule.perDay);
    EXPECT_EQ(read.perWeek, schedule.perWeek);
    EXPECT_EQ(read.perMonth, schedule.perMonth);
    EXPECT_EQ(read.interval, schedule.interval);
    EXPECT_EQ(read.WriteText(), golden);
    EXPECT_TRUE(read.perDay[1].text.empty()) << "an empty alarm reads back empty, not as its framing";

    AlarmSchedule empty;
    EXPECT_EQ(empty.WriteText(), "<ClockAlarm>\r\n<PerDayAlarm>\r\n</PerDayAlarm>\r\n<PerWeekAlarm>\r\n"
                                 "</PerWeekAlarm>\r\n<PerMonthAlarm>\r\n</PerMonthAlarm>\r\n<IntervalAlarm>\r\n"
                                 "</IntervalAlarm>\r\n</ClockAlarm>\r\n");
}

TEST(ClockAlarmTest, ReadingKeepsWhatTheFileSaysAndSkipsWhatIsNotASchedule)
{
    const std::string full = R"(Year="1" Month="2" Day="3" DayOfWeek="4" Hour="5" Minute="6" Interval="7" Event="8")";
    AlarmItem fullItem = makeItem(3, 4, 5, 6, "x");
    fullItem.year = 1;
    fullItem.month = 2;
    fullItem.interval = 7;
    fullItem.event = 8;
    const std::string fullList = "<PerDayAlarm>\r\n" + itemText(full, " \r\nx\r\n") + "</PerDayAlarm>\r\n";
    const struct {
        const char* what;
        std::string text;
        std::size_t perDay;
        AlarmItem first;  // checked when perDay > 0
    } cases[] = {
        {"an empty file", "", 0, {}},
        {"another root", "<AlarmClock>\r\n" + fullList + "</AlarmClock>\r\n", 0, {}},
        {"a declaration before the root", "<?xml version=\"1.0\"?>\r\n<ClockAlarm>\r\n" + fullList + "</ClockAlarm>", 1,
         fullItem},
        {"a foreign element in a list is an item that never matches",
         scheduleText("<Alarm Hour=\"7\" Minute=\"30\"> \r\nx\r\n</Alarm>\r\n"),
         1,
         {}},
        {"unknown attributes are ignored, missing ones stay -1",
         scheduleText(itemText(R"(Hour="7" Sound="gong" Minute="30")", " \r\n起床\r\n")), 1,
         makeItem(-1, -1, 7, 30, "起床")},
        {"a text without the writer's framing is kept", scheduleText(itemText(R"(Hour="7")", "起床")), 1,
         makeItem(-1, -1, 7, -1, "起床")},
        {"only the framing is taken off", scheduleText(itemText(R"(Hour="7")", " \r\n  a\r\nb \r\n\r\n")), 1,
         makeItem(-1, -1, 7, -1, "  a\r\nb \r\n")},
        {"the numbers are read as the C library reads them",
         scheduleText(itemText(R"(Hour=" 7h" Minute="-05" Day="x")", " \r\n\r\n")), 1, makeItem(0, -1, 7, -5, "")},
    };
    for (const auto& c : cases) {
        AlarmSchedule schedule;
        schedule.readText(c.text);
        ASSERT_EQ(schedule.perDay.size(), c.perDay) << c.what;
        if (c.perDay > 0) {
            EXPECT_EQ(schedule.perDay[0], c.first) << c.what;
        }
        EXPECT_TRUE(schedule.perWeek.empty() && schedule.perMonth.empty() && schedule.interval.empty()) << c.what;
    }
}

TEST(ClockAlarmTest, ListsFollowTheirElementsAndAReadReplacesThem)
{
    const std::string text =
        "<ClockAlarm>\r\n<Notes>\r\n" + itemText(R"(Hour="1")", "") + "</Notes>\r\n" + "<PerMonthAlarm>\r\n"
        + itemText(R"(Hour="1")", "a") + "</PerMonthAlarm>\r\n" + "<PerDayAlarm>\r\n" + itemText(R"(Hour="2")", "b")
        + "</PerDayAlarm>\r\n" + "<PerMonthAlarm>\r\n" + itemText(R"(Hour="3")", "c") + "</PerMonthAlarm>\r\n"
        + "<IntervalAlarm>\r\n" + itemText(R"(Hour="4")", "d") + "</IntervalAlarm>\r\n" + "</ClockAlarm>\r\n";
    AlarmSchedule schedule;
    schedule.perWeek.push_back(makeItem(1, 1, 1, 1, "stale"));
    for (int read = 0; read < 2; ++read) {
        schedule.readText(text);
        ASSERT_EQ(schedule.perMonth.size(), 2u) << "both PerMonthAlarm lists, in file order; read " << read;
        EXPECT_EQ(schedule.perMonth[0].text, "a");
        EXPECT_EQ(schedule.perMonth[1].text, "c");
        ASSERT_EQ(schedule.perDay.size(), 1u);
        EXPECT_EQ(schedule.perDay[0].hour, 2);
        EXPECT_TRUE(schedule.perWeek.empty()) << "the lists are replaced, not added to";
        ASSERT_EQ(schedule.list(AlarmKind::Interval).size(), 1u);
        EXPECT_EQ(schedule.list(AlarmKind::Interval)[0].text, "d");
    }
}

TEST(ClockAlarmTest, TextsAreMadeSafeForTheUnescapedFile)
{
    const struct {
        const char* text;
        const char* forFile;
        bool lineBreak;
    } cases[] = {
        {"开会", "开会", false},    {"a<b>c", "a＜b＞c", false},
        {"<<", "＜＜", false},      {"行一\r\n行二", "行一\r\n行二", true},
        {"末尾\n", "末尾\n", true}, {"", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(alarmTextForFile(c.text), c.forFile) << c.text;
        EXPECT_EQ(alarmTextHasLineBreak(c.text), c.lineBreak) << c.text;
    }
    // What alarmTextForFile gives survives the file: the alarms after it are not lost.
    AlarmSchedule schedule;
    schedule.perDay.push_back(makeItem(-1, -1, 7, 0, alarmTextForFile("<b>早饭</b>")));
    schedule.perDay.push_back(makeItem(-1, -1, 8, 0, "上班"));
    AlarmSchedule read;
    read.readText(schedule.WriteText());
    EXPECT_EQ(read.perDay, schedule.perDay);
}

TEST_F(ClockAlarmFileTest, AMissingFileIsCreatedEmptyAndNeverTruncated)
{
    AlarmSchedule schedule = makeGoldenSchedule();
    AlarmSchedule::LoadResult result = schedule.load(path_);
    EXPECT_EQ(result.status, AlarmSchedule::LoadStatus::Created);
    EXPECT_TRUE(schedule.empty());
    EXPECT_TRUE(fileExists(path_));
    EXPECT_EQ(contentOf(path_), "");

    // A file that is there is only read, never created again.
    ASSERT_TRUE(makeGoldenSchedule().save(path_).ok());
    result = schedule.load(path_);
    EXPECT_EQ(result.status, AlarmSchedule::LoadStatus::Loaded);
    EXPECT_EQ(schedule.WriteText(), readGoldenFile("clock-alarm.txt"));
    EXPECT_EQ(contentOf(path_), readGoldenFile("clock-alarm.txt"));
    EXPECT_EQ(entryCount(), 1u) << "the save leaves no temporary file";

    // An empty file gives empty lists and stays empty.
    ASSERT_TRUE(writeDataFile(path_, "").ok());
    EXPECT_EQ(schedule.load(path_).status, AlarmSchedule::LoadStatus::Loaded);
    EXPECT_TRUE(schedule.empty());
}

TEST_F(ClockAlarmFileTest, AFileThatCannotBeReadKeepsTheScheduleAndOneThatCannotBeCreatedEmptiesIt)
{
    // A directory in the file's place cannot be read: what was loaded stays.
    std::filesystem::create_directory(path_);
    AlarmSchedule schedule = makeGoldenSchedule();
    AlarmSchedule::LoadResult result = schedule.load(path_);
    EXPECT_EQ(result.status, AlarmSchedule::LoadStatus::Failed);
    EXPECT_EQ(result.error.kind, FileErrorKind::IsDirectory);
    EXPECT_EQ(schedule.perDay.size(), 2u);

    // No file and a directory where none can be created: the schedule is empty.
    result = schedule.load(directory_ + "/missing/" + std::string(AlarmSchedule::kFileName));
    EXPECT_EQ(result.status, AlarmSchedule::LoadStatus::Missing);
    EXPECT_EQ(result.error.kind, FileErrorKind::NotFound);
    EXPECT_TRUE(schedule.empty());
}

}  // namespace vez
