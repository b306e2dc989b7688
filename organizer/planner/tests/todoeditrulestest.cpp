/*
 * Table-driven checks of the rules the to-do editor uses to read its window caption and its time
 * line. A caption gives an owner kind, and that kind gives the panel whose plan list receives a
 * saved entry. The text after the caption's first dash gives the date. The time text gives a start
 * time rounded down to the half hour. Each table test runs its cases under SCOPED_TRACE, so a
 * failure names the input that caused it.
 */
#include "organizer/planner/todoeditrules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vez {

namespace {

using vez::CaptionDate;
using vez::StartTime;

// The address book has a kind but no panel, so an editor with that caption finds no plan list of
// its own to file into.
TEST(ToDoEditRules, OwnerKindAndPanelFromCaption)
{
    struct Case {
        std::string caption;
        vez::OwnerKind kind;
        std::optional<vez::PlanListKind> panel;
    };
    const Case cases[] = {
        {"长期目标 - 2024年3月5日", vez::OwnerKind::Goal, vez::PlanListKind::Goal},
        {"长期目标", vez::OwnerKind::Goal, vez::PlanListKind::Goal},
        {"年计划 - 2024年3月5日", vez::OwnerKind::Year, vez::PlanListKind::Year},
        {"月计划 - 2024年3月5日", vez::OwnerKind::Month, vez::PlanListKind::Month},
        {"周计划 - 2024年3月4日", vez::OwnerKind::Week, vez::PlanListKind::Week},
        {"日计划 - 2024年3月5日", vez::OwnerKind::Day, vez::PlanListKind::Day},
        {"日  志 - 2024年3月5日", vez::OwnerKind::Journal, vez::PlanListKind::Journal},
        {"个人通讯录", vez::OwnerKind::Address, std::nullopt},
        // The find dialog captions journal entries "日志   %d年%d月%d日": no kind, no panel.
        {"日志   2024年3月5日", vez::OwnerKind::Unknown, std::nullopt},
        {"", vez::OwnerKind::Unknown, std::nullopt},
        // The bytes of "年计划" across four other characters (B0C4 EABC C6BB AE40) are not the caption.
        {"\xB0\xC4\xEA\xBC\xC6\xBB\xAE\x40", vez::OwnerKind::Unknown, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_TRUE(vez::ownerKindOfCaption(c.caption) == c.kind);
        // The panel is looked up from the table's kind, not the one just read, so a misread
        // caption fails only the check above.
        EXPECT_EQ(vez::panelOfOwnerKind(c.kind), c.panel);
    }
}

// A number too large for an int drops the whole date to {0, 0, 0}. A stop at "x月" keeps the year
// already read.
TEST(ToDoEditRules, DateAfterTheFirstDash)
{
    struct Case {
        std::string caption;
        CaptionDate date;
    };
    const Case cases[] = {
        {"日计划 - 2024年3月5日", {2024, 3, 5}},
        {"月计划 - 2024年12月", {2024, 12, 0}},
        {"年计划 - 1999年", {1999, 0, 0}},
        {"长期目标", {0, 0, 0}},
        // The "日" of "日计划" lies before the dash and does not count.
        {"日计划 - 2024年", {2024, 0, 0}},
        // Reading stops at the first mismatch; what was read stays.
        {"周计划 - 2024年x月5日", {2024, 0, 0}},
        {"日计划 - 2024年3月", {2024, 3, 0}},
        {"日计划 -2024年 3月 5日", {2024, 3, 5}},
        {"日计划 - 99999999999年3月5日", {0, 0, 0}},
        {"日志   2024年3月5日", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The whole CaptionDate is compared, so an unread part must come out as 0 rather than be
        // left unset.
        EXPECT_EQ(vez::captionDate(c.caption), c.date);
    }
}

// Minutes are rounded down to the half hour: 8:45 gives 8:30, 8:15 gives 8:00 and 23:59 gives
// 23:30.
TEST(ToDoEditRules, StartTimeTable)
{
    struct Case {
        std::string text;
        bool valid;
        std::optional<StartTime> time;
    };
    // Empty or blank text is valid but carries no time, which clears the entry's time. One
    // separator may appear, either colon, and a mix of the two is invalid.
    const Case cases[] = {
        {"", true, std::nullopt},
        {"   ", true, std::nullopt},
        {"8:30", true, StartTime{8, 30}},
        {"8:45", true, StartTime{8, 30}},
        {"8:15", true, StartTime{8, 0}},
        {"8:0", true, StartTime{8, 0}},
        {"08:05", true, StartTime{8, 0}},
        {" 8:30 ", true, StartTime{8, 30}},
        {"0:59", true, StartTime{0, 30}},
        {"23:59", true, StartTime{23, 30}},
        {"24:00", false, std::nullopt},
        {"8:60", false, std::nullopt},
        {"8", false, std::nullopt},
        {"8:", false, std::nullopt},
        {":30", false, std::nullopt},
        {"8:30:00", false, std::nullopt},
        {"8.30", false, std::nullopt},
        {"8 :30", false, std::nullopt},
        {"-1:30", false, std::nullopt},
        {"+8:30", false, std::nullopt},
        // The full-width colon of Chinese input methods stands for ":".
        {"8：30", true, StartTime{8, 30}},
        {"17：00", true, StartTime{17, 0}},
        {" 9：45 ", true, StartTime{9, 30}},
        {"8：", false, std::nullopt},
        {"：30", false, std::nullopt},
        {"8：30：00", false, std::nullopt},
        {"8:30：00", false, std::nullopt},
        {"8；30", false, std::nullopt},
        {"8点30", false, std::nullopt},
        {"a:b", false, std::nullopt},
        {"99999999999:1", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both parts are checked, because an invalid reading and a blank reading both lack a time
        // and differ only in valid.
        const vez::StartTimeReading reading = vez::readStartTime(c.text);
        EXPECT_EQ(reading.valid, c.valid);
        EXPECT_EQ(reading.time, c.time);
    }
}

// Only the hour and minute are replaced, so the date 2003-01-06 stays. With no time given, the
// whole value is emptied, date included.
TEST(ToDoEditRules, SettingTheTimeKeepsTheDateOrClearsAll)
{
    ToDoItem item;
    item.time = DateTimeValue(2003, 1, 6, 9, 30, 0);
    vez::setStartTime(item, StartTime{8, 0});
    EXPECT_EQ(item.time, DateTimeValue(2003, 1, 6, 8, 0, 0));
    vez::setStartTime(item, std::nullopt);
    EXPECT_TRUE(item.time.isEmpty());
}

}  // namespace

}  // namespace vez
