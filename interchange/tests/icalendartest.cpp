/*
 * Tests for the iCalendar export (calendarText) and import (readCalendarText). A hand-built
 * document holding every kind of record is exported for 2003 to 2004. It is checked for component
 * counts by libical and by python3-vobject, for CRLF endings and folding, for stable unique UIDs,
 * for each record's properties, and for what a year range keeps. Import tests read a foreign
 * calendar under a fixed time zone, map recurrence rules, refuse broken text while leaving the
 * document empty, and accept common leniences. Document text in the literals is GBK, while
 * exported text is UTF-8, so expectations on exported lines pass through utf8.
 */
#include "interchange/icalendar.h"

#include "calendar/daynumber.h"
#include "datalib/personaldocument.h"
#include "platform/core/gbktext.h"
#include "tools/vezdata/sampledata.h"

#include <gtest/gtest.h>
#include <libical/ical.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vez {

namespace {

using Frequency = ImportantDayItem::Frequency;

// Appends to the list, which owns the item, and returns it so callers can go on to set a time, an
// alert or the finished flag.
ToDoItem* addToDo(OwnedList<ToDoItem>& list, const char* title, const char* detail = "")
{
    ToDoItem* item = list.appendNew();
    item->title = title;
    item->detail = detail;
    return item;
}

// The same for important days; type is passed through as a plain number, which the export writes
// as X-VEZ-DAYTYPE.
ImportantDayItem* addDay(OwnedList<ImportantDayItem>& list, DateTimeValue time, const char* description,
                         Frequency frequence, int type)
{
    ImportantDayItem* day = list.appendNew();
    day->time = time;
    day->description = description;
    day->frequence = frequence;
    day->type = type;
    return day;
}

// Every kind of record the calendar carries, in 2003 and 2004, with the cases each mapping has to keep apart:
// timed items (alerted, finished, on a quarter hour), untimed ones, two equal items, journals with and
// without a time, every frequency of important days and a contact whose name holds iCalendar's separators.
PersonalDocument everyKindDocument()
{
    // The counts expected below follow from this document. Two timed day items plus seven
    // important days (five of the document's, two of contacts') give nine events. The goal, the
    // year, the month, two weeks and four untimed day items give nine to-dos. The two log entries
    // give two journals.
    PersonalDocument document;
    document.name = "张三";
    PlanTree& plan = document.plan;
    addToDo(plan.longTermGoal.todos, "学好英语", "每天读一篇文章");
    addToDo(plan.AddYear(2003)->todos, "年度计划");
    addToDo(plan.AddMonth(2003, 1)->todos, "一月", "月底前完成")->finished = 1;
    PlanNode* day = plan.AddDay(2003, 1, 6);
    // The detail holds a CRLF and every character iCalendar text escapes. The mapping test expects
    // them as \n, \;, \, and \\, with & and the quotes unchanged.
    ToDoItem* meeting = addToDo(day->todos, "开会<周一>", "第一行\r\n第二行 & \"引号\"; 逗号, 反斜杠\\");
    // A 9:30 start with an alert at 9:15 becomes DTSTART:20030106T093000 with TRIGGER:-PT15M.
    meeting->time = DateTimeValue(2003, 1, 6, 9, 30, 0);
    meeting->needAlert = 1;
    meeting->alertTime = DateTimeValue(2003, 1, 6, 9, 15, 0);
    meeting->finished = 1;
    ToDoItem* early = addToDo(day->todos, "早班车");
    early->time = DateTimeValue(2003, 1, 6, 7, 45, 0);  // a quarter hour the planner would round
    addToDo(day->todos, "买菜");
    addToDo(day->todos, "买菜");  // equal items stay two items with two UIDs
    addToDo(day->todos, "交电费")->finished = 1;
    // The log's time is a date only; the second entry carries its own time and is exported as
    // DTSTART:20030106T211005.
    day->log.time = DateTimeValue(2003, 1, 6);
    addToDo(day->log.entries, "日记", "今天下雪了。");
    addToDo(day->log.entries, "晚记", "")->time = DateTimeValue(2003, 1, 6, 21, 10, 5);
    // The leap day must come out as DUE;VALUE=DATE:20040229.
    addToDo(plan.AddDay(2004, 2, 29)->todos, "闰日");
    // The week holding 8 January 2003 runs from Monday the 6th to Sunday the 12th, hence DTSTART
    // 20030106 and DUE 20030112.
    addToDo(plan.AddWeek(2003, 1, 8)->todos, "本周", "周五前");
    // The week holding 29 December 2004 ends on 2 January 2005, after the last year of the
    // exported range.
    addToDo(plan.AddWeek(2004, 12, 29)->todos, "跨年的一周");

    ImportantDayItem* anniversary =
        addDay(document.importantDays, DateTimeValue(1999, 10, 1), "结婚纪念日", Frequency::EveryYear, 0);
    // An alert one day before the yearly date becomes TRIGGER:-P1D.
    anniversary->alert = 1;
    anniversary->alertTime = DateTimeValue(1999, 9, 30);
    addDay(document.importantDays, DateTimeValue(2003, 1, 8), "部门例会", Frequency::EveryWeek, 1);
    addDay(document.importantDays, DateTimeValue(2003, 1, 15), "发工资", Frequency::EveryMonth, 1)->alert = 1;
    addDay(document.importantDays, DateTimeValue(2004, 5, 20), "体检", Frequency::Once, 0);
    ImportantDayItem* lunar =
        addDay(document.importantDays, DateTimeValue(1950, 3, 4), "奶奶生日（农历）", Frequency::EveryLunarYear, 0);
    lunar->alert = 1;
    lunar->alertTime = DateTimeValue(1950, 3, 3);

    ContactEntry* contact = document.addressBook.contacts.appendNew();
    // The comma, semicolon and backslash arrive in the python test as %2C, %3B and %5C inside
    // X-VEZ-CONTACT.
    contact->name = "李四, 王五; 赵六\\";
    addDay(contact->importantDays, DateTimeValue(1980, 2, 29), "生日", Frequency::EveryYear, 2);
    ContactEntry* other = document.addressBook.contacts.appendNew();
    other->name = "周七";
    addDay(other->importantDays, DateTimeValue(1985, 7, 7), "生日", Frequency::EveryYear, 2);
    return document;
}

// Declared here and defined at the end of the file; both unnamed namespaces are the same one
// within this file.
std::string utf8(const char* gbk);

// The document's records as the data file writes them: the plans, the important days and each contact's
// name with its days (an import knows contacts only by their days).
std::string recordsText(const PersonalDocument& document)
{
    // Contacts contribute only their names and days, so any other contact field is outside these
    // comparisons. The newline-name-colon marker keeps each contact's days apart from the previous
    // contact's.
    std::string text;
    document.plan.appendText(text);
    for (const auto& day : document.importantDays)
        day->appendText(text);
    for (const auto& contact : document.addressBook.contacts) {
        text += "\n" + contact->name + ":";
        for (const auto& day : contact->importantDays)
            day->appendText(text);
    }
    return text;
}

// The serialized default document: the baseline that a refused import must still equal.
std::string emptyDocumentText()
{
    std::string text;
    PersonalDocument().appendText(text);
    return text;
}

std::string documentText(const PersonalDocument& document)
{
    std::string text;
    document.appendText(text);
    return text;
}

std::string dataFile(const char* name)
{
    // VEZ_SOURCE_DIR comes from the build. Binary mode keeps the fixture's CR bytes, and a missing
    // file reads as empty.
    std::ifstream in(std::string(VEZ_SOURCE_DIR) + "/interchange/tests/data/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Unfolds content lines (RFC 5545 3.1).
std::vector<std::string> unfoldedLines(const std::string& text)
{
    // Lines are split on LF and a trailing CR is dropped, so CRLF and LF-only text unfold alike. A
    // line starting with a space loses that space and joins the previous line: "SUMMARY:ab" then "
    // cd" gives "SUMMARY:abcd". A leading space on the very first line starts a line of its own.
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == ' ' && !lines.empty())
            lines.back() += line.substr(1);
        else
            lines.push_back(line);
    }
    return lines;
}

std::map<icalcomponent_kind, int> componentCounts(const std::string& text)
{
    std::map<icalcomponent_kind, int> counts;
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    EXPECT_NE(calendar, nullptr);
    // On a parse failure the empty map makes a later counts.at throw, which gtest also reports as
    // a failure.
    if (!calendar)
        return counts;
    EXPECT_EQ(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT);
    // Zero errors recorded by libical while parsing means every property was read cleanly.
    EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
    // Only direct children are counted, so alarms inside events add nothing to the totals.
    for (icalcomponent* child = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); child;
         child = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT))
        ++counts[icalcomponent_isa(child)];
    icalcomponent_free(calendar);
    return counts;
}

// Sets TZ for one test and puts it back.
class ScopedZone {
public:
    // Saves TZ only if it was set, so the destructor can tell whether to restore it or remove it.
    explicit ScopedZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        setenv("TZ", zone, 1);
        // tzset makes the C library's local-time conversions use the new zone at once.
        tzset();
    }
    ~ScopedZone()
    {
        old_ ? setenv("TZ", old_->c_str(), 1) : unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was unset before the test.
    std::optional<std::string> old_;
};

}  // namespace

TEST(CalendarExport, EveryKindIsOneComponentReadBackByLibical)
{
    const std::string text = calendarText(everyKindDocument(), {2003, 2004});
    const auto counts = componentCounts(text);
    // Timed day items: 2; important days: 5 own + 2 of contacts.
    EXPECT_EQ(counts.at(ICAL_VEVENT_COMPONENT), 2 + 5 + 2);
    // Goal, year, month, two weeks, four untimed day items (one of them on 29 February).
    EXPECT_EQ(counts.at(ICAL_VTODO_COMPONENT), 1 + 1 + 1 + 2 + 4);
    EXPECT_EQ(counts.at(ICAL_VJOURNAL_COMPONENT), 2);
    // Exactly three kinds: nothing but events, to-dos and journals sits at the top level.
    EXPECT_EQ(counts.size(), 3u);
}

TEST(CalendarExport, SampleCountsMatchTheDocument)
{
    const PersonalDocument document = makeSampleDocument(2, 40);
    // The expected counts are rebuilt from the tree. A day item with a negative hour is untimed
    // and becomes a to-do, otherwise an event. Every goal, year, month and week item is a to-do,
    // every important day an event, and every log entry a journal.
    std::size_t timed = 0, untimed = 0, plans = document.plan.longTermGoal.todos.size(), journals = 0;
    for (const auto& year : document.plan.years) {
        plans += year->todos.size();
        for (const auto& month : year->children) {
            plans += month->todos.size();
            for (const auto& day : month->children) {
                for (const auto& item : day->todos)
                    (item->time.hour >= 0 ? timed : untimed) += 1;
                journals += day->log.entries.size();
            }
        }
    }
    for (const auto& week : document.plan.weeks)
        plans += week->todos.size();
    std::size_t days = document.importantDays.size();
    for (const auto& contact : document.addressBook.contacts)
        days += contact->importantDays.size();

    // Called without a range, the export must still carry every record counted above.
    const auto counts = componentCounts(calendarText(document));
    EXPECT_EQ(static_cast<std::size_t>(counts.at(ICAL_VEVENT_COMPONENT)), timed + days);
    EXPECT_EQ(static_cast<std::size_t>(counts.at(ICAL_VTODO_COMPONENT)), untimed + plans);
    EXPECT_EQ(static_cast<std::size_t>(counts.at(ICAL_VJOURNAL_COMPONENT)), journals);
}

// python3-vobject, a parser that shares nothing with libical, reads the same components and texts.
TEST(CalendarExport, IndependentParserReadsTheSameComponents)
{
    // The test is skipped rather than failed when python3 has no vobject module.
    if (std::system("/usr/bin/python3 -c 'import vobject' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3-vobject is not installed";
    const std::string text = calendarText(everyKindDocument(), {2003, 2004});
    char path[] = "/tmp/vez-icalendartest-XXXXXX";
    // mkstemp replaces the X's, then creates and opens the file in one call.
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    // For each component the script prints its name and summary, tab-separated, with newlines
    // shown as '|'. It adds a CONTACT line for X-VEZ-CONTACT, and a DESCRIPTION line for each
    // event that has one.
    const std::string script = "import sys, vobject\n"
                               "cal = vobject.readOne(open(sys.argv[1], encoding='utf-8').read())\n"
                               "for c in cal.components():\n"
                               "    print(c.name, c.summary.value.replace('\\n', '|'), sep='\\t')\n"
                               "    if 'x-vez-contact' in c.contents:\n"
                               "        print('CONTACT', c.contents['x-vez-contact'][0].value, sep='\\t')\n"
                               "    if 'description' in c.contents and c.name == 'VEVENT':\n"
                               "        print('DESCRIPTION', c.description.value.replace('\\n', '|'), sep='\\t')\n";
    // The shell expands "$VEZ_SCRIPT" inside double quotes as one argument, so the script's own
    // quotes need no escaping. The variable is set before popen so the child inherits it.
    const std::string command = "/usr/bin/python3 -c \"$VEZ_SCRIPT\" " + std::string(path);
    setenv("VEZ_SCRIPT", script.c_str(), 1);
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    // Reads until fread returns zero, at the end of the output or on an error.
    while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    // pclose returns the child's status; zero means the script ran and exited normally.
    EXPECT_EQ(pclose(pipe), 0);
    unlink(path);
    unsetenv("VEZ_SCRIPT");

    std::map<std::string, int> counts;
    std::vector<std::string> contacts;
    std::string description;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        // Each line splits at its first tab into a kind, which is counted, and a value.
        const std::string kind = line.substr(0, line.find('\t'));
        const std::string value = line.substr(line.find('\t') + 1);
        ++counts[kind];
        if (kind == "CONTACT")
            contacts.push_back(value);
        if (kind == "DESCRIPTION")
            description = value;
    }
    EXPECT_EQ(counts["VEVENT"], 9);
    EXPECT_EQ(counts["VTODO"], 9);
    EXPECT_EQ(counts["VJOURNAL"], 2);
    // Five keys: the three component kinds plus CONTACT and DESCRIPTION.
    EXPECT_EQ(counts.size(), 5u);
    // The meeting's CRLF arrives as one newline, shown as a single '|', and the escaped separators
    // come back as plain characters.
    EXPECT_EQ(description, utf8("第一行|第二行 & \"引号\"; 逗号, 反斜杠\\"));
    // The contact's name arrives whole, its separators in the percent form the organizer reads back.
    EXPECT_EQ(contacts, (std::vector<std::string>{utf8("李四%2C 王五%3B 赵六%5C"), utf8("周七")}));
}

TEST(CalendarExport, LinesAreCrLfFoldedAtOctetsWithoutSplittingCharacters)
{
    PersonalDocument document = everyKindDocument();
    // Long enough to need at least three folds.
    const std::string longTitle =
        "这是一个很长的中文标题，用来检查折行是否按字节计数并且不会把一个汉字切成两半，再多写几个字让它折三次以上";
    addToDo(document.plan.FindNode(2003, 1, 6)->todos, longTitle.c_str());
    const std::string text = calendarText(document, {2003, 2004});

    ASSERT_GE(text.size(), 2u);
    // The last line also ends in CRLF.
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    std::size_t start = 0, folded = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "a line without CR LF at " << start;
        const std::string line = text.substr(start, end - start);
        EXPECT_EQ(line.find('\n'), std::string::npos) << "a bare LF in " << line;
        EXPECT_EQ(line.find('\r'), std::string::npos) << "a bare CR in " << line;
        // The limit is 75 octets without the CRLF; sizes are byte counts, so each multibyte
        // character counts as several.
        EXPECT_LE(line.size(), 75u) << line;
        if (!line.empty() && line[0] == ' ') {
            ++folded;
            // The byte after the fold's space must begin a character, not continue one.
            ASSERT_GT(line.size(), 1u);
            // UTF-8 continuation bytes have 10 in their top two bits, so a masked value of 0x80
            // would mean a character was split at the fold.
            EXPECT_NE(static_cast<unsigned char>(line[1]) & 0xC0, 0x80) << line;
        }
        start = end + 2;
    }
    EXPECT_GE(folded, 3u);
    const auto lines = unfoldedLines(text);
    // Unfolding must give back the whole title, now in UTF-8, as one SUMMARY line.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SUMMARY:" + utf8(longTitle.c_str())), lines.end());
    EXPECT_EQ(lines.front(), "BEGIN:VCALENDAR");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "PRODID:-//vez//vez 1.0//ZH"), lines.end());
}

TEST(CalendarExport, SameDocumentSameTextAndUidsStableAndUnique)
{
    const PersonalDocument document = everyKindDocument();
    const std::string text = calendarText(document, {2003, 2004});
    // Two separately built but equal documents must give byte-identical text.
    EXPECT_EQ(calendarText(everyKindDocument(), {2003, 2004}), text);

    const auto uidsOf = [](const std::string& calendar) {
        std::vector<std::string> uids;
        for (const std::string& line : unfoldedLines(calendar)) {
            // rfind from position 0 checks only whether the line starts with "UID:".
            if (line.rfind("UID:", 0) == 0)
                uids.push_back(line.substr(4));
        }
        return uids;
    };
    const std::vector<std::string> uids = uidsOf(text);
    // Twenty UIDs, one for each of the nine events, nine to-dos and two journals.
    EXPECT_EQ(uids.size(), 9u + 9u + 2u);
    // A set drops duplicates, so equal sizes mean every UID is distinct, including those of the
    // two equal items.
    EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()).size(), uids.size());
    for (const std::string& uid : uids)
        EXPECT_EQ(uid.substr(uid.size() - 4), "@vez");

    // A new item elsewhere changes no other item's UID.
    PersonalDocument changed = everyKindDocument();
    addToDo(changed.plan.AddDay(2004, 3, 1)->todos, "新的事");
    const std::vector<std::string> after = uidsOf(calendarText(changed, {2003, 2004}));
    EXPECT_EQ(after.size(), uids.size() + 1);
    // Every old UID must still be present; their order is not compared.
    for (const std::string& uid : uids)
        EXPECT_NE(std::find(after.begin(), after.end(), uid), after.end()) << uid;
}

TEST(CalendarExport, MapsEachRecordAsDocumented)
{
    const auto lines = unfoldedLines(calendarText(everyKindDocument(), {2003, 2004}));
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    // Timed item: floating start, the planner's half-hour slot, an alarm relative to the start.
    EXPECT_TRUE(has("DTSTART:20030106T093000"));
    // The 9:30 start fills one half-hour slot, hence a 30-minute duration.
    EXPECT_TRUE(has("DURATION:PT30M"));
    // The 9:15 alert is 15 minutes before the 9:30 start.
    EXPECT_TRUE(has("TRIGGER:-PT15M"));
    EXPECT_TRUE(has("X-VEZ-FINISHED:1"));
    // The CRLF becomes \n, and semicolon, comma and backslash each gain a backslash; & and the
    // quotes pass unchanged.
    EXPECT_TRUE(has("DESCRIPTION:" + utf8("第一行\\n第二行 & \"引号\"\\; 逗号\\, 反斜杠\\\\")));
    // Untimed items are due on their day; plans span their periods.
    EXPECT_TRUE(has("DUE;VALUE=DATE:20030106"));
    EXPECT_TRUE(has("STATUS:COMPLETED"));
    EXPECT_TRUE(has("DUE;VALUE=DATE:20040229"));
    EXPECT_TRUE(has("DTSTART;VALUE=DATE:20030106"));  // the week of 8 January 2003 begins on Monday the 6th
    EXPECT_TRUE(has("DUE;VALUE=DATE:20030112"));
    EXPECT_TRUE(has("DUE;VALUE=DATE:20050102"));  // a week that ends in the next year
    // The January 2003 plan is due on the month's last day, and the 2003 year plan on 31 December.
    EXPECT_TRUE(has("DUE;VALUE=DATE:20030131"));
    EXPECT_TRUE(has("DUE;VALUE=DATE:20031231"));
    for (const char* plan : {"WEEK", "MONTH", "YEAR", "GOAL"})
        EXPECT_TRUE(has(std::string("X-VEZ-PLAN:") + plan)) << plan;
    EXPECT_TRUE(has("DTSTART:20030106T211005"));  // a timed journal entry
    // Important days.
    for (const char* rule : {"RRULE:FREQ=YEARLY", "RRULE:FREQ=MONTHLY", "RRULE:FREQ=WEEKLY"})
        EXPECT_TRUE(has(rule)) << rule;
    EXPECT_TRUE(has("DTSTART;VALUE=DATE:19991001"));
    // The anniversary's alert on 30 September, one day before 1 October, is written as -P1D.
    EXPECT_TRUE(has("TRIGGER:-P1D"));
    EXPECT_TRUE(has("X-VEZ-DAYTYPE:1"));
    EXPECT_TRUE(has("X-VEZ-DAYTYPE:2"));
    EXPECT_TRUE(has("X-VEZ-RECUR:LUNAR"));
    EXPECT_TRUE(has("X-VEZ-CONTACT:" + utf8("周七")));
}

TEST(CalendarExport, RangeLeavesOutOtherYearsPlansButKeepsGoalAndDays)
{
    const auto lines = unfoldedLines(calendarText(everyKindDocument(), {2004, 2004}));
    const auto count = [&](const std::string& prefix) {
        // Counts the lines that start with the given prefix.
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count("X-VEZ-PLAN:GOAL"), 1);
    EXPECT_EQ(count("X-VEZ-PLAN:YEAR"), 0);
    EXPECT_EQ(count("X-VEZ-PLAN:MONTH"), 0);
    // Of the two weeks, only the one holding 29 December 2004 remains.
    EXPECT_EQ(count("X-VEZ-PLAN:WEEK"), 1);
    EXPECT_EQ(count("BEGIN:VJOURNAL"), 0);
    EXPECT_EQ(count("DUE;VALUE=DATE:2003"), 0);
    // All seven important days stay whatever their year, each with one DAYTYPE line.
    EXPECT_EQ(count("X-VEZ-DAYTYPE:"), 7);
    // The lunar anniversary's dates are the range's: one in 2004.
    EXPECT_EQ(count("RDATE"), 1);
}

// The explicit dates of a lunar anniversary are exactly the days OccursOn marks in the range, from the
// item's own date on.
TEST(CalendarExport, LunarAnniversaryDatesAreTheDaysItOccursOn)
{
    struct Case {
        DateTimeValue date;
        int fromYear;
        int toYear;
    };
    const Case cases[] = {
        {{1950, 3, 4}, 2000, 2030},   // an ordinary lunar day
        {{1984, 12, 1}, 1984, 2000},  // its own year in the range: the own date comes first
        {{2020, 5, 23}, 2018, 2050},  // in a leap month (闰四月 2020): kept in the ordinary month after
        {{1990, 2, 24}, 1995, 2010},  // the 30th of a month (正月三十 1990), the 29th in short years
    };
    for (const Case& c : cases) {
        PersonalDocument document;
        ImportantDayItem* item = addDay(document.importantDays, c.date, "农历", Frequency::EveryLunarYear, 0);
        std::set<std::string> written;
        // RDATE values are gathered into a set, so their order in the export is not compared.
        for (const std::string& line : unfoldedLines(calendarText(document, {c.fromYear, c.toYear}))) {
            if (line.rfind("RDATE;VALUE=DATE:", 0) == 0)
                written.insert(line.substr(17));
        }
        std::set<std::string> expected;
        const int own = dayNumber(c.date.year, c.date.month, c.date.day);
        // Walks every day from 1 January of the first year to 31 December of the last. It keeps
        // each day OccursOn accepts that is not before the item's own date, so for the 1984 case
        // no match before 1 December 1984 is expected.
        for (int number = dayNumber(c.fromYear, 1, 1); number <= dayNumber(c.toYear, 12, 31); ++number) {
            const CivilDate d = civilFromDayNumber(number);
            if (number >= own && item->OccursOn(d.year, d.month, d.day)) {
                char text[16];
                // The same eight-digit form as the RDATE values, such as 19841201.
                std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
                expected.insert(text);
            }
        }
        // A non-empty expectation stops a range with no occurrence from passing without checking
        // anything.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(written, expected) << c.date.ToText();
    }
}

TEST(CalendarRoundTrip, ExportThenImportGivesTheSameRecords)
{
    // Both the hand-built document and a generated sample go through export and re-import with the
    // default range.
    for (const PersonalDocument& document : {everyKindDocument(), makeSampleDocument(2, 30)}) {
        const ForeignRead read = readCalendarText(calendarText(document));
        ASSERT_TRUE(read.ok()) << read.error;
        // front() is evaluated only when the expectation fails, that is only when leftOut is not
        // empty.
        EXPECT_TRUE(read.leftOut.empty()) << read.leftOut.front().what << " " << read.leftOut.front().count;
        // Compared through recordsText, so only plans, important days, and contacts' names and
        // days must match.
        EXPECT_EQ(recordsText(read.document), recordsText(document));
    }
}

TEST(CalendarImport, ForeignCalendarImportsAsDocumented)
{
    // With the local zone fixed, the fixture's UTC and other-zone times convert to the same
    // wall-clock times on any machine.
    ScopedZone zone("Asia/Shanghai");
    const ForeignRead read = readCalendarText(dataFile("calforeign.ics"));
    ASSERT_TRUE(read.ok()) << read.error;
    PersonalDocument expected;
    ImportantDayItem* meeting =
        addDay(expected.importantDays, DateTimeValue(2024, 1, 8), "Team meeting 周会", Frequency::EveryWeek, 1);
    meeting->alert = 1;  // 15 minutes before 10:00: the same day
    meeting->alertTime = DateTimeValue(2024, 1, 8);
    ImportantDayItem* birthday =
        addDay(expected.importantDays, DateTimeValue(1990, 3, 15), "妈妈生日", Frequency::EveryYear, 0);
    birthday->alert = 1;
    // The birthday's alarm lands two days before 15 March.
    birthday->alertTime = DateTimeValue(1990, 3, 13);
    PlanTree& plan = expected.plan;
    addToDo(plan.longTermGoal.todos, "Learn the violin");
    // 09:00 in New York in January (UTC-5) is 22:00 in Shanghai.
    addToDo(plan.AddDay(2024, 1, 15)->todos, "Call with New York office",
            "Quarterly review.\r\nBring the figures, please.\r\n地点：Video link")
        ->time = DateTimeValue(2024, 1, 15, 22, 0, 0);
    // 01:45 UTC is 09:45 in Shanghai, kept in the planner's 09:30 slot; the alarm keeps its own minute.
    ToDoItem* flight = addToDo(plan.AddDay(2024, 1, 20)->todos, "航班值机");
    flight->time = DateTimeValue(2024, 1, 20, 9, 30, 0);
    flight->needAlert = 1;
    flight->alertTime = DateTimeValue(2024, 1, 20, 9, 35, 0);
    addToDo(plan.AddDay(2024, 1, 22)->todos, "Stand-up")->time = DateTimeValue(2024, 1, 22, 8, 30, 0);
    addToDo(plan.AddDay(2024, 1, 25)->todos, "报税")->finished = 1;
    PlanNode* diaryDay = plan.AddDay(2024, 1, 26);
    diaryDay->log.time = DateTimeValue(2024, 1, 26);
    addToDo(diaryDay->log.entries, "日记", "下雪了。");
    EXPECT_EQ(recordsText(read.document), recordsText(expected));
    // The foreign calendar creates no contacts.
    EXPECT_TRUE(read.document.addressBook.contacts.empty());

    const std::vector<LeftOut> leftOut = {
        {"结束时间", 3}, {"重复事件的时刻", 1}, {"地点", 1}, {"参与者", 2}, {"每日重复", 1}, {"优先级", 1},
    };
    // Each kind the import could not keep, with how many times it met it; vector equality also
    // checks their order.
    EXPECT_EQ(read.leftOut, leftOut);
}

TEST(CalendarImport, RecurrenceRulesKeepWhatTheFrequenciesCan)
{
    // Each rule is tried on an event starting 10 January 2024, either all-day or timed. An
    // important day keeps only the date, with type 0 for all-day and 1 for timed. Each part of a
    // rule that the frequencies cannot hold is reported as left out.
    struct Case {
        const char* rule;
        bool allDay;
        std::optional<Frequency> frequency;  // nullopt: a day-plan item
        std::vector<std::string> leftOut;
    };
    const Case cases[] = {
        {"FREQ=YEARLY", true, Frequency::EveryYear, {}},
        {"FREQ=MONTHLY;BYMONTHDAY=10", true, Frequency::EveryMonth, {}},
        {"FREQ=WEEKLY;BYDAY=WE", true, Frequency::EveryWeek, {}},
        {"FREQ=WEEKLY;BYDAY=MO,WE", true, Frequency::EveryWeek, {"每周多天或其他星期几的重复"}},
        {"FREQ=WEEKLY;INTERVAL=2", true, Frequency::EveryWeek, {"重复间隔"}},
        {"FREQ=MONTHLY;COUNT=3", true, Frequency::EveryMonth, {"重复次数或截止日期"}},
        {"FREQ=YEARLY;UNTIL=20300101", true, Frequency::EveryYear, {"重复次数或截止日期"}},
        {"FREQ=MONTHLY;BYDAY=2WE", true, Frequency::EveryMonth, {"按星期几的重复"}},
        {"FREQ=DAILY", true, Frequency::Once, {"每日重复"}},
        {"FREQ=WEEKLY", false, Frequency::EveryWeek, {"重复事件的时刻"}},
        {"FREQ=MONTHLY;INTERVAL=3", false, Frequency::EveryMonth, {"重复间隔", "重复事件的时刻"}},
        {"FREQ=DAILY;COUNT=5", false, std::nullopt, {"每日重复"}},
    };
    for (const Case& c : cases) {
        // A minimal calendar with one event: an all-day start is a DATE value, while a timed one
        // starts at 15:00 and lasts 30 minutes.
        std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//t//EN\r\nBEGIN:VEVENT\r\nUID:1\r\n";
        text += c.allDay ? "DTSTART;VALUE=DATE:20240110\r\n" : "DTSTART:20240110T150000\r\nDURATION:PT30M\r\n";
        text += std::string("RRULE:") + c.rule + "\r\nSUMMARY:x\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        const ForeignRead read = readCalendarText(text);
        ASSERT_TRUE(read.ok()) << c.rule << read.error;
        std::vector<std::string> leftOut;
        for (const LeftOut& kind : read.leftOut)
            leftOut.push_back(kind.what);
        EXPECT_EQ(leftOut, c.leftOut) << c.rule;
        if (c.frequency) {
            ASSERT_EQ(read.document.importantDays.size(), 1u) << c.rule;
            const ImportantDayItem& day = *read.document.importantDays.front();
            EXPECT_EQ(day.frequence, *c.frequency) << c.rule;
            EXPECT_EQ(day.type, c.allDay ? 0 : 1) << c.rule;
            EXPECT_EQ(day.time, DateTimeValue(2024, 1, 10)) << c.rule;
        } else {
            // A timed daily event becomes one item on its day's plan instead of an important day.
            EXPECT_TRUE(read.document.importantDays.empty());
            const PlanNode* day = read.document.plan.FindNode(2024, 1, 10);
            ASSERT_NE(day, nullptr) << c.rule;
            ASSERT_EQ(day->todos.size(), 1u);
            EXPECT_EQ(day->todos.front()->time, DateTimeValue(2024, 1, 10, 15, 0, 0));
        }
    }
}

TEST(CalendarImport, HostileOrBrokenTextIsRefusedWithNothingRead)
{
    // A complete export, cut in half below for the truncated case.
    const std::string good = calendarText(everyKindDocument(), {2003, 2004});
    std::string deep = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    // Twenty nested levels, each closed again, must still be refused as too deep.
    for (int i = 0; i < 20; ++i)
        deep += "BEGIN:X-NEST\r\n";
    for (int i = 0; i < 20; ++i)
        deep += "END:X-NEST\r\n";
    deep += "END:VCALENDAR\r\n";
    const std::string event = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nDTSTART:20240101T100000\r\n";
    // The NUL case builds its string with an explicit length, because building one from a plain
    // literal stops at the first NUL; each reason is only a part of the expected message.
    const struct {
        const char* name;
        std::string text;
        const char* reason;  // a part of the message
    } cases[] = {
        {"empty", "", "空的"},
        {"blank lines", "\r\n\r\n  \r\n", "空的"},
        {"plain text", "hello, world\r\n", "不是 iCalendar"},
        {"a vCard", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:x\r\nEND:VCARD\r\n", "不是 iCalendar"},
        {"invalid UTF-8", event + "SUMMARY:\xC3\x28\xFF\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n", "UTF-8"},
        {"overlong UTF-8", event + "SUMMARY:\xC0\xAF\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n", "UTF-8"},
        {"a surrogate", event + "SUMMARY:\xED\xA0\x80\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n", "UTF-8"},
        {"deep nesting", deep, "嵌套过深"},
        {"broken folding",
         event + "SUMMARY:a long line that was\r\nbroken without the space\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n", "折叠"},
        {"a continuation first", " BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n", "折叠"},
        {"truncated", good.substr(0, good.size() / 2), "不完整"},
        {"no END at all", event, "不完整"},
        {"mismatched END", event + "END:VTODO\r\nEND:VCALENDAR\r\n", "不配对"},
        {"content after the end", event + "END:VEVENT\r\nEND:VCALENDAR\r\nSUMMARY:x\r\n", "不是 iCalendar"},
        {"a NUL byte", event + std::string("SUMMARY:a\0b\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n", 38), "空字符"},
    };
    for (const auto& c : cases) {
        const ForeignRead read = readCalendarText(c.text);
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.name << ": " << utf8FromGbk(read.error);
        // A refused text must leave the document equal to a default one and report nothing left
        // out.
        EXPECT_EQ(documentText(read.document), emptyDocumentText()) << c.name;
        EXPECT_TRUE(read.leftOut.empty()) << c.name;
    }
}

TEST(CalendarImport, CommonLeniencesReadAndUnreadableValuesAreCounted)
{
    // A byte-order mark, LF-only lines and two calendars in one file are common in the wild.
    const ForeignRead read = readCalendarText("\xEF\xBB\xBF"
                                              "BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VTODO\nSUMMARY:a\nEND:VTODO\n"
                                              "END:VCALENDAR\nBEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VTODO\n"
                                              "SUMMARY:b\nEND:VTODO\nEND:VCALENDAR\n");
    ASSERT_TRUE(read.ok()) << read.error;
    // Neither to-do has a date, so both go to the long-term goal in file order.
    ASSERT_EQ(read.document.plan.longTermGoal.todos.size(), 2u);
    EXPECT_EQ(read.document.plan.longTermGoal.todos[1]->title, "b");

    // A start libical cannot read leaves an event without a date: counted, the rest of the file read.
    const ForeignRead damaged = readCalendarText(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nDTSTART:tomorrow\r\nSUMMARY:x\r\nEND:VEVENT\r\n"
        "BEGIN:VJOURNAL\r\nSUMMARY:y\r\nEND:VJOURNAL\r\nBEGIN:VFREEBUSY\r\nEND:VFREEBUSY\r\n"
        "BEGIN:VTODO\r\nSUMMARY:z\r\nEND:VTODO\r\nEND:VCALENDAR\r\n");
    // The read still succeeds. The dateless event, the dateless journal, the free/busy block and
    // the unreadable start are each counted once, and only the to-do is kept.
    ASSERT_TRUE(damaged.ok()) << damaged.error;
    const std::vector<LeftOut> leftOut = {
        {"没有日期的事件", 1}, {"没有日期的日志", 1}, {"其他日历内容", 1}, {"无法读出的属性", 1}};
    EXPECT_EQ(damaged.leftOut, leftOut);
    EXPECT_EQ(damaged.document.plan.longTermGoal.todos.size(), 1u);
}

namespace {

// Converts GBK literals to UTF-8, both for comparison with exported text and for readable failure
// messages.
std::string utf8(const char* gbk)
{
    return utf8FromGbk(gbk);
}

}  // namespace

}  // namespace vez
