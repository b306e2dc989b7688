#include "calendar/datedescription.h"

#include "calendar/calendardate.h"
#include "calendar/tests/testdates.h"

#include <gtest/gtest.h>

namespace vez {

namespace {

TEST(DateDescription, FourLines)
{
    const auto lines = vez::dateDescriptionLines(gregorian(2004, 2, 20));
    EXPECT_EQ(lines[0], "2004年 2月 20日 星期五");
    EXPECT_EQ(lines[1], "甲申（猴）年 二月 初一");
    EXPECT_EQ(lines[2], "甲申年 丁卯月 己巳日");
    EXPECT_EQ(lines[3], "");

    // A leap month is marked once; a term day names the term on lines 2 and 4.
    const auto leap = vez::dateDescriptionLines(lunar(2004, -2, 1));
    EXPECT_EQ(leap[1], "甲申（猴）年 闰二月 初一");

    const auto both = vez::dateDescriptionLines(gregorian(2004, 6, 5));
    EXPECT_EQ(both[1], "甲申（猴）年 四月 十八 芒种");
    EXPECT_EQ(both[3], "世界环境日\n 芒种");

    const auto festival = vez::dateDescriptionLines(gregorian(2004, 10, 1));
    EXPECT_EQ(festival[3], "中华人民共和国国庆节\n国际音乐日\n国际老人节");

    // The lunar festivals are named on the fourth line too, after the Gregorian ones.
    EXPECT_EQ(vez::dateDescriptionLines(gregorian(2026, 9, 25))[3], "中秋节");
    EXPECT_EQ(vez::dateDescriptionLines(gregorian(2020, 10, 1))[3],
              "中华人民共和国国庆节\n国际音乐日\n国际老人节\n中秋节");
}

}  // namespace

}  // namespace vez
