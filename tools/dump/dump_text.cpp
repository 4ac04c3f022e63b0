// The dump's text: the resource directory walked in canonical order, each
// resource parsed by the readers in reader/, each field on a line.
#include "tools/dump/dump_text.h"

#include "reader/accelerators.h"
#include "reader/dialog_template.h"
#include "reader/dib.h"
#include "reader/icon_group.h"
#include "reader/menu.h"
#include "reader/message_table.h"
#include "reader/pe_image.h"
#include "reader/resource_directory.h"
#include "reader/resource_types.h"
#include "reader/string_block.h"
#include "reader/text_resource.h"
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

// Control ids are unsigned, as the dialog manager reads them: a word in
// standard templates, a double word in extended ones; all bits set is -1.
std::string ControlId(const DialogTemplate& t, uint32_t id)
{
    if (id == MinusOne(t))
        return "-1";
    return std::to_string(id);
}

// A picture's size, depth and storage: the header form, the compression,
// masks and alpha where they apply, the colour table.
std::string Picture(const Dib& d)
{
    std::string s = std::to_string(d.width) + "x" + std::to_string(d.rows) + " " + std::to_string(d.bpp) + "bpp";
    if (d.format == PictureFormat::Png)
        return s + std::string(d.alpha ? " alpha" : "") + " format png";
    if (d.topDown)
        s += " top-down";
    if (d.compression != 0)
        s += " compression " + CompressionName(d.compression);
    if (d.compression == kBiBitfields || d.compression == kBiAlphaBitfields)
        s += " masks " + Hex(d.masks[0], 8) + " " + Hex(d.masks[1], 8) + " " + Hex(d.masks[2], 8) +
             (d.masks[3] ? " " + Hex(d.masks[3], 8) : "");
    if (d.alpha)
        s += " alpha";
    if (d.planes != 1)
        s += " planes " + std::to_string(d.planes);
    s += " palette " + std::to_string(d.palette.size());
    if (d.clrUsed)
        s += " (clrused " + std::to_string(d.clrUsed) + ")";
    return s + " format " + FormatName(d.format);
}

// A key's type or name: a number, or a quoted name.
std::string KeyText(const ResourceKey& k)
{
    return k.named ? Quoted(k.name) : std::to_string(k.id);
}

std::string TypeText(const ResourceKey& type)
{
    return type.named ? "type " + Quoted(type.name) : ResourceTypeName(type.id);
}

std::string Hashed(ByteView raw)
{
    return "bytes " + std::to_string(raw.size) + " sha256 " + Sha256Hex(raw.data, raw.size);
}

std::string Version4(uint32_t ms, uint32_t ls)
{
    return std::to_string(ms >> 16) + "." + std::to_string(ms & 0xFFFF) + "." + std::to_string(ls >> 16) + "." +
           std::to_string(ls & 0xFFFF);
}

class Dump {
public:
    explicit Dump(ByteView file) : file_(file), pe_(ReadPe(file)), dir_(ReadResourceDirectory(file, pe_)) {}

    const std::string& Text() const { return out_; }

    void Resources()
    {
        for (const auto& f : pe_.faults)
            Line("image", "malformed: " + f);
        for (const auto& f : dir_.findings)
            Line("resource directory", "malformed: " + f);
        // Named types come first, then numbered types in number order; in
        // each type named resources come first, in the order they are first
        // stored, then numbered ones by number; each in language order.
        std::vector<std::wstring> typeNames;
        std::map<std::pair<size_t, uint16_t>, std::vector<std::wstring>> names;   // by type rank
        auto rank = [](std::vector<std::wstring>& seen, const std::wstring& n) {
            auto it = std::find(seen.begin(), seen.end(), n);
            if (it != seen.end())
                return size_t(it - seen.begin());
            seen.push_back(n);
            return seen.size() - 1;
        };
        struct Sorted {
            const ResourceEntry* e;
            size_t typeRank, nameRank;
        };
        std::vector<Sorted> order;
        for (const auto& e : dir_.entries) {
            Sorted x{&e, 0, 0};
            x.typeRank = e.type.named ? rank(typeNames, e.type.name) : size_t(1) << 20 | e.type.id;
            auto& seen = names[{x.typeRank, 0}];
            x.nameRank = e.name.named ? rank(seen, e.name.name) : size_t(1) << 20 | e.name.id;
            order.push_back(x);
        }
        std::stable_sort(order.begin(), order.end(), [](const Sorted& a, const Sorted& b) {
            if (a.typeRank != b.typeRank)
                return a.typeRank < b.typeRank;
            if (a.nameRank != b.nameRank)
                return a.nameRank < b.nameRank;
            return a.e->lang < b.e->lang;
        });
        for (size_t i = 0; i < order.size(); ++i) {
            const ResourceEntry& e = *order[i].e;
            const bool duplicate = i > 0 && order[i - 1].typeRank == order[i].typeRank &&
                                   order[i - 1].nameRank == order[i].nameRank && order[i - 1].e->lang == e.lang &&
                                   !e.noLanguage;
            if (duplicate) {
                Line(IsStringBlock(e) ? StringRange(e.name.id, 0) + " " + LangText(e) : Name(e),
                     "malformed: a second entry for this resource (data entry at " + HexOffset(e.entryOffset) + ")");
                continue;
            }
            One(e);
        }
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
        for (const auto& i : pe.imports) {
            if (i.sharesTableOf) {
                const PeImport& owner = pe.imports[*i.sharesTableOf];
                Line("import " + Bare(i.dll), "shares the lookup table of " + Bare(owner.dll) + " (" +
                                                  std::to_string(owner.names.size()) + " names), not listed again");
                continue;
            }
            for (const auto& name : i.names)
                Line("import " + Bare(i.dll) + " " + Bare(name), "imported");
        }
        if (!pe.importsCut.empty())
            Line("imports", "malformed: " + pe.importsCut);
    }

private:
    void Line(const std::string& key, const std::string& value) { out_ += key + ": " + value + "\n"; }

    static bool IsStringBlock(const ResourceEntry& e) { return !e.type.named && e.type.id == kRtString && !e.name.named; }

    static std::string LangText(const ResourceEntry& e) { return e.noLanguage ? "(no language)" : Lang(e.lang); }

    static std::string Name(const ResourceEntry& e)
    {
        return TypeText(e.type) + " " + KeyText(e.name) + " " + LangText(e);
    }

    void One(const ResourceEntry& e)
    {
        const std::string name = Name(e);
        if (!e.fileOffset) {
            if (IsStringBlock(e))
                return Line(StringRange(e.name.id, 0) + " " + LangText(e), "malformed: " + e.problem);
            return Line(name, "malformed: " + e.problem);
        }
        const ByteView raw = EntryView(file_, e);
        const uint64_t at = *e.fileOffset;
        ParseError error("", 0, "");
        if (e.type.named)
            return Line(name, Hashed(raw));
        switch (e.type.id) {
        case kRtCursor: {
            auto c = ParseCursorImage(raw, &error, at);
            if (!c)
                return Line(name, "malformed: " + std::string(error.what()) + ", " + Hashed(raw));
            return Line(name, Picture(c->dib) + " hot spot " + std::to_string(c->hotX) + " " +
                                  std::to_string(c->hotY) + " " + Hashed(raw));
        }
        case kRtBitmap:
        case kRtIcon: {
            auto d = ParseDib(raw, e.type.id == kRtIcon, &error, at);
            return Line(name, (d ? Picture(*d) : "malformed: " + std::string(error.what()) + ",") + " " + Hashed(raw));
        }
        case kRtMenu:
            return MenuLines(name, raw, at);
        case kRtDialog:
            return Dialog(name, raw, at);
        case kRtString:
            if (e.name.named)
                return Line(name, "malformed: a string block named, not numbered, which no string id reaches, " +
                                      Hashed(raw));
            return Strings(e, raw, at);
        case kRtAccelerator:
            return AcceleratorLines(name, raw, at);
        case kRtMessageTable:
            return Messages(name, raw, at);
        case kRtGroupCursor:
        case kRtGroupIcon:
            return Group(name, e, raw, at, e.type.id == kRtGroupCursor);
        case kRtVersion:
            return Version(name, raw, at);
        case kRtDlgInclude:
        case kRtHtml:
        case kRtManifest:
            return TextLines(name, raw);
        }
        Line(name, Hashed(raw));
    }

    void MenuLines(const std::string& name, ByteView raw, uint64_t at)
    {
        Menu m;
        try {
            m = ParseMenu(raw, at);
        } catch (const ParseError& e) {
            return Line(name, "malformed: " + std::string(e.what()) + ", " + Hashed(raw));
        }
        Line(name + " form", m.extended ? "extended help id " + std::to_string(m.helpId) : "standard");
        Line(name + " items", std::to_string(m.items.size()));
        for (const auto& item : m.items) {
            std::string v;
            if (m.extended) {
                const bool separator = item.type & 0x800;
                v = separator && item.text.empty() ? "separator" : (item.popup ? "popup " : "") + Quoted(item.text);
                v += " id " + std::to_string(item.id);
                if (item.type)
                    v += " type " + Named(item.type, kMenuTypes);
                if (item.state)
                    v += " state " + Named(item.state, kMenuStates);
                if (item.popup)
                    v += " help id " + std::to_string(item.helpId);
                if (item.flags & ~1u)
                    v += " flags " + Hex(item.flags & ~1u, 4);
            } else {
                const bool separator = !item.popup && item.flags == 0 && item.id == 0 && item.text.empty();
                v = separator ? "separator" : item.popup ? "popup " + Quoted(item.text)
                                                         : Quoted(item.text) + " id " + std::to_string(item.id);
                if (item.flags & ~0x10u)
                    v += " flags " + Named(item.flags & ~0x10u, kMenuFlags);
            }
            Line(name + " item " + item.path, v);
        }
        if (m.bytesParsed < raw.size)
            Line(name + " trailing bytes", std::to_string(raw.size - m.bytesParsed));
    }

    void AcceleratorLines(const std::string& name, ByteView raw, uint64_t at)
    {
        std::vector<Accelerator> table;
        try {
            table = ParseAccelerators(raw, at);
        } catch (const ParseError& e) {
            return Line(name, "malformed: " + std::string(e.what()) + ", " + Hashed(raw));
        }
        Line(name + " entries", std::to_string(table.size()));
        for (size_t i = 0; i < table.size(); ++i) {
            const auto& a = table[i];
            const bool virtualKey = a.flags & 0x01;
            std::string v = "id " + std::to_string(a.id) + " key " +
                            (virtualKey ? "vk 0x" + Hex(a.key, 2) : "char " + Quoted(std::wstring(1, wchar_t(a.key))));
            if (a.flags)
                v += " flags " + Named(a.flags, kAcceleratorFlags);
            Line(name + " entry " + std::to_string(i + 1), v);
        }
        if (8 * table.size() < raw.size)
            Line(name + " trailing bytes", std::to_string(raw.size - 8 * table.size()));
    }

    void Messages(const std::string& name, ByteView raw, uint64_t at)
    {
        std::vector<Message> table;
        try {
            table = ParseMessageTable(raw, at);
        } catch (const ParseError& e) {
            return Line(name, "malformed: " + std::string(e.what()) + ", " + Hashed(raw));
        }
        Line(name + " messages", std::to_string(table.size()));
        for (const auto& m : table) {
            std::wstring bytes;
            for (unsigned char c : m.ansi)
                bytes += static_cast<wchar_t>(c);
            Line(name + " message 0x" + Hex(m.id, 8), m.unicode ? Quoted(m.text) : "ansi " + Quoted(bytes));
        }
    }

    void TextLines(const std::string& name, ByteView raw)
    {
        Line(name, Hashed(raw));
        const TextResource t = ParseTextResource(raw);
        Line(name + " encoding", t.encoding);
        for (size_t i = 0; i < t.lines.size(); ++i)
            Line(name + " line " + std::to_string(i + 1), Quoted(t.lines[i]));
    }

    // "string A-B" for the identifiers of block `block` from entry `from` on.
    static std::string StringRange(uint16_t block, size_t from)
    {
        if (block == 0)
            return "string 0";
        return "string " + std::to_string(FirstStringId(block) + from) + "-" + std::to_string(FirstStringId(block) + 15);
    }

    void Strings(const ResourceEntry& e, ByteView raw, uint64_t at)
    {
        if (e.name.id == 0)
            return Line("string 0 " + Lang(e.lang), "malformed: string block 0 holds no strings (data entry at " +
                                                        HexOffset(e.entryOffset) + ")");
        // Entries of count 0 are absent; the lines name only what is there.
        // The strings of a damaged block up to the damage are read, and one
        // line stands for the rest.
        StringBlock block = ParseStringBlock(raw, at);
        const auto strings = block.Strings(e.name.id);
        // A block with no strings at all is stored, and so shown.
        if (strings.empty() && !block.error)
            Line(StringRange(e.name.id, 0) + " " + Lang(e.lang), "empty block, " + Hashed(raw));
        for (const auto& [sid, text] : strings)
            Line("string " + std::to_string(sid) + " " + Lang(e.lang), Quoted(text));
        if (block.error)
            Line(StringRange(e.name.id, block.firstUnread) + " " + Lang(e.lang),
                 "malformed: " + std::string(block.error->what()));
    }

    void Dialog(const std::string& name, ByteView raw, uint64_t at)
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
        if (t.bytesParsed < raw.size)
            Line(name + " trailing bytes", std::to_string(raw.size - t.bytesParsed));
    }

    // The image a group entry names: in the group's language, else neutral,
    // else the first language stored.
    const ResourceEntry* Image(uint16_t type, uint16_t id, uint16_t lang) const
    {
        const ResourceEntry* found = nullptr;
        for (const auto& e : dir_.entries) {
            if (e.noLanguage || e.type.named || e.name.named || e.type.id != type || e.name.id != id)
                continue;
            if (e.lang == lang)
                return &e;
            if (!found || e.lang == 0 || (found->lang != 0 && e.lang < found->lang))
                found = &e;
        }
        return found;
    }

    void Group(const std::string& name, const ResourceEntry& group, ByteView raw, uint64_t at,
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
                v += " sha256 " + Sha256Hex(file_.data + *image->fileOffset, image->size);
            Line(name + " entry " + std::to_string(i + 1), v);
        }
    }

    void Version(const std::string& name, ByteView raw, uint64_t at)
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

    ByteView file_;
    PeImage pe_;
    ResourceDirectory dir_;
    std::string out_;
};

}  // namespace

std::string DumpText(ByteView file)
{
    Dump dump(file);
    dump.Resources();
    dump.Image();
    return dump.Text();
}

}  // namespace qorrcja::dump
