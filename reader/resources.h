// Raw resources of a loaded module as components and resource tools see
// them: bytes by type, identifier and language, strings as stored in their
// blocks, enumeration, and the UTF-8/UTF-16 conversions the readers share.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qt {

constexpr WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);   // 0x0411
constexpr WORD kEnglishUs = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);  // 0x0409
constexpr WORD kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);     // 0

// Raw bytes of one resource in one language; nullopt when absent.
std::optional<std::vector<uint8_t>> RawResource(HMODULE module, LPCWSTR type, WORD id, WORD lang);
// Raw bytes of a resource found with no language preference.
std::optional<std::vector<uint8_t>> RawResource(HMODULE module, LPCWSTR type, WORD id);

// A string as stored in its block: nullopt when the identifier is absent
// (count 0 or no block), otherwise the exact UTF-16 text.
std::optional<std::wstring> StoredString(HMODULE module, UINT id);

// A string through LoadStringW into a buffer of the given size.
std::wstring LoadText(HMODULE module, UINT id, int bufferChars = 4096);

// Every identifier of a type, and the languages one identifier exists in.
std::vector<WORD> ResourceIds(HMODULE module, LPCWSTR type);
std::vector<WORD> ResourceLanguages(HMODULE module, LPCWSTR type, WORD id);

// UTF-16 to UTF-8 for readable assertion messages.
std::string Utf8(const std::wstring& text);
// UTF-8 source literal to UTF-16.
std::wstring Wide(const char* utf8);

// Every numbered resource type of a module, in enumeration order; the names
// of named types go to `named` when given.
std::vector<WORD> ResourceTypes(HMODULE module, std::vector<std::wstring>* named = nullptr);
// The names of the named resources of a type (ResourceIds gives the numbers).
std::vector<std::wstring> ResourceNames(HMODULE module, LPCWSTR type);

// The strings a string block holds, by identifier: entries of count 0 are
// absent and left out. blockId is the RT_STRING identifier (id / 16 + 1).
std::vector<std::pair<UINT, std::wstring>> BlockStrings(const std::vector<uint8_t>& block, WORD blockId);

}  // namespace qt
