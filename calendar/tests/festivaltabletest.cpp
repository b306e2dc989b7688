#include "calendar/festivaltable.h"

#include <gtest/gtest.h>

namespace vez {

namespace {

TEST(Festivals, TableRows)
{
    EXPECT_EQ(FestivalTable::rows().size(), 63u);
    const FestivalRow* aids = FestivalTable::find("世界艾滋病日");
    ASSERT_NE(aids, nullptr);
    EXPECT_EQ(aids - FestivalTable::rows().data(), 59);
    EXPECT_EQ(aids->firstYear, 1988);
    EXPECT_EQ(aids->month, 12);
    EXPECT_EQ(aids->day, 1);
    EXPECT_EQ(FestivalTable::find("消除种族岐视国际日"), nullptr);
}

}  // namespace

}  // namespace vez
