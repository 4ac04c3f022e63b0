// What the library's own structure fixes for the lists the suite's
// components fill (components/fill_map.h), written apart from the map so
// that a fault in the map shows: a list shows its range of strings by the
// public names, in order; a switch shows the label its stored text carries;
// a row's second column shows the value that belongs to the row's label.
// The fill's tests hold the filled controls against these, in-process and
// from another process.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace qorrcja {

// A list control of the library and the ranges of strings it shows, first
// to last; the strings of a range the library lacks are not shown.
struct ListCase {
    WORD dialog;
    int control;
    std::vector<std::pair<UINT, UINT>> ranges;
    bool switches = false;  // labels of "ValueName\label" strings
};
const std::vector<ListCase>& FilledLists();
// The case of a control, or nullptr.
const ListCase* FilledList(WORD dialog, int control);
// The texts a list's control shows, in the order they are added.
std::vector<std::wstring> ExpectedItems(const ListCase& list);

// A list whose rows show a value beside each label: the label strings and
// the value string of each row.
struct RowsCase {
    WORD dialog;
    int control;
    std::vector<UINT> labels;
    std::vector<UINT> values;
};
const std::vector<RowsCase>& FilledRows();
const RowsCase* FilledRow(WORD dialog, int control);

// The value of contact label `label` for region `region`, as the library
// numbers its contact strings: label L, region r -> 2530 + 10 * (L - 2500) + r
// (zetdisplaycomres/ids_support.h).
UINT ContactValue(UINT label, UINT region);

// A switch string stores "ValueName\label"; the tree shows the label.
std::wstring SwitchLabel(const std::wstring& stored);

}  // namespace qorrcja
