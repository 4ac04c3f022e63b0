// Writes the fill map (components/fill_map.h) as JSON, for the release
// review: which of the library's strings, column headings and pictures the
// suite's components put into which control of which template.
//
//   review_fill_map.exe OUT.json
//
// The map is data compiled into the components, so this reads no library.
#include "components/fill_map.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* FormName(qorrcja::FillForm form)
{
    switch (form) {
    case qorrcja::FillForm::ComboItems: return "combo-box items";
    case qorrcja::FillForm::ListBoxItems: return "list-box items";
    case qorrcja::FillForm::ListViewItems: return "list-view items";
    case qorrcja::FillForm::TreeItems: return "tree items";
    case qorrcja::FillForm::Text: return "value text";
    }
    return "unknown";
}

std::string Numbers(const std::vector<UINT>& numbers)
{
    std::string s = "[";
    for (size_t i = 0; i < numbers.size(); ++i)
        s += (i ? "," : "") + std::to_string(numbers[i]);
    return s + "]";
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: review_fill_map.exe OUT.json\n");
        return 2;
    }
    std::string out = "{\"entries\":[";
    bool first = true;
    for (const qorrcja::FillEntry& e : qorrcja::FillMap()) {
        out += std::string(first ? "\n" : ",\n") + "{\"dialog\":" + std::to_string(e.dialog) +
               ",\"control\":" + std::to_string(e.control) + ",\"form\":\"" + FormName(e.form) +
               "\",\"strings\":" + Numbers(e.strings) + ",\"details\":" + Numbers(e.details) + "}";
        first = false;
    }
    out += "],\n\"headings\":[";
    first = true;
    for (const qorrcja::FillHeadings& h : qorrcja::FillHeadingsMap()) {
        out += std::string(first ? "\n" : ",\n") + "{\"dialog\":" + std::to_string(h.dialog) +
               ",\"control\":" + std::to_string(h.control) + ",\"strings\":" + Numbers(h.strings) + "}";
        first = false;
    }
    out += "],\n\"pictures\":[";
    first = true;
    for (const qorrcja::FillPicture& p : qorrcja::FillPictures()) {
        out += std::string(first ? "\n" : ",\n") + "{\"dialog\":" + std::to_string(p.dialog) +
               ",\"control\":" + std::to_string(p.control) + ",\"type\":\"" +
               (p.type == IMAGE_ICON ? "icon" : "bitmap") + "\",\"image\":" + std::to_string(p.image) + "}";
        first = false;
    }
    out += "]}\n";
    FILE* f = _wfopen(argv[1], L"wb");
    if (f == nullptr || fwrite(out.data(), 1, out.size(), f) != out.size() || fclose(f) != 0) {
        fprintf(stderr, "review_fill_map.exe: cannot write the map\n");
        return 1;
    }
    return 0;
}
