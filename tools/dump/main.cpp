// The dump program: writes a resource library as canonical text
// (tools/dump/dump_text.h), natively from the file's bytes.
//   qorrcja-dump LIBRARY [OUTPUT]
// Exit status 0 when dumped, 1 when the file cannot be read or is refused
// (one line on standard error names the file, the structure, the offset
// and what is wrong), 2 for a usage error.
#include "reader/byte_reader.h"
#include "tools/dump/dump_text.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: qorrcja-dump LIBRARY [OUTPUT]\n");
        return 2;
    }
    const std::string path = argv[1];
    // A folder opens as a stream, and reading it then throws.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        std::fprintf(stderr, "dump: %s: %s\n", path.c_str(),
                     std::filesystem::exists(path, error) ? "not a file" : "no such file");
        return 1;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "dump: %s: cannot open the file\n", path.c_str());
        return 1;
    }
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        std::fprintf(stderr, "dump: %s: cannot read the file\n", path.c_str());
        return 1;
    }
    std::string text;
    try {
        text = qorrcja::dump::DumpText(file);
    } catch (const qorrcja::ParseError& e) {
        std::fprintf(stderr, "dump: %s: not a readable 32-bit PE image: %s\n", path.c_str(), e.what());
        return 1;
    }
    if (argc == 2) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "dump: %s: cannot write the file\n", argv[2]);
        return 1;
    }
    return 0;
}
