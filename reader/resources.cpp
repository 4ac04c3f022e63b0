// Raw resource access shared by the tests and the tools.
#include "reader/resources.h"

namespace qt {

static std::optional<std::vector<uint8_t>> Bytes(HMODULE module, HRSRC found)
{
    if (found == nullptr)
        return std::nullopt;
    HGLOBAL loaded = LoadResource(module, found);
    const auto* data = static_cast<const uint8_t*>(LockResource(loaded));
    DWORD size = SizeofResource(module, found);
    if (data == nullptr)
        return std::vector<uint8_t>();
    return std::vector<uint8_t>(data, data + size);
}

std::optional<std::vector<uint8_t>> RawResource(HMODULE module, LPCWSTR type, WORD id, WORD lang)
{
    return Bytes(module, FindResourceExW(module, type, MAKEINTRESOURCEW(id), lang));
}

std::optional<std::vector<uint8_t>> RawResource(HMODULE module, LPCWSTR type, WORD id)
{
    return Bytes(module, FindResourceW(module, MAKEINTRESOURCEW(id), type));
}

std::optional<std::wstring> StoredString(HMODULE module, UINT id)
{
    auto block = RawResource(module, RT_STRING, static_cast<WORD>(id / 16 + 1));
    if (!block)
        return std::nullopt;
    const auto* p = reinterpret_cast<const uint16_t*>(block->data());
    const auto* end = p + block->size() / 2;
    for (UINT i = 0; i < id % 16; ++i) {
        if (p >= end)
            return std::nullopt;
        p += 1 + *p;
    }
    if (p >= end || *p == 0)
        return std::nullopt;
    return std::wstring(reinterpret_cast<const wchar_t*>(p + 1), *p);
}

std::wstring LoadText(HMODULE module, UINT id, int bufferChars)
{
    std::vector<wchar_t> buffer(bufferChars + 1, L'\0');
    int n = LoadStringW(module, id, buffer.data(), bufferChars);
    return std::wstring(buffer.data(), n > 0 ? n : 0);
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

std::string Utf8(const std::wstring& text)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring Wide(const char* utf8)
{
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring out(n > 0 ? n - 1 : 0, L'\0');
    if (n > 1)
        MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), n);
    return out;
}

struct Types {
    std::vector<WORD> numbered;
    std::vector<std::wstring>* named;
};

static BOOL CALLBACK CollectType(HMODULE, LPWSTR type, LONG_PTR param)
{
    auto* types = reinterpret_cast<Types*>(param);
    if (IS_INTRESOURCE(type))
        types->numbered.push_back(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(type)));
    else if (types->named)
        types->named->push_back(type);
    return TRUE;
}

std::vector<WORD> ResourceTypes(HMODULE module, std::vector<std::wstring>* named)
{
    Types types{{}, named};
    EnumResourceTypesW(module, CollectType, reinterpret_cast<LONG_PTR>(&types));
    return types.numbered;
}

static BOOL CALLBACK CollectNamed(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    if (!IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<std::wstring>*>(param)->push_back(name);
    return TRUE;
}

std::vector<std::wstring> ResourceNames(HMODULE module, LPCWSTR type)
{
    std::vector<std::wstring> names;
    EnumResourceNamesW(module, type, CollectNamed, reinterpret_cast<LONG_PTR>(&names));
    return names;
}

std::vector<std::pair<UINT, std::wstring>> BlockStrings(const std::vector<uint8_t>& block, WORD blockId)
{
    std::vector<std::pair<UINT, std::wstring>> out;
    const auto* p = reinterpret_cast<const uint16_t*>(block.data());
    const auto* end = p + block.size() / 2;
    for (UINT i = 0; i < 16 && p < end; ++i) {
        const size_t count = *p++;
        if (count > static_cast<size_t>(end - p))
            break;   // a count past the block's end: the rest is unreadable
        if (count > 0)
            out.push_back({(blockId - 1u) * 16 + i, std::wstring(reinterpret_cast<const wchar_t*>(p), count)});
        p += count;
    }
    return out;
}

}  // namespace qt
