#include "datalib/datastore.h"
#include "platform/core/dataclaim.h"
#include "platform/core/gbktext.h"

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

    // Runs the real program with `arguments` (a shell word list).
    ProgramRun run(const std::string& arguments) const
    {
        const std::string command =
            std::string(VEZ_BIN_DIR) + "/vezdata " + arguments + " >" + path("out") + " 2>" + path("err");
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
    for (const char* arguments :
         {"", "decrypt", "decrypt --utf8", "decrypt --utf8 a b", "decrypt a --utf8", "encrypt a", "stats a b",
          "frobnicate x", "sample --years 2 OUT", "sample --years x --contacts 1 OUT",
          "sample --years 0 --contacts 1 OUT", "sample --years 1 --contacts 1", "sample --years 1 --contacts -1 OUT",
          "sample --years 1 --contacts 1 A B"}) {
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
    for (const char* words : {"decrypt [--utf8] FILE", "GBK", "UTF-8"})
        EXPECT_NE(help.out.find(words), std::string::npos) << words;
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

// -- export and import ----------------------------------------------------------------------------------

TEST_F(VezdataTest, ExportThenImportIntoTheSameDataChangesNoByte)
{
    ASSERT_EQ(run("sample --years 1 --contacts 20 " + path("data.dat")).exitCode, 0);
    const std::string original = contentOf(path("data.dat"));
    ASSERT_EQ(run("export " + path("data.dat") + " " + path("out.xml")).exitCode, 0);
    EXPECT_EQ(contentOf(path("out.xml")), DataStore::stripCompletion(DataStore::decipher(original)));
    struct stat info {};
    ASSERT_EQ(stat(path("out.xml").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the export holds the password";

    const ProgramRun imported = run("import " + path("data.dat") + " " + path("out.xml"));
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out, vez::utf8FromGbk("文件中没有可导入的数据。\n"));
    EXPECT_EQ(contentOf(path("data.dat")), original);
}

TEST_F(VezdataTest, ImportIntoAnEmptyDataFileGivesTheSameBody)
{
    ASSERT_EQ(run("sample --years 1 --contacts 20 " + path("data.dat")).exitCode, 0);
    ASSERT_EQ(run("export " + path("data.dat") + " " + path("out.xml")).exitCode, 0);
    const std::string empty = DataStore::encipher(PersonalDocument().WriteText());
    std::ofstream(path("empty.dat"), std::ios::binary) << empty;

    const ProgramRun imported = run("import " + path("empty.dat") + " " + path("out.xml"));
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_TRUE(imported.out.starts_with(vez::utf8FromGbk("已导入 联系人 20 个、组织 "))) << imported.out;
    const auto bodyOf = [](const std::string& cipher) {
        const std::string plain(DataStore::stripCompletion(DataStore::decipher(cipher)));
        return plain.substr(plain.find("\r\n"));
    };
    EXPECT_EQ(bodyOf(contentOf(path("empty.dat"))), bodyOf(contentOf(path("data.dat"))));
}

// While the organizer runs on the data file (it holds the shared claim), its next save would write its own
// document over the import: the import is refused and the file stays as it was.
TEST_F(VezdataTest, ImportIsRefusedWhileTheOrganizerRunsOnTheData)
{
    ASSERT_EQ(run("sample --years 1 --contacts 3 " + path("source.dat")).exitCode, 0);
    ASSERT_EQ(run("export " + path("source.dat") + " " + path("out.xml")).exitCode, 0);
    std::filesystem::create_directory(path("program"));
    const std::string data = path("program") + "/PersonalData.dat";
    const std::string empty = DataStore::encipher(PersonalDocument().WriteText());
    std::ofstream(data, std::ios::binary) << empty;
    {
        DataClaim organizer;
        ASSERT_EQ(organizer.take(data, DataClaim::Mode::Shared), DataClaim::Outcome::Taken);
        const ProgramRun refused = run("import " + data + " " + path("out.xml"));
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_NE(refused.err.find(vez::utf8FromGbk("请先关闭效率手册")), std::string::npos) << refused.err;
        EXPECT_EQ(contentOf(data), empty);
    }
    EXPECT_EQ(run("import " + data + " " + path("out.xml")).exitCode, 0) << "the organizer has ended";
    EXPECT_NE(contentOf(data), empty);
}

TEST_F(VezdataTest, ImportOfWhatIsNoExportAndExportOntoTheDataAreRefused)
{
    ASSERT_EQ(run("sample --years 1 --contacts 3 " + path("data.dat")).exitCode, 0);
    const std::string original = contentOf(path("data.dat"));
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
    EXPECT_FALSE(std::filesystem::exists(path("absent.dat"))) << "import creates no data file";
}

}  // namespace

}  // namespace vez
