#include "platform/core/dataclaim.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace vez {

namespace {

class DataClaimTest : public testing::Test {
protected:
    DataClaimTest()
    {
        char pattern[] = "/tmp/vez-claim-XXXXXX";
        directory_ = mkdtemp(pattern);
        std::filesystem::create_directory(directory_ + "/data");
        std::filesystem::create_directory(directory_ + "/program");
        std::ofstream(data()) << "x";
    }
    ~DataClaimTest() override { std::filesystem::remove_all(directory_); }

    std::string data() const { return directory_ + "/data/PersonalData.dat"; }

    std::string directory_;
};

// Any number of organizers may hold the file; an import needs it alone, and gets it back once they are gone.
TEST_F(DataClaimTest, SharedClaimsKeepAnExclusiveOneOut)
{
    DataClaim organizer;
    DataClaim second;
    DataClaim import;
    ASSERT_TRUE(organizer.take(data(), DataClaim::Mode::Shared));
    EXPECT_TRUE(second.take(data(), DataClaim::Mode::Shared));
    EXPECT_FALSE(import.take(data(), DataClaim::Mode::Exclusive));
    EXPECT_FALSE(import.held());
    organizer.release();
    EXPECT_FALSE(import.take(data(), DataClaim::Mode::Exclusive)) << "the second organizer still runs";
    {
        DataClaim moved(std::move(second));
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(moved.held());
    }
    ASSERT_TRUE(import.take(data(), DataClaim::Mode::Exclusive));
    // An organizer starting during an import does not get in either.
    EXPECT_FALSE(organizer.take(data(), DataClaim::Mode::Shared));
}

// A data file linked into the program directory is claimed where it really lives, whichever name is used.
TEST_F(DataClaimTest, ALinkedDataFileIsClaimedWhereItLives)
{
    const std::string linked = directory_ + "/program/PersonalData.dat";
    ASSERT_EQ(symlink(data().c_str(), linked.c_str()), 0);
    DataClaim organizer;
    ASSERT_TRUE(organizer.take(linked, DataClaim::Mode::Shared));
    DataClaim import;
    EXPECT_FALSE(import.take(data(), DataClaim::Mode::Exclusive));
}

TEST_F(DataClaimTest, AMissingDirectoryCannotBeClaimed)
{
    DataClaim claim;
    EXPECT_FALSE(claim.take(directory_ + "/absent/PersonalData.dat", DataClaim::Mode::Exclusive));
}

}  // namespace

}  // namespace vez
