// Prints the fill map's places of strings (components/fill_map_data.cpp) as
// JSON for the localisation kit, which builds this for the build machine:
// one object per entry or heading list, with the dialog, the control, the
// form and the string numbers in order.
#include "components/fill_map_data.h"

#include <cstdio>
#include <vector>

using namespace qorrcja::fill_data;

namespace {

const char* FormName(Form form)
{
    switch (form) {
    case Form::ComboItems: return "ComboItems";
    case Form::ListBoxItems: return "ListBoxItems";
    case Form::ListViewItems: return "ListViewItems";
    case Form::TreeItems: return "TreeItems";
    case Form::Text: return "Text";
    }
    return "";
}

void Numbers(const std::vector<Run>& runs)
{
    std::printf("[");
    bool first = true;
    for (const Run& run : runs)
        for (unsigned n : run.Numbers()) {
            std::printf(first ? "%u" : ",%u", n);
            first = false;
        }
    std::printf("]");
}

}  // namespace

int main()
{
    std::printf("[\n");
    bool first = true;
    for (const Entry& e : Entries()) {
        std::printf("%s{\"dialog\":%u,\"control\":%d,\"form\":\"%s\",\"strings\":", first ? "" : ",\n",
                    e.dialog.number, int(e.control.number), FormName(e.form));
        Numbers(e.strings);
        std::printf(",\"details\":");
        Numbers(e.details);
        std::printf("}");
        first = false;
    }
    for (const Headings& h : HeadingsList()) {
        std::printf(",\n{\"dialog\":%u,\"control\":%d,\"form\":\"Headings\",\"strings\":", h.dialog.number,
                    int(h.control.number));
        Numbers(h.strings);
        std::printf(",\"details\":[]}");
    }
    std::printf("\n]\n");
    return 0;
}
