#include "organizer/addressbook/bookdetails.h"

#include "datalib/contactentry.h"
#include "datalib/datetimevalue.h"
#include "datalib/importantdayitem.h"
#include "datalib/organizationentry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vez {

namespace {

// One line as the tests read it: caption, level, cell kind and cells.
struct Line {
    std::string caption;
    int level;
    int facility;
    std::vector<std::string> cells;
    bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& line)
{
    out << line.caption << " level " << line.level << " kind " << line.facility << " [";
    for (const std::string& cell : line.cells)
        out << cell << "|";
    return out << "]";
}

std::vector<Line> linesOf(const std::vector<InputItem>& items)
{
    std::vector<Line> lines;
    for (const InputItem& item : items)
        lines.push_back({item.caption, item.level, item.valueFacility, item.cells});
    return lines;
}

constexpr int kText = InputItem::TextCell;
constexpr int kList = InputItem::ListCell;
constexpr int kDate = InputItem::DateCell;

TEST(BookDetailsTest, DateTextsCarryTheWeekdayAsTheCalendarCountsIt)
{
    struct Case {
        const char* what;
        DateTimeValue date;
        std::string text;
    };
    const Case cases[] = {
        {"a Sunday by name", DateTimeValue(2003, 1, 12), "2003年1月12日 (星期日)"},
        {"Monday as the digit 1", DateTimeValue(2003, 1, 6), "2003年1月6日 (星期1)"},
        {"Wednesday", DateTimeValue(2003, 1, 8), "2003年1月8日 (星期3)"},
        {"Saturday", DateTimeValue(2003, 1, 11), "2003年1月11日 (星期6)"},
        {"the time of day plays no part", DateTimeValue(2024, 2, 29, 8, 30, 0), "2024年2月29日 (星期4)"},
        {"the calendar's first day", DateTimeValue(1901, 1, 1), "1901年1月1日 (星期2)"},
        {"the calendar's last day", DateTimeValue(2050, 12, 31), "2050年12月31日 (星期6)"},
        {"unset", DateTimeValue(), ""},
        {"only a year, as a typed '2003年' was once stored", DateTimeValue(2003, -1, -1), ""},
        // Dates the calendar does not know, from an old or damaged file: the numbers without a weekday.
        {"a day that does not exist", DateTimeValue(2003, 2, 30), "2003年2月30日"},
        {"before the calendar's range", DateTimeValue(1800, 1, 1), "1800年1月1日"},
        {"after it", DateTimeValue(2051, 1, 1), "2051年1月1日"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vez::dayWithWeekdayText(c.date), c.text) << c.what;
    EXPECT_EQ(vez::dayText(DateTimeValue(2003, 1, 12)), "2003年1月12日");
}

TEST(BookDetailsTest, CategoryCellsAndFrequencyTexts)
{
    const struct {
        std::string type;
        std::vector<std::string> cells;
    } categories[] = {
        {"", {"", "", "", "", ""}},
        {"朋友", {"朋友", "", "", "", ""}},
        {"朋友,同事", {"朋友", "同事", "", "", ""}},
        // The editor writes every part followed by ",": the trailing comma adds no part.
        {"朋友,同事,", {"朋友", "同事", "", "", ""}},
        {",同学", {"", "同学", "", "", ""}},
        {"a,b,c,d,e,f", {"a", "b", "c", "d", "e"}},
    };
    for (const auto& c : categories)
        EXPECT_EQ(vez::categoryCells(c.type), c.cells) << c.type;

    EXPECT_EQ(vez::frequencyText(0), "一次");
    EXPECT_EQ(vez::frequencyText(1), "每年");
    EXPECT_EQ(vez::frequencyText(2), "每月");
    EXPECT_EQ(vez::frequencyText(3), "每周");
    EXPECT_EQ(vez::frequencyText(4), "每年(农历)");
    EXPECT_EQ(vez::frequencyText(7), "");
    EXPECT_EQ(vez::frequencyText(-1), "");
}

TEST(BookDetailsTest, ContactShowsNameCategoriesFilledGroupsAndMemorialDays)
{
    ContactEntry contact;
    contact.name = "张三";
    contact.type = "朋友,同事,";
    contact.mobileDevices.entries.push_back(std::make_unique<TagValue>("手机", "13800000000"));
    contact.internet.entries.push_back(std::make_unique<TagValue>("E_Mail", "zhang@example.com"));
    contact.internet.entries.push_back(std::make_unique<TagValue>("QQ", "12345"));
    contact.personalInfo.entries.push_back(std::make_unique<TagValue>("职业", "教师"));
    contact.memo = "not shown";
    ImportantDayItem* birthday = contact.importantDays.appendNew();
    birthday->description = "生日";
    birthday->time = DateTimeValue(1970, 5, 4);
    contact.importantDays.appendNew()->description = "没有日期";

    const std::vector<Line> expected = {
        {"姓名：", 0, kText, {"张三"}},
        {"类别：", 0, kList, {"朋友", "同事", "", "", ""}},
        // The fixed devices and the mailing address have no entries: no lines at all.
        {"移动通讯设备：", 0, kText, {}},
        {"手机：", 2, kText, {"13800000000"}},
        {"互联网：", 0, kText, {}},
        {"E_Mail：", 2, kText, {"zhang@example.com"}},
        {"QQ：", 2, kText, {"12345"}},
        // The data file's group "个人信息" is the page's "个人资料".
        {"个人资料：", 0, kText, {}},
        {"职业：", 2, kText, {"教师"}},
        {"纪念日：", 0, kText, {}},
        {"生日：", 2, kDate, {"1970年5月4日"}},
        {"没有日期：", 2, kDate, {""}},
    };
    EXPECT_EQ(linesOf(vez::contactDetails(contact)), expected);

    ContactEntry bare;
    bare.name = "李四";
    EXPECT_EQ(linesOf(vez::contactDetails(bare)),
              (std::vector<Line>{{"姓名：", 0, kText, {"李四"}}, {"类别：", 0, kList, {"", "", "", "", ""}}}));
}

TEST(BookDetailsTest, OrganizationShowsNameAndFilledGroups)
{
    OrganizationEntry organization;
    organization.name = "某某公司";
    organization.telephone.entries.push_back(std::make_unique<TagValue>("总机", "010-1234"));
    organization.address.entries.push_back(std::make_unique<TagValue>("总部地址", "北京"));
    const std::vector<Line> expected = {
        {"名称：", 0, kText, {"某某公司"}}, {"电话：", 0, kText, {}},           {"总机：", 2, kText, {"010-1234"}},
        {"地址：", 0, kText, {}},           {"总部地址：", 2, kText, {"北京"}},
    };
    EXPECT_EQ(linesOf(vez::organizationDetails(organization)), expected);
}

TEST(BookDetailsTest, DateItemShowsDescriptionDateWithWeekdayAndFrequency)
{
    struct Case {
        const char* what;
        DateTimeValue time;
        ImportantDayItem::Frequency frequence;
        std::string date;
        std::string frequency;
    };
    const Case cases[] = {
        {"a yearly Sunday", DateTimeValue(2003, 1, 12), ImportantDayItem::Frequency::EveryYear,
         "2003年1月12日 (星期日)", "每年"},
        {"a weekly Monday", DateTimeValue(2003, 1, 6), ImportantDayItem::Frequency::EveryWeek, "2003年1月6日 (星期1)",
         "每周"},
        {"once, without a date", DateTimeValue(), ImportantDayItem::Frequency::Once, "", "一次"},
        {"a lunar anniversary", DateTimeValue(2020, 6, 1), ImportantDayItem::Frequency::EveryLunarYear,
         "2020年6月1日 (星期1)", "每年(农历)"},
        {"a frequency no page offers", DateTimeValue(2003, 1, 8), static_cast<ImportantDayItem::Frequency>(9),
         "2003年1月8日 (星期3)", ""},
    };
    for (const Case& c : cases) {
        ImportantDayItem item;
        item.description = "结婚纪念日";
        item.time = c.time;
        item.frequence = c.frequence;
        const std::vector<Line> expected = {
            {"日期描述：", 0, kText, {"结婚纪念日"}},
            {"日期：", 0, kText, {c.date}},
            {"周期：", 0, kList, {c.frequency}},
        };
        EXPECT_EQ(linesOf(vez::dateItemDetails(item)), expected) << c.what;
    }
}

}  // namespace

}  // namespace vez
