#include "platform/core/fileerror.h"

#include "platform/core/gbktext.h"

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
    case EISDIR:
        return FileErrorKind::IsDirectory;
    case ENXIO:
    case ENODEV:
        return FileErrorKind::NotRegularFile;
    case EFBIG:
    case ENOMEM:
        return FileErrorKind::TooLarge;
    case ENAMETOOLONG:
        return FileErrorKind::NameTooLong;
    case ELOOP:
        return FileErrorKind::LinkLoop;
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
    case FileErrorKind::IsDirectory:
        pattern = "%1 是一个目录，不是文件。";
        break;
    case FileErrorKind::NotRegularFile:
        pattern = "%1 不是普通文件（而是设备、管道或套接字），不能作为数据文件。";
        break;
    case FileErrorKind::TooLarge:
        pattern = "%1 太大（超过 %2 MB），不是本程序的数据文件。";
        break;
    case FileErrorKind::NameTooLong:
        pattern = "路径太长：%1";
        break;
    case FileErrorKind::LinkLoop:
        pattern = "%1 的符号链接太多或形成循环。";
        break;
    case FileErrorKind::NoFileName:
        return "没有给出文件名。";
    case FileErrorKind::Generic:
        pattern = "在存取 %1 时发生意外错误。";
        break;
    }
    std::string text(pattern);
    if (const std::size_t at = text.find("%2"); at != std::string::npos)
        text.replace(at, 2, std::to_string(kDataFileSizeLimit >> 20));
    if (const std::size_t at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, gbkFromUtf8(path));
    return text;
}

std::string FileError::text() const
{
    return fileErrorText(kind, path);
}

}  // namespace vez
