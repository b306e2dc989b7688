#include "platform/core/datafile.h"

#include "platform/core/fileerror.h"
#include "platform/core/gbktext.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vez {

namespace {

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/vez-datafile-XXXXXX";
        directory_ = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::string path(const char* name) const { return directory_ + "/" + name; }
    static std::string contentOf(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::size_t entryCount() const
    {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory_))
            ++count;
        return count;
    }

    std::string directory_;
};

TEST_F(DataFileTest, WritesReadsAndReplacesWithoutLeavingTemporaryFiles)
{
    const std::string file = path("PersonalData.dat");
    std::string bytes("a\0b\r\n", 5);
    ASSERT_TRUE(vez::writeDataFile(file, bytes).ok());
    EXPECT_EQ(vez::readDataFile(file).bytes, bytes);

    chmod(file.c_str(), 0600);
    ASSERT_TRUE(vez::writeDataFile(file, "second").ok());
    const vez::FileReadResult read = vez::readDataFile(file);
    EXPECT_TRUE(read.error.ok());
    EXPECT_EQ(read.bytes, "second");
    struct stat info {};
    stat(file.c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0600u) << "the replaced file keeps its permissions";
    EXPECT_EQ(entryCount(), 1u);
}

TEST_F(DataFileTest, AReadOnlyFileIsRefusedAndKept)
{
    const std::string file = path("PersonalData.dat");
    ASSERT_TRUE(vez::writeDataFile(file, "old").ok());
    chmod(file.c_str(), 0444);
    const vez::FileError error = vez::writeDataFile(file, "new");
    EXPECT_EQ(error.kind, vez::FileErrorKind::ReadOnly);
    EXPECT_EQ(contentOf(file), "old");
    EXPECT_EQ(entryCount(), 1u);
}

TEST_F(DataFileTest, AFileHeldByTheOtherProgramIsASharingViolation)
{
    const std::string file = path("PersonalData.dat");
    ASSERT_TRUE(vez::writeDataFile(file, "held").ok());
    const int other = open(file.c_str(), O_RDONLY);
    ASSERT_EQ(flock(other, LOCK_EX), 0);

    const vez::FileReadResult read = vez::readDataFile(file);
    EXPECT_EQ(read.error.kind, vez::FileErrorKind::SharingViolation);
    EXPECT_EQ(vez::writeDataFile(file, "lost").kind, vez::FileErrorKind::SharingViolation);
    EXPECT_EQ(contentOf(file), "held");

    close(other);
    EXPECT_EQ(vez::readDataFile(file).bytes, "held");
}

TEST_F(DataFileTest, MissingFilesAndDirectories)
{
    const vez::FileReadResult read = vez::readDataFile(path("absent.dat"));
    EXPECT_EQ(read.error.kind, vez::FileErrorKind::NotFound);
    EXPECT_EQ(read.error.text(), "未找到 " + path("absent.dat") + "。");
    EXPECT_EQ(vez::writeDataFile(path("no/such/dir.dat"), "x").kind, vez::FileErrorKind::NotFound);
    EXPECT_EQ(vez::readDataFile(directory_).error.kind, vez::FileErrorKind::IsDirectory);
    EXPECT_EQ(entryCount(), 0u);
}

TEST_F(DataFileTest, CopyOverwritesAndExistenceIsByExactPath)
{
    const std::string from = path("PersonalData.dat");
    const std::string to = path("PersonalData.bk1");
    EXPECT_FALSE(vez::fileExists(from));
    EXPECT_EQ(vez::copyFileOver(from, to).kind, vez::FileErrorKind::NotFound);
    EXPECT_FALSE(vez::fileExists(to));

    ASSERT_TRUE(vez::writeDataFile(from, "current").ok());
    ASSERT_TRUE(vez::writeDataFile(to, "an older and longer backup").ok());
    EXPECT_TRUE(vez::copyFileOver(from, to).ok());
    EXPECT_EQ(contentOf(to), "current");
    EXPECT_TRUE(vez::fileExists(from));
    EXPECT_FALSE(vez::fileExists(path("personaldata.dat")));
}

// The alarm schedule is created when missing, and the create must never empty a file that the settings program
// wrote a moment before: a file that is there stays as it is.
TEST_F(DataFileTest, CreateIfAbsentNeverTouchesAnExistingFile)
{
    const std::string file = path("ClockAlarm.xml");
    FileError error;
    EXPECT_TRUE(vez::createFileIfAbsent(file, &error));
    EXPECT_TRUE(error.ok());
    EXPECT_EQ(contentOf(file), "");

    ASSERT_TRUE(vez::writeDataFile(file, "<ClockAlarm>\r\n").ok());
    EXPECT_FALSE(vez::createFileIfAbsent(file, &error));
    EXPECT_TRUE(error.ok()) << "a file already there is no error";
    EXPECT_EQ(contentOf(file), "<ClockAlarm>\r\n");

    EXPECT_FALSE(vez::createFileIfAbsent(path("no/such/ClockAlarm.xml"), &error));
    EXPECT_EQ(error.kind, vez::FileErrorKind::NotFound);
}

// Everything in a data file's place that is not a regular file of a data file's size is refused at once, with
// a message that says what is wrong; nothing is read into memory and nothing waits.
TEST_F(DataFileTest, WhatIsNoDataFileIsRefusedAtOnce)
{
    const std::string fifo = path("fifo.dat");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = path("huge.dat");
    {
        // Sparse: one byte over the limit costs no disk space.
        const int fd = open(huge.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_EQ(ftruncate(fd, static_cast<off_t>(vez::kDataFileSizeLimit + 1)), 0);
        close(fd);
    }
    const std::string loop = path("loop.dat");
    ASSERT_EQ(symlink("loop.dat", loop.c_str()), 0);
    const std::string longName = path(std::string(300, 'x').c_str());

    struct Case {
        std::string path;
        vez::FileErrorKind kind;
        std::string text;
    };
    const Case cases[] = {
        {directory_, vez::FileErrorKind::IsDirectory, directory_ + " 是一个目录，不是文件。"},
        {"/dev/zero", vez::FileErrorKind::NotRegularFile,
         "/dev/zero 不是普通文件（而是设备、管道或套接字），不能作为数据文件。"},
        {fifo, vez::FileErrorKind::NotRegularFile,
         fifo + " 不是普通文件（而是设备、管道或套接字），不能作为数据文件。"},
        {huge, vez::FileErrorKind::TooLarge, huge + " 太大（超过 512 MB），不是本程序的数据文件。"},
        {loop, vez::FileErrorKind::LinkLoop, loop + " 的符号链接太多或形成循环。"},
        {longName, vez::FileErrorKind::NameTooLong, "路径太长：" + longName},
        {"", vez::FileErrorKind::NoFileName, "没有给出文件名。"},
    };
    for (const Case& c : cases) {
        const vez::FileReadResult read = vez::readDataFile(c.path);
        EXPECT_EQ(read.error.kind, c.kind) << c.path;
        EXPECT_EQ(read.error.text(), c.text) << c.path;
        EXPECT_TRUE(read.bytes.empty()) << c.path;
        if (c.path != "/dev/zero")
            EXPECT_EQ(vez::writeDataFile(c.path, "new").kind, c.kind) << c.path;
    }
    struct stat info {};
    ASSERT_EQ(stat(huge.c_str(), &info), 0);
    EXPECT_EQ(static_cast<std::uint64_t>(info.st_size), vez::kDataFileSizeLimit + 1) << "the refused file is kept";
    EXPECT_TRUE(S_ISFIFO((lstat(fifo.c_str(), &info), info.st_mode)));
}

// A path is shown inside a GBK message: it is converted from the file system's UTF-8 as it is put in.
TEST_F(DataFileTest, AChinesePathIsConvertedIntoTheMessage)
{
    const std::string utf8Name = vez::utf8FromGbk("个人数据.dat");
    const vez::FileReadResult read = vez::readDataFile(path(utf8Name.c_str()));
    EXPECT_EQ(read.error.text(), "未找到 " + vez::gbkFromUtf8(path(utf8Name.c_str())) + "。");
    EXPECT_EQ(vez::utf8FromGbk(read.error.text()),
              vez::utf8FromGbk("未找到 ") + path(utf8Name.c_str()) + vez::utf8FromGbk("。"));
}

// A user who keeps the data elsewhere and links it into the program directory keeps the link; its target gets
// the save, also through a chain of relative links.
TEST_F(DataFileTest, ASaveThroughASymbolicLinkUpdatesTheTargetAndKeepsTheLink)
{
    std::filesystem::create_directory(path("elsewhere"));
    const std::string target = path("elsewhere/PersonalData.dat");
    ASSERT_TRUE(vez::writeDataFile(target, "old").ok());
    ASSERT_EQ(symlink("elsewhere/PersonalData.dat", path("middle.dat").c_str()), 0);
    const std::string link = path("PersonalData.dat");
    ASSERT_EQ(symlink("middle.dat", link.c_str()), 0);

    ASSERT_TRUE(vez::writeDataFile(link, "new").ok());
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::is_symlink(path("middle.dat")));
    EXPECT_EQ(contentOf(target), "new");
    EXPECT_EQ(vez::readDataFile(link).bytes, "new");
    EXPECT_EQ(entryCount(), 3u) << "no temporary file is left beside the link";

    // A link to a file not made yet: the save creates the target.
    ASSERT_EQ(symlink("elsewhere/later.dat", path("later.dat").c_str()), 0);
    ASSERT_TRUE(vez::writeDataFile(path("later.dat"), "first").ok());
    EXPECT_EQ(contentOf(path("elsewhere/later.dat")), "first");
    EXPECT_TRUE(std::filesystem::is_symlink(path("later.dat")));
}

TEST_F(DataFileTest, LeftOverTemporaryFilesAreRemovedButNotOneBeingWritten)
{
    const std::string data = path("PersonalData.dat");
    ASSERT_TRUE(vez::writeDataFile(data, "data").ok());
    std::ofstream(path(".vez-a1B2c3")) << "a killed save";
    std::ofstream(path(".vez-zzzzzz")) << "another";
    std::ofstream(path(".vez-keepme-too-long")) << "not a temporary file's name";
    std::ofstream(path("vez-a1B2c3")) << "nor this";
    std::ofstream(path(".vez-held00")) << "being written by the other program";
    const int held = open(path(".vez-held00").c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    EXPECT_EQ(vez::removeLeftoverTemporaryFiles(data), 2);
    EXPECT_FALSE(vez::fileExists(path(".vez-a1B2c3")));
    EXPECT_FALSE(vez::fileExists(path(".vez-zzzzzz")));
    EXPECT_TRUE(vez::fileExists(path(".vez-keepme-too-long")));
    EXPECT_TRUE(vez::fileExists(path("vez-a1B2c3")));
    EXPECT_TRUE(vez::fileExists(path(".vez-held00")));
    EXPECT_EQ(contentOf(data), "data");
    close(held);

    // While the data file itself is held by the other program's read or write, nothing is removed.
    const int other = open(data.c_str(), O_RDONLY);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    EXPECT_EQ(vez::removeLeftoverTemporaryFiles(data), 0);
    EXPECT_TRUE(vez::fileExists(path(".vez-held00")));
    close(other);
    EXPECT_EQ(vez::removeLeftoverTemporaryFiles(data), 1);
}

// The data file holds a user's plans, contacts and password under a key every copy of the program knows.
TEST_F(DataFileTest, NewFilesAreTheOwnersAloneAndASaveKeepsTheModeItFinds)
{
    const mode_t previous = umask(022);
    const auto modeOf = [](const std::string& file) {
        struct stat info {};
        stat(file.c_str(), &info);
        return info.st_mode & 07777;
    };
    const std::string data = path("PersonalData.dat");
    ASSERT_TRUE(vez::writeDataFile(data, "first").ok());
    EXPECT_EQ(modeOf(data), 0600u);

    chmod(data.c_str(), 0640);  // the user chose to share with the group
    ASSERT_TRUE(vez::writeDataFile(data, "second").ok());
    EXPECT_EQ(modeOf(data), 0640u);

    // A backup takes the data file's mode, also over an older backup that was readable by everyone.
    const std::string backup = path("PersonalData.bk1");
    ASSERT_TRUE(vez::writeDataFile(backup, "old", 0644).ok());
    EXPECT_EQ(modeOf(backup), 0644u);
    ASSERT_TRUE(vez::copyFileOver(data, backup).ok());
    EXPECT_EQ(modeOf(backup), 0640u);
    umask(previous);
}

}  // namespace

}  // namespace vez
