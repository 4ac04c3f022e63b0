// The order a list control shows texts in.
#include "support/shown_order.h"

#include "components/control_reader.h"

#include <algorithm>

namespace qorrcja {

bool SortsItems(HWND control)
{
    DWORD style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    std::wstring cls = ClassOf(control);
    // CBS_SORT is 0x0100 and LBS_SORT 0x0002, and other classes use those bits differently, so the
    // class decides which is tested. The whole name must match: ComboBoxEx32 ends at false.
    if (lstrcmpiW(cls.c_str(), L"ComboBox") == 0)
        return (style & CBS_SORT) != 0;
    if (lstrcmpiW(cls.c_str(), L"ListBox") == 0)
        return (style & LBS_SORT) != 0;
    return false;
}

bool ShownBefore(const std::wstring& a, const std::wstring& b)
{
    // Equal texts and a failed call (0) both give false, as a sort's comparison needs.
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_LESS_THAN;
}

std::vector<std::wstring> InShownOrder(HWND control, std::vector<std::wstring> texts)
{
    if (SortsItems(control))
        std::stable_sort(texts.begin(), texts.end(), ShownBefore);
    return texts;
}

}  // namespace qorrcja
