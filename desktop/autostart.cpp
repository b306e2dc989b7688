#include "desktop/autostart.h"

#include "platform/core/datafile.h"
#include "platform/core/datalocation.h"
#include "platform/core/gbktext.h"
#include "platform/core/programdirectory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace vez {

namespace {

constexpr char kProgramName[] = "Dallowen";
constexpr std::string_view kInstalledProgramDirectorySuffix = "/lib/vez";
constexpr std::string_view kReservedCharacters = " \t\n\"'\\><~|&;$*?#()`";

std::optional<std::string> environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

std::string trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string autostartDirectory(const std::optional<std::string>& xdgConfigHome, const std::optional<std::string>& home)
{
    if (xdgConfigHome && xdgConfigHome->starts_with('/'))
        return pathInDirectory(*xdgConfigHome, "autostart");
    if (home && home->starts_with('/'))
        return pathInDirectory(*home, ".config/autostart");
    return {};
}

std::string autostartDirectory()
{
    return autostartDirectory(environmentValue("XDG_CONFIG_HOME"), environmentValue("HOME"));
}

std::string autostartCommand(const std::string& programDir)
{
    if (programDir.ends_with(kInstalledProgramDirectorySuffix)) {
        const std::string prefix = programDir.substr(0, programDir.size() - kInstalledProgramDirectorySuffix.size());
        const std::string starter = pathInDirectory(prefix + "/bin", kInstalledStarterName);
        if (access(starter.c_str(), X_OK) == 0)
            return starter;
    }
    return pathInDirectory(programDir, kProgramName);
}

std::string desktopExecArgument(std::string_view argument)
{
    std::string quoted;
    if (argument.empty() || argument.find_first_of(kReservedCharacters) != std::string_view::npos) {
        quoted += '"';
        for (const char c : argument) {
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                quoted += '\\';
            quoted += c;
        }
        quoted += '"';
    } else {
        quoted = argument;
    }
    std::string value;
    for (const char c : quoted) {
        if (c == '\\')
            value += "\\\\";
        else if (c == '%')
            value += "%%";
        else
            value += c;
    }
    return value;
}

std::string autostartEntryText(const std::string& command)
{
    // Narrow literals are GBK; a desktop entry is UTF-8.
    const std::string name = "Sundrift " + utf8FromGbk("桌面日历");
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n";
    text += "Name=" + name + "\n";
    text += "Name[zh_CN]=" + name + "\n";
    text += "Comment=" + utf8FromGbk("桌面月历、时钟与闹钟") + "\n";
    text += "Exec=" + desktopExecArgument(command) + "\n";
    text += std::string("Icon=") + kAutostartIconName + "\n";
    text += "Terminal=false\n"
            "X-GNOME-Autostart-enabled=true\n";
    return text;
}

bool isAutostartEnabled(const std::string& directory)
{
    if (directory.empty())
        return false;
    const FileReadResult read = readDataFile(pathInDirectory(directory, kAutostartEntryName));
    if (!read.error.ok())
        return false;
    std::istringstream lines(read.bytes);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = trimmed(std::string_view(line).substr(0, equals));
        const std::string value = trimmed(std::string_view(line).substr(equals + 1));
        if ((key == "Hidden" && value == "true") || (key == "X-GNOME-Autostart-enabled" && value == "false"))
            return false;
    }
    return true;
}

FileError setAutostart(const std::string& directory, bool enabled, const std::string& command)
{
    if (directory.empty())
        return {FileErrorKind::NotFound, "~/.config/autostart"};
    const std::string path = pathInDirectory(directory, kAutostartEntryName);
    if (!enabled) {
        if (std::remove(path.c_str()) != 0 && errno != ENOENT)
            return {fileErrorKindFromErrno(errno), path};
        return {};
    }
    if (FileError created = createPrivateDirectory(directory); !created.ok())
        return created;
    return writeDataFile(path, autostartEntryText(command), 0644u);
}

}  // namespace vez
