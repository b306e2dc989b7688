// Runs the real vezcal program and checks what a terminal user or a script sees: UTF-8 lines on stdout, a
// one-line message on stderr and exit status 2 for bad input.

#include "platform/core/version.h"
#include "testsupport/temporaryprogramdirectory.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vez {

namespace {

// The test sources compile with a GBK execution character set; the program prints UTF-8.
std::string utf8(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}

struct Outcome {
    int status = -1;
    std::vector<std::string> lines;
    std::string errors;
};

// Runs the build's vezcal, or the copy in `programDirectory` when one is given.
Outcome vezcal(const std::string& arguments, const std::string& programDirectory = VEZ_BIN_DIR)
{
    char errorPath[] = "/tmp/vezcal-stderr-XXXXXX";
    const int errorFile = mkstemp(errorPath);
    close(errorFile);
    const std::string command = programDirectory + "/vezcal " + arguments + " 2>" + errorPath;
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::string output;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    const int wait = pclose(pipe);
    run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);)
        run.lines.push_back(line);
    std::ifstream errors(errorPath);
    run.errors.assign(std::istreambuf_iterator<char>(errors), {});
    std::remove(errorPath);
    return run;
}

TEST(Vezcal, DumpPinnedDays)
{
    struct Case {
        const char* day;
        const char8_t* line;
    };
    const Case cases[] = {
        {"1901-01-01", u8"1901-01-01\t1900\t11\t11\t2\t庚子\t己卯\t\t戊子\t元旦\t十一\t\t"},
        {"1901-02-19", u8"1901-02-19\t1901\t1\t1\t2\t辛丑\t戊辰\t雨水\t庚寅\t\t雨水\t春节\t"},
        {"1903-06-25", u8"1903-06-25\t1903\t-5\t1\t4\t癸卯\t甲申\t\t戊午\t\t五月\t\t"},
        {"1991-10-01",
         u8"1991-10-01\t1991\t8\t24\t2\t辛未\t甲辰\t\t丁酉\t中华人民共和国国庆节|国际音乐日|国际老人节\t廿四\t\t"},
        {"2004-01-22", u8"2004-01-22\t2004\t1\t1\t4\t甲申\t庚子\t\t丙寅\t\t正月\t春节\t"},
        {"2005-05-08", u8"2005-05-08\t2005\t4\t1\t0\t乙酉\t壬辰\t\t辛巳\t世界红十字日|母亲节\t四月\t\t"},
        {"2025-07-25", u8"2025-07-25\t2025\t-6\t1\t5\t乙巳\t乙未\t\t癸未\t\t六月\t\t"},
        // The twelfth column: the lunar festivals, one blank between two; a Gregorian festival stays in the
        // tenth. 2020-10-01 was also 中秋; 2025-01-28 is 除夕 on the 29th of a short twelfth month. The
        // thirteenth: the official holiday of the day.
        {"2020-10-01", u8"2020-10-01\t2020\t8\t15\t4\t庚子\t丁丑\t\t乙酉\t中华人民共和国国庆节|国际音乐日|"
                       u8"国际老人节\t十五\t中秋节\t休 国庆节、中秋节"},
        {"2025-01-28", u8"2025-01-28\t2024\t12\t29\t2\t甲辰\t丁酉\t\t丁丑\t\t廿九\t除夕\t休 春节"},
        {"2050-12-31", u8"2050-12-31\t2050\t11\t18\t6\t庚午\t乙酉\t\t戊子\t\t十八\t\t"},
    };
    for (const Case& c : cases) {
        const Outcome run = vezcal(std::string("--dump ") + c.day + " " + c.day);
        EXPECT_EQ(run.status, 0) << c.day;
        ASSERT_EQ(run.lines.size(), 1u) << c.day;
        EXPECT_EQ(run.lines[0], utf8(c.line));
    }
}

// The thirteenth column: the official holidays of the built-in table, and of the user's Holidays.txt beside the
// program (a portable copy); a damaged row of the file is said once on standard error and skipped.
TEST(Vezcal, DumpHolidays)
{
    struct Case {
        const char* day;
        const char8_t* column;
    };
    const Case cases[] = {
        {"2026-10-01", u8"休 国庆节"},         {"2026-10-07", u8"休 国庆节"}, {"2026-10-08", u8""},
        {"2026-09-20", u8"班 国庆节"},         {"2026-10-10", u8"班 国庆节"}, {"2026-02-14", u8"班 春节"},
        {"2025-10-06", u8"休 国庆节、中秋节"}, {"2011-12-31", u8"班 元旦"},   {"2026-03-14", u8""},
    };
    for (const Case& c : cases) {
        const Outcome run = vezcal(std::string("--dump ") + c.day + " " + c.day);
        ASSERT_EQ(run.lines.size(), 1u) << c.day;
        const std::string& line = run.lines[0];
        EXPECT_EQ(line.substr(line.rfind('\t') + 1), utf8(c.column)) << c.day;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 12) << c.day;
    }

    const TemporaryProgramDirectory program({"vezcal"});
    std::ofstream(program.file("Holidays.txt"), std::ios::binary)
        << "# 2027 年\n2027 国庆节 休1001-1007 班0926 班1009\n2027 元旦 班0104\n";
    const Outcome run = vezcal("--dump 2027-09-26 2027-10-01", program.path());
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 6u);
    EXPECT_TRUE(run.lines.front().ends_with(utf8(u8"\t班 国庆节")));
    EXPECT_TRUE(run.lines[1].ends_with("\t"));
    EXPECT_TRUE(run.lines.back().ends_with(utf8(u8"\t休 国庆节")));
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_NE(run.errors.find(utf8(u8"第 3 行")), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find(utf8(u8"2027 元旦 班0104")), std::string::npos) << run.errors;
}

TEST(Vezcal, DumpSpansEveryDay)
{
    const Outcome run = vezcal("--dump 1901-01-01 2050-12-31");
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 54787u);
    EXPECT_TRUE(run.lines.front().starts_with("1901-01-01\t"));
    EXPECT_TRUE(run.lines.back().starts_with("2050-12-31\t"));

    // Every line has thirteen columns; the twelfth names each lunar festival 150 times: 春节 to 重阳节 of lunar
    // 1901-2050, and 腊八节, 小年 and 除夕 of lunar 1900-2049 (lunar 2050's winter lies past the range).
    std::map<std::string, int> festivals;
    for (const std::string& line : run.lines) {
        ASSERT_EQ(std::count(line.begin(), line.end(), '\t'), 12) << line;
        const std::size_t lastTab = line.rfind('\t');
        const std::size_t twelfthStart = line.rfind('\t', lastTab - 1) + 1;
        const std::string twelfth = line.substr(twelfthStart, lastTab - twelfthStart);
        if (!twelfth.empty())
            ++festivals[twelfth];
    }
    EXPECT_EQ(festivals.size(), 11u);
    for (const auto& [name, count] : festivals)
        EXPECT_EQ(count, 150) << name;
}

TEST(Vezcal, DayDescription)
{
    const Outcome run = vezcal("--day 2004-10-01");
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> expected = {
        utf8(u8"2004年 10月 1日 星期五"),
        utf8(u8"甲申（猴）年 八月 十八"),
        utf8(u8"甲申年 癸酉月 癸丑日"),
        utf8(u8"中华人民共和国国庆节 国际音乐日 国际老人节"),
    };
    EXPECT_EQ(run.lines, expected);

    const Outcome leap = vezcal("--day 2004-03-21");
    ASSERT_EQ(leap.lines.size(), 4u);
    EXPECT_EQ(leap.lines[1], utf8(u8"甲申（猴）年 闰二月 初一"));
    EXPECT_EQ(leap.lines[3], utf8(u8"消除种族歧视国际日"));
}

TEST(Vezcal, LunarToGregorian)
{
    const std::pair<const char8_t*, const char*> cases[] = {
        {u8"1900 11 11", "1901-01-01"},   {u8"2004 -2 1", "2004-03-21"}, {u8"2004 闰2 1", "2004-03-21"},
        {u8"2004 润2月 1", "2004-03-21"}, {u8"2004 2 1", "2004-02-20"},  {u8"2050 11 18", "2050-12-31"},
    };
    for (const auto& [arguments, day] : cases) {
        const Outcome run = vezcal("--lunar " + utf8(arguments));
        EXPECT_EQ(run.status, 0) << utf8(arguments);
        EXPECT_EQ(run.lines, std::vector<std::string>{day}) << utf8(arguments);
    }
}

TEST(Vezcal, FindSpecialDays)
{
    const Outcome mothers = vezcal(utf8(u8"--find 母亲节 2003 2005"));
    EXPECT_EQ(mothers.status, 0);
    EXPECT_EQ(mothers.lines, (std::vector<std::string>{"2003-05-11", "2004-05-09", "2005-05-08"}));

    const Outcome poverty = vezcal(utf8(u8"--find 国际消除贫困日 1993 1994"));
    EXPECT_EQ(poverty.lines, (std::vector<std::string>{"1994-10-17"}));

    // A lunar festival by Gregorian year, every day of it: 腊八节 twice in 2022, none in 2023.
    const Outcome laba = vezcal(utf8(u8"--find 腊八节 2022 2023"));
    EXPECT_EQ(laba.status, 0);
    EXPECT_EQ(laba.lines, (std::vector<std::string>{"2022-01-10", "2022-12-30"}));
    const Outcome eve = vezcal(utf8(u8"--find 除夕 2025 2026"));
    EXPECT_EQ(eve.lines, (std::vector<std::string>{"2025-01-28", "2026-02-16"}));
}

TEST(Vezcal, MonthGrid)
{
    const Outcome run = vezcal("2004 2");
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> expected = {
        utf8(u8"                2004年 2月  甲申（猴）年"),
        utf8(u8"     一      二      三      四      五      六      日"),
        utf8(u8"                                                      1"),
        utf8(u8"                                                   十一"),
        utf8(u8"      2       3       4       5       6       7       8"),
        utf8(u8"   十二    十三    立春    十五    十六    十七    十八"),
    };
    ASSERT_GE(run.lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(run.lines.begin(), run.lines.begin() + expected.size()), expected);
    // The notes name the lunar festivals too: 元宵节 on the 5th, 龙抬头 on the 21st.
    const std::vector<std::string> notes = {"",
                                            utf8(u8" 4日  立春"),
                                            utf8(u8" 5日  元宵节"),
                                            utf8(u8"14日  情人节"),
                                            utf8(u8"19日  雨水"),
                                            utf8(u8"21日  龙抬头")};
    ASSERT_GE(run.lines.size(), notes.size());
    EXPECT_EQ(std::vector<std::string>(run.lines.end() - notes.size(), run.lines.end()), notes);
}

TEST(Vezcal, MonthGridMarksHolidays)
{
    const Outcome run = vezcal("2026 10");
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> expected = {
        utf8(u8"                2026年10月  丙午（马）年"),
        utf8(u8"     一      二      三      四      五      六      日"),
        utf8(u8"                        休    1 休    2 休    3 休    4"),
        utf8(u8"                           廿一    廿二    廿三    廿四"),
        utf8(u8"休    5 休    6 休    7       8       9 班   10      11"),
    };
    ASSERT_GE(run.lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(run.lines.begin(), run.lines.begin() + expected.size()), expected);
    EXPECT_NE(std::find(run.lines.begin(), run.lines.end(),
                        utf8(u8" 1日  中华人民共和国国庆节 国际音乐日 国际老人节 国庆节 休")),
              run.lines.end());
    EXPECT_NE(std::find(run.lines.begin(), run.lines.end(), utf8(u8"10日  世界精神卫生日 国庆节 补班")),
              run.lines.end());
}

// --help and --version answer on standard output and end with status 0; the version is the build's.
TEST(Vezcal, HelpAndVersion)
{
    const Outcome help = vezcal("--help");
    EXPECT_EQ(help.status, 0);
    ASSERT_FALSE(help.lines.empty());
    EXPECT_EQ(help.lines[0], "usage: vezcal [YEAR [MONTH]]");
    EXPECT_NE(std::find(help.lines.begin(), help.lines.end(), "       vezcal --help | --version"), help.lines.end());
    EXPECT_EQ(help.errors, "");
    const Outcome version = vezcal("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.lines, std::vector<std::string>{std::string("vezcal ") + kVersion});
    EXPECT_EQ(version.errors, "");
}

TEST(Vezcal, BadInputGivesOneLineAndStatusTwo)
{
    const std::string range = utf8(u8"日期超出可处理的范围（公历：1901年1月1日--2050年12月31日）");
    const std::string missing = utf8(u8"不存在的日期");
    const std::pair<std::string, std::string> cases[] = {
        {"1900 12", range},
        {"2051 1", range},
        {"2004 13", missing},
        {"--day 2003-02-29", missing},
        {"--day 1900-12-31", range},
        {"--day 2004/01/01", "malformed date"},
        {"--day 2004-01-01x", "malformed date"},
        {"--lunar 1903 -4 1", missing},
        {"--lunar 2050 11 19", range},
        {"--lunar 1900 11 10", range},
        {"--lunar 2004 x 1", "malformed lunar date"},
        {utf8(u8"--find 春分节 2000 2001"), "unknown festival or solar term"},
        {utf8(u8"--find 冬至 1900 1901"), range},
        {utf8(u8"--find 冬至 2001 2000"), "after"},
        {"--dump 2004-01-02 2004-01-01", "after"},
        {"--dump 2004-01-01 2051-01-01", range},
        // An argument the user typed in Chinese is echoed back in UTF-8, as typed.
        {utf8(u8"--day 二〇〇四-01-01"), utf8(u8"malformed date (expected YYYY-MM-DD): 二〇〇四-01-01")},
        {utf8(u8"--find 冬至 二千 2001"), utf8(u8"malformed year: 二千")},
        {"--bogus", "usage"},
        {"--day", "usage"},
        {"2004 2 1", "usage"},
    };
    for (const auto& [arguments, message] : cases) {
        const Outcome run = vezcal(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_TRUE(run.lines.empty()) << arguments;
        EXPECT_NE(run.errors.find(message), std::string::npos) << arguments << ": " << run.errors;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << arguments;
    }
}

}  // namespace

}  // namespace vez
