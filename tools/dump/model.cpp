// The model's builder: the resource directory walked in canonical order,
// each resource parsed by the readers in reader/ and described once, as
// fields and as the dump lines that show them. What a resource type reads
// and shows is one row of kTypes below and the function it names.
#include "tools/dump/model.h"

#include "reader/dialog_template.h"
#include "reader/dib.h"
#include "reader/icon_group.h"
#include "reader/string_block.h"
#include "reader/version_tree.h"
#include "text/utf.h"
#include "tools/dump/sha256.h"
#include "tools/dump/style_names.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <map>
#include <stdexcept>

namespace qorrcja::dump {

Value::Value(const std::string& text) : kind_(Kind::String), text_(Wide(text)) {}

Value& Value::Set(const std::string& key, Value v)
{
    members_.emplace_back(key, std::move(v));
    return *this;
}

Value& Value::Push(Value v)
{
    elements_.push_back(std::move(v));
    return *this;
}

Value& Value::Last() { return kind_ == Kind::List ? elements_.back() : members_.back().second; }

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

// Bits with their names: the number and the dump's text of it.
Value FlagsValue(uint32_t v, const Flags& names)
{
    return Value::Object().Set("value", v).Set("names", Named(v, names));
}

Value Rect(int x, int y, int cx, int cy) { return Value::List().Push(x).Push(y).Push(cx).Push(cy); }

std::string RectText(int x, int y, int cx, int cy)
{
    return std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(cx) + " " + std::to_string(cy);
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

Value NameOrOrdinalValue(const SzOrOrd& v, bool isClass)
{
    Value out = Value::Object();
    if (v.isOrdinal)
        out.Set("ordinal", v.ordinal);
    else
        out.Set("text", v.text);
    if (isClass)
        out.Set("className", ClassName(v));
    return out;
}

int64_t ControlIdNumber(const DialogTemplate& t, uint32_t id)
{
    if (id == MinusOne(t))
        return -1;
    return t.extended ? static_cast<int32_t>(id) : static_cast<int16_t>(id);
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

Value PictureValue(const Dib& d)
{
    return Value::Object()
        .Set("width", d.width)
        .Set("height", d.rows)
        .Set("bitsPerPixel", d.bpp)
        .Set("compression", d.compression)
        .Set("planes", d.planes)
        .Set("palette", d.palette.size())
        .Set("colorsUsed", d.clrUsed);
}

std::string Version4(uint32_t ms, uint32_t ls)
{
    return std::to_string(ms >> 16) + "." + std::to_string(ms & 0xFFFF) + "." + std::to_string(ls >> 16) + "." +
           std::to_string(ls & 0xFFFF);
}

// "string A-B" for the identifiers of block `block` from entry `from` on.
std::string StringRange(uint16_t block, size_t from)
{
    if (block == 0)
        return "string 0";
    return "string " + std::to_string(FirstStringId(block) + from) + "-" + std::to_string(FirstStringId(block) + 15);
}

class Builder;

// One resource being described: its fields and its lines, under the item
// the lines belong to.
struct Describing {
    Builder& builder;
    const ResourceEntry& entry;
    const std::vector<uint8_t>& raw;
    uint64_t at;            // file offset of raw
    std::string name;       // "dialog 100 0411"
    Resource& out;

    void Line(const std::string& item, const std::string& key, const std::string& value)
    {
        if (out.items.empty() || out.items.back().name != item)
            out.items.push_back({item, {}});
        out.items.back().lines.push_back({key, value});
    }
    // A line of the resource's own item.
    void Field(const std::string& suffix, const std::string& value)
    {
        Line(name, suffix.empty() ? name : name + " " + suffix, value);
    }
    void Malformed(const std::string& reason)
    {
        out.state = State::Malformed;
        out.reason = reason;
    }
    void Hashed()
    {
        out.fields.Set("bytes", raw.size()).Set("sha256", Sha256Hex(raw));
    }
    std::string HashedText() const { return "bytes " + std::to_string(raw.size()) + " sha256 " + Sha256Hex(raw); }
};

void ReadOpaque(Describing& d)
{
    d.Hashed();
    d.Field("", d.HashedText());
}

void ReadCursor(Describing& d)
{
    ParseError error("", 0, "");
    auto c = ParseCursorImage(d.raw, &error, d.at);
    d.Hashed();
    if (!c) {
        d.Malformed(error.what());
        return d.Field("", "malformed: " + std::string(error.what()) + ", " + d.HashedText());
    }
    d.out.fields.Set("picture", PictureValue(c->dib)).Set("hotSpot", Value::List().Push(c->hotX).Push(c->hotY));
    d.Field("", Picture(c->dib) + " hot spot " + std::to_string(c->hotX) + " " + std::to_string(c->hotY) + " " +
                    d.HashedText());
}

void ReadPicture(Describing& d)
{
    ParseError error("", 0, "");
    auto p = ParseDib(d.raw, d.entry.type.id == 3, &error, d.at);
    d.Hashed();
    if (!p) {
        d.Malformed(error.what());
        return d.Field("", "malformed: " + std::string(error.what()) + ", " + d.HashedText());
    }
    d.out.fields.Set("picture", PictureValue(*p));
    d.Field("", Picture(*p) + " " + d.HashedText());
}

void ReadDialog(Describing& d)
{
    DialogTemplate t;
    try {
        t = ParseDialog(d.raw, d.at);
    } catch (const ParseError& e) {
        d.Malformed(e.what());
        return d.Field("", std::string("malformed: ") + e.what());
    }
    Value& f = d.out.fields;
    f.Set("form", t.extended ? "extended" : "standard");
    d.Field("form", t.extended ? "extended" : "standard");
    f.Set("style", FlagsValue(t.style, kDialogStyles));
    d.Field("style", Named(t.style, kDialogStyles));
    f.Set("exStyle", FlagsValue(t.exStyle, kExStyles));
    d.Field("exstyle", Named(t.exStyle, kExStyles));
    f.Set("helpId", t.helpId);
    if (t.extended)
        d.Field("help id", std::to_string(t.helpId));
    if (t.style & kTemplateSetFont) {
        std::string font = std::to_string(t.pointSize) + " pt " + Quoted(t.face);
        Value v = Value::Object().Set("points", t.pointSize).Set("face", t.face);
        if (t.extended) {
            font += " weight " + std::to_string(t.weight) + " italic " + std::to_string(t.italic) + " charset " +
                    std::to_string(t.charset);
            v.Set("weight", t.weight).Set("italic", t.italic).Set("charset", t.charset);
        }
        f.Set("font", v);
        d.Field("font", font);
    } else {
        f.Set("font", Value());
    }
    f.Set("menu", t.menu.Empty() ? Value() : NameOrOrdinalValue(t.menu, false));
    if (!t.menu.Empty())
        d.Field("menu", NameOrOrdinal(t.menu, false));
    f.Set("class", t.windowClass.Empty() ? Value() : NameOrOrdinalValue(t.windowClass, true));
    if (!t.windowClass.Empty())
        d.Field("class", NameOrOrdinal(t.windowClass, true));
    f.Set("caption", t.caption);
    d.Field("caption", Quoted(t.caption));
    f.Set("rect", Rect(t.x, t.y, t.cx, t.cy));
    d.Field("rect", RectText(t.x, t.y, t.cx, t.cy));
    d.Field("controls", std::to_string(t.controls.size()));
    Value controls = Value::List();
    for (size_t i = 0; i < t.controls.size(); ++i) {
        const auto& c = t.controls[i];
        const int64_t id = ControlIdNumber(t, c.id);
        const std::string cn = "control " + std::to_string(i + 1) + " (id " + std::to_string(id) + ")";
        d.Field(cn + " class", NameOrOrdinal(c.windowClass, true));
        d.Field(cn + " text", NameOrOrdinal(c.text, false));
        d.Field(cn + " rect", RectText(c.x, c.y, c.cx, c.cy));
        d.Field(cn + " style", ControlStyle(c));
        d.Field(cn + " exstyle", Named(c.exStyle, kExStyles));
        if (c.helpId)
            d.Field(cn + " help id", std::to_string(c.helpId));
        if (c.extraBytes)
            d.Field(cn + " creation data", std::to_string(c.extraBytes) + " bytes");
        controls.Push(Value::Object()
                          .Set("index", i + 1)
                          .Set("id", id)
                          .Set("class", NameOrOrdinalValue(c.windowClass, true))
                          .Set("text", NameOrOrdinalValue(c.text, false))
                          .Set("rect", Rect(c.x, c.y, c.cx, c.cy))
                          .Set("style", Value::Object().Set("value", c.style).Set("names", ControlStyle(c)))
                          .Set("exStyle", FlagsValue(c.exStyle, kExStyles))
                          .Set("helpId", c.helpId)
                          .Set("creationData", c.extraBytes));
    }
    f.Set("controls", std::move(controls));
    const size_t trailing = t.bytesParsed < d.raw.size() ? d.raw.size() - t.bytesParsed : 0;
    f.Set("trailingBytes", trailing);
    if (trailing)
        d.Field("trailing bytes", std::to_string(trailing));
}

void ReadStrings(Describing& d)
{
    const ResourceEntry& e = d.entry;
    if (e.name.id == 0) {
        const std::string reason =
            "string block 0 holds no strings (data entry at " + HexOffset(e.entryOffset) + ")";
        d.Malformed(reason);
        return d.Line("string 0 " + Lang(e.lang), "string 0 " + Lang(e.lang), "malformed: " + reason);
    }
    // Entries of count 0 are absent; the lines name only what is there. The
    // strings of a damaged block up to the damage are read, and one item
    // stands for the rest.
    StringBlock block = ParseStringBlock(d.raw, d.at);
    Value strings = Value::List();
    for (const auto& [sid, text] : block.Strings(e.name.id)) {
        const std::string item = "string " + std::to_string(sid) + " " + Lang(e.lang);
        d.Line(item, item, Quoted(text));
        strings.Push(Value::Object().Set("id", sid).Set("text", text));
    }
    d.out.fields.Set("strings", std::move(strings));
    if (block.error) {
        d.Malformed(block.error->what());
        d.out.fields.Set("firstUnread", FirstStringId(e.name.id) + block.firstUnread);
        const std::string item = StringRange(e.name.id, block.firstUnread) + " " + Lang(e.lang);
        d.Line(item, item, "malformed: " + std::string(block.error->what()));
    }
}

void ReadGroup(Describing& d);
void ReadVersion(Describing& d);

// What the model knows of each resource type: its names and how it is read.
// A type without a reader is shown by its size and hash.
struct TypeRow {
    TypeName names;
    void (*read)(Describing&);
};

const TypeRow kTypes[] = {
    {{1, "cursor", "RT_CURSOR"}, ReadCursor},
    {{2, "bitmap", "RT_BITMAP"}, ReadPicture},
    {{3, "icon", "RT_ICON"}, ReadPicture},
    {{4, "menu", "RT_MENU"}, ReadOpaque},
    {{5, "dialog", "RT_DIALOG"}, ReadDialog},
    {{6, "string", "RT_STRING"}, ReadStrings},
    {{9, "accelerators", "RT_ACCELERATOR"}, ReadOpaque},
    {{10, "rcdata", "RT_RCDATA"}, ReadOpaque},
    {{12, "cursor-group", "RT_GROUP_CURSOR"}, ReadGroup},
    {{14, "icon-group", "RT_GROUP_ICON"}, ReadGroup},
    {{16, "version", "RT_VERSION"}, ReadVersion},
    {{24, "manifest", "RT_MANIFEST"}, ReadOpaque},
};

const TypeRow* Row(uint16_t type)
{
    for (const auto& r : kTypes)
        if (r.names.id == type)
            return &r;
    return nullptr;
}

class Builder {
public:
    explicit Builder(const std::vector<uint8_t>& file)
        : file_(file), pe_(ReadPe(file)), dir_(ReadResourceDirectory(file, pe_))
    {
    }

    Library Build()
    {
        Library lib;
        lib.bytes = file_.size();
        lib.findings = dir_.findings;
        lib.directoryBytes = dir_.ownBytes;
        for (const auto& f : dir_.findings) {
            if (lib.directoryItems.empty())
                lib.directoryItems.push_back({"resource directory", {}});
            lib.directoryItems.back().lines.push_back({"resource directory", "malformed: " + f});
        }
        Resources(lib.resources);
        lib.image = ImageOf();
        return lib;
    }

    // The image a group entry names: in the group's language, else neutral,
    // else the first language stored.
    const ResourceEntry* GroupImage(uint16_t type, uint16_t id, uint16_t lang) const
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

    const std::vector<uint8_t>& file() const { return file_; }

private:
    static std::string Name(const ResourceEntry& e)
    {
        return TypeWord(e.type.id) + " " + std::to_string(e.name.id) + " " + Lang(e.lang);
    }

    static Resource Identity(const ResourceEntry& e)
    {
        Resource r;
        r.type = e.type;
        r.name = e.name;
        r.lang = e.lang;
        r.size = e.size;
        r.fileOffset = e.fileOffset;
        r.dataEntry = e.entryOffset;
        return r;
    }

    // Named types and named resources are listed once each, in stored
    // order, and not read; numbered ones are read in type, id and language
    // order.
    void Resources(std::vector<Resource>& out)
    {
        std::vector<Resource> namedTypes;
        std::map<uint16_t, std::vector<Resource>> namedNames;
        std::vector<const ResourceEntry*> numbered;
        auto once = [](std::vector<Resource>& list, const ResourceEntry& e, bool byType) -> Resource* {
            for (auto& r : list)
                if (byType ? r.type == e.type : r.name == e.name) {
                    r.size += e.size;
                    ++r.entries;
                    return nullptr;
                }
            list.push_back(Identity(e));
            list.back().lang.reset();
            list.back().fileOffset.reset();
            list.back().state = State::NotRead;
            return &list.back();
        };
        for (const auto& e : dir_.entries) {
            if (e.type.named) {
                if (Resource* r = once(namedTypes, e, true)) {
                    r->name = ResourceKey{};
                    r->reason = "named type, not read";
                    r->items.push_back({"type " + Quoted(e.type.name), {{"type " + Quoted(e.type.name), r->reason}}});
                }
            } else if (e.name.named) {
                if (Resource* r = once(namedNames[e.type.id], e, false)) {
                    r->reason = "named resource, not read";
                    const std::string key = TypeWord(e.type.id) + " " + Quoted(e.name.name);
                    r->items.push_back({key, {{key, r->reason}}});
                }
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
        for (auto& r : namedTypes)
            out.push_back(std::move(r));
        std::map<uint16_t, bool> typeSeen;
        auto namedOf = [&](uint16_t type) {
            if (typeSeen[type])
                return;
            typeSeen[type] = true;
            for (auto& r : namedNames[type])
                out.push_back(std::move(r));
        };
        for (size_t next = 0; next < numbered.size(); ++next) {
            const ResourceEntry& e = *numbered[next];
            // Types with only named resources come in their place too.
            for (auto it = namedNames.begin(); it != namedNames.end() && it->first < e.type.id; ++it)
                namedOf(it->first);
            namedOf(e.type.id);
            const bool duplicate = next > 0 && numbered[next - 1]->type.id == e.type.id &&
                                   numbered[next - 1]->name.id == e.name.id && numbered[next - 1]->lang == e.lang;
            Resource r = Identity(e);
            if (duplicate) {
                r.state = State::Malformed;
                r.reason = "a second entry for this resource (data entry at " + HexOffset(e.entryOffset) + ")";
                const std::string item = e.type.id == 6 ? StringRange(e.name.id, 0) + " " + Lang(e.lang) : Name(e);
                r.items.push_back({item, {{item, "malformed: " + r.reason}}});
            } else {
                One(e, r);
            }
            out.push_back(std::move(r));
        }
        for (auto& [type, names] : namedNames)
            namedOf(type);
    }

    void One(const ResourceEntry& e, Resource& r)
    {
        const std::string name = Name(e);
        if (!e.fileOffset) {
            r.state = State::Malformed;
            r.reason = e.problem;
            const std::string item = e.type.id == 6 ? StringRange(e.name.id, 0) + " " + Lang(e.lang) : name;
            r.items.push_back({item, {{item, "malformed: " + e.problem}}});
            return;
        }
        const std::vector<uint8_t> raw = EntryBytes(file_, e);
        Describing d{*this, e, raw, *e.fileOffset, name, r};
        const TypeRow* row = Row(e.type.id);
        (row ? row->read : ReadOpaque)(d);
    }

    Image ImageOf()
    {
        Image image;
        image.pe = pe_;
        const PeImage& pe = pe_;
        Value& f = image.fields;
        std::vector<Line> header;
        auto line = [&](const std::string& key, const std::string& value) { header.push_back({key, value}); };
        line("pe machine", Hex(pe.machine, 4) + (pe.machine == kMachineI386 ? " i386" : ""));
        f.Set("machine", pe.machine).Set("machineName", pe.machine == kMachineI386 ? Value("i386") : Value());
        line("pe characteristics", Named(pe.characteristics, kFileCharacteristics));
        f.Set("characteristics", FlagsValue(pe.characteristics, kFileCharacteristics));
        line("pe time stamp", Hex(pe.timeDateStamp, 8));
        f.Set("timeDateStamp", pe.timeDateStamp);
        line("pe optional header magic", Hex(pe.magic, 4));
        f.Set("magic", pe.magic);
        line("pe image base", Hex(pe.imageBase, 8));
        f.Set("imageBase", pe.imageBase);
        line("pe alignment", "section " + Hex(pe.sectionAlignment, 4) + " file " + Hex(pe.fileAlignment, 4));
        f.Set("sectionAlignment", pe.sectionAlignment).Set("fileAlignment", pe.fileAlignment);
        line("pe os version", std::to_string(pe.osMajor) + "." + std::to_string(pe.osMinor));
        f.Set("osVersion", Value::List().Push(pe.osMajor).Push(pe.osMinor));
        line("pe image version", std::to_string(pe.imageMajor) + "." + std::to_string(pe.imageMinor));
        f.Set("imageVersion", Value::List().Push(pe.imageMajor).Push(pe.imageMinor));
        const char* subsystems[] = {"UNKNOWN", "NATIVE", "WINDOWS_GUI", "WINDOWS_CUI"};
        line("pe subsystem", std::to_string(pe.subsystem) + " " + (pe.subsystem < 4 ? subsystems[pe.subsystem] : "other") +
                                 " " + std::to_string(pe.subsystemMajor) + "." + std::to_string(pe.subsystemMinor));
        f.Set("subsystem", pe.subsystem);
        f.Set("subsystemVersion", Value::List().Push(pe.subsystemMajor).Push(pe.subsystemMinor));
        line("pe dll characteristics", Named(pe.dllCharacteristics, kDllCharacteristics));
        f.Set("dllCharacteristics", FlagsValue(pe.dllCharacteristics, kDllCharacteristics));
        line("pe checksum", pe.checksum ? "set" : "zero");
        f.Set("checksum", pe.checksum);
        f.Set("ntHeaders", pe.ntHeaders).Set("optionalHeaderSize", pe.optionalHeaderSize).Set("sizeOfHeaders", pe.sizeOfHeaders);
        f.Set("entryPoint", pe.entryPoint);
        const char* directories[] = {"EXPORT", "IMPORT", "RESOURCE", "EXCEPTION", "SECURITY", "BASERELOC",
                                     "DEBUG", "ARCHITECTURE", "GLOBALPTR", "TLS", "LOAD_CONFIG", "BOUND_IMPORT",
                                     "IAT", "DELAY_IMPORT", "COM_DESCRIPTOR", "RESERVED"};
        std::string present;
        Value dirs = Value::List();
        for (size_t i = 0; i < pe.directories.size(); ++i) {
            const bool named = i < 16;
            if (named && (pe.directories[i].rva || pe.directories[i].size))
                present += (present.empty() ? "" : " ") + std::string(directories[i]);
            dirs.Push(Value::Object()
                          .Set("name", named ? directories[i] : Value())
                          .Set("rva", pe.directories[i].rva)
                          .Set("size", pe.directories[i].size));
        }
        line("pe directories", present.empty() ? "none" : present);
        f.Set("directories", std::move(dirs));
        line("pe sections", std::to_string(pe.sections.size()));
        Value sections = Value::List();
        for (size_t i = 0; i < pe.sections.size(); ++i) {
            const auto& s = pe.sections[i];
            line("pe section " + std::to_string(i + 1) + " " + Bare(s.name), Named(s.characteristics, kSectionCharacteristics));
            sections.Push(Value::Object()
                              .Set("name", s.name)
                              .Set("virtualAddress", s.virtualAddress)
                              .Set("virtualSize", s.virtualSize)
                              .Set("rawPointer", s.rawPointer)
                              .Set("rawSize", s.rawSize)
                              .Set("characteristics", FlagsValue(s.characteristics, kSectionCharacteristics)));
        }
        f.Set("sections", std::move(sections));
        image.items.push_back({"pe header", std::move(header)});

        Item exports{"exports", {{"export dll name", Quoted(Wide(pe.exportName))}}};
        f.Set("exportName", pe.exportName);
        Value exported = Value::List();
        for (const auto& e : pe.exports) {
            exports.lines.push_back({"export " + std::to_string(e.ordinal),
                                     (e.name.empty() ? "(by ordinal)" : Bare(e.name)) +
                                         (e.forwarder.empty() ? "" : " -> " + Bare(e.forwarder))});
            exported.Push(Value::Object()
                              .Set("ordinal", e.ordinal)
                              .Set("name", e.name.empty() ? Value() : Value(e.name))
                              .Set("rva", e.rva)
                              .Set("forwarder", e.forwarder.empty() ? Value() : Value(e.forwarder)));
        }
        f.Set("exports", std::move(exported));
        image.items.push_back(std::move(exports));

        Item imports{"imports", {}};
        Value imported = Value::List();
        for (const auto& i : pe.imports) {
            Value names = Value::List();
            for (const auto& name : i.names) {
                imports.lines.push_back({"import " + Bare(i.dll) + " " + Bare(name), "imported"});
                names.Push(name);
            }
            Value hints = Value::List();
            for (uint32_t rva : i.hintNameRvas)
                hints.Push(rva);
            imported.Push(Value::Object()
                              .Set("dll", i.dll)
                              .Set("names", std::move(names))
                              .Set("lookupRva", i.lookupRva)
                              .Set("addressRva", i.addressRva)
                              .Set("nameRva", i.nameRva)
                              .Set("hintNameRvas", std::move(hints)));
        }
        f.Set("imports", std::move(imported));
        if (!imports.lines.empty())
            image.items.push_back(std::move(imports));
        return image;
    }

    const std::vector<uint8_t>& file_;
    PeImage pe_;
    ResourceDirectory dir_;
};

void ReadGroup(Describing& d)
{
    const bool cursor = d.entry.type.id == 12;
    ParseError error("", 0, "");
    auto dir = ParseGroupDirectory(d.raw, cursor, &error, d.at);
    if (!dir) {
        d.Hashed();
        d.Malformed(error.what());
        return d.Field("", "malformed: " + std::string(error.what()) + ", " + d.HashedText());
    }
    d.Field("", "type " + std::to_string(dir->type) + (dir->reserved ? " reserved " + std::to_string(dir->reserved) : "") +
                    ", " + std::to_string(dir->entries.size()) + " entries");
    d.out.fields.Set("groupType", dir->type).Set("reserved", dir->reserved);
    Value entries = Value::List();
    for (size_t i = 0; i < dir->entries.size(); ++i) {
        const auto& e = dir->entries[i];
        std::string v = (cursor ? "cursor " : "icon ") + std::to_string(e.image) + ": " + std::to_string(e.width) + "x" +
                        std::to_string(e.height);
        Value ev = Value::Object().Set("image", e.image).Set("width", e.width).Set("height", e.height);
        if (!cursor) {
            v += " colours " + std::to_string(e.colourCount) + (e.reserved ? " reserved " + std::to_string(e.reserved) : "");
            ev.Set("colours", e.colourCount).Set("reserved", e.reserved);
        }
        v += " planes " + std::to_string(e.planes) + " " + std::to_string(e.bitCount) + "bpp bytes " +
             std::to_string(e.bytes);
        ev.Set("planes", e.planes).Set("bitsPerPixel", e.bitCount).Set("bytes", e.bytes);
        // The image itself, with its hash, is on its own line under its type.
        const ResourceEntry* image = d.builder.GroupImage(cursor ? 1 : 3, e.image, d.entry.lang);
        if (!image) {
            v += " (image absent)";
            ev.Set("imageState", "absent");
        } else if (!image->fileOffset) {
            v += " (image malformed)";
            ev.Set("imageState", "malformed");
        } else if (image->size != e.bytes) {
            v += " (image holds " + std::to_string(image->size) + ")";
            ev.Set("imageState", "size differs").Set("imageBytes", image->size);
        } else {
            const std::string hash = Sha256Hex(d.builder.file().data() + *image->fileOffset, image->size);
            v += " sha256 " + hash;
            ev.Set("imageState", "present").Set("sha256", hash);
        }
        d.Field("entry " + std::to_string(i + 1), v);
        entries.Push(std::move(ev));
    }
    d.out.fields.Set("entries", std::move(entries));
}

void ReadVersion(Describing& d)
{
    d.Hashed();
    d.Field("", d.HashedText());
    ParseError error("", 0, "");
    auto root = ParseVersionTree(d.raw, &error, d.at);
    if (!root) {
        d.Malformed(error.what());
        return d.Field("tree", "malformed: " + std::string(error.what()));
    }
    Value& f = d.out.fields;
    d.Field("root", Quoted(root->key));
    f.Set("root", root->key);
    if (auto x = FixedFileInfo(*root)) {
        d.Field("fixed signature", Hex(x->signature, 8));
        d.Field("fixed struct version", Hex(x->structVersion, 8));
        d.Field("fixed file version", Version4(x->fileVersionMS, x->fileVersionLS));
        d.Field("fixed product version", Version4(x->productVersionMS, x->productVersionLS));
        d.Field("fixed flags", Named(x->flags, kFileFlags) + " of mask " + Hex(x->flagsMask, 8));
        d.Field("fixed os", Hex(x->os, 8) + (x->os == kOsNtWindows32 ? " VOS_NT_WINDOWS32" : ""));
        const char* types[] = {"VFT_UNKNOWN", "VFT_APP", "VFT_DLL", "VFT_DRV", "VFT_FONT", "VFT_VXD", "6", "VFT_STATIC_LIB"};
        d.Field("fixed type", std::string(x->type < 8 ? types[x->type] : "other") + " subtype " + std::to_string(x->subtype));
        d.Field("fixed date", Hex(x->dateMS, 8) + " " + Hex(x->dateLS, 8));
        f.Set("fixed", Value::Object()
                           .Set("signature", x->signature)
                           .Set("structVersion", x->structVersion)
                           .Set("fileVersion", Version4(x->fileVersionMS, x->fileVersionLS))
                           .Set("productVersion", Version4(x->productVersionMS, x->productVersionLS))
                           .Set("flags", FlagsValue(x->flags, kFileFlags))
                           .Set("flagsMask", x->flagsMask)
                           .Set("os", x->os)
                           .Set("type", x->type)
                           .Set("subtype", x->subtype)
                           .Set("date", Value::List().Push(x->dateMS).Push(x->dateLS)));
    } else {
        d.Field("fixed", root->value.empty() ? "none" : "unreadable, " + std::to_string(root->value.size()) + " bytes");
        f.Set("fixed", Value());
    }
    // The root's children in stored order: translations and their tables.
    Value nodes = Value::List();
    for (size_t i = 0; i < root->children.size(); ++i) {
        const auto& node = root->children[i];
        const std::string nn = "node " + std::to_string(i + 1) + " " + Bare(node.key);
        Value nv = Value::Object().Set("key", node.key);
        if (node.key == L"VarFileInfo") {
            Value vars = Value::List();
            for (const auto& var : node.children) {
                std::string pairs;
                Value list = Value::List();
                for (size_t k = 0; k + 4 <= var.value.size(); k += 4) {
                    const uint16_t lang = var.value[k] | var.value[k + 1] << 8;
                    const uint16_t codePage = var.value[k + 2] | var.value[k + 3] << 8;
                    pairs += (pairs.empty() ? "" : " ") + Hex(lang, 4) + " " + Hex(codePage, 4);
                    list.Push(Value::List().Push(lang).Push(codePage));
                }
                d.Field(nn + " " + Bare(var.key), pairs.empty() ? "none" : pairs);
                vars.Push(Value::Object().Set("key", var.key).Set("translations", std::move(list)));
            }
            nv.Set("vars", std::move(vars));
        } else if (node.key == L"StringFileInfo") {
            Value tables = Value::List();
            for (const auto& table : node.children) {
                d.Field(nn + " table " + Bare(table.key), std::to_string(table.children.size()) + " values");
                Value values = Value::List();
                for (const auto& v : table.children) {
                    d.Field(nn + " " + Bare(table.key) + " " + Bare(v.key), Quoted(v.text));
                    values.Push(Value::Object().Set("key", v.key).Set("text", v.text));
                }
                tables.Push(Value::Object().Set("key", table.key).Set("values", std::move(values)));
            }
            nv.Set("tables", std::move(tables));
        } else {
            d.Field(nn, "unexpected node, " + std::to_string(node.length) + " bytes");
            nv.Set("unexpected", node.length);
        }
        nodes.Push(std::move(nv));
    }
    f.Set("nodes", std::move(nodes));
}

}  // namespace

Library BuildModel(const std::vector<uint8_t>& file) { return Builder(file).Build(); }

const std::vector<TypeName>& TypeNames()
{
    static const std::vector<TypeName> names = [] {
        std::vector<TypeName> out;
        for (const auto& r : kTypes)
            out.push_back(r.names);
        return out;
    }();
    return names;
}

std::string TypeWord(uint16_t type)
{
    const TypeRow* row = Row(type);
    return row ? row->names.name : "type-" + std::to_string(type);
}

std::vector<std::pair<uint16_t, std::string>> OrdinalClasses()
{
    std::vector<std::pair<uint16_t, std::string>> out;
    for (uint16_t o = qorrcja::kButton; o <= qorrcja::kComboBox; ++o)
        out.emplace_back(o, Utf8(ClassName(SzOrOrd{true, o, {}})));
    return out;
}

std::string ItemOf(const std::string& key)
{
    auto starts = [&](const char* word) { return key.rfind(word, 0) == 0; };
    if (starts("pe "))
        return "pe header";
    if (starts("export "))
        return "exports";
    if (starts("import "))
        return "imports";
    if (starts("resource directory"))
        return "resource directory";
    // A quoted name ends the key of what is listed by name.
    const size_t space = key.find(' ');
    if (space != std::string::npos && key.compare(space, 2, " \"") == 0)
        return key;
    // "<type> <id> <lang>": the first three words.
    size_t end = space;
    for (int words = 1; words < 3 && end != std::string::npos; ++words)
        end = key.find(' ', end + 1);
    return end == std::string::npos ? key : key.substr(0, end);
}

namespace {

// Hexadecimal digits only, as the dump writes escapes and languages.
bool IsHex(const std::string& s)
{
    return !s.empty() && s.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
}

}  // namespace

bool KnownKind(const std::string& kind)
{
    for (const char* k : {"named type", "resource directory", "pe header", "exports", "imports"})
        if (kind == k)
            return true;
    for (const auto& t : TypeNames())
        if (kind == t.name)
            return true;
    return kind.size() > 5 && kind.compare(0, 5, "type-") == 0 &&
           kind.find_first_not_of("0123456789", 5) == std::string::npos;
}

ItemFacts FactsOf(const Item& item)
{
    ItemFacts f;
    for (const auto& line : item.lines)
        if (line.value.rfind("malformed:", 0) == 0 || line.value.find(": malformed: ") != std::string::npos ||
            line.key.find(": malformed: ") != std::string::npos)
            f.malformed = true;
    const std::string& n = item.name;
    if (n == "pe header" || n == "exports" || n == "imports" || n == "resource directory") {
        f.kind = n;
        return f;
    }
    const size_t space = n.find(' ');
    f.kind = n.substr(0, space);
    if (space == std::string::npos)
        return f;
    if (n.compare(space, 2, " \"") == 0) {
        if (f.kind == "type") {
            f.kind = "named type";
            return f;
        }
        // "<type> \"<name>\" [<lang>]", the name quoted as the dump quotes texts.
        std::wstring name;
        size_t i = space + 2;
        for (; i < n.size() && n[i] != '"'; ++i) {
            if (n[i] != '\\' || i + 1 >= n.size()) {
                size_t end = i + 1;
                while (end < n.size() && (static_cast<unsigned char>(n[end]) & 0xC0) == 0x80)
                    ++end;
                name += Wide(n.substr(i, end - i));
                i = end - 1;
                continue;
            }
            const char e = n[++i];
            if (e == 'n') name += L'\n';
            else if (e == 'r') name += L'\r';
            else if (e == 't') name += L'\t';
            else if (e == 'u' && i + 4 < n.size() && IsHex(n.substr(i + 1, 4))) {
                name += static_cast<wchar_t>(std::stoul(n.substr(i + 1, 4), nullptr, 16));
                i += 4;
            } else name += static_cast<wchar_t>(e);
        }
        if (i >= n.size())
            return f;
        f.named = Utf8(name);
        const std::string lang = n.size() > i + 2 ? n.substr(i + 2) : "";
        if (lang.size() == 4 && lang.find_first_not_of("0123456789ABCDEF") == std::string::npos)
            f.lang = static_cast<uint16_t>(std::stoul(lang, nullptr, 16));
        return f;
    }
    // "<type> <id or first-last> <lang>"
    const size_t second = n.find(' ', space + 1);
    const std::string ids = n.substr(space + 1, second == std::string::npos ? std::string::npos : second - space - 1);
    auto number = [](const std::string& s) -> std::optional<uint32_t> {
        if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return static_cast<uint32_t>(std::stoul(s));
    };
    const size_t dash = ids.find('-');
    f.first = number(ids.substr(0, dash));
    f.last = dash == std::string::npos ? f.first : number(ids.substr(dash + 1));
    if (second != std::string::npos) {
        const std::string lang = n.substr(second + 1);
        if (lang.size() == 4 && lang.find_first_not_of("0123456789ABCDEF") == std::string::npos)
            f.lang = static_cast<uint16_t>(std::stoul(lang, nullptr, 16));
    }
    return f;
}

std::vector<Item> ItemsOfDump(const std::string& text)
{
    std::vector<Item> items;
    size_t at = 0, number = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        ++number;
        const size_t colon = line.find(": ");
        const std::string key = colon == std::string::npos ? line : line.substr(0, colon);
        const std::string name = ItemOf(key);
        Item item{name, {{key, colon == std::string::npos ? "" : line.substr(colon + 2)}}};
        if (colon == std::string::npos || !KnownKind(FactsOf(item).kind))
            throw std::runtime_error("line " + std::to_string(number) + " is no dump line");
        if (items.empty() || items.back().name != name)
            items.push_back({name, {}});
        items.back().lines.push_back(item.lines.front());
        at = end + 1;
    }
    return items;
}

}  // namespace qorrcja::dump
