#include "platform/core/programdirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DirectoryCase {
    const char* path;
    char separator;
    const char* directory;
};

TEST(ProgramDirectoryTest, CutsAtTheLastSeparatorSearchedByGbkCharacters)
{
    const DirectoryCase cases[] = {
        {"/opt/vez/varnolet", '/', "/opt/vez"},
        {"/varnolet", '/', ""},
        {"varnolet", '/', ""},
        {"", '/', ""},
        {"/home/用户/效率手册/varnolet", '/', "/home/用户/效率手册"},
        {"C:\\vez\\varnolet.exe", '\\', "C:\\vez"},
        // 0xB1 0x5C is one GBK character whose second byte is the byte of a backslash: not a separator.
        {"C:\\vez\\\xB1\x5C.exe", '\\', "C:\\vez"},
        {"C:\\\xB1\x5C\\varnolet.exe", '\\', "C:\\\xB1\x5C"},
    };
    for (const DirectoryCase& c : cases)
        EXPECT_EQ(vez::directoryOfModulePath(c.path, c.separator), c.directory) << c.path;
}

TEST(ProgramDirectoryTest, IsTheDirectoryOfTheRunningExecutable)
{
    const std::string directory = vez::programDirectory();
    EXPECT_TRUE(directory.ends_with("/tests")) << directory;
    EXPECT_EQ(vez::pathInDirectory(directory, "PersonalData.dat"), directory + "/PersonalData.dat");
}

}  // namespace
