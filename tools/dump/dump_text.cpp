// The dump's text: the model's items in order, each line "key: value".
#include "tools/dump/dump_text.h"

#include <sstream>

namespace qorrcja::dump {

namespace {

void Write(const std::vector<Item>& items, std::ostream& out)
{
    for (const auto& item : items)
        for (const auto& line : item.lines)
            out << line.key << ": " << line.value << '\n';
}

}  // namespace

void WriteText(const Library& library, std::ostream& out)
{
    Write(library.directoryItems, out);
    for (const auto& r : library.resources)
        Write(r.items, out);
    Write(library.image.items, out);
}

std::string DumpText(ByteView file)
{
    std::ostringstream out;
    WriteText(BuildModel(file), out);
    return out.str();
}

}  // namespace qorrcja::dump
