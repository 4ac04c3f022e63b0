// The library under test: where the build tree is and the library loaded
// from it. Raw resource access comes from the shared readers.
#pragma once

#include "reader/dialog_template.h"
#include "components/module_resources.h"

namespace qorrcja {

// Windows path of a file in the build tree, e.g. BuildPath(L"qorrcja_.dll").
std::wstring BuildPath(const std::wstring& relative);

// The built library, loaded once per test program (LoadLibrary by path).
HMODULE Library();

// The template of dialog id in the library under test (Japanese), parsed.
DialogTemplate LibraryDialog(WORD id);

}  // namespace qorrcja
