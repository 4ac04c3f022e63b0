// The stand-in components' shared command line and loading of the library.
#include "components/stand_in.h"

#include "text/utf.h"

namespace qorrcja {

// Adds the newline before converting, so text and line end go out in one write. The write's result
// is not checked.
void Say(const std::wstring& line)
{
    std::string out = Utf8(line + L"\n");
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
}

bool ReadOptions(int argc, wchar_t** argv, const wchar_t* usage, std::wstring* file,
                 const std::function<bool(const std::wstring& name, const wchar_t* value)>& take)
{
    *file = L"qorrcja_.dll";
    // Steps over name and value together; a repeated --library keeps the last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::wstring option = argv[i];
        if (option == L"--library") {
            *file = argv[i + 1];
        } else if (!take(option, argv[i + 1])) {
            // Stops at the first refused option; values already stored or passed to `take` stay in
            // effect.
            Say(usage);
            return false;
        }
    }
    return true;
}

HMODULE LoadNamedLibrary(const std::wstring& file)
{
    HMODULE lib = LoadLibraryW(file.c_str());
    if (lib == nullptr) {
        // Fetched before Say, whose own system calls could replace the thread's last error.
        DWORD error = GetLastError();
        Say(L"library " + file + L": not loaded, error " + std::to_wstring(error));
    }
    return lib;
}

}  // namespace qorrcja
