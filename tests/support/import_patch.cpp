// Redirecting one imported function of a loaded module, in its import slots.
#include "support/import_patch.h"

namespace qorrcja {

static const IMAGE_NT_HEADERS32* Headers(HMODULE module)
{
    auto* base = reinterpret_cast<const BYTE*>(module);
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    return reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
}

template <typename Visit>
static void ForEachImport(HMODULE module, Visit visit)
{
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto& dir = Headers(module)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (dir.VirtualAddress == 0)
        return;
    for (auto* desc = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); desc->Name != 0; ++desc) {
        const char* dll = reinterpret_cast<const char*>(base + desc->Name);
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA32*>(base + (desc->OriginalFirstThunk ? desc->OriginalFirstThunk : desc->FirstThunk));
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA32*>(base + desc->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            const char* function = "";
            if (!(names->u1.Ordinal & IMAGE_ORDINAL_FLAG32))
                function = reinterpret_cast<const char*>(reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name);
            visit(dll, function, reinterpret_cast<void**>(&slots->u1.Function));
        }
        visit(dll, nullptr, nullptr);
    }
}

void* PatchImport(HMODULE module, const char* dll, const char* function, void* replacement)
{
    void* previous = nullptr;
    ForEachImport(module, [&](const char* d, const char* f, void** slot) {
        if (slot == nullptr || lstrcmpiA(d, dll) != 0 || lstrcmpA(f, function) != 0)
            return;
        DWORD old;
        VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &old);
        previous = *slot;
        *slot = replacement;
        VirtualProtect(slot, sizeof(void*), old, &old);
    });
    return previous;
}

}  // namespace qorrcja
