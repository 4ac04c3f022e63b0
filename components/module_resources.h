// Resources of a loaded module as the components see them, through the
// system's loader: bytes by type, identifier and language (FindResource),
// strings as stored in their blocks and as LoadString gives them,
// enumeration, and the version block as GetFileVersionInfo gives it. The
// bytes are parsed by the readers in reader/; the UTF-8/UTF-16 conversion
// is text/utf.h's.
#pragma once

#include "text/utf.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qorrcja {

constexpr WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);   // 0x0411
constexpr WORD kEnglishUs = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);  // 0x0409
constexpr WORD kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);     // 0

// A resource's bytes where the loader keeps them, valid while the module is
// loaded: what a component gets from FindResource, LoadResource and
// LockResource, without a copy.
struct ResourceView {
    const uint8_t* data = nullptr;
    DWORD size = 0;
};
// nullopt when the resource is absent; found with no language preference.
std::optional<ResourceView> FindView(HMODULE module, LPCWSTR type, WORD id);

// Raw bytes of one resource in one language; nullopt when absent.
std::optional<std::vector<uint8_t>> RawResource(HMODULE module, LPCWSTR type, WORD id, WORD lang);
// Raw bytes of a resource found with no language preference.
std::optional<std::vector<uint8_t>> RawResource(HMODULE module, LPCWSTR type, WORD id);

// Strings. A string is absent when its block is missing or its entry in the
// block has count 0; a present string is never empty (a one-blank text is
// present). This is what LoadString shows components: it returns 0 for an
// absent string and the stored length otherwise. Every reader below uses
// this one meaning, through nullopt.

// A string as stored in its block: nullopt when absent, otherwise the exact
// UTF-16 text.
std::optional<std::wstring> StoredString(HMODULE module, UINT id);

// A string through LoadStringW into a buffer of the given size: nullopt when
// LoadStringW returns 0, that is when the string is absent.
std::optional<std::wstring> LoadText(HMODULE module, UINT id, int bufferChars = 4096);

// One present string of a block in one language.
struct StringEntry {
    UINT id = 0;
    WORD lang = 0;
    std::wstring text;
};
// Every present string of every block and language, in identifier order;
// with `read`, only those of the blocks it takes (a host that has vetted
// the library leaves out the blocks the readers refuse, unloaded).
std::vector<StringEntry> StoredStrings(HMODULE module, const std::function<bool(WORD block, WORD lang)>& read = {});

// Every resource type of the module by number, in enumeration order; a type
// with a name counts as kNamedType, and its name goes to `named` when given.
constexpr ULONG_PTR kNamedType = ~ULONG_PTR(0);
std::vector<ULONG_PTR> ResourceTypes(HMODULE module, std::vector<std::wstring>* named = nullptr);

// Every identifier of a type, and the languages one identifier exists in.
std::vector<WORD> ResourceIds(HMODULE module, LPCWSTR type);
std::vector<WORD> ResourceLanguages(HMODULE module, LPCWSTR type, WORD id);

// One numbered resource in one language.
struct ResourceName {
    WORD id = 0;
    WORD lang = 0;
};
// Every numbered resource of a type with each of its languages, in
// identifier order.
std::vector<ResourceName> ResourceNames(HMODULE module, LPCWSTR type);

// The names of the named resources of a type (ResourceIds gives the numbers).
std::vector<std::wstring> NamedResources(HMODULE module, LPCWSTR type);

// The module's version block as GetFileVersionInfo gives it; empty when it
// has none.
std::vector<uint8_t> ModuleVersionBlock(HMODULE module);

// A whole file; nullopt when it cannot be read.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::wstring& path);

}  // namespace qorrcja
