#include "platform/core/fileerror.h"

#include <cerrno>

namespace vez {

FileErrorKind fileErrorKindFromErrno(int error)
{
    switch (error) {
    case 0:
        return FileErrorKind::None;
    case ENOENT:
    case ENOTDIR:
        return FileErrorKind::NotFound;
    case EACCES:
    case EPERM:
        return FileErrorKind::AccessDenied;
    case EWOULDBLOCK:
        return FileErrorKind::SharingViolation;
    case EROFS:
        return FileErrorKind::ReadOnly;
    case ENOSPC:
    case EDQUOT:
        return FileErrorKind::DiskFull;
    default:
        return FileErrorKind::Generic;
    }
}

std::string fileErrorText(FileErrorKind kind, std::string_view path)
{
    const char* pattern = nullptr;
    switch (kind) {
    case FileErrorKind::None:
        return {};
    case FileErrorKind::NotFound:
        pattern = "未找到 %1。";
        break;
    case FileErrorKind::AccessDenied:
        pattern = "对 %1 的存取被拒绝。";
        break;
    case FileErrorKind::SharingViolation:
        pattern = "在存取 %1 时发生共享冲突。";
        break;
    case FileErrorKind::ReadOnly:
        pattern = "%1 是只读文件，不能写入。";
        break;
    case FileErrorKind::DiskFull:
        pattern = "在存取 %1 时磁盘已满。";
        break;
    case FileErrorKind::Generic:
        pattern = "在存取 %1 时发生意外错误。";
        break;
    }
    std::string text(pattern);
    const std::size_t at = text.find("%1");
    if (at != std::string::npos)
        text.replace(at, 2, path);
    return text;
}

std::string FileError::text() const
{
    return fileErrorText(kind, path);
}

}  // namespace vez
