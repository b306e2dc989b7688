#pragma once

#include <string>
#include <string_view>

namespace vez {

// The program directory: every file of the programs (the resource bundle, the data file and its backups, the
// alarm schedule) lives beside the running executable and is found through this directory.

// The directory part of a module path: the path cut before its last "/", without a trailing "/"; the empty
// string when the path holds no "/". A path is bytes in the file system's own encoding (UTF-8 here), not GBK
// text: its last "/" is found as a byte, since in UTF-8 no byte of a multi-byte character is ever "/", while
// stepping through UTF-8 as GBK characters would swallow a "/" that follows a Chinese folder name.
std::string directoryOfModulePath(std::string_view path);

// The directory of the running executable (read from /proc/self/exe), in the system's own byte form.
std::string programDirectory();

// `directory` + '/' + `name`: how every file of the program directory is named.
std::string pathInDirectory(std::string_view directory, std::string_view name);

}  // namespace vez
