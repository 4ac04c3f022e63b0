// Strings that a test needs to be present.
#pragma once

#include <windows.h>

#include <string>

namespace qt {

// A string of the library under test that must be present: records a test
// failure when it is absent and returns an empty text then.
std::wstring ExpectedString(UINT id);

}  // namespace qt
