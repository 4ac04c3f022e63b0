// Strings that a test needs to be present.
#pragma once

#include <windows.h>

#include <string>

namespace qorrcja {

// A string that must be present (see StoredString for what absent means):
// records a test failure when it is absent and returns an empty text then,
// so that the test goes on to its other checks.
std::wstring ExpectedString(HMODULE module, UINT id);
// The same in the library under test.
std::wstring ExpectedString(UINT id);

}  // namespace qorrcja
