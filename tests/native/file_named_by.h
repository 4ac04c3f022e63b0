// The native tests' one way to the files of the build tree: the test's
// registration names each by an environment variable.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace qorrcja {

// The bytes of the file the environment variable names; throws when it
// names none or the file cannot be read.
inline std::vector<uint8_t> FileNamedBy(const char* variable)
{
    const char* path = std::getenv(variable);
    if (path == nullptr)
        throw std::runtime_error(std::string(variable) + " names no file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(std::string("cannot read ") + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace qorrcja
