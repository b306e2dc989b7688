#include "platform/core/datalocation.h"

#include "platform/core/gbktext.h"
#include "platform/core/programdirectory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace vez {

namespace {

std::optional<std::string> environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// HOME as set; without it, the home directory of the user database (a session started without a login shell).
std::optional<std::string> homeDirectory()
{
    if (auto home = environmentValue("HOME"); home && !home->empty())
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir
        && *found->pw_dir)
        return std::string(found->pw_dir);
    return std::nullopt;
}

std::string withoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace

DataLocation chooseDataLocation(const DataLocationInputs& inputs)
{
    if (inputs.hasPortableMarker && inputs.programDirectoryWritable)
        return {DataLocationKind::Portable, inputs.programDirectory};
    if (inputs.xdgDataHome && inputs.xdgDataHome->starts_with('/'))
        return {DataLocationKind::User,
                pathInDirectory(withoutTrailingSlashes(*inputs.xdgDataHome), kDataDirectoryName)};
    if (inputs.home && inputs.home->starts_with('/'))
        return {DataLocationKind::User, pathInDirectory(withoutTrailingSlashes(*inputs.home),
                                                        std::string(".local/share/") + kDataDirectoryName)};
    return {DataLocationKind::NoHome, {}};
}

FileError createPrivateDirectory(const std::string& directory)
{
    if (directory.empty())
        return {FileErrorKind::NoFileName, directory};
    // Each missing component from the top down, so that the parents the user never made are private too.
    for (std::size_t end = directory.find('/', 1);; end = directory.find('/', end + 1)) {
        const std::string part = directory.substr(0, end);
        struct stat status {};
        if (stat(part.c_str(), &status) == 0) {
            if (!S_ISDIR(status.st_mode))
                return {FileErrorKind::NotFound, directory};
        } else if (errno != ENOENT || (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)) {
            return {fileErrorKindFromErrno(errno), directory};
        }
        if (end == std::string::npos)
            break;
    }
    return {};
}

DataDirectoryResult dataDirectoryFor(const std::string& programDirectory)
{
    DataLocationInputs inputs;
    inputs.programDirectory = programDirectory;
    inputs.hasPortableMarker = access(pathInDirectory(programDirectory, kPortableMarkerName).c_str(), F_OK) == 0;
    inputs.programDirectoryWritable = access(programDirectory.c_str(), W_OK) == 0;
    inputs.xdgDataHome = environmentValue("XDG_DATA_HOME");
    inputs.home = homeDirectory();
    const DataLocation location = chooseDataLocation(inputs);
    switch (location.kind) {
    case DataLocationKind::Portable:
        return {location.directory, {}};
    case DataLocationKind::User:
        if (const FileError created = createPrivateDirectory(location.directory); !created.ok())
            return {{}, created};
        return {location.directory, {}};
    case DataLocationKind::NoHome:
        break;
    }
    return {{}, {FileErrorKind::NotFound, "~/.local/share/vez"}};
}

DataDirectoryResult dataDirectory()
{
    return dataDirectoryFor(programDirectory());
}

std::string dataDirectoryErrorText(const FileError& error)
{
    return "无法建立数据文件夹 " + gbkFromUtf8(error.path) + "。\n" + error.text();
}

}  // namespace vez
