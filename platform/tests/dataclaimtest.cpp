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
    ASSERT_EQ(organizer.take(data(), DataClaim::Mode::Shared), DataClaim::Outcome::Taken);
    EXPECT_EQ(second.take(data(), DataClaim::Mode::Shared), DataClaim::Outcome::Taken);
    EXPECT_EQ(import.take(data(), DataClaim::Mode::Exclusive), DataClaim::Outcome::Conflict);
    EXPECT_FALSE(import.held());
    organizer.release();
    EXPECT_EQ(import.take(data(), DataClaim::Mode::Exclusive), DataClaim::Outcome::Conflict)
        << "the second organizer still runs";
    {
        DataClaim moved(std::move(second));
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(moved.held());
    }
    ASSERT_EQ(import.take(data(), DataClaim::Mode::Exclusive), DataClaim::Outcome::Taken);
    // An organizer starting during an import does not get in either.
    EXPECT_EQ(organizer.take(data(), DataClaim::Mode::Shared), DataClaim::Outcome::Conflict);
}

// A data file linked into the program directory is claimed where it really lives, whichever name is used.
TEST_F(DataClaimTest, ALinkedDataFileIsClaimedWhereItLives)
{
    const std::string linked = directory_ + "/program/PersonalData.dat";
    ASSERT_EQ(symlink(data().c_str(), linked.c_str()), 0);
    DataClaim organizer;
    ASSERT_EQ(organizer.take(linked, DataClaim::Mode::Shared), DataClaim::Outcome::Taken);
    DataClaim import;
    EXPECT_EQ(import.take(data(), DataClaim::Mode::Exclusive), DataClaim::Outcome::Conflict);
}

TEST_F(DataClaimTest, AMissingDirectoryCannotBeClaimed)
{
    DataClaim claim;
    EXPECT_EQ(claim.take(directory_ + "/absent/PersonalData.dat", DataClaim::Mode::Exclusive),
              DataClaim::Outcome::Unavailable);
}

}  // namespace

}  // namespace vez
