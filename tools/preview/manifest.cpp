// The manifest's names for the library's resources and its members for
// them, and the list of the library's strings.
#include "tools/preview/manifest.h"

#include "components/module_resources.h"
#include "text/utf.h"

#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace qorrcja::preview {

namespace {

// A language's tag as the system names it ("de-DE"), for the page to mark
// the texts of each language with; empty for the neutral language.
std::string LocaleName(WORD lang)
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = L"";
    if (PRIMARYLANGID(lang) == LANG_NEUTRAL ||
        LCIDToLocaleName(MAKELCID(lang, SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) == 0)
        return "";
    return Utf8(name);
}

// A refused resource: its type, its number or name, its language (none
// where damage left it none), and why.
struct RefusedResource {
    int type = 0;
    std::wstring id;
    std::optional<WORD> lang;
    std::string label, reason;
};

std::vector<RefusedResource>& Refusals()
{
    static std::vector<RefusedResource> refused;
    return refused;
}

// An identifier as the refusal lines write it: the number, or "#" and the name.
std::wstring IdKey(const Item& r) { return r.Named() ? L"#" + r.name : std::to_wstring(r.id); }

BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD lang, LONG_PTR list)
{
    reinterpret_cast<std::vector<WORD>*>(list)->push_back(lang);
    return TRUE;
}

}  // namespace

Value Text(const std::wstring& text) { return Value(Utf8(text)); }

Value RectValue(HWND h, HWND relativeTo)
{
    RECT r;
    GetWindowRect(h, &r);
    if (relativeTo != nullptr) {
        RECT base;
        GetWindowRect(relativeTo, &base);
        OffsetRect(&r, -base.left, -base.top);
    }
    return Value::List().Push(r.left).Push(r.top).Push(r.right - r.left).Push(r.bottom - r.top);
}

std::string LangHex(WORD lang)
{
    char hex[8];
    snprintf(hex, sizeof hex, "%04X", lang);
    return hex;
}

// ASCII letters, digits and "_" as they are, anything else as "_", and then,
// so that two names that differ only there stay apart (and "A B" from
// "A_B"), a hash of the name.
std::string FileSafe(const std::wstring& name)
{
    std::string safe;
    bool changed = false;
    uint32_t hash = 2166136261u;  // FNV-1a over the UTF-16 units
    for (wchar_t c : name) {
        bool kept = c < 128 && (iswalnum(c) || c == L'_');
        safe += kept ? char(c) : '_';
        changed = changed || !kept;
        hash = (hash ^ uint32_t(c)) * 16777619u;
    }
    if (changed || name.find(L'_') != std::wstring::npos) {
        char tail[16];
        snprintf(tail, sizeof tail, "-%08x", unsigned(hash));
        safe += tail;
    }
    return safe;
}

std::string Key(const char* kind, const Item& r)
{
    std::string key = std::string(kind) + "-" + (r.Named() ? "name-" + FileSafe(r.name) : std::to_string(r.id));
    return r.severalLanguages ? key + "-" + LangHex(r.lang) : key;
}

std::string Label(const char* kind, const Item& r)
{
    std::string label = std::string(kind) + " " + (r.Named() ? Quoted(Wide(Utf8(r.name))) : std::to_string(r.id));
    return r.severalLanguages ? label + " " + LangHex(r.lang) : label;
}

Value IdValue(const Item& r) { return r.Named() ? Text(r.name) : Value(r.id); }

Value ItemValue(const char* kind, const Item& r)
{
    return Value::Object()
        .Set("id", IdValue(r))
        .Set("lang", r.lang)
        .Set("locale", LocaleName(r.lang))
        .Set("key", Key(kind, r))
        .Set("label", Label(kind, r));
}

std::vector<Item> Items(HMODULE lib, LPCWSTR type)
{
    std::vector<Item> items;
    for (const ResourceName& r : ResourceNames(lib, type))
        items.push_back({r.id, L"", r.lang, false});
    for (const std::wstring& name : NamedResources(lib, type)) {
        std::vector<WORD> langs;
        EnumResourceLanguagesW(lib, type, name.c_str(), AddLanguage, reinterpret_cast<LONG_PTR>(&langs));
        for (WORD lang : langs)
            items.push_back({0, name, lang, false});
    }
    for (Item& a : items)
        for (const Item& b : items)
            if (&a != &b && a.id == b.id && a.name == b.name)
                a.severalLanguages = true;
    return items;
}

std::optional<std::vector<uint8_t>> Bytes(HMODULE lib, LPCWSTR type, const Item& r)
{
    if (!r.Named())
        return RawResource(lib, type, r.id, r.lang);
    HRSRC found = FindResourceExW(lib, type, r.name.c_str(), r.lang);
    HGLOBAL loaded = found ? LoadResource(lib, found) : nullptr;
    const uint8_t* data = loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
    if (data == nullptr)
        return std::nullopt;
    return std::vector<uint8_t>(data, data + SizeofResource(lib, found));
}

void LoadRefusals(const std::wstring& path)
{
    std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path);
    if (!bytes)
        throw std::runtime_error("cannot read the refusals " + Utf8(path));
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    // The list replaces an earlier run's, in a preview that serves requests.
    Refusals().clear();
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty())
            continue;
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string field; f.size() < 4 && std::getline(fields, field, '\t');)
            f.push_back(field);
        std::string reason;
        std::getline(fields, reason);
        if (f.size() != 4 || f[0].empty() || f[0][0] == '#' || reason.empty())
            throw std::runtime_error("refusals " + Utf8(path) + " line " + std::to_string(number) +
                                     ": not TYPE, ID, LANGUAGE, LABEL and a reason");
        RefusedResource r{std::atoi(f[0].c_str()), Wide(f[1]), std::nullopt, f[3], reason};
        if (f[2] != "-")
            r.lang = WORD(std::atoi(f[2].c_str()));
        Refusals().push_back(r);
    }
}

std::optional<std::string> Refusal(LPCWSTR type, const Item& r)
{
    const std::wstring id = IdKey(r);
    for (const RefusedResource& refused : Refusals())
        if (IS_INTRESOURCE(type) && refused.type == int(reinterpret_cast<ULONG_PTR>(type)) && refused.id == id &&
            (!refused.lang || *refused.lang == r.lang))
            return refused.reason;
    return std::nullopt;
}

Value RefusedValue()
{
    // The types the manifest lists elsewhere, each in its place.
    static const std::set<int> listed{int(reinterpret_cast<ULONG_PTR>(RT_DIALOG)), int(reinterpret_cast<ULONG_PTR>(RT_BITMAP)),
                                      int(reinterpret_cast<ULONG_PTR>(RT_ICON)), int(reinterpret_cast<ULONG_PTR>(RT_CURSOR)),
                                      int(reinterpret_cast<ULONG_PTR>(RT_GROUP_ICON)),
                                      int(reinterpret_cast<ULONG_PTR>(RT_GROUP_CURSOR))};
    Value list = Value::List();
    for (const RefusedResource& r : Refusals())
        if (!listed.count(r.type))
            list.Push(Value::Object().Set("label", r.label).Set("reason", r.reason));
    return list;
}

bool Refused(LPCWSTR type, WORD id)
{
    for (const RefusedResource& refused : Refusals())
        if (IS_INTRESOURCE(type) && refused.type == int(reinterpret_cast<ULONG_PTR>(type)) &&
            refused.id == std::to_wstring(id))
            return true;
    return false;
}

Value StringsValue(HMODULE lib)
{
    std::vector<StringEntry> strings =
        StoredStrings(lib, [](WORD block, WORD lang) { return !Refusal(RT_STRING, {block, L"", lang}); });
    std::map<UINT, int> languages;
    for (const StringEntry& s : strings)
        ++languages[s.id];
    Value list = Value::List();
    for (const StringEntry& s : strings) {
        Item r{WORD(s.id), L"", s.lang, languages[s.id] > 1};
        list.Push(Value::Object()
                      .Set("id", s.id)
                      .Set("lang", s.lang)
                      .Set("locale", LocaleName(s.lang))
                      .Set("key", Key("string", r))
                      .Set("text", Text(s.text)));
    }
    return list;
}

void Progress(const std::string& line)
{
    fputs((line + "\n").c_str(), stdout);
    fflush(stdout);
}

void WriteBytes(const std::wstring& path, const void* data, size_t size)
{
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (f == nullptr)
        throw std::runtime_error("cannot write " + Utf8(path));
    fwrite(data, 1, size, f);
    fclose(f);
}

void WriteJsonFile(const std::wstring& path, const Value& value)
{
    std::ostringstream out;
    dump::WriteValue(value, out);
    out << "\n";
    std::string json = out.str();
    WriteBytes(path, json.data(), json.size());
}

}  // namespace qorrcja::preview
