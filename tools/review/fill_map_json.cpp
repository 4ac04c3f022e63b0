// Writes the fill map (components/fill_map_data.h) as JSON for the release
// review and the localisation kit: how the suite shows each template (a
// page, a modal or modeless dialog, or not at all), and which of the
// library's strings, column headings and pictures the suite's components
// put into which control of which template (a value text with the strings
// it shows instead of its first in other states), and the forms' names
// (components/fill_forms.h) under "forms". Built for
// the build machine with the map's data, like the fill guide's generator:
//
//   review_fill_map OUT.json
#include "components/fill_forms.h"
#include "components/fill_map_data.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace qorrcja::fill_data;

namespace {

const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::Page: return "page";
    case Kind::Modal: return "modal";
    case Kind::Modeless: return "modeless";
    case Kind::NotShown: return "not shown";
    }
    return "unknown";
}

std::string Numbers(const std::vector<Run>& runs)
{
    std::string s = "[";
    const char* comma = "";
    for (const Run& run : runs) {
        for (unsigned n : run.Numbers()) {
            s += comma + std::to_string(n);
            comma = ",";
        }
    }
    return s + "]";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: review_fill_map OUT.json\n";
        return 2;
    }
    std::ostringstream out;
    const char* comma = "\n";
    // The forms' names, one list for every reader of the map.
    out << "{\"forms\":[";
    for (const FormNames& f : kFormNames) {
        out << comma << "{\"name\":\"" << f.name << "\",\"item\":\"" << f.item << "\",\"word\":\"" << f.word << "\"}";
        comma = ",\n";
    }
    out << "],\n\"templates\":[";
    comma = "\n";
    for (const Template& t : Templates()) {
        out << comma << "{\"dialog\":" << t.dialog.number << ",\"kind\":\"" << KindName(t.kind) << "\"}";
        comma = ",\n";
    }
    out << "],\n\"entries\":[";
    comma = "\n";
    for (const Entry& e : Entries()) {
        out << comma << "{\"dialog\":" << e.dialog.number << ",\"control\":" << e.control.number << ",\"form\":\""
            << NamesOf(e.form).name << "\",\"strings\":" << Numbers(e.strings) << ",\"details\":" << Numbers(e.details)
            << ",\"alternatives\":" << Numbers(e.alternatives) << "}";
        comma = ",\n";
    }
    out << "],\n\"headings\":[";
    comma = "\n";
    for (const Headings& h : HeadingsList()) {
        out << comma << "{\"dialog\":" << h.dialog.number << ",\"control\":" << h.control.number
            << ",\"strings\":" << Numbers(h.strings) << "}";
        comma = ",\n";
    }
    out << "],\n\"pictures\":[";
    comma = "\n";
    for (const Picture& p : Pictures()) {
        out << comma << "{\"dialog\":" << p.dialog.number << ",\"control\":" << p.control.number << ",\"type\":\""
            << (p.type == PictureType::Icon ? "icon" : "bitmap") << "\",\"image\":" << p.image.number << "}";
        comma = ",\n";
    }
    out << "]}\n";
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    if (!file.flush()) {
        std::cerr << "review_fill_map: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
