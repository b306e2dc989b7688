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
#include <span>
#include <string>
#include <vector>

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
        if (c.path != "/dev/zero") {
            EXPECT_EQ(vez::writeDataFile(c.path, "new").kind, c.kind) << c.path;
        }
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

// -- Backups ---------------------------------------------------------------------------------------------------

class BackupRotationTest : public DataFileTest {
protected:
    std::string data() const { return path("PersonalData.dat"); }
    std::string backup(int generation) const { return path(("PersonalData.bk" + std::to_string(generation)).c_str()); }
    std::vector<std::string> backups() const { return {backup(1), backup(2), backup(3)}; }
    static unsigned modeOf(const std::string& file)
    {
        struct stat info {};
        stat(file.c_str(), &info);
        return info.st_mode & 07777;
    }
    // A start's rotation, finished as start-up finishes it (off its path).
    SnapshotResult rotate(std::span<const SnapshotWay> ways = kAllSnapshotWays) const
    {
        const BackupRotation rotation = vez::rotateBackupFiles(data(), backups(), ways);
        vez::finishBackupRotation(rotation);
        return rotation.newest;
    }
    static std::string waysText(std::span<const SnapshotWay> ways)
    {
        std::string text;
        for (const SnapshotWay way : ways)
            text += way == SnapshotWay::HardLink ? "link " : way == SnapshotWay::Clone ? "clone " : "copy ";
        return text;
    }
};

// Four starts, each after a session that saved: every generation holds the bytes and the mode the data file
// had at its start, whichever way the newest backup was taken (the later ways stand for file systems without
// hard links, or without clones: this one may have no clones, and then the clone falls through to the copy).
TEST_F(BackupRotationTest, FourStartsKeepThreeGenerationsWhicheverWayTheSnapshotIsTaken)
{
    const std::vector<SnapshotWay> wayLists[] = {
        {SnapshotWay::HardLink, SnapshotWay::Clone, SnapshotWay::Copy},
        {SnapshotWay::Clone, SnapshotWay::Copy},
        {SnapshotWay::Copy},
    };
    for (const std::vector<SnapshotWay>& ways : wayLists) {
        SCOPED_TRACE(waysText(ways));
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directory(directory_);
        std::vector<std::pair<std::string, unsigned>> generations;  // bytes and mode at each start
        for (int start = 1; start <= 4; ++start) {
            const std::string bytes = "session " + std::to_string(start) + std::string(start * 1000, 'x');
            const unsigned mode = start == 3 ? 0640 : 0600;  // the user shared the file with the group once
            ASSERT_TRUE(vez::writeDataFile(data(), bytes, mode).ok());
            generations.emplace_back(bytes, mode);

            const SnapshotResult result = rotate(ways);
            ASSERT_TRUE(result.error.ok()) << "start " << start;
            EXPECT_TRUE(result.way == ways.front() || ways.front() == SnapshotWay::Clone) << "start " << start;
            for (int generation = 1; generation <= 3; ++generation) {
                const int from = start - generation;  // the start whose data this generation holds
                if (from < 0) {
                    EXPECT_FALSE(vez::fileExists(backup(generation))) << "start " << start << " bk" << generation;
                    continue;
                }
                EXPECT_EQ(contentOf(backup(generation)), generations[from].first)
                    << "start " << start << " bk" << generation;
                EXPECT_EQ(modeOf(backup(generation)), generations[from].second)
                    << "start " << start << " bk" << generation;
            }
            EXPECT_EQ(entryCount(), 1u + std::min(start, 3)) << "no temporary file is left";
        }
    }
}

// The newest backup shares the data file's inode until the next save, which renames a new file into place:
// the backup keeps the bytes it was taken with. Starts without a save in between (the same inode under every
// name) change nothing and leave nothing behind.
TEST_F(BackupRotationTest, AHardLinkedBackupIsASnapshotAndStartsWithoutASaveLeaveOneFile)
{
    ASSERT_TRUE(vez::writeDataFile(data(), "as found").ok());
    ASSERT_EQ(rotate().way, SnapshotWay::HardLink);
    struct stat info {};
    ASSERT_EQ(stat(backup(1).c_str(), &info), 0);
    EXPECT_EQ(info.st_nlink, 2u);

    ASSERT_TRUE(vez::writeDataFile(data(), "saved later").ok());
    EXPECT_EQ(contentOf(backup(1)), "as found");
    EXPECT_EQ(contentOf(data()), "saved later");

    for (int start = 0; start < 4; ++start)
        ASSERT_TRUE(rotate().error.ok());
    for (int generation = 1; generation <= 3; ++generation)
        EXPECT_EQ(contentOf(backup(generation)), "saved later") << generation;
    EXPECT_EQ(entryCount(), 4u);
    ASSERT_TRUE(vez::writeDataFile(data(), "third").ok());
    for (int generation = 1; generation <= 3; ++generation)
        EXPECT_EQ(contentOf(backup(generation)), "saved later") << generation;
}

// A generation moves only when it and every newer one exist; a missing one keeps the older ones where they are.
TEST_F(BackupRotationTest, MissingGenerationsKeepTheOlderOnesInPlace)
{
    struct Case {
        const char* what;
        const char* before[3];  // bk1..bk3, null when missing
        const char* after[3];
    } cases[] = {
        {"first start", {nullptr, nullptr, nullptr}, {"data", nullptr, nullptr}},
        {"second start", {"one", nullptr, nullptr}, {"data", "one", nullptr}},
        {"all there", {"one", "two", "three"}, {"data", "one", "two"}},
        {"bk1 missing", {nullptr, "two", "three"}, {"data", "two", "three"}},
        {"bk2 missing", {"one", nullptr, "three"}, {"data", "one", "three"}},
        {"bk3 missing", {"one", "two", nullptr}, {"data", "one", "two"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int generation = 1; generation <= 3; ++generation) {
            std::filesystem::remove(backup(generation));
            if (c.before[generation - 1]) {
                ASSERT_TRUE(vez::writeDataFile(backup(generation), c.before[generation - 1]).ok());
            }
        }
        ASSERT_TRUE(vez::writeDataFile(data(), "data").ok());
        EXPECT_TRUE(rotate().error.ok());
        for (int generation = 1; generation <= 3; ++generation) {
            if (c.after[generation - 1])
                EXPECT_EQ(contentOf(backup(generation)), c.after[generation - 1]) << generation;
            else
                EXPECT_FALSE(vez::fileExists(backup(generation))) << generation;
        }
    }
}

// A data file linked in from a synchronised folder: its target may be rewritten in place by the synchronising
// client, so the backup never shares the target's inode. It holds the target's bytes as a file of its own, and
// keeps them when the target changes in place or is saved through the link.
TEST_F(BackupRotationTest, ALinkedDataFileIsBackedUpAsTheBytesOfItsTarget)
{
    std::filesystem::create_directory(path("synced"));
    const std::string target = path("synced/PersonalData.dat");
    ASSERT_TRUE(vez::writeDataFile(target, "synced bytes", 0640).ok());
    ASSERT_EQ(symlink("synced/PersonalData.dat", data().c_str()), 0);

    const SnapshotResult result = rotate();
    ASSERT_TRUE(result.error.ok());
    EXPECT_NE(result.way, SnapshotWay::HardLink);
    EXPECT_FALSE(std::filesystem::is_symlink(backup(1)));
    EXPECT_EQ(contentOf(backup(1)), "synced bytes");
    EXPECT_EQ(modeOf(backup(1)), 0640u);

    std::ofstream(target, std::ios::binary | std::ios::trunc) << "rewritten in place";
    EXPECT_EQ(contentOf(backup(1)), "synced bytes");
    ASSERT_TRUE(vez::writeDataFile(data(), "saved through the link").ok());
    EXPECT_TRUE(std::filesystem::is_symlink(data()));
    EXPECT_EQ(contentOf(backup(1)), "synced bytes");
}

// A backup name that the user made a symbolic link stays one; its target gets that generation's bytes, as a
// copy over it always gave. The same holds for the snapshot into the newest backup.
TEST_F(BackupRotationTest, ABackupThatIsASymbolicLinkStaysOne)
{
    std::filesystem::create_directory(path("elsewhere"));
    ASSERT_TRUE(vez::writeDataFile(backup(1), "one").ok());
    ASSERT_TRUE(vez::writeDataFile(backup(2), "two").ok());
    ASSERT_TRUE(vez::writeDataFile(path("elsewhere/old.bk3"), "three").ok());
    ASSERT_EQ(symlink("elsewhere/old.bk3", backup(3).c_str()), 0);
    ASSERT_TRUE(vez::writeDataFile(data(), "data").ok());

    ASSERT_TRUE(rotate().error.ok());
    EXPECT_TRUE(std::filesystem::is_symlink(backup(3)));
    EXPECT_EQ(contentOf(path("elsewhere/old.bk3")), "two");
    EXPECT_EQ(contentOf(backup(2)), "one");
    EXPECT_EQ(contentOf(backup(1)), "data");

    std::filesystem::remove(backup(1));
    ASSERT_TRUE(vez::writeDataFile(path("elsewhere/new.bk1"), "older").ok());
    ASSERT_EQ(symlink("elsewhere/new.bk1", backup(1).c_str()), 0);
    ASSERT_TRUE(vez::snapshotFile(data(), backup(1)).error.ok());
    EXPECT_TRUE(std::filesystem::is_symlink(backup(1)));
    EXPECT_EQ(contentOf(path("elsewhere/new.bk1")), "data");
}

// The oldest generation leaves the rotation under a temporary file's name, so that freeing its blocks waits
// until the rotation is finished; a program that ended before that leaves it to the next start's clean-up.
TEST_F(BackupRotationTest, TheDroppedGenerationIsRemovedWhenFinishedOrAtTheNextStart)
{
    for (int generation = 1; generation <= 3; ++generation)
        ASSERT_TRUE(vez::writeDataFile(backup(generation), "generation " + std::to_string(generation)).ok());
    ASSERT_TRUE(vez::writeDataFile(data(), "data").ok());
    BackupRotation rotation = vez::rotateBackupFiles(data(), backups());
    ASSERT_FALSE(rotation.dropped.empty());
    EXPECT_EQ(contentOf(rotation.dropped), "generation 3");
    EXPECT_EQ(contentOf(backup(3)), "generation 2");
    vez::finishBackupRotation(rotation);
    EXPECT_FALSE(vez::fileExists(rotation.dropped));
    EXPECT_EQ(entryCount(), 4u);

    ASSERT_TRUE(vez::writeDataFile(data(), "next").ok());
    rotation = vez::rotateBackupFiles(data(), backups());
    ASSERT_TRUE(vez::fileExists(rotation.dropped));
    EXPECT_EQ(vez::removeLeftoverTemporaryFiles(data()), 1);
    EXPECT_EQ(entryCount(), 4u);
    EXPECT_EQ(contentOf(backup(1)), "next");
    EXPECT_EQ(contentOf(backup(2)), "data");
    EXPECT_EQ(contentOf(backup(3)), "generation 1");
}

TEST_F(BackupRotationTest, WhatCannotBeBackedUpIsReportedAndLeavesTheBackupsAlone)
{
    ASSERT_TRUE(vez::writeDataFile(backup(1), "one").ok());
    const SnapshotResult missing = vez::snapshotFile(data(), backup(1));
    EXPECT_EQ(missing.error.kind, FileErrorKind::NotFound);
    EXPECT_EQ(contentOf(backup(1)), "one");

    std::filesystem::create_directory(data());
    EXPECT_EQ(vez::snapshotFile(data(), backup(1)).error.kind, FileErrorKind::IsDirectory);
    EXPECT_EQ(contentOf(backup(1)), "one");
    EXPECT_EQ(entryCount(), 2u);
}

}  // namespace

}  // namespace vez
