#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

namespace vez {

// A program directory of the test's own in the system's temporary directory, removed with everything in it
// when the object goes: what a test writes there never meets the build's bin/ or another test's files. Like
// the build's bin/ it is a portable copy (it holds the marker "portable"), so the programs a test starts from
// it keep their data there and never in the home directory of whoever runs the tests.
class TemporaryProgramDirectory {
public:
    TemporaryProgramDirectory();
    // With copies of these files of the build's program directory (bin/): programs, the skin library, the
    // resource bundle.
    explicit TemporaryProgramDirectory(std::initializer_list<const char*> fromBuild);
    TemporaryProgramDirectory(const TemporaryProgramDirectory&) = delete;
    TemporaryProgramDirectory& operator=(const TemporaryProgramDirectory&) = delete;
    ~TemporaryProgramDirectory();

    const std::filesystem::path& dir() const { return dir_; }
    // The directory as the programs take it.
    std::string path() const { return dir_.string(); }
    // The path of a file in the directory.
    std::string file(const std::string& name) const { return (dir_ / name).string(); }

    // Makes the directory an installed copy: without the marker the programs keep their data in the user's
    // data directory (platform/core/datalocation.h). True when the marker is gone.
    bool removePortableMarker();

    // Removes the directory now, for a test of what happens when it is gone. True when it is gone.
    bool remove();

private:
    std::filesystem::path dir_;
};

// Points XDG_RUNTIME_DIR of this test program, and of the programs it starts, at a directory of its own for
// the whole run: the windows it registers for other programs meet neither a desktop calendar running on this
// machine nor the windows of other test programs running at the same time. Call once, before the first test
// (a global of the test file).
bool usePrivateRuntimeDirectory();

}  // namespace vez
