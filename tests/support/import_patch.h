// Import-table wrappers: redirect one imported function of a loaded module
// to a replacement, so that the platform calls it makes can be observed.
// This walks the import table of the module as loaded, where the slots are
// written; reading a file's import list is the PE reader's (reader/pe_image.h).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qorrcja {

// Points module's import of dll!function at replacement and returns the
// previous target; nullptr when the module does not import it.
void* PatchImport(HMODULE module, const char* dll, const char* function, void* replacement);

}  // namespace qorrcja
