// The manifest's names for the library's resources and its members for
// them, and the list of the library's strings.
#include "tools/preview/manifest.h"

#include "components/module_resources.h"
#include "reader/string_block.h"
#include "text/utf.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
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

// A resource as the readers hold it: its type, its number or name, its
// language (none where damage left it none), how the catalogue names it,
// and why they refuse it (empty when they read it).
struct HeldResource {
    int type = 0;            // 0 for a named type
    std::wstring typeName;   // empty for a numbered one
    std::wstring id;
    std::optional<WORD> lang;
    std::optional<uint64_t> offset;  // of the data the readers read, in the file
    uint64_t size = 0;
    std::string label, reason;

    bool Refused() const { return !reason.empty(); }
    bool Is(LPCWSTR t) const { return type != 0 && IS_INTRESOURCE(t) && type == int(reinterpret_cast<ULONG_PTR>(t)); }
};

std::vector<HeldResource>& Held()
{
    static std::vector<HeldResource> held;
    return held;
}

// The library's file, read once for a run when a resource's bytes are first asked.
std::optional<std::vector<uint8_t>>& LibraryFile()
{
    static std::optional<std::vector<uint8_t>> file;
    return file;
}

// An identifier as the resource lines write it: the number, or "#" and the name.
std::wstring IdKey(const Item& r) { return r.Named() ? L"#" + r.name : std::to_wstring(r.id); }

// A name as the resource lines write it, its \uXXXX escapes (of a
// backslash, a control character, a lone surrogate) undone.
std::wstring Unescaped(const std::wstring& text)
{
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\\' && i + 6 <= text.size() && text[i + 1] == L'u') {
            out += wchar_t(std::wcstoul(text.substr(i + 2, 4).c_str(), nullptr, 16));
            i += 5;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Whether the readers read a copy of the item whole.
bool ReadWhole(LPCWSTR type, const std::wstring& id, std::optional<WORD> lang)
{
    for (const HeldResource& h : Held())
        if (h.Is(type) && !h.Refused() && h.id == id && h.lang == lang)
            return true;
    return false;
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

std::vector<Item> Items(LPCWSTR type)
{
    std::vector<Item> numbered, named;
    for (const HeldResource& h : Held()) {
        // A resource damage left without a language cannot be asked of the
        // platform: it is listed among the refused only.
        if (!h.Is(type) || !h.lang)
            continue;
        Item item = h.id.compare(0, 1, L"#") == 0 ? Item{0, h.id.substr(1), *h.lang, false}
                                                  : Item{WORD(std::wcstoul(h.id.c_str(), nullptr, 10)), L"", *h.lang, false};
        std::vector<Item>& list = item.Named() ? named : numbered;
        bool twice = false;
        for (const Item& i : list)
            twice = twice || (i.id == item.id && i.name == item.name && i.lang == item.lang);
        if (!twice)
            list.push_back(item);
    }
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const Item& a, const Item& b) { return a.id < b.id; });
    std::vector<Item> items = numbered;
    items.insert(items.end(), named.begin(), named.end());
    for (Item& a : items)
        for (const Item& b : items)
            if (&a != &b && a.id == b.id && a.name == b.name)
                a.severalLanguages = true;
    return items;
}

std::optional<std::vector<uint8_t>> Bytes(HMODULE lib, LPCWSTR type, const Item& r)
{
    // The bytes the readers read, from the file: where a resource is
    // stored twice, or the directory is out of order, the platform may find
    // another copy or none.
    const std::wstring id = IdKey(r);
    for (const HeldResource& h : Held())
        if (h.Is(type) && !h.Refused() && h.id == id && h.lang == r.lang && h.offset) {
            std::optional<std::vector<uint8_t>>& file = LibraryFile();
            if (!file) {
                wchar_t path[MAX_PATH * 4] = L"";
                GetModuleFileNameW(lib, path, DWORD(std::size(path)));
                file = ReadFileBytes(path).value_or(std::vector<uint8_t>());
            }
            if (*h.offset > file->size() || h.size > file->size() - *h.offset)
                return std::nullopt;
            return std::vector<uint8_t>(file->begin() + std::ptrdiff_t(*h.offset),
                                        file->begin() + std::ptrdiff_t(*h.offset + h.size));
        }
    if (!r.Named())
        return RawResource(lib, type, r.id, r.lang);
    HRSRC found = FindResourceExW(lib, type, r.name.c_str(), r.lang);
    HGLOBAL loaded = found ? LoadResource(lib, found) : nullptr;
    const uint8_t* data = loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
    if (data == nullptr)
        return std::nullopt;
    return std::vector<uint8_t>(data, data + SizeofResource(lib, found));
}

void LoadResources(const std::wstring& path)
{
    std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path);
    if (!bytes)
        throw std::runtime_error("cannot read the resources " + Utf8(path));
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    // The list replaces an earlier run's, in a preview that serves requests,
    // and so does the file the bytes are read from.
    Held().clear();
    LibraryFile().reset();
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty())
            continue;
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string field; f.size() < 6 && std::getline(fields, field, '\t');)
            f.push_back(field);
        std::string reason;
        std::getline(fields, reason);
        if (f.size() != 6 || f[0].empty() || f[1].empty())
            throw std::runtime_error("resources " + Utf8(path) + " line " + std::to_string(number) +
                                     ": not TYPE, ID, LANGUAGE, OFFSET, SIZE, LABEL and a reason or none");
        HeldResource h{f[0][0] == '#' ? 0 : std::atoi(f[0].c_str()),
                       f[0][0] == '#' ? Unescaped(Wide(f[0].substr(1))) : L"", Unescaped(Wide(f[1])), std::nullopt,
                       std::nullopt, 0, f[5], reason};
        if (f[2] != "-")
            h.lang = WORD(std::atoi(f[2].c_str()));
        if (f[3] != "-") {
            h.offset = std::strtoull(f[3].c_str(), nullptr, 10);
            h.size = std::strtoull(f[4].c_str(), nullptr, 10);
        }
        Held().push_back(h);
    }
}

std::optional<std::string> Refusal(LPCWSTR type, const Item& r)
{
    const std::wstring id = IdKey(r);
    if (ReadWhole(type, id, r.lang))
        return std::nullopt;
    for (const HeldResource& h : Held())
        if (h.Is(type) && h.Refused() && h.id == id && (!h.lang || *h.lang == r.lang))
            return h.reason;
    return std::nullopt;
}

Value RefusedValue()
{
    // The types the manifest lists elsewhere, each in its place.
    static const std::vector<LPCWSTR> listed{RT_DIALOG, RT_BITMAP, RT_ICON, RT_CURSOR, RT_GROUP_ICON, RT_GROUP_CURSOR};
    Value list = Value::List();
    for (const HeldResource& h : Held()) {
        if (!h.Refused())
            continue;
        bool elsewhere = h.lang && !ReadWhole(reinterpret_cast<LPCWSTR>(ULONG_PTR(h.type)), h.id, h.lang);
        bool listedType = false;
        for (LPCWSTR t : listed)
            listedType = listedType || h.Is(t);
        if (listedType && elsewhere)
            continue;
        Value item = Value::Object().Set("type", h.type != 0 ? Value(h.type) : Text(h.typeName));
        if (h.id.compare(0, 1, L"#") == 0)
            item.Set("id", Text(h.id.substr(1)));
        else
            item.Set("id", std::atoi(Utf8(h.id).c_str()));
        if (h.lang)
            item.Set("lang", *h.lang);
        list.Push(item.Set("label", h.label).Set("reason", h.reason));
    }
    return list;
}

void RefuseAll(const std::string& reason)
{
    for (HeldResource& h : Held())
        if (!h.Refused())
            h.reason = reason;
}

bool Refused(LPCWSTR type, WORD id)
{
    for (const HeldResource& h : Held())
        if (h.Is(type) && h.Refused() && h.id == std::to_wstring(id) &&
            !ReadWhole(type, h.id, h.lang))
            return true;
    return false;
}

Value StringsValue(HMODULE lib)
{
    // The blocks the readers list and read, each read through the platform
    // and split by the string block reader.
    std::vector<StringEntry> strings;
    for (const Item& block : Items(RT_STRING)) {
        if (block.Named() || Refusal(RT_STRING, block))
            continue;
        auto bytes = Bytes(lib, RT_STRING, block);
        if (!bytes)
            continue;
        StringBlock parsed = ParseStringBlock(*bytes);
        for (UINT i = 0; i < 16; ++i)
            if (parsed.entries[i])
                strings.push_back({(block.id - 1u) * 16u + i, block.lang, *parsed.entries[i]});
    }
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
