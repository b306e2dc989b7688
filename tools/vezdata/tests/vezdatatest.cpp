/*
 * Tests the vezdata command-line program by running the built binary through the shell, one fresh
 * temporary directory per test. VezdataTest::run builds a command line that redirects standard
 * output and standard error into the files "out" and "err" in that directory, then reads both back
 * along with the exit code. The tests check that usage errors exit with 2 and file errors with 1,
 * the default location of the data file, the find searches, sample determinism, byte-exact
 * decrypt, encrypt and rewrite, refusal while another holder has the file, and export and import
 * in the native, iCalendar and vCard formats. Fixtures are made by the program's own sample
 * command or by writing a document directly with DataStore.
 */
#include "datalib/datastore.h"
#include "platform/core/dataclaim.h"
#include "platform/core/datafile.h"
#include "platform/core/gbktext.h"
#include "platform/core/localclock.h"
#include "platform/core/version.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vez {

namespace {

// exitCode stays -1 when the program did not end through exit, for example when a signal killed
// it.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class VezdataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the Xs in place, so the pattern has to be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/vez-vezdata-XXXXXX";
        directory_ = mkdtemp(pattern);
    }
    // Removes everything the test made, including a copied program and a fifo.
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::string path(const char* name) const { return directory_ + "/" + name; }
    // Reads in binary so bytes are compared exactly. A missing file reads as an empty string.
    static std::string contentOf(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Runs the real program with `arguments` (a shell word list); `program` is the program to run, `environment`
    // a prefix of the command line ("env HOME=... ").
    ProgramRun run(const std::string& arguments, const std::string& program = std::string(VEZ_BIN_DIR) + "/vezdata",
                   const std::string& environment = {}) const
    {
        // Everything passes through the shell, so arguments containing blanks or characters such
        // as '<' must be quoted by the caller. Each run overwrites "out" and "err", so a test that
        // needs an earlier output has to copy it first.
        const std::string command = environment + program + " " + arguments + " >" + path("out") + " 2>" + path("err");
        const int status = std::system(command.c_str());
        ProgramRun result;
        // WEXITSTATUS is meaningful only after WIFEXITED, which is why it is checked first.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = contentOf(path("out"));
        result.err = contentOf(path("err"));
        return result;
    }

    std::string directory_;
};

TEST_F(VezdataTest, UsageErrorsExitWithTwo)
{
    // Each entry has the wrong number of operands, an unknown or incomplete option, a non-numeric
    // or out-of-range count, or a --from after its --to. The empty string runs the program with no
    // arguments at all.
    for (const char* arguments : {"",
                                  "decrypt --utf8 a b",
                                  "decrypt a --utf8",
                                  "decrypt --bogus",
                                  "encrypt a",
                                  "stats a b",
                                  "rewrite a b",
                                  "frobnicate x",
                                  "sample --years 2 OUT",
                                  "sample --years x --contacts 1 OUT",
                                  "sample --years 0 --contacts 1 OUT",
                                  "sample --years 1 --contacts -1 OUT",
                                  "sample --years 1 --contacts 1 A B",
                                  "export-ics",
                                  "export-ics a b c",
                                  "export-ics a b --from",
                                  "export-ics a --from x",
                                  "export-ics a --from 2010 --to 2000",
                                  "export-ics a --bogus",
                                  "export-vcf",
                                  "export-vcf a b c",
                                  "export-vcf a b --from 2000"}) {
        const ProgramRun result = run(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments;
        // The usage goes to standard error for these errors, unlike --help, which prints to
        // standard output.
        EXPECT_NE(result.err.find("usage: vezdata"), std::string::npos) << arguments;
    }
}

// The help says which bytes decrypt prints and how to get UTF-8.
TEST_F(VezdataTest, HelpSaysWhatDecryptPrints)
{
    const ProgramRun help = run("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* words : {"decrypt [--utf8] [FILE]", "GBK", "UTF-8", "stats [FILE]", "~/.local/share/vez"})
        EXPECT_NE(help.out.find(words), std::string::npos) << words;
    const ProgramRun version = run("--version");
    EXPECT_EQ(version.exitCode, 0);
    // The version line must match exactly, with no extra text.
    EXPECT_EQ(version.out, std::string("vezdata ") + kVersion + "\n");
}

// Given no file, the commands work on the user's own data file, found by the rule every program follows: in
// the user's data directory for an installed copy (each user their own), beside vezdata in a portable copy.
TEST_F(VezdataTest, WithoutAFileTheUsersOwnDataFileIsUsed)
{
    namespace fs = std::filesystem;
    // Runs a copy, so the "portable" marker written later sits beside the copy and not beside the
    // built program.
    fs::create_directories(path("lib"));
    const std::string program = path("lib") + "/vezdata";
    fs::copy_file(std::string(VEZ_BIN_DIR) + "/vezdata", program);
    // Returns an environment prefix for one user. It unsets XDG_DATA_HOME so that a value
    // inherited from the test's own environment cannot move the data directory, sets HOME, and
    // creates that home directory.
    const auto as = [this](const char* home, const std::string& xdgDataHome = {}) {
        fs::create_directories(path(home));
        return "env -u XDG_DATA_HOME HOME=" + path(home) + " "
               + (xdgDataHome.empty() ? std::string() : "XDG_DATA_HOME=" + xdgDataHome + " ");
    };
    const std::string annData = path("ann") + "/.local/share/vez";
    const std::string annFile = annData + "/PersonalData.dat";

    ASSERT_EQ(run("sample --years 1 --contacts 3", program, as("ann")).exitCode, 0) << contentOf(path("err"));
    ASSERT_TRUE(fs::exists(annFile));
    // The data directory is created private to its owner, with all owner permissions and none for
    // group or others.
    EXPECT_EQ(fs::status(annData).permissions(), fs::perms::owner_all);
    const std::string sample = contentOf(annFile);
    const ProgramRun stats = run("stats", program, as("ann"));
    EXPECT_EQ(stats.exitCode, 0);
    EXPECT_NE(stats.out.find("contacts: 3\n"), std::string::npos) << stats.out;
    const ProgramRun plain = run("decrypt --utf8", program, as("ann"));
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_TRUE(plain.out.starts_with("<PersonalInfo")) << plain.err;
    EXPECT_EQ(run("rewrite", program, as("ann")).exitCode, 0);
    // Rewriting the freshly made sample must reproduce its bytes exactly.
    EXPECT_EQ(contentOf(annFile), sample);
    // export, import and find take the same file when DATA is left out.
    const std::string exported = path("ann-export.xml");
    ASSERT_EQ(run("export " + exported, program, as("ann")).exitCode, 0);
    EXPECT_TRUE(contentOf(exported).starts_with("<PersonalInfo"));
    EXPECT_EQ(run("import " + exported, program, as("ann")).exitCode, 0);
    EXPECT_EQ(contentOf(annFile), sample) << "its own export adds nothing";
    const ProgramRun found = run("find --text TouchOne", program, as("ann"));
    EXPECT_EQ(found.exitCode, 0) << found.err;
    // Three lines are expected, each result taking one line.
    EXPECT_EQ(std::count(found.out.begin(), found.out.end(), '\n'), 3) << found.out;
    // A sample never replaces a data file that is there.
    const ProgramRun again = run("sample --years 2 --contacts 1", program, as("ann"));
    // Exit 1, the file error, and the message names the file that is already there.
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find(annFile), std::string::npos) << again.err;
    EXPECT_EQ(contentOf(annFile), sample);

    // Another user has no data file yet: the message names theirs.
    const ProgramRun other = run("stats", program, as("bob"));
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_NE(other.err.find(path("bob") + "/.local/share/vez/PersonalData.dat"), std::string::npos) << other.err;
    // XDG_DATA_HOME moves the user's data directory.
    ASSERT_EQ(run("sample --years 1 --contacts 1", program, as("cy", path("cy-data"))).exitCode, 0);
    // With XDG_DATA_HOME set, the data goes into its "vez" subdirectory, and HOME is not used.
    EXPECT_TRUE(fs::exists(path("cy-data") + "/vez/PersonalData.dat"));
    EXPECT_FALSE(fs::exists(path("cy") + "/.local"));
    // A count of 1 means the copied program is the only entry in "lib".
    EXPECT_EQ(std::distance(fs::directory_iterator(path("lib")), fs::directory_iterator()), 1)
        << "nothing is written beside vezdata";

    // A portable copy keeps the data beside the program.
    std::ofstream(path("lib") + "/portable") << "";
    ASSERT_EQ(run("sample --years 1 --contacts 2", program, as("dee")).exitCode, 0);
    EXPECT_TRUE(fs::exists(path("lib") + "/PersonalData.dat"));
    EXPECT_FALSE(fs::exists(path("dee") + "/.local"));
}

// The find command: a text search over the data, the calendar searches without it. Arguments and output are
// UTF-8; the test's literals are GBK, hence the conversions.
class VezdataFindTest : public VezdataTest {
protected:
    // `arguments` in GBK, run as "find DATA arguments".
    ProgramRun find(const std::string& arguments) const
    {
        // The data file always sits at "data.dat" in the test directory, so each test must write
        // it before searching.
        return run("find " + path("data.dat") + " " + vez::utf8FromGbk(arguments));
    }
    static std::string line(const char* kind, const std::string& where, const char* text)
    {
        // Builds one expected output line: kind, place and text separated by tabs, converted to
        // UTF-8.
        return vez::utf8FromGbk(std::string(kind) + "\t" + where + "\t" + text + "\n");
    }
    static std::size_t lineCount(const std::string& out) { return std::count(out.begin(), out.end(), '\n'); }
};

TEST_F(VezdataFindTest, TextSearchListsKindCategoryAndTitle)
{
    PersonalDocument document;
    ToDoItem* item = document.plan.AddDay(2004, 3, 5)->todos.appendNew();
    item->title = "a<b\t再见";
    document.addressBook.contacts.appendNew()->name = "上海客户";
    document.importantDays.appendNew()->description = "结婚纪念日";
    // Writes the enciphered text straight to disk, so this test needs no sample run.
    ASSERT_TRUE(vez::writeDataFile(path("data.dat"), DataStore::encipher(document.WriteText())).ok());

    struct Case {
        const char* query;
        std::string out;
    };
    const Case cases[] = {
        {"a<b", line("计划", "日计划 - 2004年3月5日", "a<b 再见")},
        {"上海", line("联系人", "个人通讯录", "上海客户")},
        {"纪念", line("自定义日期", "自定义日期", "结婚纪念日")},
        {"虾", ""},
    };
    for (const Case& c : cases) {
        // Single quotes keep the shell from reading '<' as a redirection.
        const ProgramRun result = find(std::string("--text '") + c.query + "'");
        EXPECT_EQ(result.exitCode, 0) << c.query << result.err;
        EXPECT_EQ(result.out, c.out) << c.query;
    }
    // A missing data file is a file error (1), not a usage error.
    EXPECT_EQ(run("find " + path("none.dat") + " --text x").exitCode, 1);
}

TEST_F(VezdataFindTest, CalendarSearchesPrintOneDateALine)
{
    struct Case {
        const char* arguments;
        std::size_t lines;
        std::string first;
    };
    // "-" leaves a field open. The first case yields 13 dates starting in February, matching the
    // third case, which reports lunar year 2004 with a leap second month. A range far beyond the
    // calendar is accepted, and a date that yields no day prints no line and still exits with 0.
    const Case cases[] = {
        {"--lunar - - 15 --from 2004 --to 2004", 13, line("日期", "2004年2月5日", "")},
        {"--lunar 2004年 闰2月 15日", 1, line("日期", "2004年4月4日", "")},
        {"--lunar 2004 - -", 1, line("日期", "2004年1月22日 - 2005年2月8日(闰2月)", "")},
        {"--day 母亲节 --from 2003 --to 2005", 3, line("日期", "2003年5月11日", "")},
        {"--cycle - - 甲子 --from 2004 --to 2004", 6, line("日期", "2004年2月15日", "")},
        {"--lunar - 12 1 --from 1 --to 99999999", 149, line("日期", "1902年1月10日", "")},
        {"--lunar 2050 12 1", 0, ""},
    };
    for (const Case& c : cases) {
        const ProgramRun result = find(c.arguments);
        EXPECT_EQ(result.exitCode, 0) << c.arguments << result.err;
        EXPECT_EQ(lineCount(result.out), c.lines) << c.arguments;
        // Compares the first line, including its newline, or the empty string when nothing was
        // printed.
        EXPECT_EQ(result.out.substr(0, result.out.find('\n') + 1), c.first) << c.arguments;
    }
    // The range defaults to the current year, read through the clock (the program's clock starts at the time
    // the variable gives).
    ASSERT_EQ(setenv(kClockStartVariable, "2010-05-01 00:00:00", 1), 0);
    const std::string thisYear = find("--day 清明").out;
    const std::string fromEarlier = find("--day 清明 --from 2008").out;
    unsetenv(kClockStartVariable);
    EXPECT_EQ(thisYear, line("日期", "2010年4月5日", ""));
    // With --from 2008 and the clock in 2010, the range is 2008 through 2010, so there are three
    // lines, one per year.
    EXPECT_EQ(lineCount(fromEarlier), 3u);
}

TEST_F(VezdataFindTest, MalformedSearchesAreUsageErrors)
{
    // Each case has a missing or malformed operand, an invalid month, stem-branch or name, an
    // option that does not fit the search, or an unknown option.
    for (const char* arguments :
         {"", "--text", "--lunar - -", "--lunar - - -", "--lunar - 13 -", "--lunar x - -", "--cycle - - 甲丑",
          "--cycle - - -", "--day 不是节日", "--text x --from 2004", "--day 清明 --from", "--day 清明 --from abc",
          "--day 清明 --until 2004", "--bogus x"}) {
        const ProgramRun result = find(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_NE(result.err.find("usage: vezdata"), std::string::npos) << arguments;
    }
}

TEST_F(VezdataTest, FileErrorsExitWithOneAndAClearMessage)
{
    const ProgramRun missing = run("decrypt " + path("absent.dat"));
    EXPECT_EQ(missing.exitCode, 1);
    // Literals are GBK; the program's messages are UTF-8.
    EXPECT_EQ(missing.err, vez::utf8FromGbk("vezdata: 未找到 " + path("absent.dat") + "。\n"));
    EXPECT_EQ(run("stats " + path("absent.dat")).exitCode, 1);
    EXPECT_EQ(run("rewrite " + path("absent.dat")).exitCode, 1);
    // The failed rewrite must not leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(path("absent.dat"))) << "rewrite creates nothing";
    // The parent directory "no" does not exist, so the sample cannot be written.
    EXPECT_EQ(run("sample --years 1 --contacts 1 " + path("no/dir.dat")).exitCode, 1);
}

// File names are UTF-8 on the command line and in the file system; the messages come back in UTF-8 as typed.
TEST_F(VezdataTest, AChineseFileNameComesBackAsTyped)
{
    // The name is converted to UTF-8 and quoted in the shell command, and the message has to
    // contain those same bytes.
    const std::string name = path(vez::utf8FromGbk("个人数据.dat").c_str());
    const ProgramRun missing = run("decrypt '" + name + "'");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, vez::utf8FromGbk("vezdata: 未找到 ") + name + vez::utf8FromGbk("。\n"));
}

// A file that is no whole data document is never rewritten (that would put an empty document over it), and
// what is no data file at all is refused at once instead of being read until memory runs out.
TEST_F(VezdataTest, DamagedFilesAndWhatIsNoDataFileAreRefused)
{
    const std::string data = path("PersonalData.dat");
    // 1000 bytes of 'z' are not a data document, and after each command they must still be the
    // file's content.
    std::ofstream(data, std::ios::binary) << std::string(1000, 'z');
    for (const char* command : {"rewrite ", "stats "}) {
        const ProgramRun result = run(command + data);
        EXPECT_EQ(result.exitCode, 1) << command;
        EXPECT_NE(result.err.find(vez::utf8FromGbk("已损坏")), std::string::npos) << result.err;
        // The message also names PersonalData.bk1, next to the data file.
        EXPECT_NE(result.err.find("PersonalData.bk1"), std::string::npos) << result.err;
        EXPECT_EQ(contentOf(data), std::string(1000, 'z'));
    }
    // Opening a fifo for reading waits for a writer, so this case would hang unless the program
    // refuses the file before reading from it.
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    for (const std::string& file : {std::string("/dev/zero"), path("fifo")}) {
        const ProgramRun result = run("decrypt " + file);
        EXPECT_EQ(result.exitCode, 1) << file;
        EXPECT_NE(result.err.find(vez::utf8FromGbk("不是普通文件")), std::string::npos) << result.err;
    }
}

TEST_F(VezdataTest, SampleIsDeterministicAndCounted)
{
    ASSERT_EQ(run("sample --years 1 --contacts 3 " + path("a.dat")).exitCode, 0);
    // The option order is swapped on purpose: the same values must give the same bytes.
    ASSERT_EQ(run("sample --contacts 3 --years 1 " + path("b.dat")).exitCode, 0);
    EXPECT_EQ(contentOf(path("a.dat")), contentOf(path("b.dat")));
    ASSERT_EQ(run("sample --years 1 --contacts 4 " + path("c.dat")).exitCode, 0);
    // One more contact changes the seed and so the whole document.
    EXPECT_NE(contentOf(path("a.dat")), contentOf(path("c.dat")));

    const ProgramRun stats = run("stats " + path("a.dat"));
    EXPECT_EQ(stats.exitCode, 0);
    // With one year the sample makes 1 year plan, 12 month plans and 365 day plans. Important days
    // 8 matches the five fixed dates plus one birthday for each of the 3 contacts.
    for (const char* line : {"year plans: 1\n", "month plans: 12\n", "week plans: 52\n", "day plans: 365\n",
                             "contacts: 3\n", "organizations: 1\n", "important days: 8\n"})
        EXPECT_NE(stats.out.find(line), std::string::npos) << line << stats.out;
    // The numbers of to-do items and journals depend on the draws, so only their labels are
    // checked.
    EXPECT_NE(stats.out.find("to-do items: "), std::string::npos);
    EXPECT_NE(stats.out.find("journal entries: "), std::string::npos);
}

TEST_F(VezdataTest, DecryptEncryptAndRewriteKeepTheBytes)
{
    ASSERT_EQ(run("sample --years 1 --contacts 5 " + path("data.dat")).exitCode, 0);
    const std::string original = contentOf(path("data.dat"));

    const ProgramRun plain = run("decrypt " + path("data.dat"));
    ASSERT_EQ(plain.exitCode, 0);
    // Without --utf8 the output holds the file's GBK bytes, which this GBK literal matches.
    EXPECT_TRUE(plain.out.starts_with("<PersonalInfo name= \"陈明\"")) << "GBK bytes, as in the file";
    EXPECT_TRUE(plain.out.ends_with("</PersonalInfo>\r\n")) << "completion zeros removed";
    EXPECT_EQ(plain.out, DataStore::stripCompletion(DataStore::decipher(original)));

    // Keeps the GBK plain text, because the next run overwrites "out".
    std::filesystem::copy_file(path("out"), path("plain.txt"));
    const ProgramRun utf8 = run("decrypt --utf8 " + path("data.dat"));
    ASSERT_EQ(utf8.exitCode, 0);
    EXPECT_TRUE(utf8.out.starts_with(reinterpret_cast<const char*>(u8"<PersonalInfo name= \"陈明\"")));
    EXPECT_EQ(utf8.out, vez::utf8FromGbk(plain.out));
    // Enciphering the decrypted text must give back the original file byte for byte.
    ASSERT_EQ(run("encrypt " + path("plain.txt") + " " + path("again.dat")).exitCode, 0);
    EXPECT_EQ(contentOf(path("again.dat")), original);

    ASSERT_EQ(run("rewrite " + path("data.dat")).exitCode, 0);
    EXPECT_EQ(contentOf(path("data.dat")), original);
}

TEST_F(VezdataTest, RewriteOfAFileHeldByAnotherProgramChangesNothing)
{
    ASSERT_EQ(run("sample --years 1 --contacts 1 " + path("data.dat")).exitCode, 0);
    const std::string original = contentOf(path("data.dat"));
    const int other = open(path("data.dat").c_str(), O_RDONLY);
    // An exclusive flock held by the test plays the other program. It is released only after the
    // rewrite has run, when the descriptor is closed.
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    const ProgramRun result = run("rewrite " + path("data.dat"));
    close(other);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(vez::utf8FromGbk("共享冲突")), std::string::npos) << result.err;
    EXPECT_EQ(contentOf(path("data.dat")), original);
}

// -- export and import ----------------------------------------------------------------------------------

TEST_F(VezdataTest, ExportThenImportIntoTheSameDataChangesNoByte)
{
    ASSERT_EQ(run("sample --years 1 --contacts 20 " + path("data.dat")).exitCode, 0);
    const std::string original = contentOf(path("data.dat"));
    ASSERT_EQ(run("export " + path("data.dat") + " " + path("out.xml")).exitCode, 0);
    // The export is the deciphered text without its completion, i.e. the same bytes decrypt
    // prints.
    EXPECT_EQ(contentOf(path("out.xml")), DataStore::stripCompletion(DataStore::decipher(original)));
    struct stat info {};
    ASSERT_EQ(stat(path("out.xml").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the export holds the password";

    const ProgramRun imported = run("import " + path("data.dat") + " " + path("out.xml"));
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    // Importing the data's own export finds nothing new, reports that, and leaves the file
    // unchanged.
    EXPECT_EQ(imported.out, vez::utf8FromGbk("文件中没有可导入的数据。\n"));
    EXPECT_EQ(contentOf(path("data.dat")), original);
}

TEST_F(VezdataTest, ImportIntoAnEmptyDataFileGivesTheSameBody)
{
    ASSERT_EQ(run("sample --years 1 --contacts 20 " + path("data.dat")).exitCode, 0);
    ASSERT_EQ(run("export " + path("data.dat") + " " + path("out.xml")).exitCode, 0);
    // An enciphered empty document serves as a data file that exists but holds no records.
    const std::string empty = DataStore::encipher(PersonalDocument().WriteText());
    std::ofstream(path("empty.dat"), std::ios::binary) << empty;

    const ProgramRun imported = run("import " + path("empty.dat") + " " + path("out.xml"));
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_TRUE(imported.out.starts_with(vez::utf8FromGbk("已导入 联系人 20 个、组织 "))) << imported.out;
    // Compares from the first CRLF onward, skipping the first line, which differs between the
    // empty document and the sample.
    const auto bodyOf = [](const std::string& cipher) {
        const std::string plain(DataStore::stripCompletion(DataStore::decipher(cipher)));
        return plain.substr(plain.find("\r\n"));
    };
    EXPECT_EQ(bodyOf(contentOf(path("empty.dat"))), bodyOf(contentOf(path("data.dat"))));
}

// While the organizer runs on the data file (it holds the shared claim), its next save would write its own
// document over whatever another program wrote into the file: every command that writes the data file is
// refused and the file stays as it was; once the organizer has ended, each goes through.
TEST_F(VezdataTest, CommandsThatWriteTheDataAreRefusedWhileTheOrganizerRunsOnIt)
{
    ASSERT_EQ(run("sample --years 1 --contacts 3 " + path("source.dat")).exitCode, 0);
    ASSERT_EQ(run("export " + path("source.dat") + " " + path("out.xml")).exitCode, 0);
    std::ofstream(path("plain.txt"), std::ios::binary) << PersonalDocument().WriteText();
    std::filesystem::create_directory(path("program"));
    const std::string data = path("program") + "/PersonalData.dat";
    const std::string empty = DataStore::encipher(PersonalDocument().WriteText());
    for (const std::string& command :
         {"import " + data + " " + path("out.xml"), "rewrite " + data, "encrypt " + path("plain.txt") + " " + data,
          "sample --years 1 --contacts 3 " + data}) {
        // Resets the data to the empty document before each command, so every refusal and every
        // success starts from the same bytes.
        std::ofstream(data, std::ios::binary | std::ios::trunc) << empty;
        {
            // The shared claim lasts only for this block; the run after the block must succeed
            // without it.
            DataClaim organizer;
            ASSERT_EQ(organizer.take(data, DataClaim::Mode::Shared), DataClaim::Outcome::Taken);
            const ProgramRun refused = run(command);
            EXPECT_EQ(refused.exitCode, 1) << command;
            EXPECT_NE(refused.err.find(vez::utf8FromGbk("请先关闭效率手册")), std::string::npos) << refused.err;
            EXPECT_EQ(contentOf(data), empty) << command;
        }
        EXPECT_EQ(run(command).exitCode, 0) << command << ": the organizer has ended";
    }
    // The last command in the list is the sample, so the file ends different from the empty
    // document.
    EXPECT_NE(contentOf(data), empty) << "the sample was written";
}

TEST_F(VezdataTest, ImportOfWhatIsNoExportAndExportOntoTheDataAreRefused)
{
    ASSERT_EQ(run("sample --years 1 --contacts 3 " + path("data.dat")).exitCode, 0);
    const std::string original = contentOf(path("data.dat"));
    // Refused sources: the data file itself, an endless device and a missing file. Each must fail
    // with a message and leave the data unchanged.
    for (const std::string& file : {path("data.dat"), std::string("/dev/zero"), path("absent.xml")}) {
        const ProgramRun refused = run("import " + path("data.dat") + " " + file);
        EXPECT_EQ(refused.exitCode, 1) << file;
        EXPECT_FALSE(refused.err.empty()) << file;
        EXPECT_EQ(contentOf(path("data.dat")), original) << file;
    }
    const ProgramRun ontoData = run("export " + path("data.dat") + " " + path("data.dat"));
    EXPECT_EQ(ontoData.exitCode, 1);
    EXPECT_NE(ontoData.err.find(vez::utf8FromGbk("数据文件")), std::string::npos) << ontoData.err;
    EXPECT_EQ(contentOf(path("data.dat")), original);
    EXPECT_EQ(run("import " + path("absent.dat") + " " + path("x.xml")).exitCode, 1);
    // A missing data file makes import fail without creating the file.
    EXPECT_FALSE(std::filesystem::exists(path("absent.dat"))) << "import creates no data file";
}

// -- iCalendar and vCard -----------------------------------------------------------------------------------

std::size_t occurrences(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    // Restarting one byte after each match also counts overlapping occurrences.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// The exports for other programs: private files, never onto the data; --from and --to choose the plans' years.
// Their import into the same data adds nothing; into an empty data file it brings the records back.
TEST_F(VezdataTest, CalendarAndCardExportsAndTheirImport)
{
    // Two years of plans, so --from and --to below can select years with no plans at all.
    ASSERT_EQ(run("sample --years 2 --contacts 20 " + path("data.dat")).exitCode, 0);
    const std::string original = contentOf(path("data.dat"));
    ASSERT_EQ(run("export-ics " + path("data.dat") + " " + path("all.ics")).exitCode, 0);
    ASSERT_EQ(run("export-vcf " + path("data.dat") + " " + path("all.vcf")).exitCode, 0);
    for (const char* file : {"all.ics", "all.vcf"}) {
        struct stat info {};
        ASSERT_EQ(stat(path(file).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << file;
    }
    const std::string calendar = contentOf(path("all.ics"));
    EXPECT_TRUE(calendar.starts_with("BEGIN:VCALENDAR\r\n"));
    // 20 contacts give 20/10 + 1 = 3 organizations in the sample, each written as its own card.
    EXPECT_EQ(occurrences(contentOf(path("all.vcf")), "BEGIN:VCARD"), 20u + 3u) << "20 contacts, 3 organizations";

    // No plans in a year before the sample's: the important days and the long-term goal only.
    ASSERT_EQ(run("export-ics " + path("data.dat") + " " + path("none.ics") + " --from 1990 --to 1991").exitCode, 0);
    const std::string fewer = contentOf(path("none.ics"));
    EXPECT_LT(occurrences(fewer, "BEGIN:VEVENT") + occurrences(fewer, "BEGIN:VTODO"),
              occurrences(calendar, "BEGIN:VEVENT") + occurrences(calendar, "BEGIN:VTODO"));
    // Journals belong to day plans, so none are left in years without plans.
    EXPECT_EQ(occurrences(fewer, "BEGIN:VJOURNAL"), 0u);

    const ProgramRun ontoData = run("export-ics " + path("data.dat") + " " + path("data.dat"));
    EXPECT_EQ(ontoData.exitCode, 1);
    EXPECT_EQ(contentOf(path("data.dat")), original);

    // Like the native export, importing the calendar or the cards into their own data adds
    // nothing.
    for (const char* file : {"all.vcf", "all.ics"}) {
        const ProgramRun again = run("import " + path("data.dat") + " " + path(file));
        EXPECT_EQ(again.exitCode, 0) << again.err;
        EXPECT_EQ(again.out, vez::utf8FromGbk("文件中没有可导入的数据。\n")) << file;
    }
    EXPECT_EQ(contentOf(path("data.dat")), original);

    std::ofstream(path("empty.dat"), std::ios::binary) << DataStore::encipher(PersonalDocument().WriteText());
    const ProgramRun cards = run("import " + path("empty.dat") + " " + path("all.vcf"));
    ASSERT_EQ(cards.exitCode, 0) << cards.err;
    EXPECT_TRUE(cards.out.starts_with(vez::utf8FromGbk("已导入 联系人 20 个、组织 3 个"))) << cards.out;
    const ProgramRun plans = run("import " + path("empty.dat") + " " + path("all.ics"));
    ASSERT_EQ(plans.exitCode, 0) << plans.err;
    // Plans without items are not written, so only the records are compared.
    const auto recordCounts = [&](const char* file) {
        std::string kept;
        const std::string counts = run("stats " + path(file)).out;
        for (const char* kind : {"to-do items", "journal entries", "contacts", "organizations", "important days"}) {
            const std::size_t at = counts.find(kind);
            kept += counts.substr(at, counts.find('\n', at) - at + 1);
        }
        return kept;
    };
    EXPECT_EQ(recordCounts("empty.dat"), recordCounts("data.dat"));
}

}  // namespace

}  // namespace vez
