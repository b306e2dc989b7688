#include "platform/core/programdirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace vez {

namespace {

struct DirectoryCase {
    const char* path;
    const char* directory;
};

// Paths are UTF-8 bytes. Narrow literals in this file are GBK, so the Chinese paths are spelled as bytes:
// "\xE4\xB8\xAD" is the UTF-8 of 中; read as GBK, its last byte and the "/" after it would make one character.
TEST(ProgramDirectoryTest, CutsAtTheLastSlashByte)
{
    const DirectoryCase cases[] = {
        {"/opt/vez/varnolet", "/opt/vez"},
        {"/varnolet", ""},
        {"varnolet", ""},
        {"", ""},
        {"/opt/\xE4\xB8\xAD/varnolet", "/opt/\xE4\xB8\xAD"},
        {"/home/\xE7\x94\xA8\xE6\x88\xB7/vez/varnolet", "/home/\xE7\x94\xA8\xE6\x88\xB7/vez"},
        {"/home/\xE4\xB8\xAD/\xE4\xB8\xAD", "/home/\xE4\xB8\xAD"},
    };
    for (const DirectoryCase& c : cases)
        EXPECT_EQ(vez::directoryOfModulePath(c.path), c.directory) << c.path;
}

TEST(ProgramDirectoryTest, IsTheDirectoryOfTheRunningExecutable)
{
    const std::string directory = vez::programDirectory();
    EXPECT_TRUE(directory.ends_with("/tests")) << directory;
    EXPECT_EQ(vez::pathInDirectory(directory, "PersonalData.dat"), directory + "/PersonalData.dat");
}

}  // namespace

}  // namespace vez
