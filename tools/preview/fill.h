// The preview of a template filled as its component fills it (the fill map,
// components/fill_map.h): its pictures, and each filled control's items with
// what each needs and has, as the dialog's "filled" member.
#pragma once

#include "tools/preview/manifest.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qorrcja::preview {

// Whether the fill map puts anything into a template: strings, column
// headings or tabs, or pictures.
bool IsFilled(WORD id);

// The template (its bytes, of item `r`) filled: the picture, one more for
// each drop-down list with the list open, and the controls' items; nothing
// for a template the fill map does not name (it names them by number).
// Throws when the dialog manager refuses the template.
std::optional<Value> FilledValue(HMODULE lib, const Item& r, const std::vector<uint8_t>& bytes,
                                 const std::wstring& sheetCaption, const std::wstring& dir);

}  // namespace qorrcja::preview
