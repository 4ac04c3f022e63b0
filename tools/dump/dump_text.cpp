// The dump's text: the resource directory walked in canonical order, each
// resource parsed by the readers in reader/, each field on a line.
#include "tools/dump/dump_text.h"

#include "reader/dialog_template.h"
#include "reader/dib.h"
#include "reader/icon_group.h"
#include "reader/pe_image.h"
#include "reader/resource_directory.h"
#include "reader/string_block.h"
#include "reader/version_tree.h"
#include "text/utf.h"
#include "tools/dump/sha256.h"
#include "tools/dump/style_names.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <map>
#include <string>
#include <vector>

namespace qorrcja::dump {

namespace {

std::string Hex(uint32_t v, int digits)
{
    char s[16];
    snprintf(s, sizeof s, "%0*X", digits, static_cast<unsigned>(v));
    return s;
}

std::string Lang(uint16_t lang) { return Hex(lang, 4); }

// Text in double quotes: backslash, quote and control characters escaped,
// everything else as UTF-8.
std::string Quoted(const std::wstring& text)
{
    std::string out = "\"";
    std::wstring run;
    auto flush = [&] {
        out += Utf8(run);
        run.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        const char* named = c == L'\\' ? "\\\\" : c == L'"' ? "\\\"" : c == L'\n' ? "\\n" : c == L'\r' ? "\\r"
                          : c == L'\t' ? "\\t" : nullptr;
        bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        bool paired = surrogate && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (named) {
            flush();
            out += named;
        } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || (surrogate && !paired)) {
            flush();
            out += "\\u" + Hex(c, 4);
        } else if (paired) {
            run += c;
            run += text[++i];
        } else {
            run += c;
        }
    }
    flush();
    return out + "\"";
}

// A name as it stands in a line's key: as UTF-8, or quoted when it holds a
// character that would break the line (only damaged files have them).
std::string Bare(const std::wstring& text)
{
    for (wchar_t c : text)
        if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF))
            return Quoted(text);
    return Utf8(text);
}

std::string Bare(const std::string& bytes)
{
    for (unsigned char c : bytes)
        if (c < 0x20 || c >= 0x7F)
            return Quoted(Wide(bytes));
    return bytes;
}

std::wstring Lower(std::wstring s)
{
    for (auto& c : s)
        c = static_cast<wchar_t>(towlower(c));
    return s;
}

// The low-word style names of a control's class; empty for unknown classes,
// whose low bits are shown in hex.
const Flags* ClassStyles(const SzOrOrd& cls)
{
    static const Flags none;
    if (cls.isOrdinal) {
        switch (cls.ordinal) {
        case qorrcja::kButton: return &kButton;
        case qorrcja::kEdit: return &kEdit;
        case qorrcja::kStatic: return &kStatic;
        case qorrcja::kListBox: return &kListBox;
        case qorrcja::kScrollBar: return &kScrollBar;
        case qorrcja::kComboBox: return &kComboBox;
        }
        return &none;
    }
    const std::wstring n = Lower(cls.text);
    if (n == L"button") return &kButton;
    if (n == L"edit") return &kEdit;
    if (n == L"static") return &kStatic;
    if (n == L"listbox") return &kListBox;
    if (n == L"scrollbar") return &kScrollBar;
    if (n == L"combobox" || n == L"comboboxex32") return &kComboBox;
    if (n == L"msctls_trackbar32") return &kTrackbar;
    if (n == L"syslistview32") return &kListView;
    if (n == L"systreeview32") return &kTreeView;
    if (n == L"systabcontrol32") return &kTab;
    return &none;
}

std::string ControlStyle(const ControlTemplate& c)
{
    std::string high = Named(c.style & 0xFFFF0000u, kControlHigh);
    std::string low = Named(c.style & 0xFFFFu, *ClassStyles(c.windowClass));
    if (low == "0")
        return high;
    return high == "0" ? low : high + " | " + low;
}

std::string NameOrOrdinal(const SzOrOrd& v, bool isClass)
{
    if (!v.isOrdinal)
        return Quoted(v.text);
    if (isClass && v.ordinal >= qorrcja::kButton && v.ordinal <= qorrcja::kComboBox)
        return Utf8(ClassName(v)) + " (ordinal 0x" + Hex(v.ordinal, 4) + ")";
    return "ordinal " + std::to_string(v.ordinal);
}

std::string ControlId(const DialogTemplate& t, uint32_t id)
{
    if (id == MinusOne(t))
        return "-1";
    return std::to_string(t.extended ? static_cast<int32_t>(id) : static_cast<int16_t>(id));
}

std::string TypeName(uint16_t type)
{
    switch (type) {
    case 1: return "cursor";
    case 2: return "bitmap";
    case 3: return "icon";
    case 4: return "menu";
    case 5: return "dialog";
    case 6: return "string";
    case 9: return "accelerators";
    case 10: return "rcdata";
    case 12: return "cursor-group";
    case 14: return "icon-group";
    case 16: return "version";
    case 24: return "manifest";
    }
    return "type-" + std::to_string(type);
}

std::string Picture(const Dib& d)
{
    std::string s = std::to_string(d.width) + "x" + std::to_string(d.rows) + " " + std::to_string(d.bpp) + "bpp";
    if (d.compression != 0)
        s += " compression " + std::to_string(d.compression);
    if (d.planes != 1)
        s += " planes " + std::to_string(d.planes);
    s += " palette " + std::to_string(d.palette.size());
    if (d.clrUsed)
        s += " (clrused " + std::to_string(d.clrUsed) + ")";
    return s;
}

std::string Hashed(const std::vector<uint8_t>& raw)
{
    return "bytes " + std::to_string(raw.size()) + " sha256 " + Sha256Hex(raw);
}

std::string Version4(uint32_t ms, uint32_t ls)
{
    return std::to_string(ms >> 16) + "." + std::to_string(ms & 0xFFFF) + "." + std::to_string(ls >> 16) + "." +
           std::to_string(ls & 0xFFFF);
}

class Dump {
public:
    explicit Dump(const std::vector<uint8_t>& file) : file_(file), pe_(ReadPe(file)), dir_(ReadResourceDirectory(file, pe_)) {}

    const std::string& Text() const { return out_; }

    void Resources()
    {
        for (const auto& f : dir_.findings)
            Line("resource directory", "malformed: " + f);
        // Named types and named resources are listed once each, in stored
        // order; numbered ones are read in type, id and language order.
        std::vector<std::wstring> namedTypes;
        std::map<uint16_t, std::vector<std::wstring>> namedNames;
        std::vector<const ResourceEntry*> numbered;
        for (const auto& e : dir_.entries) {
            if (e.type.named) {
                if (std::find(namedTypes.begin(), namedTypes.end(), e.type.name) == namedTypes.end())
                    namedTypes.push_back(e.type.name);
            } else if (e.name.named) {
                auto& names = namedNames[e.type.id];
                if (std::find(names.begin(), names.end(), e.name.name) == names.end())
                    names.push_back(e.name.name);
            } else {
                numbered.push_back(&e);
            }
        }
        std::stable_sort(numbered.begin(), numbered.end(), [](const ResourceEntry* a, const ResourceEntry* b) {
            if (a->type.id != b->type.id)
                return a->type.id < b->type.id;
            if (a->name.id != b->name.id)
                return a->name.id < b->name.id;
            return a->lang < b->lang;
        });
        for (const auto& n : namedTypes)
            Line("type " + Quoted(n), "named type, not read");
        size_t next = 0;
        std::map<uint16_t, bool> typeSeen;
        auto namedOf = [&](uint16_t type) {
            if (typeSeen[type])
                return;
            typeSeen[type] = true;
            for (const auto& n : namedNames[type])
                Line(TypeName(type) + " " + Quoted(n), "named resource, not read");
        };
        for (; next < numbered.size(); ++next) {
            const ResourceEntry& e = *numbered[next];
            // Types with only named resources come in their place too.
            for (auto it = namedNames.begin(); it != namedNames.end() && it->first < e.type.id; ++it)
                namedOf(it->first);
            namedOf(e.type.id);
            const bool duplicate = next > 0 && numbered[next - 1]->type.id == e.type.id &&
                                   numbered[next - 1]->name.id == e.name.id && numbered[next - 1]->lang == e.lang;
            if (duplicate) {
                Line(e.type.id == 6 ? StringRange(e.name.id, 0) + " " + Lang(e.lang) : Name(e), "malformed: a second entry for this resource (data entry at " +
                                  HexOffset(e.entryOffset) + ")");
                continue;
            }
            One(e);
        }
        for (const auto& [type, names] : namedNames)
            namedOf(type);
    }

    void Image()
    {
        const PeImage& pe = pe_;
        Line("pe machine", Hex(pe.machine, 4) + (pe.machine == kMachineI386 ? " i386" : ""));
        Line("pe characteristics", Named(pe.characteristics, kFileCharacteristics));
        Line("pe time stamp", Hex(pe.timeDateStamp, 8));
        Line("pe optional header magic", Hex(pe.magic, 4));
        Line("pe image base", Hex(pe.imageBase, 8));
        Line("pe alignment", "section " + Hex(pe.sectionAlignment, 4) + " file " + Hex(pe.fileAlignment, 4));
        Line("pe os version", std::to_string(pe.osMajor) + "." + std::to_string(pe.osMinor));
        Line("pe image version", std::to_string(pe.imageMajor) + "." + std::to_string(pe.imageMinor));
        const char* subsystems[] = {"UNKNOWN", "NATIVE", "WINDOWS_GUI", "WINDOWS_CUI"};
        Line("pe subsystem", std::to_string(pe.subsystem) + " " + (pe.subsystem < 4 ? subsystems[pe.subsystem] : "other") +
                                 " " + std::to_string(pe.subsystemMajor) + "." + std::to_string(pe.subsystemMinor));
        Line("pe dll characteristics", Named(pe.dllCharacteristics, kDllCharacteristics));
        Line("pe checksum", pe.checksum ? "set" : "zero");
        const char* directories[] = {"EXPORT", "IMPORT", "RESOURCE", "EXCEPTION", "SECURITY", "BASERELOC",
                                     "DEBUG", "ARCHITECTURE", "GLOBALPTR", "TLS", "LOAD_CONFIG", "BOUND_IMPORT",
                                     "IAT", "DELAY_IMPORT", "COM_DESCRIPTOR", "RESERVED"};
        std::string present;
        for (size_t i = 0; i < pe.directories.size() && i < 16; ++i)
            if (pe.directories[i].rva || pe.directories[i].size)
                present += (present.empty() ? "" : " ") + std::string(directories[i]);
        Line("pe directories", present.empty() ? "none" : present);
        Line("pe sections", std::to_string(pe.sections.size()));
        for (size_t i = 0; i < pe.sections.size(); ++i) {
            const auto& s = pe.sections[i];
            Line("pe section " + std::to_string(i + 1) + " " + Bare(s.name), Named(s.characteristics, kSectionCharacteristics));
        }
        Line("export dll name", Quoted(Wide(pe.exportName)));
        for (const auto& e : pe.exports)
            Line("export " + std::to_string(e.ordinal),
                 (e.name.empty() ? "(by ordinal)" : Bare(e.name)) + (e.forwarder.empty() ? "" : " -> " + Bare(e.forwarder)));
        for (const auto& i : pe.imports)
            for (const auto& name : i.names)
                Line("import " + Bare(i.dll) + " " + Bare(name), "imported");
    }

private:
    void Line(const std::string& key, const std::string& value) { out_ += key + ": " + value + "\n"; }

    static std::string Name(const ResourceEntry& e)
    {
        return TypeName(e.type.id) + " " + std::to_string(e.name.id) + " " + Lang(e.lang);
    }

    void One(const ResourceEntry& e)
    {
        const std::string name = Name(e);
        if (!e.fileOffset) {
            if (e.type.id == 6)
                return Line(StringRange(e.name.id, 0) + " " + Lang(e.lang), "malformed: " + e.problem);
            return Line(name, "malformed: " + e.problem);
        }
        const std::vector<uint8_t> raw = EntryBytes(file_, e);
        const uint64_t at = *e.fileOffset;
        ParseError error("", 0, "");
        switch (e.type.id) {
        case 1: {   // RT_CURSOR
            auto c = ParseCursorImage(raw, &error, at);
            if (!c)
                return Line(name, "malformed: " + std::string(error.what()) + ", " + Hashed(raw));
            return Line(name, Picture(c->dib) + " hot spot " + std::to_string(c->hotX) + " " +
                                  std::to_string(c->hotY) + " " + Hashed(raw));
        }
        case 2:     // RT_BITMAP
        case 3: {   // RT_ICON
            auto d = ParseDib(raw, e.type.id == 3, &error, at);
            return Line(name, (d ? Picture(*d) : "malformed: " + std::string(error.what()) + ",") + " " + Hashed(raw));
        }
        case 5:
            return Dialog(name, raw, at);
        case 6:
            return Strings(e, raw, at);
        case 12:
        case 14:
            return Group(name, e, raw, at, e.type.id == 12);
        case 16:
            return Version(name, raw, at);
        }
        Line(name, Hashed(raw));
    }

    // "string A-B" for the identifiers of block `block` from entry `from` on.
    static std::string StringRange(uint16_t block, size_t from)
    {
        if (block == 0)
            return "string 0";
        return "string " + std::to_string(FirstStringId(block) + from) + "-" + std::to_string(FirstStringId(block) + 15);
    }

    void Strings(const ResourceEntry& e, const std::vector<uint8_t>& raw, uint64_t at)
    {
        if (e.name.id == 0)
            return Line("string 0 " + Lang(e.lang), "malformed: string block 0 holds no strings (data entry at " +
                                                        HexOffset(e.entryOffset) + ")");
        // Entries of count 0 are absent; the lines name only what is there.
        // The strings of a damaged block up to the damage are read, and one
        // line stands for the rest.
        StringBlock block = ParseStringBlock(raw, at);
        for (const auto& [sid, text] : block.Strings(e.name.id))
            Line("string " + std::to_string(sid) + " " + Lang(e.lang), Quoted(text));
        if (block.error)
            Line(StringRange(e.name.id, block.firstUnread) + " " + Lang(e.lang),
                 "malformed: " + std::string(block.error->what()));
    }

    void Dialog(const std::string& name, const std::vector<uint8_t>& raw, uint64_t at)
    {
        DialogTemplate t;
        try {
            t = ParseDialog(raw, at);
        } catch (const ParseError& e) {
            return Line(name, std::string("malformed: ") + e.what());
        }
        Line(name + " form", t.extended ? "extended" : "standard");
        Line(name + " style", Named(t.style, kDialogStyles));
        Line(name + " exstyle", Named(t.exStyle, kExStyles));
        if (t.extended)
            Line(name + " help id", std::to_string(t.helpId));
        if (t.style & kTemplateSetFont) {
            std::string font = std::to_string(t.pointSize) + " pt " + Quoted(t.face);
            if (t.extended)
                font += " weight " + std::to_string(t.weight) + " italic " + std::to_string(t.italic) + " charset " +
                        std::to_string(t.charset);
            Line(name + " font", font);
        }
        if (!t.menu.Empty())
            Line(name + " menu", NameOrOrdinal(t.menu, false));
        if (!t.windowClass.Empty())
            Line(name + " class", NameOrOrdinal(t.windowClass, true));
        Line(name + " caption", Quoted(t.caption));
        Line(name + " rect", std::to_string(t.x) + " " + std::to_string(t.y) + " " + std::to_string(t.cx) + " " +
                                 std::to_string(t.cy));
        Line(name + " controls", std::to_string(t.controls.size()));
        for (size_t i = 0; i < t.controls.size(); ++i) {
            const auto& c = t.controls[i];
            const std::string cn = name + " control " + std::to_string(i + 1) + " (id " + ControlId(t, c.id) + ")";
            Line(cn + " class", NameOrOrdinal(c.windowClass, true));
            Line(cn + " text", NameOrOrdinal(c.text, false));
            Line(cn + " rect", std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.cx) + " " +
                                   std::to_string(c.cy));
            Line(cn + " style", ControlStyle(c));
            Line(cn + " exstyle", Named(c.exStyle, kExStyles));
            if (c.helpId)
                Line(cn + " help id", std::to_string(c.helpId));
            if (c.extraBytes)
                Line(cn + " creation data", std::to_string(c.extraBytes) + " bytes");
        }
        if (t.bytesParsed < raw.size())
            Line(name + " trailing bytes", std::to_string(raw.size() - t.bytesParsed));
    }

    // The image a group entry names: in the group's language, else neutral,
    // else the first language stored.
    const ResourceEntry* Image(uint16_t type, uint16_t id, uint16_t lang) const
    {
        const ResourceEntry* found = nullptr;
        for (const auto& e : dir_.entries) {
            if (e.type.named || e.name.named || e.type.id != type || e.name.id != id)
                continue;
            if (e.lang == lang)
                return &e;
            if (!found || e.lang == 0 || (found->lang != 0 && e.lang < found->lang))
                found = &e;
        }
        return found;
    }

    void Group(const std::string& name, const ResourceEntry& group, const std::vector<uint8_t>& raw, uint64_t at,
               bool cursor)
    {
        ParseError error("", 0, "");
        auto dir = ParseGroupDirectory(raw, cursor, &error, at);
        if (!dir)
            return Line(name, "malformed: " + std::string(error.what()) + ", " + Hashed(raw));
        Line(name, "type " + std::to_string(dir->type) + (dir->reserved ? " reserved " + std::to_string(dir->reserved) : "") +
                       ", " + std::to_string(dir->entries.size()) + " entries");
        for (size_t i = 0; i < dir->entries.size(); ++i) {
            const auto& e = dir->entries[i];
            std::string v = (cursor ? "cursor " : "icon ") + std::to_string(e.image) + ": " + std::to_string(e.width) +
                            "x" + std::to_string(e.height);
            if (!cursor)
                v += " colours " + std::to_string(e.colourCount) +
                     (e.reserved ? " reserved " + std::to_string(e.reserved) : "");
            v += " planes " + std::to_string(e.planes) + " " + std::to_string(e.bitCount) + "bpp bytes " +
                 std::to_string(e.bytes);
            // The image itself, with its hash, is on its own line under its type.
            const ResourceEntry* image = Image(cursor ? 1 : 3, e.image, group.lang);
            if (!image)
                v += " (image absent)";
            else if (!image->fileOffset)
                v += " (image malformed)";
            else if (image->size != e.bytes)
                v += " (image holds " + std::to_string(image->size) + ")";
            else
                v += " sha256 " + Sha256Hex(file_.data() + *image->fileOffset, image->size);
            Line(name + " entry " + std::to_string(i + 1), v);
        }
    }

    void Version(const std::string& name, const std::vector<uint8_t>& raw, uint64_t at)
    {
        Line(name, Hashed(raw));
        ParseError error("", 0, "");
        auto root = ParseVersionTree(raw, &error, at);
        if (!root)
            return Line(name + " tree", "malformed: " + std::string(error.what()));
        Line(name + " root", Quoted(root->key));
        if (auto f = FixedFileInfo(*root)) {
            Line(name + " fixed signature", Hex(f->signature, 8));
            Line(name + " fixed struct version", Hex(f->structVersion, 8));
            Line(name + " fixed file version", Version4(f->fileVersionMS, f->fileVersionLS));
            Line(name + " fixed product version", Version4(f->productVersionMS, f->productVersionLS));
            Line(name + " fixed flags", Named(f->flags, kFileFlags) + " of mask " + Hex(f->flagsMask, 8));
            Line(name + " fixed os", Hex(f->os, 8) + (f->os == kOsNtWindows32 ? " VOS_NT_WINDOWS32" : ""));
            const char* types[] = {"VFT_UNKNOWN", "VFT_APP", "VFT_DLL", "VFT_DRV", "VFT_FONT", "VFT_VXD", "6", "VFT_STATIC_LIB"};
            Line(name + " fixed type", std::string(f->type < 8 ? types[f->type] : "other") + " subtype " +
                                           std::to_string(f->subtype));
            Line(name + " fixed date", Hex(f->dateMS, 8) + " " + Hex(f->dateLS, 8));
        } else {
            Line(name + " fixed", root->value.empty() ? "none" : "unreadable, " + std::to_string(root->value.size()) + " bytes");
        }
        // The root's children in stored order: translations and their tables.
        for (size_t i = 0; i < root->children.size(); ++i) {
            const auto& node = root->children[i];
            const std::string nn = name + " node " + std::to_string(i + 1) + " " + Bare(node.key);
            if (node.key == L"VarFileInfo") {
                for (const auto& var : node.children) {
                    std::string pairs;
                    for (size_t k = 0; k + 4 <= var.value.size(); k += 4)
                        pairs += (pairs.empty() ? "" : " ") + Hex(var.value[k] | var.value[k + 1] << 8, 4) + " " +
                                 Hex(var.value[k + 2] | var.value[k + 3] << 8, 4);
                    Line(nn + " " + Bare(var.key), pairs.empty() ? "none" : pairs);
                }
            } else if (node.key == L"StringFileInfo") {
                for (const auto& table : node.children) {
                    Line(nn + " table " + Bare(table.key), std::to_string(table.children.size()) + " values");
                    for (const auto& v : table.children)
                        Line(nn + " " + Bare(table.key) + " " + Bare(v.key), Quoted(v.text));
                }
            } else {
                Line(nn, "unexpected node, " + std::to_string(node.length) + " bytes");
            }
        }
    }

    const std::vector<uint8_t>& file_;
    PeImage pe_;
    ResourceDirectory dir_;
    std::string out_;
};

}  // namespace

std::string DumpText(const std::vector<uint8_t>& file)
{
    Dump dump(file);
    dump.Resources();
    dump.Image();
    return dump.Text();
}

}  // namespace qorrcja::dump
