// Files of the packed tests, written in the running test's own tree.
#pragma once

#include "support/TestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace packedtest {

inline std::string writeFile(const std::string& name, const std::string& bytes)
{
    const std::filesystem::path path = testsupport::tempRoot() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace packedtest
