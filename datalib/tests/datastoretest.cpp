/*
 * Tests DataStore, which keeps the personal document in an enciphered data file. Load reads the
 * file, or creates it when it is missing, and remembers its path; Save writes the document back to
 * that path. Static helpers encipher, decipher, strip the padding, check for one whole document,
 * read without side effects and name the backups. The tests check that the file holds whole
 * eight-byte blocks, that a failed or refused load leaves no path so a later Save cannot overwrite
 * the user's file, that a failed save keeps the old file, and that no temporary file is left
 * behind.
 */
#include "datalib/datastore.h"

#include "datalib/blowfishcipher.h"
#include "datalib/tests/sampledocument.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vez {

namespace {

class DataStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp fills in the X characters in place, so each test gets a fresh directory that
        // TearDown removes.
        char pattern[] = "/tmp/vez-datastore-XXXXXX";
        directory_ = mkdtemp(pattern);
        path_ = directory_ + "/PersonalData.dat";
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    static std::string contentOf(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void writeFile(const std::string& file, const std::string& bytes)
    {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Counts every entry in the directory, so tests can show that no temporary, backup or stray
    // file was left behind.
    std::size_t entryCount() const
    {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory_))
            ++count;
        return count;
    }

    std::string directory_;
    std::string path_;
};

TEST_F(DataStoreTest, LoadCreatesAMissingFileWithTheEmptyDocument)
{
    DataStore store;
    const DataStore::LoadResult result = store.Load(path_);
    EXPECT_EQ(result.status, DataStore::LoadStatus::Created);
    EXPECT_EQ(store.filePath(), path_);
    const std::string file = contentOf(path_);
    // The ciphertext consists of whole eight-byte blocks.
    EXPECT_EQ(file.size() % 8, 0u);
    // stripCompletion removes the padding after decipher and gives back the empty document's text.
    EXPECT_EQ(DataStore::stripCompletion(DataStore::decipher(file)), PersonalDocument().WriteText());
    EXPECT_EQ(entryCount(), 1u);
}

TEST_F(DataStoreTest, SaveAndLoadRoundTrip)
{
    DataStore store;
    ASSERT_TRUE(store.Load(path_).ok());
    store.document = makeEveryRecordDocument();
    ASSERT_TRUE(store.Save().ok());
    const std::string text = makeEveryRecordDocument().WriteText();
    const std::string file = contentOf(path_);
    // Enciphering the same text gives the same bytes, so the saved file can be compared with
    // encipher directly.
    EXPECT_EQ(file, DataStore::encipher(text));
    // A text of n bytes takes (n + 7) / 8 * 8 bytes: 17 becomes 24, while 16 stays 16.
    EXPECT_EQ(file.size(), (text.size() + 7) / 8 * 8);

    DataStore other;
    const DataStore::LoadResult result = other.Load(path_);
    EXPECT_EQ(result.status, DataStore::LoadStatus::Loaded);
    EXPECT_EQ(other.document.WriteText(), text);
    EXPECT_EQ(entryCount(), 1u) << "no temporary file stays behind";
}

TEST_F(DataStoreTest, TextsOfSixteenAndSeventeenBytes)
{
    for (const std::string text : {"0123456789abcdef", "0123456789abcdefg"}) {
        const std::string file = DataStore::encipher(text);
        // Sixteen bytes fill two blocks exactly and need no padding; seventeen spill into a third
        // block, giving 24.
        EXPECT_EQ(file.size(), text.size() == 16 ? 16u : 24u);
        EXPECT_EQ(DataStore::stripCompletion(DataStore::decipher(file)), text);
    }
}

TEST_F(DataStoreTest, AnUnreadableFileIsReportedAndNeverReplaced)
{
    const std::string bytes = DataStore::encipher(makeEveryRecordDocument().WriteText());
    writeFile(path_, bytes);
    const int other = open(path_.c_str(), O_RDONLY);
    // Another descriptor holds an exclusive lock, and Load then fails with the sharing-conflict
    // message.
    ASSERT_EQ(flock(other, LOCK_EX), 0);

    DataStore store;
    const DataStore::LoadResult result = store.Load(path_);
    EXPECT_EQ(result.status, DataStore::LoadStatus::Failed);
    EXPECT_EQ(result.errorText, "在存取 " + path_ + " 时发生共享冲突。");
    // After a failed load the path stays empty and the document stays the empty one.
    EXPECT_TRUE(store.filePath().empty());
    EXPECT_EQ(store.document.WriteText(), PersonalDocument().WriteText());
    close(other);

    // The failed store has no path: a save cannot put the empty document over the user's file.
    EXPECT_FALSE(store.Save().ok());
    EXPECT_EQ(contentOf(path_), bytes);

    // Something that exists but is no file is just as unreadable.
    std::filesystem::create_directory(directory_ + "/PersonalData.bk1");
    EXPECT_EQ(store.Load(directory_ + "/PersonalData.bk1").status, DataStore::LoadStatus::Failed);
}

TEST_F(DataStoreTest, AFailedSaveLeavesTheOldFileWholeAndTheDocumentUnchanged)
{
    DataStore store;
    ASSERT_TRUE(store.Load(path_).ok());
    const std::string before = contentOf(path_);
    store.document.name = "新名字";
    // The read-only mode makes Save fail; the old bytes on disk and the changed name in memory
    // both survive.
    chmod(path_.c_str(), 0444);
    const DataStore::SaveResult result = store.Save();
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.errorText, path_ + " 是只读文件，不能写入。");
    EXPECT_EQ(contentOf(path_), before);
    EXPECT_EQ(store.document.name, "新名字");

    chmod(path_.c_str(), 0644);
    EXPECT_TRUE(store.Save().ok()) << "a later save can succeed";
    DataStore reread;
    reread.Load(path_);
    EXPECT_EQ(reread.document.name, "新名字");
}

TEST_F(DataStoreTest, LoadThatCannotCreateTheFileFails)
{
    DataStore store;
    // The parent directory is absent, so the file cannot be created and Load reports it as not
    // found.
    const std::string missingDirectory = directory_ + "/absent/PersonalData.dat";
    const DataStore::LoadResult result = store.Load(missingDirectory);
    EXPECT_EQ(result.status, DataStore::LoadStatus::Failed);
    EXPECT_EQ(result.errorText, "未找到 " + missingDirectory + "。");
    EXPECT_TRUE(store.filePath().empty());
}

TEST_F(DataStoreTest, ReadFileNeverCreatesOrWrites)
{
    PersonalDocument document;
    // readFile reports Missing and creates nothing, unlike Load, which reports Created.
    EXPECT_EQ(DataStore::readFile(path_, document).status, DataStore::LoadStatus::Missing);
    EXPECT_EQ(entryCount(), 0u);
    writeFile(path_, DataStore::encipher(makeEveryRecordDocument().WriteText()));
    EXPECT_EQ(DataStore::readFile(path_, document).status, DataStore::LoadStatus::Loaded);
    // readFile fills the caller's document; the sample has a day plan on 6 January 2003.
    EXPECT_NE(document.plan.FindNode(2003, 1, 6), nullptr);
}

TEST_F(DataStoreTest, AHostileButWholeDocumentIsReadWithoutExhaustingTheStack)
{
    // A hundred thousand unclosed start tags inside a root that is closed at the end.
    std::string text = "<PersonalInfo name= \"x\" >";
    for (int i = 0; i < 100000; ++i)
        text += "<Plan><LongTermGoal>";
    text += "</PersonalInfo>\r\n";
    writeFile(path_, DataStore::encipher(text));
    DataStore store;
    // Load must finish and accept the document, still reading the root's name attribute.
    EXPECT_EQ(store.Load(path_).status, DataStore::LoadStatus::Loaded);
    EXPECT_EQ(store.document.name, "x");
}

TEST(DataStoreWholeDocumentTest, OnlyOneWholePersonalInfoDocumentIsAccepted)
{
    const std::string empty = PersonalDocument().WriteText();
    const struct {
        std::string plain;
        bool whole;
    } cases[] = {
        {empty, true},
        {empty + std::string(7, '\0'), true},
        {makeEveryRecordDocument().WriteText(), true},
        {"<PersonalInfo>\r\n</PersonalInfo>", true},
        {"<PersonalInfo/>", true},
        {"", false},
        {std::string(8, '\0'), false},
        {empty.substr(0, empty.size() - 5), false},          // cut inside the end tag
        {empty.substr(0, empty.size() / 2), false},          // cut in the middle
        {empty + "garbage", false},                          // bytes after the document
        {empty + std::string(8, '\0'), false},               // more zeros than a completion has
        {" " + empty, false},                                // the root must start the text
        {"<PersonalInfoX>\r\n</PersonalInfoX>\r\n", false},  // another root of the same beginning
        {"<ClockAlarm>\r\n</ClockAlarm>\r\n", false},        // another file of the programs
        {"\x89PNG\r\n\x1a\n</PersonalInfo>\r\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataStore::isWholeDocument(c.plain), c.whole) << c.plain.substr(0, 40);
}

// What does not decipher to one whole document is refused: the document and the path stay as they were, so
// no save can put an empty or partial document over the user's file, and the message names the backups.
TEST_F(DataStoreTest, ADamagedFileIsRefusedAndNeverReplaced)
{
    const std::string good = DataStore::encipher(makeEveryRecordDocument().WriteText());
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"random bytes", std::string(1001, 'z')},
        {"another program's file", "\x89PNG\r\n\x1a\n" + std::string(200, '\x07')},
        {"cut inside the last element", good.substr(0, good.size() - 16)},
        {"garbage after the root", DataStore::encipher(makeEveryRecordDocument().WriteText() + "<Plan/>")},
        {"another document", DataStore::encipher("<ComboVals>\r\n</ComboVals>\r\n")},
    };
    for (const auto& c : cases) {
        writeFile(path_, c.bytes);
        DataStore store;
        // A marker name, so the test can show that a refused load leaves the document untouched.
        store.document.name = "before";
        const DataStore::LoadResult result = store.Load(path_);
        EXPECT_EQ(result.status, DataStore::LoadStatus::Damaged) << c.what;
        EXPECT_FALSE(result.ok()) << c.what;
        EXPECT_EQ(result.errorText,
                  path_
                      + " 已损坏，不是完整的个人数据文件，无法读取。请从同一文件夹中的备份 PersonalData.bk1（最新）、"
                        "PersonalData.bk2 或 PersonalData.bk3 中恢复：把其中一个复制为 PersonalData.dat。")
            << c.what;
        EXPECT_TRUE(store.filePath().empty()) << c.what;
        EXPECT_EQ(store.document.name, "before") << c.what;
        EXPECT_FALSE(store.Save().ok()) << c.what;
        EXPECT_EQ(contentOf(path_), c.bytes) << c.what;

        // The desktop calendar's read keeps the lists it had.
        PersonalDocument shown = makeEveryRecordDocument();
        EXPECT_EQ(DataStore::readFile(path_, shown).status, DataStore::LoadStatus::Damaged) << c.what;
        EXPECT_EQ(shown.WriteText(), makeEveryRecordDocument().WriteText()) << c.what;
        // Only the damaged file is in the directory: neither Load nor readFile wrote a backup or a
        // replacement.
        EXPECT_EQ(entryCount(), 1u) << c.what;
    }
}

TEST(DataStoreBackupPathTest, BackupsSitBesideTheDataFile)
{
    // The extension is replaced by .bkN, or added when the file name has none; a dot in a
    // directory name is left alone.
    EXPECT_EQ(DataStore::backupPath("/a/b/PersonalData.dat", 1), "/a/b/PersonalData.bk1");
    EXPECT_EQ(DataStore::backupPath("/a.b/PersonalData", 3), "/a.b/PersonalData.bk3");
}

TEST(DataStoreInstanceTest, OneInstanceUntilDeleted)
{
    // Instance returns the same object until deleteInstance is called; the instance made after
    // that starts without a path.
    DataStore& first = DataStore::Instance();
    EXPECT_EQ(&first, &DataStore::Instance());
    EXPECT_TRUE(first.filePath().empty());
    DataStore::deleteInstance();
    DataStore& fresh = DataStore::Instance();
    EXPECT_TRUE(fresh.filePath().empty());
    // Deleted again, so later tests start from a new instance.
    DataStore::deleteInstance();
}

}  // namespace

}  // namespace vez
