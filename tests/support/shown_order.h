// The order a list control shows texts in: a sorted combo box or list box
// orders its items as Windows compares strings, without regard to case
// (stable for equal texts); an extended combo box ignores CBS_SORT and, like
// every other control, keeps the order of insertion.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace qorrcja {

bool SortsItems(HWND control);
std::vector<std::wstring> InShownOrder(HWND control, std::vector<std::wstring> texts);
bool ShownBefore(const std::wstring& a, const std::wstring& b);

}  // namespace qorrcja
