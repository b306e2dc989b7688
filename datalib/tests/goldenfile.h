#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace vez {

// Golden files of the data library's writers: the exact bytes (GBK, CR LF) in datalib/tests/golden/. When a
// writer changes on purpose, expectGolden leaves the new text beside the test program as NAME.actual; review
// it and copy it over the golden file.

inline std::string goldenFilePath(const std::string& name)
{
    return std::string(VEZ_SOURCE_DIR) + "/datalib/tests/golden/" + name;
}

inline std::string readGoldenFile(const std::string& name)
{
    std::ifstream in(goldenFilePath(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void expectGoldenFile(const std::string& name, const std::string& actual)
{
    const std::string expected = readGoldenFile(name);
    ASSERT_FALSE(expected.empty()) << goldenFilePath(name);
    if (actual != expected) {
        std::ofstream(name + ".actual", std::ios::binary) << actual;
        ADD_FAILURE() << name << " differs; the written text is in " << name << ".actual";
    }
}

}  // namespace vez
