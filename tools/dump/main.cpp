// The dump program: writes a resource library's model (tools/dump/model.h)
// as canonical text (dump_text.h) or as JSON (model_json.h, docs/dump-model.md),
// natively from the file's bytes; and reads a dump written earlier back
// into the items a comparison takes.
//   qorrcja-dump [--json] LIBRARY [OUTPUT]
//   qorrcja-dump --items DUMP [OUTPUT]
//   qorrcja-dump --names                   the names the model uses, as JSON
//   qorrcja-dump --window OLD NEW          what a comparison of two libraries or dumps
//                                          (.txt) needs of them, as JSON (window.h):
//                                          the windows where they differ
// Exit status 0 when written, 1 when the file cannot be read or is refused
// (one line on standard error names the file, the structure, the offset
// and what is wrong), 2 for a usage error.
#include "reader/byte_reader.h"
#include "text/utf.h"
#include "tools/dump/dump_text.h"
#include "tools/dump/model_json.h"
#include "tools/dump/sha256.h"
#include "tools/dump/window.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qorrcja::dump::Item;

// A file mapped, not read: the readers take what they need through a view,
// so memory follows the structures read, not the file's size.
struct Mapped {
    const uint8_t* data = nullptr;
    size_t size = 0;
    qorrcja::ByteView View() const { return qorrcja::ByteView(data, size); }
};

// The file's bytes, or nullopt after one line on standard error.
std::optional<Mapped> MapFile(const std::string& path)
{
    // A folder opens as a file too, and reading it then fails.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        std::fprintf(stderr, "dump: %s: %s\n", path.c_str(),
                     std::filesystem::exists(path, error) ? "not a file" : "no such file");
        return std::nullopt;
    }
    const int fd = open(path.c_str(), O_RDONLY);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) {
        if (fd >= 0)
            close(fd);
        std::fprintf(stderr, "dump: %s: cannot open the file\n", path.c_str());
        return std::nullopt;
    }
    Mapped m;
    m.size = static_cast<size_t>(st.st_size);
    if (m.size > 0) {
        void* p = mmap(nullptr, m.size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (p == MAP_FAILED) {
            close(fd);
            std::fprintf(stderr, "dump: %s: cannot read the file\n", path.c_str());
            return std::nullopt;
        }
        m.data = static_cast<const uint8_t*>(p);
        qorrcja::dump::SetMappedFile(m.data, m.size);
    }
    close(fd);
    return m;
}

void WriteItems(const std::vector<Item>& items, std::ostream& out)
{
    out << "{\"schema\":\"qorrcja-dump items\",\"version\":" << qorrcja::dump::kModelVersion << ",\"items\":";
    qorrcja::dump::WriteValue(qorrcja::dump::ItemsValue(items), out);
    out << "}\n";
}


// A dump written earlier (.txt) read back, or a library's dump, as items;
// nullopt after one line on standard error.
std::optional<std::vector<Item>> ItemsOf(const std::string& path)
{
    const std::optional<Mapped> file = MapFile(path);
    if (!file)
        return std::nullopt;
    const bool dump = path.size() >= 4 && path.compare(path.size() - 4, 4, ".txt") == 0;
    try {
        if (dump)
            return qorrcja::dump::ItemsOfDump(std::string(reinterpret_cast<const char*>(file->data), file->size));
        return qorrcja::dump::ItemsOfDump(qorrcja::dump::DumpText(file->View()));
    } catch (const qorrcja::ParseError& e) {
        std::fprintf(stderr, "dump: %s: not a readable 32-bit PE image: %s\n", path.c_str(), e.what());
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "dump: %s: not a dump: %s\n", path.c_str(), e.what());
    }
    return std::nullopt;
}

// The comparison's windows of two libraries or dumps, with two lines of
// context, as JSON.
int WriteWindow(const std::string& oldPath, const std::string& newPath)
{
    const auto old = ItemsOf(oldPath);
    if (!old)
        return 1;
    const auto now = ItemsOf(newPath);
    if (!now)
        return 1;
    using qorrcja::dump::Value;
    auto texts = [](const std::vector<std::string>& lines) {
        Value v = Value::List();
        for (const auto& line : lines)
            v.Push(line);
        return v;
    };
    std::ios::sync_with_stdio(false);
    std::cout << "{\"schema\":\"qorrcja-dump windows\",\"version\":" << qorrcja::dump::kModelVersion
              << ",\"windows\":[";
    const char* comma = "";
    for (const auto& w : qorrcja::dump::CompareWindows(*old, *now, 2)) {
        std::cout << comma << "\n{\"oldStart\":" << w.oldStart << ",\"newStart\":" << w.newStart << ",\"before\":";
        qorrcja::dump::WriteValue(texts(w.before), std::cout);
        std::cout << ",\"after\":";
        qorrcja::dump::WriteValue(texts(w.after), std::cout);
        std::cout << ",\"old\":";
        qorrcja::dump::WriteValue(qorrcja::dump::ItemsValue(w.old), std::cout);
        std::cout << ",\"new\":";
        qorrcja::dump::WriteValue(qorrcja::dump::ItemsValue(w.now), std::cout);
        std::cout << "}";
        comma = ",";
    }
    std::cout << "]}\n";
    std::cout.flush();
    return std::cout ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--names") {
        qorrcja::dump::WriteNamesJson(std::cout);
        std::cout.flush();
        return std::cout ? 0 : 1;
    }
    if (args.size() == 3 && args[0] == "--window")
        return WriteWindow(args[1], args[2]);
    std::string mode = "text";
    if (!args.empty() && (args[0] == "--json" || args[0] == "--items" || args[0] == "--lines")) {
        mode = args[0].substr(2);
        args.erase(args.begin());
    }
    if (args.empty() || args.size() > 2 || args[0].rfind("-", 0) == 0) {
        std::fprintf(stderr, "usage: qorrcja-dump [--json] LIBRARY [OUTPUT]\n"
                             "       qorrcja-dump --items DUMP [OUTPUT]\n"
                             "       qorrcja-dump --lines LIBRARY [OUTPUT]\n"
                             "       qorrcja-dump --names\n"
                             "       qorrcja-dump --window OLD NEW\n");
        return 2;
    }
    const std::string& path = args[0];
    const std::optional<Mapped> file = MapFile(path);
    if (!file)
        return 1;
    std::vector<Item> items;
    const bool recorded = mode == "items";
    if (recorded) {
        try {
            items = qorrcja::dump::ItemsOfDump(std::string(reinterpret_cast<const char*>(file->data), file->size));
        } catch (const std::runtime_error& e) {
            std::fprintf(stderr, "dump: %s: not a dump: %s\n", path.c_str(), e.what());
            return 1;
        }
    }
    // The model is printed as it is read; a file refused is refused before
    // anything is written.
    auto write = [&](std::ostream& out) {
        if (recorded)
            WriteItems(items, out);
        else if (mode == "lines")
            qorrcja::dump::WriteItemsJson(file->View(), out);
        else if (mode == "json")
            qorrcja::dump::WriteJson(file->View(), out);
        else
            qorrcja::dump::WriteText(file->View(), out);
    };
    auto refused = [&](const qorrcja::ParseError& e) {
        std::fprintf(stderr, "dump: %s: not a readable 32-bit PE image: %s\n", path.c_str(), e.what());
        return 1;
    };
    if (args.size() == 1) {
        std::ios::sync_with_stdio(false);
        try {
            write(std::cout);
        } catch (const qorrcja::ParseError& e) {
            return refused(e);
        }
        std::cout.flush();
        return std::cout ? 0 : 1;
    }
    // Written beside the output and moved into place, so that a failed
    // write leaves no part of a file behind.
    const std::string output = args[1];
    const std::string partial = output + ".partial";
    {
        std::ofstream out(partial, std::ios::binary);
        try {
            write(out);
        } catch (const qorrcja::ParseError& e) {
            out.close();
            std::remove(partial.c_str());
            return refused(e);
        }
        out.close();
        if (!out) {
            std::remove(partial.c_str());
            std::fprintf(stderr, "dump: %s: cannot write the file\n", output.c_str());
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, output, error);
    if (error) {
        std::remove(partial.c_str());
        std::fprintf(stderr, "dump: %s: cannot write the file\n", output.c_str());
        return 1;
    }
    return 0;
}
