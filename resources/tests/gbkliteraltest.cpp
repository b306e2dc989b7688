#include <gtest/gtest.h>

#include <string>

namespace vez {

// The whole tree is compiled with GB18030 as the execution character set, so a Chinese literal in the code
// is the same bytes as the text in the data files.
TEST(GbkLiteral, ChineseLiteralIsGbkBytes)
{
    EXPECT_EQ(std::string("效率手册"), std::string("\xd0\xa7\xc2\xca\xca\xd6\xb2\xe1"));
    EXPECT_EQ(std::string("资源文件丢失!"), std::string("\xd7\xca\xd4\xb4\xce\xc4\xbc\xfe\xb6\xaa\xca\xa7!"));
}

}  // namespace vez
