#pragma once

#include <string>
#include <string_view>

// The program directory: every file of the programs (the resource bundle, the data file and its backups, the
// alarm schedule) lives beside the running executable and is found through this directory.
namespace vez {

// The directory part of a module path: the path cut before its last separator, without a trailing separator;
// the empty string when the path holds no separator. The search steps over the path by GBK characters, so a
// separator byte that is the second byte of a double-byte character is not taken for a separator (this
// matters for '\\', whose byte value is a valid GBK trail byte; '/' never is, but the rule is the same).
std::string directoryOfModulePath(std::string_view path, char separator = '/');

// The directory of the running executable (read from /proc/self/exe), in the system's own byte form.
std::string programDirectory();

// `directory` + '/' + `name`: how every file of the program directory is named.
std::string pathInDirectory(std::string_view directory, std::string_view name);

}  // namespace vez
