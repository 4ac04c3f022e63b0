// Raw resource access shared by the tests and the tools.
#include "reader/resources.h"

#include <algorithm>

namespace qorrcja {

// Reads resources of a loaded module through the Win32 resource API and converts text between
// UTF-16 and UTF-8. Lookups turn the handle they find into a view of the module's own memory,
// usable only while the module stays loaded; RawResource copies that view into a vector the caller
// owns. The listing functions pass the address of a local result to an enumeration callback, which
// fills it before the call returns. Stored strings come from decoding whole string blocks of
// sixteen.
static std::optional<ResourceView> View(HMODULE module, HRSRC found)
{
    if (found == nullptr)
        return std::nullopt;
    ResourceView view;
    view.data = static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
    // A resource that is found but fails to load gets size 0, so Copy makes an empty vector of it;
    // nullopt is kept for one not found.
    view.size = view.data != nullptr ? SizeofResource(module, found) : 0;
    return view;
}

static std::optional<std::vector<uint8_t>> Copy(const std::optional<ResourceView>& view)
{
    if (!view)
        return std::nullopt;
    return std::vector<uint8_t>(view->data, view->data + view->size);
}

std::optional<ResourceView> FindView(HMODULE module, LPCWSTR type, WORD id)
{
    return View(module, FindResourceW(module, MAKEINTRESOURCEW(id), type));
}

std::optional<std::vector<uint8_t>> RawResource(HMODULE module, LPCWSTR type, WORD id, WORD lang)
{
    return Copy(View(module, FindResourceExW(module, type, MAKEINTRESOURCEW(id), lang)));
}

// With no language given, Windows picks one by its own search order.
std::optional<std::vector<uint8_t>> RawResource(HMODULE module, LPCWSTR type, WORD id)
{
    return Copy(FindView(module, type, id));
}

// The sixteen entries of a string block: each a count and that many UTF-16
// code units. An entry with count 0, or one that would run past the end of
// the block, is absent.
static std::vector<std::optional<std::wstring>> BlockEntries(const std::vector<uint8_t>& block)
{
    std::vector<std::optional<std::wstring>> entries(16);
    const auto* p = reinterpret_cast<const uint16_t*>(block.data());
    // Counted in whole 16-bit units, so an odd last byte is ignored.
    const auto* end = p + block.size() / 2;
    for (size_t i = 0; i < 16 && p < end; ++i) {
        WORD n = *p++;
        // An entry ending exactly at the block's end is still read. After one that runs past it,
        // the start of the next is unknown, so the remaining slots stay absent.
        if (n > end - p)
            break;
        if (n != 0)
            entries[i] = std::wstring(reinterpret_cast<const wchar_t*>(p), n);
        p += n;
    }
    return entries;
}

std::optional<std::wstring> StoredString(HMODULE module, UINT id)
{
    // Blocks are numbered from 1: id 100 is in block 100 / 16 + 1 = 7, at slot 100 % 16 = 4.
    auto block = RawResource(module, RT_STRING, static_cast<WORD>(id / 16 + 1));
    if (!block)
        return std::nullopt;
    return BlockEntries(*block)[id % 16];
}

std::optional<std::wstring> LoadText(HMODULE module, UINT id, int bufferChars)
{
    // LoadStringW counts the terminator in bufferChars, so longer text is cut: 4 reads "dialog" as
    // "dia".
    std::vector<wchar_t> buffer(bufferChars + 1, L'\0');
    int n = LoadStringW(module, id, buffer.data(), bufferChars);
    // An empty string and a missing one both return 0 and so both come out as nullopt.
    if (n <= 0)
        return std::nullopt;
    return std::wstring(buffer.data(), n);
}

std::vector<StringEntry> StoredStrings(HMODULE module)
{
    std::vector<StringEntry> strings;
    for (const ResourceName& block : ResourceNames(module, RT_STRING)) {
        auto bytes = RawResource(module, RT_STRING, block.id, block.lang);
        if (!bytes)
            continue;
        auto entries = BlockEntries(*bytes);
        for (UINT i = 0; i < 16; ++i)
            if (entries[i])
                strings.push_back({(block.id - 1u) * 16u + i, block.lang, *entries[i]});
    }
    return strings;
}

// What CollectType receives through its LONG_PTR; `named` may be null when the caller wants no
// names.
struct Types {
    std::vector<ULONG_PTR> all;
    std::vector<std::wstring>* named;
};

static BOOL CALLBACK CollectType(HMODULE, LPWSTR type, LONG_PTR param)
{
    auto* types = reinterpret_cast<Types*>(param);
    // A named type's pointer is not kept past the callback: a kNamedType marker holds its place
    // here, and the text is copied below.
    types->all.push_back(IS_INTRESOURCE(type) ? reinterpret_cast<ULONG_PTR>(type) : kNamedType);
    if (!IS_INTRESOURCE(type) && types->named)
        types->named->push_back(type);
    return TRUE;
}

std::vector<ULONG_PTR> ResourceTypes(HMODULE module, std::vector<std::wstring>* named)
{
    Types types{{}, named};
    EnumResourceTypesW(module, CollectType, reinterpret_cast<LONG_PTR>(&types));
    return types.all;
}

static BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<WORD>*>(param)->push_back(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
}

std::vector<WORD> ResourceIds(HMODULE module, LPCWSTR type)
{
    std::vector<WORD> ids;
    EnumResourceNamesW(module, type, CollectName, reinterpret_cast<LONG_PTR>(&ids));
    // Sorted by number, which also puts the blocks StoredStrings walks in ascending order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

static BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD lang, LONG_PTR param)
{
    reinterpret_cast<std::vector<WORD>*>(param)->push_back(lang);
    return TRUE;
}

std::vector<WORD> ResourceLanguages(HMODULE module, LPCWSTR type, WORD id)
{
    std::vector<WORD> langs;
    EnumResourceLanguagesW(module, type, MAKEINTRESOURCEW(id), CollectLanguage,
                           reinterpret_cast<LONG_PTR>(&langs));
    return langs;
}

std::vector<ResourceName> ResourceNames(HMODULE module, LPCWSTR type)
{
    std::vector<ResourceName> names;
    // An id stored in two languages is listed twice, once with each.
    for (WORD id : ResourceIds(module, type))
        for (WORD lang : ResourceLanguages(module, type, id))
            names.push_back({id, lang});
    return names;
}

std::string Utf8(const std::wstring& text)
{
    // The first call only measures. Passing the length keeps embedded nulls and leaves the
    // terminator out of the count.
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::string Utf8(const wchar_t* text)
{
    return Utf8(std::wstring(text));
}

std::string Utf8(const std::optional<std::wstring>& text)
{
    return text ? Utf8(*text) : "(absent)";
}

std::wstring Wide(const char* utf8)
{
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    // Length -1 makes the count include the terminator: "abc" gives n = 4 and a string of 3.
    std::wstring out(n > 0 ? n - 1 : 0, L'\0');
    if (n > 1)
        MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), n);
    return out;
}

static BOOL CALLBACK CollectNamed(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    if (!IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<std::wstring>*>(param)->push_back(name);
    return TRUE;
}

std::vector<std::wstring> NamedResources(HMODULE module, LPCWSTR type)
{
    std::vector<std::wstring> names;
    EnumResourceNamesW(module, type, CollectNamed, reinterpret_cast<LONG_PTR>(&names));
    return names;
}

std::vector<std::pair<UINT, std::wstring>> BlockStrings(const std::vector<uint8_t>& block, WORD blockId)
{
    std::vector<std::pair<UINT, std::wstring>> out;
    auto entries = BlockEntries(block);
    // Reverses the split in StoredString: block 7, slot 4 is (7 - 1) * 16 + 4 = 100.
    for (UINT i = 0; i < 16; ++i)
        if (entries[i])
            out.push_back({(blockId - 1u) * 16u + i, std::move(*entries[i])});
    return out;
}

}  // namespace qorrcja
