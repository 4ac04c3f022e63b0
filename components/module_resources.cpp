// Resources of a loaded module through the system's loader, shared by the
// tests and the tools.
#include "components/module_resources.h"

#include "reader/string_block.h"

#include <algorithm>

namespace qorrcja {

// Turns the loader's find result into a view, without a copy, for FindView and the
// language-specific RawResource. A null handle gives nullopt, while a resource that is found but
// cannot be locked gives a view with null data and size 0.
static std::optional<ResourceView> View(HMODULE module, HRSRC found)
{
    if (found == nullptr)
        return std::nullopt;
    ResourceView view;
    view.data = static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
    view.size = view.data != nullptr ? SizeofResource(module, found) : 0;
    return view;
}

// Copies the bytes out so that the result no longer depends on the module staying loaded. A view
// with null data has size 0, so the range is empty and the result is an empty vector, not nullopt.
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

std::optional<std::vector<uint8_t>> RawResource(HMODULE module, LPCWSTR type, WORD id)
{
    return Copy(FindView(module, type, id));
}

// The sixteen entries of a string block, as the string block reader finds
// them (a damaged entry and those after it are absent).
static std::vector<std::optional<std::wstring>> BlockEntries(const std::vector<uint8_t>& block)
{
    return ParseStringBlock(block).entries;
}

std::optional<std::wstring> StoredString(HMODULE module, UINT id)
{
    // Strings are stored sixteen to a block, and blocks count from 1. For id 100, 100 / 16 + 1
    // gives block 7 and 100 % 16 gives entry 4.
    auto block = RawResource(module, RT_STRING, static_cast<WORD>(id / 16 + 1));
    if (!block)
        return std::nullopt;
    return BlockEntries(*block)[id % 16];
}

std::optional<std::wstring> LoadText(HMODULE module, UINT id, int bufferChars)
{
    // bufferChars must be above 0, because LoadStringW takes 0 as a request for a pointer into the
    // resource instead of a copy. Its terminator counts towards bufferChars, so a longer text is
    // cut: 4096 leaves room for 4095 characters.
    std::vector<wchar_t> buffer(bufferChars + 1, L'\0');
    int n = LoadStringW(module, id, buffer.data(), bufferChars);
    if (n <= 0)
        return std::nullopt;
    return std::wstring(buffer.data(), n);
}

std::vector<StringEntry> StoredStrings(HMODULE module, const std::function<bool(WORD block, WORD lang)>& read)
{
    std::vector<StringEntry> strings;
    for (const ResourceName& block : ResourceNames(module, RT_STRING)) {
        // The filter is asked before the block's bytes are fetched or parsed, so a refused block
        // never reaches BlockEntries.
        if (read && !read(block.id, block.lang))
            continue;
        auto bytes = RawResource(module, RT_STRING, block.id, block.lang);
        if (!bytes)
            continue;
        auto entries = BlockEntries(*bytes);
        // Rebuilds the identifier by reversing the split in StoredString: entry 4 of block 7 is (7
        // - 1) * 16 + 4 = 100.
        for (UINT i = 0; i < 16; ++i)
            if (entries[i])
                strings.push_back({(block.id - 1u) * 16u + i, block.lang, *entries[i]});
    }
    return strings;
}

// Carries both outputs of ResourceTypes through the single LONG_PTR that the enumeration hands to
// CollectType; `named` may be null.
struct Types {
    std::vector<ULONG_PTR> all;
    std::vector<std::wstring>* named;
};

static BOOL CALLBACK CollectType(HMODULE, LPWSTR type, LONG_PTR param)
{
    auto* types = reinterpret_cast<Types*>(param);
    // A named type still adds an entry here, so `all` keeps one element per type even when the
    // caller wants no names.
    types->all.push_back(IS_INTRESOURCE(type) ? reinterpret_cast<ULONG_PTR>(type) : kNamedType);
    if (!IS_INTRESOURCE(type) && types->named)
        types->named->push_back(type);
    // Returning FALSE would end the enumeration after this type; the other callbacks return TRUE
    // for the same reason.
    return TRUE;
}

std::vector<ULONG_PTR> ResourceTypes(HMODULE module, std::vector<std::wstring>* named)
{
    Types types{{}, named};
    EnumResourceTypesW(module, CollectType, reinterpret_cast<LONG_PTR>(&types));
    return types.all;
}

// Named resources are skipped here and gathered by CollectNamed. `param` must point to a vector of
// WORD, as ResourceIds passes it.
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
    // The identifier order of ResourceNames, and through it of StoredStrings, comes from this
    // sort.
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
    for (WORD id : ResourceIds(module, type))
        for (WORD lang : ResourceLanguages(module, type, id))
            names.push_back({id, lang});
    return names;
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

std::vector<uint8_t> ModuleVersionBlock(HMODULE module)
{
    // The version functions take a file path, so the block is read from the module's file on disk
    // and not from its loaded image.
    wchar_t path[MAX_PATH] = {};
    if (GetModuleFileNameW(module, path, MAX_PATH) == 0)
        return {};
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &handle);
    std::vector<uint8_t> block(size);
    // Clearing on failure keeps a zero-filled buffer from being taken for a version block.
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, block.data()))
        block.clear();
    return block;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::wstring& path)
{
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return std::nullopt;
    LARGE_INTEGER size{};
    std::optional<std::vector<uint8_t>> out;
    // The limit of 1 GiB (1073741824 bytes) keeps the size within the DWORD that ReadFile takes; a
    // file that large or larger gives nullopt.
    if (GetFileSizeEx(f, &size) && size.QuadPart < (1LL << 30)) {
        std::vector<uint8_t> bytes(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        // An empty file succeeds with an empty vector and no read; a read that returns fewer bytes
        // than the size counts as failure.
        if (bytes.empty() || (ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
                              got == bytes.size()))
            out = std::move(bytes);
    }
    CloseHandle(f);
    return out;
}

}  // namespace qorrcja
