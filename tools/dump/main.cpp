// The dump program: writes a resource library as canonical text
// (tools/dump/dump_text.h), natively from the file's bytes.
//   qorrcja-dump LIBRARY [OUTPUT]
// Exit status 0 when dumped, 1 when the file cannot be read or is refused
// (one line on standard error names the file, the structure, the offset
// and what is wrong), 2 for a usage error.
#include "reader/byte_reader.h"
#include "tools/dump/dump_text.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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
    // The file is mapped, not read: the readers take what they need
    // through a view, so memory follows the structures read, not the file.
    const int fd = open(path.c_str(), O_RDONLY);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) {
        std::fprintf(stderr, "dump: %s: cannot open the file\n", path.c_str());
        return 1;
    }
    const size_t size = static_cast<size_t>(st.st_size);
    const uint8_t* data = nullptr;
    if (size > 0) {
        void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped == MAP_FAILED) {
            std::fprintf(stderr, "dump: %s: cannot read the file\n", path.c_str());
            return 1;
        }
        data = static_cast<const uint8_t*>(mapped);
    }
    close(fd);
    const qorrcja::ByteView file(data, size);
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
