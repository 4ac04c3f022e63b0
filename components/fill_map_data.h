// The fill map as plain data: how the suite's components show each of the
// library's templates, and which of its strings and pictures they put into
// which control. Free of Windows headers, so that both FillDialog
// (fill_map.cpp) and the fill guide's generator (tools/fill_guide, built
// for the build machine) read these same entries.
#pragma once

#include <utility>
#include <vector>

namespace qorrcja::fill_data {

// A public identifier of include/: its number and its name.
struct Id {
    unsigned number = 0;
    const char* name = "";
};
#define QORRCJA_ID(name) ::qorrcja::fill_data::Id{name, #name}

// The strings first..last in order, without the numbers in `absent`; a
// single string where first and last are the same.
struct Run {
    Id first;
    Id last;
    std::vector<unsigned> absent;

    Run(Id one) : first(one), last(one) {}
    Run(Id from, Id to, std::vector<unsigned> without = {}) : first(from), last(to), absent(std::move(without)) {}
    std::vector<unsigned> Numbers() const
    {
        std::vector<unsigned> numbers;
        for (unsigned n = first.number; n <= last.number; ++n) {
            bool skipped = false;
            for (unsigned a : absent)
                skipped = skipped || a == n;
            if (!skipped)
                numbers.push_back(n);
        }
        return numbers;
    }
};

// How a component puts a list of the library's strings into a control.
enum class Form {
    ComboItems,     // CB_ADDSTRING per string (CBEM_INSERTITEM in an extended combo box)
    ListBoxItems,   // LB_ADDSTRING per string
    ListViewItems,  // LVM_INSERTITEM per string (first column)
    TreeItems,      // TVM_INSERTITEM per string: a switch "ValueName\label" shows its label
    Text,           // SetWindowText of one text composed of the strings, samples in place of tokens
};

struct Entry {
    Id dialog;
    Id control;
    Form form = Form::Text;
    std::vector<Run> strings{};       // in the order the component adds them
    std::vector<const char*> samples{}; // Text only: ASCII values put in place of tokens or %s, in order
    std::vector<Run> details{};       // ListViewItems only: second column, one single string per item
    const char* choice = nullptr;     // what the library leaves to the component, or null
    // Text only: the strings the component shows in place of the first of
    // `strings`, one at a time, as the state it shows asks (the rest of the
    // text and the samples stay), so that each has its room measured too.
    std::vector<Run> alternatives{};
};

// Column headings of a report view, or the tabs of a tab control, in order.
struct Headings {
    Id dialog;
    Id control;
    std::vector<Run> strings;
};

enum class PictureType { Bitmap, Icon };
struct Picture {
    Id dialog;
    Id control;
    PictureType type = PictureType::Bitmap;
    Id image;
};

// How the suite shows a template: a property-sheet page, a modal dialog
// (DialogBoxParam), a modeless window (CreateDialogParam), or not at all.
enum class Kind { Page, Modal, Modeless, NotShown };
struct Template {
    Id dialog;
    Kind kind = Kind::Modal;
    const char* shown = "";           // where and how the suite shows it
    const char* choices = nullptr;    // what its fill leaves to the component, or null
};

// A control a template lays over another on purpose, for the component to
// show one of the two at run time; the catalogue's layout findings leave
// such a pair out.
struct Overlay {
    Id dialog;
    Id control;
    Id under;
};

// Every template of the library, in number order.
const std::vector<Template>& Templates();
// Every control laid over another on purpose.
const std::vector<Overlay>& Overlays();
// Every entry, heading and picture, in the order written.
const std::vector<Entry>& Entries();
const std::vector<Headings>& HeadingsList();
const std::vector<Picture>& Pictures();

}  // namespace qorrcja::fill_data
