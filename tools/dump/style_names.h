// The names the dump gives to style, flag and characteristic bits, as
// tables of numbers, so that the dump builds without the platform headers;
// tests/test_dump_names.cpp holds every table against those headers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qorrcja::dump {

struct Flag {
    uint32_t mask;    // the bits the name stands for
    uint32_t value;   // their value when the name applies
    const char* name;
};
using Flags = std::vector<Flag>;

// Names of the flags a value holds, in table order, then its leftover bits
// in hex; "0" for no bits at all. A flag with value 0 names a field whose
// zero means something (a button's or static's type).
std::string Named(uint32_t v, const Flags& flags);

// One table by name, for the tests: every table below is listed here.
struct Table {
    const char* name;
    const Flags* flags;
};
const std::vector<Table>& Tables();

extern const Flags kDialogStyles;     // a dialog's style word
extern const Flags kControlHigh;      // a control's high word
extern const Flags kExStyles;         // extended styles of dialogs and controls
extern const Flags kButton, kStatic, kEdit, kListBox, kComboBox, kScrollBar;   // low words by class
extern const Flags kTrackbar, kListView, kTreeView, kTab;
extern const Flags kFileFlags;        // the version block's fixed flags
extern const Flags kFileCharacteristics, kDllCharacteristics, kSectionCharacteristics;   // PE headers
extern const Flags kMenuFlags, kMenuTypes, kMenuStates;   // menu items, standard and extended
extern const Flags kAcceleratorFlags;

// Where the platform's controls draw their texts, in pixels: the rooms the
// preview measures and the room report's text rectangles take these, the
// report through the names' "metrics".
constexpr int kGroupCaptionInset = 7;   // a group box's caption, in from either side
constexpr int kCheckGap = 4;            // between a check box's box and its text
constexpr int kButtonBorder = 3;        // a push button's 3-D border and focus rectangle
constexpr int kListTextInset = 1;       // a list box item's text, in from its left edge
constexpr int kLabelPadding = 5;        // a list view label's text, in from its left edge

struct Metric {
    const char* name;
    int pixels;
};
const std::vector<Metric>& Metrics();

constexpr uint32_t kOsNtWindows32 = 0x00040004;   // VOS_NT_WINDOWS32
constexpr uint16_t kMachineI386 = 0x014C;         // IMAGE_FILE_MACHINE_I386

}  // namespace qorrcja::dump
