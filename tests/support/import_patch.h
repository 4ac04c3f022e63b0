// Import-table wrappers: redirect one imported function of a loaded module
// to a replacement, so that the platform calls it makes can be observed.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qorrcja {

// Points module's import of dll!function at replacement and returns the
// previous target; nullptr when the module does not import it.
void* PatchImport(HMODULE module, const char* dll, const char* function, void* replacement);

// The names of the DLLs a loaded module imports from, and the functions.
struct ImportedDll {
    std::string name;
    std::vector<std::string> functions;
};
std::vector<ImportedDll> Imports(HMODULE module);

}  // namespace qorrcja
