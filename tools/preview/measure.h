// How much room a control's text needs and has, measured in the control's
// own font as the control draws it, for the catalogue's fit findings.
#pragma once

#include "tools/dump/json_value.h"

#include <windows.h>

#include <string>

namespace qorrcja::preview {

// `measured` is false for controls that draw no text of the template's
// (pictures, frames, lists, edit fields, combo boxes).
struct TextFit {
    bool measured = false;
    SIZE need{};
    SIZE room{};
};

// The size of a text drawn with DrawText's `flags` in the control's font,
// wrapped at `width` where the flags wrap.
SIZE Measure(HWND control, const std::wstring& text, UINT flags, int width);

// A control's text fit, by its class and style.
TextFit FitOf(HWND control, const std::wstring& cls, DWORD style, const std::wstring& text);

// Adds "need" and "room" ([width, height] each) to `to` when measured.
void SetFit(dump::Value& to, const TextFit& fit);

}  // namespace qorrcja::preview
