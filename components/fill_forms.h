// The forms in which the suite's components fill a control (fill_map_data.h's
// Form), with every name each has, in one list: the fill map's name for it
// (the fill map's JSON, and the localisation kit that reads it), the name
// of one of its items (the kit's sources), the preview manifest's word
// (tools/preview), and how the fill guide says the control is filled (HTML).
// review_fill_map writes the list into the fill map's JSON as "forms".
#pragma once

#include "components/fill_map_data.h"

#include <iterator>

namespace qorrcja::fill_data {

struct FormNames {
    Form form;
    const char* name;      // "combo-box items"
    const char* item;      // "combo-box item"
    const char* word;      // "combo"
    const char* guide;     // the fill guide's sentence, HTML
};

inline constexpr FormNames kFormNames[] = {
    {Form::ComboItems, "combo-box items", "combo-box item", "combo",
     "items, <code>CB_ADDSTRING</code> (<code>CBEM_INSERTITEM</code> in a ComboBoxEx32), in this order; then the "
     "current setting selected (<a href=\"#sorted\">by its item, not by the order of adding</a>)"},
    {Form::ListBoxItems, "list-box items", "list-box item", "listbox",
     "items, <code>LB_ADDSTRING</code>, in this order"},
    {Form::ListViewItems, "list-view items", "list-view item", "listview",
     "items, <code>LVM_INSERTITEM</code>, in this order"},
    {Form::TreeItems, "tree items", "tree item", "tree",
     "top-level items, <code>TVM_INSERTITEM</code>, in this order, each shown by the label after the backslash of "
     "its text (\"ValueName\\label\")"},
    {Form::Text, "value text", "value text", "text",
     "one text, <code>SetWindowText</code>: the strings joined in this order, the samples in place of the "
     "placeholders"},
};

// The names of `form`; every form has a row.
inline const FormNames& NamesOf(Form form)
{
    for (const FormNames& n : kFormNames)
        if (n.form == form)
            return n;
    return kFormNames[std::size(kFormNames) - 1];
}

}  // namespace qorrcja::fill_data
