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
// Any values paired with the texts follow them.
template <class T>
void InShownOrder(HWND control, std::vector<std::pair<std::wstring, T>>& items);
std::vector<std::wstring> InShownOrder(HWND control, std::vector<std::wstring> texts);
bool ShownBefore(const std::wstring& a, const std::wstring& b);

}  // namespace qorrcja

#include <algorithm>

template <class T>
void qorrcja::InShownOrder(HWND control, std::vector<std::pair<std::wstring, T>>& items)
{
    if (SortsItems(control))
        std::stable_sort(items.begin(), items.end(),
                         [](const auto& a, const auto& b) { return ShownBefore(a.first, b.first); });
}
