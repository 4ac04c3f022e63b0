// What the two stand-in components (lcd_component, suite_component) share:
// their one-line reports on standard output, their options and loading the
// library by file name.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace qorrcja {

// Writes one line to standard output, in UTF-8.
void Say(const std::wstring& line);

// Reads a component's options, each "--NAME VALUE": --library gives `file`
// (the suite's file name, qorrcja_.dll, when absent), every other NAME goes
// to `take`, which answers whether it knows it. On a NAME neither knows it
// says `usage` and answers false.
bool ReadOptions(int argc, wchar_t** argv, const wchar_t* usage, std::wstring* file,
                 const std::function<bool(const std::wstring& name, const wchar_t* value)>& take);

// The library loaded by file name, as the suite's components load it; null
// when it did not load, after saying so with the system's error.
HMODULE LoadNamedLibrary(const std::wstring& file);

}  // namespace qorrcja
