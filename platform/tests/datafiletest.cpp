#include "platform/core/datafile.h"

#include "platform/core/fileerror.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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
    EXPECT_EQ(vez::readDataFile(directory_).error.kind, vez::FileErrorKind::Generic);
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

TEST(FileErrorTest, TextsFollowTheCause)
{
    struct Case {
        int error;
        vez::FileErrorKind kind;
        const char* text;
    };
    const Case cases[] = {
        {ENOENT, vez::FileErrorKind::NotFound, "未找到 D:\\a.dat。"},
        {EACCES, vez::FileErrorKind::AccessDenied, "对 D:\\a.dat 的存取被拒绝。"},
        {EPERM, vez::FileErrorKind::AccessDenied, "对 D:\\a.dat 的存取被拒绝。"},
        {EWOULDBLOCK, vez::FileErrorKind::SharingViolation, "在存取 D:\\a.dat 时发生共享冲突。"},
        {EROFS, vez::FileErrorKind::ReadOnly, "D:\\a.dat 是只读文件，不能写入。"},
        {ENOSPC, vez::FileErrorKind::DiskFull, "在存取 D:\\a.dat 时磁盘已满。"},
        {EDQUOT, vez::FileErrorKind::DiskFull, "在存取 D:\\a.dat 时磁盘已满。"},
        {EIO, vez::FileErrorKind::Generic, "在存取 D:\\a.dat 时发生意外错误。"},
        {0, vez::FileErrorKind::None, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vez::fileErrorKindFromErrno(c.error), c.kind) << c.error;
        EXPECT_EQ(vez::fileErrorText(c.kind, "D:\\a.dat"), c.text) << c.error;
    }
}

}  // namespace
