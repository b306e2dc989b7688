#include "platform/core/datalocation.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace vez {

namespace fs = std::filesystem;

namespace {

constexpr auto kUnset = std::nullopt;

// A temporary directory of the test's own, removed with everything in it.
class TemporaryDirectory {
public:
    TemporaryDirectory()
    {
        std::string pattern = (fs::temp_directory_path() / "vez-location-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TemporaryDirectory() { fs::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

unsigned permissionsOf(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Sets an environment variable for one scope and puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = getenv(name))
            old_ = old;
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~ScopedEnvironment() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(DataLocationRule, ChoosesByMarkerWritabilityAndEnvironment)
{
    const struct Case {
        const char* name;
        bool marker;
        bool writable;
        std::optional<std::string> xdgDataHome;
        std::optional<std::string> home;
        DataLocation expected;
    } cases[] = {
        // clang-format off
        {"portable copy keeps the data beside the programs", true, true, "/x/data", "/home/u",
         {DataLocationKind::Portable, "/opt/vez"}},
        {"no marker: an installed copy, even when writable", false, true, kUnset, "/home/u",
         {DataLocationKind::User, "/home/u/.local/share/vez"}},
        {"marker on a read-only medium", true, false, kUnset, "/home/u",
         {DataLocationKind::User, "/home/u/.local/share/vez"}},
        {"neither marker nor write access", false, false, kUnset, "/home/u",
         {DataLocationKind::User, "/home/u/.local/share/vez"}},
        {"XDG_DATA_HOME set", false, false, "/data/u", "/home/u", {DataLocationKind::User, "/data/u/vez"}},
        {"XDG_DATA_HOME with a trailing slash", false, false, "/data/u/", "/home/u",
         {DataLocationKind::User, "/data/u/vez"}},
        {"XDG_DATA_HOME relative is ignored", false, false, "data", "/home/u",
         {DataLocationKind::User, "/home/u/.local/share/vez"}},
        {"XDG_DATA_HOME empty is ignored", false, false, "", "/home/u",
         {DataLocationKind::User, "/home/u/.local/share/vez"}},
        {"home with a trailing slash", false, false, kUnset, "/home/u/",
         {DataLocationKind::User, "/home/u/.local/share/vez"}},
        {"home directory unknown, XDG_DATA_HOME set", false, false, "/data/u", kUnset,
         {DataLocationKind::User, "/data/u/vez"}},
        {"nowhere to go", false, false, kUnset, kUnset, {DataLocationKind::NoHome, ""}},
        {"a relative home is nowhere", false, false, "rel", "home/u", {DataLocationKind::NoHome, ""}},
        // clang-format on
    };
    for (const Case& c : cases) {
        const DataLocationInputs inputs{"/opt/vez", c.marker, c.writable, c.xdgDataHome, c.home};
        const DataLocation location = chooseDataLocation(inputs);
        EXPECT_EQ(location.kind, c.expected.kind) << c.name;
        EXPECT_EQ(location.directory, c.expected.directory) << c.name;
    }
}

TEST(DataLocationRule, CreatesTheUserDirectoryAndItsMissingParentsPrivate)
{
    TemporaryDirectory temp;
    const std::string top = temp.path() + "/a";
    const std::string directory = top + "/b/vez";
    ASSERT_TRUE(createPrivateDirectory(directory).ok());
    for (const std::string& made : {top, top + "/b", directory})
        EXPECT_EQ(permissionsOf(made), 0700u) << made;
    // An existing directory is kept as the user left it.
    fs::permissions(directory, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_TRUE(createPrivateDirectory(directory).ok());
    EXPECT_EQ(permissionsOf(directory), 0750u);
    // A file where a directory must go is reported with the directory that could not be made.
    std::ofstream(temp.path() + "/file") << "x";
    const FileError blocked = createPrivateDirectory(temp.path() + "/file/vez");
    EXPECT_FALSE(blocked.ok());
    EXPECT_EQ(blocked.path, temp.path() + "/file/vez");
    EXPECT_NE(dataDirectoryErrorText(blocked).find(temp.path() + "/file/vez"), std::string::npos);
}

// The running program's wrapper reads the file system and the environment the rule needs.
TEST(DataLocationRule, ProgramDirectoryWithAndWithoutTheMarker)
{
    TemporaryDirectory program;
    TemporaryDirectory home;
    const ScopedEnvironment homeVariable("HOME", home.path());
    {
        const ScopedEnvironment xdg("XDG_DATA_HOME", kUnset);
        const DataDirectoryResult installed = dataDirectoryFor(program.path());
        ASSERT_TRUE(installed.ok());
        EXPECT_EQ(installed.directory, home.path() + "/.local/share/vez");
        EXPECT_EQ(permissionsOf(installed.directory), 0700u);
    }
    {
        const ScopedEnvironment xdg("XDG_DATA_HOME", home.path() + "/xdg");
        const DataDirectoryResult installed = dataDirectoryFor(program.path());
        ASSERT_TRUE(installed.ok());
        EXPECT_EQ(installed.directory, home.path() + "/xdg/vez");
        EXPECT_TRUE(fs::is_directory(installed.directory));
    }
    std::ofstream(program.path() + "/" + kPortableMarkerName) << "";
    const DataDirectoryResult portable = dataDirectoryFor(program.path());
    ASSERT_TRUE(portable.ok());
    EXPECT_EQ(portable.directory, program.path());
    // A user directory that cannot be made is an error, never a quiet fall back to somewhere else.
    fs::remove(program.path() + "/" + kPortableMarkerName);
    std::ofstream(home.path() + "/blocked") << "x";
    const ScopedEnvironment xdg("XDG_DATA_HOME", home.path() + "/blocked");
    const DataDirectoryResult failed = dataDirectoryFor(program.path());
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(failed.directory.empty());
    EXPECT_EQ(failed.error.path, home.path() + "/blocked/vez");
}

// The build's bin/ is a portable copy: its programs keep their data beside themselves.
TEST(DataLocationRule, TheBuildDirectoryIsAPortableCopy)
{
    EXPECT_TRUE(fs::exists(fs::path(VEZ_BIN_DIR) / kPortableMarkerName));
    const DataDirectoryResult build = dataDirectoryFor(VEZ_BIN_DIR);
    ASSERT_TRUE(build.ok());
    EXPECT_EQ(build.directory, VEZ_BIN_DIR);
}

}  // namespace vez
