#include "datalib/datastore.h"
#include "platform/core/gbktext.h"
#include "platform/core/version.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vez {

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class VezdataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/vez-vezdata-XXXXXX";
        directory_ = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::string path(const char* name) const { return directory_ + "/" + name; }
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
        const std::string command = environment + program + " " + arguments + " >" + path("out") + " 2>" + path("err");
        const int status = std::system(command.c_str());
        ProgramRun result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = contentOf(path("out"));
        result.err = contentOf(path("err"));
        return result;
    }

    std::string directory_;
};

TEST_F(VezdataTest, UsageErrorsExitWithTwo)
{
    for (const char* arguments : {"", "decrypt --utf8 a b", "decrypt a --utf8", "decrypt --bogus", "encrypt a",
                                  "stats a b", "rewrite a b", "frobnicate x", "sample --years 2 OUT",
                                  "sample --years x --contacts 1 OUT", "sample --years 0 --contacts 1 OUT",
                                  "sample --years 1 --contacts -1 OUT", "sample --years 1 --contacts 1 A B"}) {
        const ProgramRun result = run(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments;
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
    EXPECT_EQ(version.out, std::string("vezdata ") + kVersion + "\n");
}

// Given no file, the commands work on the user's own data file, found by the rule every program follows: in
// the user's data directory for an installed copy (each user their own), beside vezdata in a portable copy.
TEST_F(VezdataTest, WithoutAFileTheUsersOwnDataFileIsUsed)
{
    namespace fs = std::filesystem;
    fs::create_directories(path("lib"));
    const std::string program = path("lib") + "/vezdata";
    fs::copy_file(std::string(VEZ_BIN_DIR) + "/vezdata", program);
    const auto as = [this](const char* home, const std::string& xdgDataHome = {}) {
        fs::create_directories(path(home));
        return "env -u XDG_DATA_HOME HOME=" + path(home) + " "
               + (xdgDataHome.empty() ? std::string() : "XDG_DATA_HOME=" + xdgDataHome + " ");
    };
    const std::string annData = path("ann") + "/.local/share/vez";
    const std::string annFile = annData + "/PersonalData.dat";

    ASSERT_EQ(run("sample --years 1 --contacts 3", program, as("ann")).exitCode, 0) << contentOf(path("err"));
    ASSERT_TRUE(fs::exists(annFile));
    EXPECT_EQ(fs::status(annData).permissions(), fs::perms::owner_all);
    const std::string sample = contentOf(annFile);
    const ProgramRun stats = run("stats", program, as("ann"));
    EXPECT_EQ(stats.exitCode, 0);
    EXPECT_NE(stats.out.find("contacts: 3\n"), std::string::npos) << stats.out;
    const ProgramRun plain = run("decrypt --utf8", program, as("ann"));
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_TRUE(plain.out.starts_with("<PersonalInfo")) << plain.err;
    EXPECT_EQ(run("rewrite", program, as("ann")).exitCode, 0);
    EXPECT_EQ(contentOf(annFile), sample);
    // A sample never replaces a data file that is there.
    const ProgramRun again = run("sample --years 2 --contacts 1", program, as("ann"));
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find(annFile), std::string::npos) << again.err;
    EXPECT_EQ(contentOf(annFile), sample);

    // Another user has no data file yet: the message names theirs.
    const ProgramRun other = run("stats", program, as("bob"));
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_NE(other.err.find(path("bob") + "/.local/share/vez/PersonalData.dat"), std::string::npos) << other.err;
    // XDG_DATA_HOME moves the user's data directory.
    ASSERT_EQ(run("sample --years 1 --contacts 1", program, as("cy", path("cy-data"))).exitCode, 0);
    EXPECT_TRUE(fs::exists(path("cy-data") + "/vez/PersonalData.dat"));
    EXPECT_FALSE(fs::exists(path("cy") + "/.local"));
    EXPECT_EQ(std::distance(fs::directory_iterator(path("lib")), fs::directory_iterator()), 1)
        << "nothing is written beside vezdata";

    // A portable copy keeps the data beside the program.
    std::ofstream(path("lib") + "/portable") << "";
    ASSERT_EQ(run("sample --years 1 --contacts 2", program, as("dee")).exitCode, 0);
    EXPECT_TRUE(fs::exists(path("lib") + "/PersonalData.dat"));
    EXPECT_FALSE(fs::exists(path("dee") + "/.local"));
}

TEST_F(VezdataTest, FileErrorsExitWithOneAndAClearMessage)
{
    const ProgramRun missing = run("decrypt " + path("absent.dat"));
    EXPECT_EQ(missing.exitCode, 1);
    // Literals are GBK; the program's messages are UTF-8.
    EXPECT_EQ(missing.err, vez::utf8FromGbk("vezdata: 未找到 " + path("absent.dat") + "。\n"));
    EXPECT_EQ(run("stats " + path("absent.dat")).exitCode, 1);
    EXPECT_EQ(run("rewrite " + path("absent.dat")).exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(path("absent.dat"))) << "rewrite creates nothing";
    EXPECT_EQ(run("sample --years 1 --contacts 1 " + path("no/dir.dat")).exitCode, 1);
}

// File names are UTF-8 on the command line and in the file system; the messages come back in UTF-8 as typed.
TEST_F(VezdataTest, AChineseFileNameComesBackAsTyped)
{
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
    std::ofstream(data, std::ios::binary) << std::string(1000, 'z');
    for (const char* command : {"rewrite ", "stats "}) {
        const ProgramRun result = run(command + data);
        EXPECT_EQ(result.exitCode, 1) << command;
        EXPECT_NE(result.err.find(vez::utf8FromGbk("已损坏")), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("PersonalData.bk1"), std::string::npos) << result.err;
        EXPECT_EQ(contentOf(data), std::string(1000, 'z'));
    }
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
    ASSERT_EQ(run("sample --contacts 3 --years 1 " + path("b.dat")).exitCode, 0);
    EXPECT_EQ(contentOf(path("a.dat")), contentOf(path("b.dat")));
    ASSERT_EQ(run("sample --years 1 --contacts 4 " + path("c.dat")).exitCode, 0);
    EXPECT_NE(contentOf(path("a.dat")), contentOf(path("c.dat")));

    const ProgramRun stats = run("stats " + path("a.dat"));
    EXPECT_EQ(stats.exitCode, 0);
    for (const char* line : {"year plans: 1\n", "month plans: 12\n", "week plans: 52\n", "day plans: 365\n",
                             "contacts: 3\n", "organizations: 1\n", "important days: 8\n"})
        EXPECT_NE(stats.out.find(line), std::string::npos) << line << stats.out;
    EXPECT_NE(stats.out.find("to-do items: "), std::string::npos);
    EXPECT_NE(stats.out.find("journal entries: "), std::string::npos);
}

TEST_F(VezdataTest, DecryptEncryptAndRewriteKeepTheBytes)
{
    ASSERT_EQ(run("sample --years 1 --contacts 5 " + path("data.dat")).exitCode, 0);
    const std::string original = contentOf(path("data.dat"));

    const ProgramRun plain = run("decrypt " + path("data.dat"));
    ASSERT_EQ(plain.exitCode, 0);
    EXPECT_TRUE(plain.out.starts_with("<PersonalInfo name= \"陈明\"")) << "GBK bytes, as in the file";
    EXPECT_TRUE(plain.out.ends_with("</PersonalInfo>\r\n")) << "completion zeros removed";
    EXPECT_EQ(plain.out, DataStore::stripCompletion(DataStore::decipher(original)));

    std::filesystem::copy_file(path("out"), path("plain.txt"));
    const ProgramRun utf8 = run("decrypt --utf8 " + path("data.dat"));
    ASSERT_EQ(utf8.exitCode, 0);
    EXPECT_TRUE(utf8.out.starts_with(reinterpret_cast<const char*>(u8"<PersonalInfo name= \"陈明\"")));
    EXPECT_EQ(utf8.out, vez::utf8FromGbk(plain.out));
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
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    const ProgramRun result = run("rewrite " + path("data.dat"));
    close(other);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(vez::utf8FromGbk("共享冲突")), std::string::npos) << result.err;
    EXPECT_EQ(contentOf(path("data.dat")), original);
}

}  // namespace

}  // namespace vez
