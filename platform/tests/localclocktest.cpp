#include "platform/core/localclock.h"

#include "platform/core/fakeclock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>

namespace vez {

namespace {

TEST(LocalClockTest, AnInstalledFakeClockIsTheCurrentOne)
{
    vez::FakeClock fake(2003, 1, 12, 23, 59, 50);
    vez::LocalClock::install(&fake);
    vez::LocalTime now = vez::localNow();
    EXPECT_EQ(now.year, 2003);
    EXPECT_EQ(now.month, 1);
    EXPECT_EQ(now.day, 12);
    EXPECT_EQ(now.dayOfWeek, 0) << "12 January 2003 was a Sunday";
    EXPECT_EQ(now.second, 50);

    fake.advanceSeconds(10);
    now = vez::localNow();
    EXPECT_EQ(now.day, 13);
    EXPECT_EQ(now.dayOfWeek, 1);
    EXPECT_EQ(now.hour, 0);

    fake.set(2004, 12, 31, 23, 0, 0);
    fake.advanceSeconds(3600);
    now = vez::localNow();
    EXPECT_EQ(now.year, 2005);
    EXPECT_EQ(now.month, 1);
    EXPECT_EQ(now.day, 1);

    vez::LocalClock::install(nullptr);
    EXPECT_EQ(&vez::LocalClock::current(), &vez::LocalClock::system());
}

// The end-to-end tests start a program's clock at a chosen time through the environment.
TEST(LocalClockTest, AClockStartIsAnOffsetThatMakesTheClockReadIt)
{
    const time_t realNow = time(nullptr);
    const std::optional<long long> offset = vez::clockStartOffset("2026-12-12 07:29:55", realNow);
    ASSERT_TRUE(offset.has_value());
    const time_t shifted = realNow + static_cast<time_t>(*offset);
    tm fields{};
    localtime_r(&shifted, &fields);
    EXPECT_EQ(fields.tm_year + 1900, 2026);
    EXPECT_EQ(fields.tm_mon + 1, 12);
    EXPECT_EQ(fields.tm_mday, 12);
    EXPECT_EQ(fields.tm_hour, 7);
    EXPECT_EQ(fields.tm_min, 29);
    EXPECT_EQ(fields.tm_sec, 55);

    for (const char* wrong : {"", "2026-12-12", "2026-12-12 07:29", "2026-02-30 07:00:00", "2026-12-12 07:61:00",
                              "2026-12-12 07:29:55x", "tomorrow"})
        EXPECT_FALSE(vez::clockStartOffset(wrong, realNow).has_value()) << wrong;
}

TEST(LocalClockTest, SystemClockReadsLocalTime)
{
    const time_t before = time(nullptr);
    const vez::LocalTime now = vez::LocalClock::system().now();
    tm fields{};
    localtime_r(&before, &fields);
    EXPECT_EQ(now.year, fields.tm_year + 1900);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
    EXPECT_GE(now.milliseconds, 0);
    EXPECT_LT(now.milliseconds, 1000);
}

}  // namespace

}  // namespace vez
