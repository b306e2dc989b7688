/*
 * Checks where the date picker puts its 20-pixel top strip and its calendar, and how a date is
 * written as text.
 */
#include "widgets/czrctrlcal.h"

#include <QRect>
#include <QSize>

#include <gtest/gtest.h>

namespace vez {

namespace {

TEST(DatePickerTest, LayoutAndDateText)
{
    EXPECT_EQ(vez::pickerNullStripRect(QSize(220, 200)), QRect(0, 0, 220, 20));
    EXPECT_EQ(vez::pickerCalendarRect(QSize(220, 200)), QRect(0, 20, 220, 180));
    EXPECT_EQ(vez::pickerDateText(2004, 2, 20), "2004年2月20日");
}

}  // namespace

}  // namespace vez
