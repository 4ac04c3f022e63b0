// The build tree's paths and the library under test, loaded from there once.
#include "support/library.h"

#include <stdexcept>
#include <string>

namespace qorrcja {

std::wstring BuildPath(const std::wstring& relative)
{
    std::wstring path = QORRCJA_BUILD_DIR_W;
    path += L"\\";
    for (wchar_t c : relative)
        path += (c == L'/') ? L'\\' : c;
    return path;
}

HMODULE Library()
{
    static HMODULE module = LoadLibraryW(BuildPath(L"qorrcja_.dll").c_str());
    return module;
}

DialogTemplate LibraryDialog(WORD id)
{
    auto raw = RawResource(Library(), RT_DIALOG, id, kJapanese);
    if (!raw)
        throw std::runtime_error("dialog " + std::to_string(id) + " is absent");
    return ParseDialog(*raw).value();
}

}  // namespace qorrcja
