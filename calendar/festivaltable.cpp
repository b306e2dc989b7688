#include "calendar/festivaltable.h"

#include "calendar/daynumber.h"

namespace vez {

namespace {

// Name, kind, first year, month, day, week, weekday. A row with a positive day is a fixed date (its week and
// weekday are ignored); day -1 means "the week-th given weekday of the month". Negative first years apply
// in every year. Kept in date order: the order is the order in which a day's festivals are listed.
constexpr FestivalRow kRows[] = {
    {"元旦", 0, -1, 1, 1, -1, -1},
    {"情人节", 0, -1, 2, 14, -1, -1},
    {"国际妇女节", 0, 1909, 3, 8, -1, -1},
    {"中国植树节", 0, 1979, 3, 12, -1, -1},
    {"国际消费者权益日", 0, 1983, 3, 15, -1, -1},
    {"消除种族歧视国际日", 0, 1976, 3, 21, -1, -1},
    {"世界水日", 0, 1993, 3, 22, -1, -1},
    {"世界气象日", 0, 1950, 3, 23, -1, -1},
    {"世界防治结核病日", 0, -1, 3, 24, -1, -1},
    {"世界卫生日", 0, 1948, 4, 7, -1, -1},
    {"非洲自由日", 0, -1, 4, 15, -1, -1},
    {"地球日", 0, 1970, 4, 25, -1, -1},
    {"国际劳动节", 0, 1889, 5, 1, -1, -1},
    {"中国青年节", 0, 1939, 5, 4, -1, -1},
    {"世界红十字日", 0, 1948, 5, 8, -1, -1},
    {"国际护士节", 0, 1820, 5, 12, -1, -1},
    {"国际家庭日", 0, -1, 5, 15, -1, -1},
    {"世界电信日", 0, 1968, 5, 17, -1, -1},
    {"中国学生营养日", 0, 1991, 5, 20, -1, -1},
    {"世界无烟日", 0, -1, 5, 31, -1, -1},
    {"母亲节", 0, -1, 5, -1, 2, 0},
    {"中国助残日", 0, -1, 5, -1, 3, 0},
    {"国际儿童节", 0, -1, 6, 1, -1, -1},
    {"世界和平日", 0, -1, 6, 1, -1, -1},
    {"世界环境日", 0, 1972, 6, 5, -1, -1},
    {"世界防止荒漠化和干旱日", 0, -1, 6, 17, -1, -1},
    {"国际奥林匹克日", 0, -1, 6, 23, -1, -1},
    {"国际禁毒品日", 0, 1987, 6, 26, -1, -1},
    {"父亲节", 0, -1, 6, -1, 3, 0},
    {"中国共产党成立纪念日", 0, 1921, 7, 1, -1, -1},
    {"国际建筑日", 0, 1985, 7, 1, 3, 0},
    {"亚洲三十亿人口日", 0, 1988, 7, 1, -1, -1},
    {"世界五十亿人口日", 0, 1987, 7, 11, -1, -1},
    {"中国建军节", 0, -1, 8, 1, -1, -1},
    {"国际扫盲日", 0, -1966, 9, 8, -1, -1},
    {"中国教师节", 0, -1, 9, 10, -1, -1},
    {"国际保护臭氧层日", 0, -1, 9, 16, -1, -1},
    {"中国爱牙日", 0, 1989, 9, 20, -1, -1},
    {"世界旅游日", 0, 1985, 9, 27, -1, -1},
    {"国际和平日", 0, -1, 9, -1, 3, 2},
    {"国际聋人节", 0, -1, 9, -1, 4, 0},
    {"中华人民共和国国庆节", 0, 1949, 10, 1, -1, -1},
    {"国际音乐日", 0, 1980, 10, 1, -1, -1},
    {"国际老人节", 0, 1991, 10, 1, -1, -1},
    {"世界动物日", 0, -1, 10, 4, -1, -1},
    {"世界邮政日", 0, 1969, 10, 9, -1, -1},
    {"世界精神卫生日", 0, 1992, 10, 10, -1, -1},
    {"世界60亿人口日", 0, -1, 10, 12, -1, -1},
    {"中国少年先锋队建队纪念日", 0, 1949, 10, 13, -1, -1},
    {"世界标准日", 0, 1969, 10, 14, -1, -1},
    {"国际盲人节", 0, 1984, 10, 15, -1, -1},
    {"世界粮食日", 0, 1979, 10, 16, -1, -1},
    {"国际消除贫困日", 0, 1994, 10, 17, -1, -1},
    {"联合国日", 0, 1947, 10, 24, -1, -1},
    {"国际减轻自然灾害日", 0, -1, 10, -1, 1, 3},
    {"世界住房日", 0, -1, 10, -1, 1, 1},
    {"国际学生日", 0, -1, 11, 17, -1, -1},
    {"中国保卫儿童全国委员会成立日", 0, -1, 11, 26, -1, -1},
    {"声援巴勒斯坦人民国际日", 0, -1, 11, 29, -1, -1},
    {"世界艾滋病日", 0, 1988, 12, 1, -1, -1},
    {"国际志愿人员日", 0, 1985, 12, 5, -1, -1},
    {"国际儿童电视日", 0, -1, 12, 8, -1, -1},
    {"世界人权日", 0, 1950, 12, 10, -1, -1},
};

// The first seven days of a month are week 1, days 8 to 14 week 2, and so on.
constexpr int weekOfMonth(int day)
{
    return (day - 1) / 7 + 1;
}

}  // namespace

std::span<const FestivalRow> FestivalTable::rows()
{
    return kRows;
}

std::vector<const char*> FestivalTable::festivalsOf(int year, int month, int day)
{
    std::vector<const char*> names;
    int weekday = -1;
    for (const FestivalRow& row : kRows) {
        if (row.firstYear > year || row.month != month)
            continue;
        if (row.day > 0) {
            if (row.day == day)
                names.push_back(row.name);
            continue;
        }
        if (weekday < 0)
            weekday = vez::weekdayOf(year, month, day);
        if (weekday == row.weekday && weekOfMonth(day) == row.week)
            names.push_back(row.name);
    }
    return names;
}

const FestivalRow* FestivalTable::find(std::string_view name)
{
    for (const FestivalRow& row : kRows)
        if (name == row.name)
            return &row;
    return nullptr;
}

int FestivalTable::dayIn(const FestivalRow& row, int year)
{
    if (row.firstYear > 0 && year < row.firstYear)
        return 0;
    if (row.day > 0)
        return row.day;
    const int firstWeekday = vez::weekdayOf(year, row.month, 1);
    const int day = (row.weekday - firstWeekday + 7) % 7 + 1 + 7 * (row.week - 1);
    return day <= vez::gregorianMonthDays(year, row.month) ? day : 0;
}

}  // namespace vez
