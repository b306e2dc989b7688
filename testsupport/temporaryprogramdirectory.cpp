#include "testsupport/temporaryprogramdirectory.h"

#include "platform/core/datalocation.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace vez {

namespace fs = std::filesystem;

namespace {

fs::path makeTemporaryDirectory()
{
    std::string pattern = (fs::temp_directory_path() / "vez-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary directory in " + fs::temp_directory_path().string());
    return pattern;
}

}  // namespace

TemporaryProgramDirectory::TemporaryProgramDirectory() : dir_(makeTemporaryDirectory())
{
    std::ofstream(dir_ / kPortableMarkerName) << "";
}

TemporaryProgramDirectory::TemporaryProgramDirectory(std::initializer_list<const char*> fromBuild)
    : TemporaryProgramDirectory()
{
    for (const char* name : fromBuild)
        fs::copy_file(fs::path(VEZ_BIN_DIR) / name, dir_ / name);
}

TemporaryProgramDirectory::~TemporaryProgramDirectory()
{
    remove();
}

bool TemporaryProgramDirectory::removePortableMarker()
{
    std::error_code error;
    fs::remove(dir_ / kPortableMarkerName, error);
    return !fs::exists(dir_ / kPortableMarkerName, error);
}

bool TemporaryProgramDirectory::remove()
{
    std::error_code error;
    fs::remove_all(dir_, error);
    return !error && !fs::exists(dir_, error);
}

bool usePrivateRuntimeDirectory()
{
    static const TemporaryProgramDirectory kRuntime;
    return setenv("XDG_RUNTIME_DIR", kRuntime.path().c_str(), 1) == 0;
}

}  // namespace vez
