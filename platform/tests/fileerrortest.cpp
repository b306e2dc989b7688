#include "platform/core/fileerror.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace vez {

namespace {

TEST(FileErrorTest, TextsFollowTheCause)
{
    struct Case {
        int error;
        vez::FileErrorKind kind;
        const char* text;
    };
    const Case cases[] = {
        {ENOENT, vez::FileErrorKind::NotFound, "未找到 D:\\a.dat。"},
        {EACCES, vez::FileErrorKind::AccessDenied, "对 D:\\a.dat 的存取被拒绝。"},
        {EPERM, vez::FileErrorKind::AccessDenied, "对 D:\\a.dat 的存取被拒绝。"},
        {EWOULDBLOCK, vez::FileErrorKind::SharingViolation, "在存取 D:\\a.dat 时发生共享冲突。"},
        {EROFS, vez::FileErrorKind::ReadOnly, "D:\\a.dat 是只读文件，不能写入。"},
        {ENOSPC, vez::FileErrorKind::DiskFull, "在存取 D:\\a.dat 时磁盘已满。"},
        {EDQUOT, vez::FileErrorKind::DiskFull, "在存取 D:\\a.dat 时磁盘已满。"},
        {EISDIR, vez::FileErrorKind::IsDirectory, "D:\\a.dat 是一个目录，不是文件。"},
        {ELOOP, vez::FileErrorKind::LinkLoop, "D:\\a.dat 的符号链接太多或形成循环。"},
        {ENAMETOOLONG, vez::FileErrorKind::NameTooLong, "路径太长：D:\\a.dat"},
        {EIO, vez::FileErrorKind::Generic, "在存取 D:\\a.dat 时发生意外错误。"},
        {0, vez::FileErrorKind::None, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vez::fileErrorKindFromErrno(c.error), c.kind) << c.error;
        EXPECT_EQ(vez::fileErrorText(c.kind, "D:\\a.dat"), c.text) << c.error;
    }
}

}  // namespace

}  // namespace vez
