#include "datalib/backgroundsaver.h"

#include "datalib/datastore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vez {

namespace {

// What the saver reported, in the order of its Finished calls (made on its thread).
struct FinishedLog {
    void add(std::uint64_t request, const DataStore::SaveResult& result)
    {
        const std::lock_guard lock(mutex);
        entries.emplace_back(request, result.ok());
    }
    std::vector<std::pair<std::uint64_t, bool>> taken()
    {
        const std::lock_guard lock(mutex);
        return entries;
    }
    std::mutex mutex;
    std::vector<std::pair<std::uint64_t, bool>> entries;
};

class BackgroundSaverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/vez-saver-XXXXXX";
        directory_ = mkdtemp(pattern);
        path_ = directory_ + "/PersonalData.dat";
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    // The document text the data file holds.
    std::string fileText() const
    {
        std::ifstream in(path_, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        return std::string(DataStore::stripCompletion(DataStore::decipher(bytes)));
    }
    static std::string textNumber(int i) { return "<PersonalInfo>" + std::to_string(i) + "</PersonalInfo>\n"; }

    std::string directory_;
    std::string path_;
    FinishedLog log_;
};

// While one save is being written, the requests that come in replace each other: only the newest is written
// next, and the report of that one stands for the replaced ones too.
TEST_F(BackgroundSaverTest, ANewerRequestReplacesOneThatHasNotStarted)
{
    std::promise<void> firstStarted;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<std::string> written;  // only the saver's thread touches it before wait()
    BackgroundSaver saver(
        [this](std::uint64_t request, const DataStore::SaveResult& result) { log_.add(request, result); },
        [&](const std::string&, std::string_view text) {
            written.emplace_back(text);
            if (written.size() == 1) {
                firstStarted.set_value();
                released.wait();
            }
            return DataStore::SaveResult{};
        });
    EXPECT_EQ(saver.save(path_, "first"), 1u);
    firstStarted.get_future().wait();
    EXPECT_FALSE(saver.idle());
    EXPECT_EQ(saver.save(path_, "second"), 2u);
    EXPECT_EQ(saver.save(path_, "third"), 3u);
    EXPECT_EQ(saver.save(path_, "fourth"), 4u);
    release.set_value();
    saver.wait();
    EXPECT_TRUE(saver.idle());
    EXPECT_EQ(written, (std::vector<std::string>{"first", "fourth"}));
    EXPECT_EQ(log_.taken(), (std::vector<std::pair<std::uint64_t, bool>>{{1, true}, {4, true}}));
}

// Many saves asked for as fast as they come, into the real file: they are reported in the order asked for, the
// last one is always written, and the file holds it, whole. Ending the saver without a wait() keeps that.
TEST_F(BackgroundSaverTest, SavesLandInOrderAndTheLastOneIsInTheFile)
{
    for (const bool waitFirst : {true, false}) {
        SCOPED_TRACE(waitFirst ? "waited for" : "ended at once");
        FinishedLog log;
        {
            BackgroundSaver saver(
                [&log](std::uint64_t request, const DataStore::SaveResult& result) { log.add(request, result); });
            for (int i = 1; i <= 200; ++i)
                saver.save(path_, textNumber(i));
            if (waitFirst)
                saver.wait();
        }
        const auto entries = log.taken();
        ASSERT_FALSE(entries.empty());
        for (std::size_t i = 1; i < entries.size(); ++i)
            EXPECT_LT(entries[i - 1].first, entries[i].first) << "an older save was reported after a newer one";
        EXPECT_EQ(entries.back(), (std::pair<std::uint64_t, bool>{200, true}));
        EXPECT_EQ(fileText(), textNumber(200));
    }
}

// A save that fails (a read-only file) is reported as failed and leaves the old file; the next save writes the
// whole text it is given.
TEST_F(BackgroundSaverTest, AFailedSaveIsReportedAndTheNextOneWritesTheWholeText)
{
    ASSERT_TRUE(DataStore::writeText(path_, textNumber(1)).ok());
    std::vector<DataStore::SaveResult> results;
    BackgroundSaver saver([&](std::uint64_t, const DataStore::SaveResult& result) { results.push_back(result); });
    ASSERT_EQ(chmod(path_.c_str(), 0444), 0);
    saver.save(path_, textNumber(2));
    saver.wait();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].fileError, FileErrorKind::ReadOnly);
    EXPECT_NE(results[0].errorText.find("PersonalData.dat"), std::string::npos);
    EXPECT_EQ(fileText(), textNumber(1));

    ASSERT_EQ(chmod(path_.c_str(), 0600), 0);
    saver.save(path_, textNumber(3));
    saver.wait();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[1].ok());
    EXPECT_EQ(fileText(), textNumber(3));
}

// The storage of a written text comes back empty for the next one, once: two texts never share it.
TEST_F(BackgroundSaverTest, AWrittenTextLeavesItsStorageForTheNextOneOnce)
{
    BackgroundSaver saver(nullptr, [](const std::string&, std::string_view) { return DataStore::SaveResult{}; });
    EXPECT_EQ(saver.spareBuffer().capacity(), std::string().capacity()) << "nothing written yet";
    saver.save(path_, std::string(100000, 'x'));
    saver.wait();
    const std::string spare = saver.spareBuffer();
    EXPECT_TRUE(spare.empty());
    EXPECT_GE(spare.capacity(), 100000u);
    EXPECT_LT(saver.spareBuffer().capacity(), 100000u) << "the same storage handed out twice";
}

}  // namespace

}  // namespace vez
