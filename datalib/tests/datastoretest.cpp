#include "datalib/datastore.h"

#include "datalib/blowfishcipher.h"
#include "datalib/tests/sampledocument.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class DataStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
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
    EXPECT_EQ(store.Path(), path_);
    const std::string file = contentOf(path_);
    EXPECT_EQ(file.size() % 8, 0u);
    EXPECT_EQ(DataStore::StripCompletion(DataStore::Decipher(file)), PersonalDocument().WriteText());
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
    EXPECT_EQ(file, DataStore::Encipher(text));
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
        const std::string file = DataStore::Encipher(text);
        EXPECT_EQ(file.size(), text.size() == 16 ? 16u : 24u);
        EXPECT_EQ(DataStore::StripCompletion(DataStore::Decipher(file)), text);
    }
}

TEST_F(DataStoreTest, AnUnreadableFileIsReportedAndNeverReplaced)
{
    const std::string bytes = DataStore::Encipher(makeEveryRecordDocument().WriteText());
    writeFile(path_, bytes);
    const int other = open(path_.c_str(), O_RDONLY);
    ASSERT_EQ(flock(other, LOCK_EX), 0);

    DataStore store;
    const DataStore::LoadResult result = store.Load(path_);
    EXPECT_EQ(result.status, DataStore::LoadStatus::Failed);
    EXPECT_EQ(result.errorText, "在存取 " + path_ + " 时发生共享冲突。");
    EXPECT_TRUE(store.Path().empty());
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
    const std::string missingDirectory = directory_ + "/absent/PersonalData.dat";
    const DataStore::LoadResult result = store.Load(missingDirectory);
    EXPECT_EQ(result.status, DataStore::LoadStatus::Failed);
    EXPECT_EQ(result.errorText, "未找到 " + missingDirectory + "。");
    EXPECT_TRUE(store.Path().empty());
}

TEST_F(DataStoreTest, ReadFileNeverCreatesOrWrites)
{
    PersonalDocument document;
    EXPECT_EQ(DataStore::ReadFile(path_, document).status, DataStore::LoadStatus::Missing);
    EXPECT_EQ(entryCount(), 0u);
    writeFile(path_, DataStore::Encipher(makeEveryRecordDocument().WriteText()));
    EXPECT_EQ(DataStore::ReadFile(path_, document).status, DataStore::LoadStatus::Loaded);
    EXPECT_NE(document.plan.FindNode(2003, 1, 6), nullptr);
}

TEST_F(DataStoreTest, DamagedFilesGiveWhatCouldBeRead)
{
    // A hostile file: a hundred thousand unclosed start tags, enciphered.
    std::string text = "<PersonalInfo name= \"x\" >";
    for (int i = 0; i < 100000; ++i)
        text += "<Plan><LongTermGoal>";
    writeFile(path_, DataStore::Encipher(text));
    DataStore store;
    EXPECT_EQ(store.Load(path_).status, DataStore::LoadStatus::Loaded);
    EXPECT_EQ(store.document.name, "x");

    // Bytes that are not a cipher text of this key: the document stays empty, and no error is shown.
    writeFile(path_, std::string(1001, 'z'));
    DataStore garbage;
    EXPECT_EQ(garbage.Load(path_).status, DataStore::LoadStatus::Loaded);
    EXPECT_EQ(garbage.document.WriteText(), PersonalDocument().WriteText());
}

TEST(DataStoreInstanceTest, OneInstanceUntilDeleted)
{
    DataStore& first = DataStore::Instance();
    EXPECT_EQ(&first, &DataStore::Instance());
    EXPECT_TRUE(first.Path().empty());
    DataStore::DeleteInstance();
    DataStore& fresh = DataStore::Instance();
    EXPECT_TRUE(fresh.Path().empty());
    DataStore::DeleteInstance();
}

}  // namespace
