// The fill map: which of the library's strings the suite's components put
// into which control of which page or dialog at run time, and in what form,
// written once as data (fill_map_data.cpp). The end-to-end component, its test
// and the preview all fill the templates through FillDialog.
#pragma once

#include <windows.h>

#include "components/fill_map_data.h"

#include <string>
#include <functional>
#include <optional>
#include <vector>

namespace qorrcja {

// How a component puts a list of the library's strings into a control.
using FillForm = fill_data::Form;

struct FillEntry {
    WORD dialog = 0;                 // template identifier
    int control = 0;                 // control identifier in that template
    FillForm form = FillForm::Text;
    std::vector<UINT> strings;       // the library's string numbers, in the order the component adds them
    std::vector<std::wstring> samples;  // Text only: sample values put in place of tokens or %s, in order
    // ListViewItems only: the string each item shows in the second column,
    // one per item (0 for none). FilledTexts gives the first column.
    std::vector<UINT> details;
    // Text only: strings the component shows in place of the first string,
    // one at a time, as the state it shows asks.
    std::vector<UINT> alternatives;
};

// Beyond the map's strings, a filled template shows the column headings of
// its report views and the tabs of its tab controls (one per string, in
// order), and the pictures its empty picture controls and picture buttons
// take. FillDialog sets them too.
struct FillHeadings {
    WORD dialog = 0;
    int control = 0;
    std::vector<UINT> strings;
};
struct FillPicture {
    WORD dialog = 0;
    int control = 0;
    UINT type = IMAGE_BITMAP;  // or IMAGE_ICON
    WORD image = 0;            // bitmap or icon group identifier
};
const std::vector<FillHeadings>& FillHeadingsMap();
const std::vector<FillPicture>& FillPictures();

// Resources a host has found damaged with the readers before showing the
// library (the preview vets every resource so): the fill takes a string of
// such a block, or such a picture, as absent and never loads it through the
// platform. None by default.
void SetRefusedResources(std::function<bool(LPCWSTR type, WORD id)> refused);
// A string as the fill loads it: nullopt where the library lacks it or its
// block is refused.
std::optional<std::wstring> FillText(HMODULE library, UINT id);

// The whole map, in dialog then control order.
const std::vector<FillEntry>& FillMap();
// The entries of one dialog (empty when the map has none).
std::vector<FillEntry> FillEntries(WORD dialog);
// The texts an entry puts into its control, in the order added: each string
// of the entry as the component shows it (for Text, one composed text).
std::vector<std::wstring> FilledTexts(HMODULE library, const FillEntry& entry);
// The entry as it stands for each of its alternatives: the first string
// replaced by that alternative, the rest and the samples as they are. A
// component shows one of these, or the entry itself, depending on the state.
std::vector<FillEntry> AlternativeEntries(const FillEntry& entry);
// The second-column texts of a ListViewItems entry, one per item of
// FilledTexts (empty where the item has none).
std::vector<std::wstring> FilledDetails(HMODULE library, const FillEntry& entry);
// Fills a created dialog or property-sheet page (HWND of the dialog itself)
// as the components do, with every entry of the map for that template, its
// headings and its pictures.
void FillDialog(HWND dialog, HMODULE library, WORD templateId);
// Sets the bitmap pictures of template `templateId` again, each on the
// colour the page now paints behind it: a page's colour is known only once
// its sheet has set it up, so a component calls this on the page's first
// PSN_SETACTIVE after filling it in WM_INITDIALOG.
void SetPagePictures(HWND dialog, HMODULE library, WORD templateId);

}  // namespace qorrcja
