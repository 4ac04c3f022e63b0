// The model's builder: the resource directory walked in canonical order,
// each resource parsed by the readers in reader/ and described once, as
// fields and as the dump lines that show them. What a resource type reads
// and shows is one row of kTypes below and the function it names.
#include "tools/dump/model.h"

#include "reader/accelerators.h"
#include "reader/dialog_template.h"
#include "reader/dib.h"
#include "reader/icon_group.h"
#include "reader/menu.h"
#include "reader/message_table.h"
#include "reader/png_data.h"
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

// Control ids are unsigned, as the dialog manager reads them: a word in
// standard templates, a double word in extended ones; all bits set is -1.
int64_t ControlIdNumber(const DialogTemplate& t, uint32_t id)
{
    if (id == MinusOne(t))
        return -1;
    return id;
}

// A picture's size, depth and storage: the compression, masks and alpha
// where they apply, the colour table, the header's form.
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

Value PictureValue(const Dib& d)
{
    const bool masked = d.compression == kBiBitfields || d.compression == kBiAlphaBitfields;
    return Value::Object()
        .Set("width", d.width)
        .Set("height", d.rows)
        .Set("bitsPerPixel", d.bpp)
        .Set("compression", d.compression)
        .Set("planes", d.planes)
        .Set("palette", d.palette.size())
        .Set("colorsUsed", d.clrUsed)
        .Set("format", FormatName(d.format))
        .Set("headerSize", d.headerSize)
        .Set("compressionName", d.format == PictureFormat::Png ? Value() : Value(CompressionName(d.compression)))
        .Set("topDown", d.topDown)
        .Set("masks", masked ? Value::List().Push(d.masks[0]).Push(d.masks[1]).Push(d.masks[2]).Push(d.masks[3])
                             : Value())
        .Set("alpha", d.alpha);
}

// A key's name part: a number, or a quoted name.
std::string KeyText(const ResourceKey& k) { return k.named ? Quoted(k.name) : std::to_string(k.id); }

// A type as it starts a key: its word, or "type" and its quoted name.
std::string TypeText(const ResourceKey& type)
{
    return type.named ? "type " + Quoted(type.name) : ResourceTypeName(type.id);
}

std::string LangText(const std::optional<uint16_t>& lang) { return lang ? Lang(*lang) : "none"; }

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
    ByteView raw;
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
    // The resource's digest, taken once: a resource of a gigabyte is hashed
    // in seconds, and both its field and its line show the digest.
    const std::string& Digest()
    {
        if (digest.empty())
            digest = Sha256Hex(raw.data, raw.size);
        return digest;
    }
    void Hashed()
    {
        out.fields.Set("bytes", raw.size).Set("sha256", Digest());
    }
    std::string HashedText()
    {
        return "bytes " + std::to_string(raw.size) + " sha256 " + Digest();
    }
    // A resource its reader refuses: malformed with the reason, its bytes
    // and digest beside it.
    void Refuse(const std::string& reason)
    {
        Hashed();
        Malformed(reason);
        Field("", "malformed: " + reason + ", " + HashedText());
    }

    std::string digest;
};

void ReadOpaque(Describing& d)
{
    d.Hashed();
    d.Field("", d.HashedText());
}

void ReadCursor(Describing& d)
{
    auto c = ParseCursorImage(d.raw, d.at);
    d.Hashed();
    if (!c)
        return d.Refuse(c.error().what());
    if (auto bad = c->dib.HasPixels() ? std::nullopt : CheckPngData(c->dib.bytes, d.at + 4))
        return d.Refuse(bad->what());
    d.out.fields.Set("picture", PictureValue(c->dib)).Set("hotSpot", Value::List().Push(c->hotX).Push(c->hotY));
    d.Field("", Picture(c->dib) + " hot spot " + std::to_string(c->hotX) + " " + std::to_string(c->hotY) + " " +
                    d.HashedText());
}

void ReadPicture(Describing& d)
{
    auto p = ParseDib(d.raw, d.entry.type.id == kRtIcon, d.at);
    d.Hashed();
    if (!p)
        return d.Refuse(p.error().what());
    if (auto bad = p->HasPixels() ? std::nullopt : CheckPngData(d.raw, d.at))
        return d.Refuse(bad->what());
    d.out.fields.Set("picture", PictureValue(*p));
    d.Field("", Picture(*p) + " " + d.HashedText());
}

void ReadDialog(Describing& d)
{
    auto parsed = ParseDialog(d.raw, d.at);
    if (!parsed) {
        d.Malformed(parsed.error().what());
        return d.Field("", std::string("malformed: ") + parsed.error().what());
    }
    const DialogTemplate& t = *parsed;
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
    const size_t trailing = t.bytesParsed < d.raw.size ? d.raw.size - t.bytesParsed : 0;
    f.Set("trailingBytes", trailing);
    if (trailing)
        d.Field("trailing bytes", std::to_string(trailing));
}

void ReadStrings(Describing& d)
{
    const ResourceEntry& e = d.entry;
    if (e.name.named) {
        return d.Refuse("a string block named, not numbered, which no string id reaches");
    }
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
    const auto present = block.Strings(e.name.id);
    // A block with no strings at all is stored, and so shown.
    if (present.empty() && !block.error) {
        d.Hashed();
        const std::string item = StringRange(e.name.id, 0) + " " + Lang(e.lang);
        d.Line(item, item, "empty block, " + d.HashedText());
    }
    for (const auto& [sid, text] : present) {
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

void ReadMenu(Describing& d)
{
    auto parsed = ParseMenu(d.raw, d.at);
    if (!parsed)
        return d.Refuse(parsed.error().what());
    const auto& m = *parsed;
    Value& f = d.out.fields;
    f.Set("form", m.extended ? "extended" : "standard").Set("helpId", m.helpId);
    d.Field("form", m.extended ? "extended help id " + std::to_string(m.helpId) : "standard");
    d.Field("items", std::to_string(m.items.size()));
    Value items = Value::List();
    for (const auto& item : m.items) {
        std::string v;
        if (m.extended) {
            const bool separator = (item.type & 0x800) && item.text.empty();
            v = separator ? "separator" : (item.popup ? "popup " : "") + Quoted(item.text);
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
        d.Field("item " + item.path, v);
        Value iv = Value::Object()
                       .Set("path", item.path)
                       .Set("popup", item.popup)
                       .Set("text", item.text)
                       .Set("id", item.id)
                       .Set("flags", item.flags);
        if (m.extended)
            iv.Set("type", FlagsValue(item.type, kMenuTypes))
                .Set("state", FlagsValue(item.state, kMenuStates))
                .Set("helpId", item.helpId);
        else
            iv.Set("flagNames", Named(item.flags & ~0x10u, kMenuFlags));
        items.Push(std::move(iv));
    }
    f.Set("items", std::move(items));
    const size_t trailing = m.bytesParsed < d.raw.size ? d.raw.size - m.bytesParsed : 0;
    f.Set("trailingBytes", trailing);
    if (trailing)
        d.Field("trailing bytes", std::to_string(trailing));
}

void ReadAccelerators(Describing& d)
{
    auto parsed = ParseAccelerators(d.raw, d.at);
    if (!parsed)
        return d.Refuse(parsed.error().what());
    const auto& table = *parsed;
    d.Field("entries", std::to_string(table.size()));
    Value entries = Value::List();
    for (size_t i = 0; i < table.size(); ++i) {
        const auto& a = table[i];
        const bool virtualKey = a.flags & 0x01;
        std::string v = "id " + std::to_string(a.id) + " key " +
                        (virtualKey ? "vk 0x" + Hex(a.key, 2) : "char " + Quoted(std::wstring(1, wchar_t(a.key))));
        if (a.flags)
            v += " flags " + Named(a.flags, kAcceleratorFlags);
        d.Field("entry " + std::to_string(i + 1), v);
        entries.Push(Value::Object().Set("id", a.id).Set("key", a.key).Set("virtualKey", virtualKey).Set(
            "flags", FlagsValue(a.flags, kAcceleratorFlags)));
    }
    d.out.fields.Set("entries", std::move(entries));
    const size_t trailing = d.raw.size - 8 * table.size();
    d.out.fields.Set("trailingBytes", trailing);
    if (trailing)
        d.Field("trailing bytes", std::to_string(trailing));
}

void ReadMessages(Describing& d)
{
    auto parsed = ParseMessageTable(d.raw, d.at);
    if (!parsed)
        return d.Refuse(parsed.error().what());
    const auto& table = *parsed;
    d.Field("messages", std::to_string(table.size()));
    Value messages = Value::List();
    for (const auto& m : table) {
        // ANSI bytes are shown one character each; the code page is not known here.
        std::wstring bytes;
        for (unsigned char c : m.ansi)
            bytes += static_cast<wchar_t>(c);
        d.Field("message 0x" + Hex(m.id, 8), m.unicode ? Quoted(m.text) : "ansi " + Quoted(bytes));
        messages.Push(Value::Object().Set("id", m.id).Set("unicode", m.unicode).Set("text", m.unicode ? m.text : bytes));
    }
    d.out.fields.Set("messages", std::move(messages));
}

void ReadText(Describing& d)
{
    d.Hashed();
    d.Field("", d.HashedText());
    const TextResource t = ParseTextResource(d.raw);
    d.Field("encoding", t.encoding);
    d.out.fields.Set("encoding", t.encoding);
    Value lines = Value::List();
    for (size_t i = 0; i < t.lines.size(); ++i) {
        d.Field("line " + std::to_string(i + 1), Quoted(t.lines[i]));
        lines.Push(t.lines[i]);
    }
    d.out.fields.Set("lines", std::move(lines));
}

void ReadGroup(Describing& d);
void ReadVersion(Describing& d);

// What the model knows of each resource type: its names and how it is read.
// A type without a reader is shown by its size and hash.
// The names of the types are the readers' table (reader/resource_types.h).
struct TypeRow {
    uint16_t type;
    void (*read)(Describing&);
};

const TypeRow kTypes[] = {
    {kRtCursor, ReadCursor},
    {kRtBitmap, ReadPicture},
    {kRtIcon, ReadPicture},
    {kRtMenu, ReadMenu},
    {kRtDialog, ReadDialog},
    {kRtString, ReadStrings},
    {kRtAccelerator, ReadAccelerators},
    {kRtMessageTable, ReadMessages},
    {kRtGroupCursor, ReadGroup},
    {kRtGroupIcon, ReadGroup},
    {kRtVersion, ReadVersion},
    {kRtDlgInclude, ReadText},
    {kRtHtml, ReadText},
    {kRtManifest, ReadText},
};

const TypeRow* Row(uint16_t type)
{
    for (const auto& r : kTypes)
        if (r.type == type)
            return &r;
    return nullptr;
}

class Builder {
public:
    explicit Builder(ByteView file)
        : file_(file), pe_(ParsePe(file).value()), dir_(ParseResourceDirectory(file, pe_).value())
    {
    }

    Library Build()
    {
        Library lib;
        lib.bytes = file_.size;
        lib.findings = dir_.findings;
        lib.directoryBytes = dir_.ownBytes;
        // Header faults that hide or misplace resources come first.
        for (const auto& f : pe_.faults) {
            if (lib.directoryItems.empty())
                lib.directoryItems.push_back({"image", {}});
            lib.directoryItems.back().lines.push_back({"image", "malformed: " + f});
        }
        for (const auto& f : dir_.findings) {
            if (lib.directoryItems.empty() || lib.directoryItems.back().name != "resource directory")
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
            if (e.noLanguage || e.type.named || e.name.named || e.type.id != type || e.name.id != id)
                continue;
            if (e.lang == lang)
                return &e;
            if (!found || e.lang == 0 || (found->lang != 0 && e.lang < found->lang))
                found = &e;
        }
        return found;
    }

    ByteView file() const { return file_; }

private:
    static bool IsStringBlock(const ResourceEntry& e)
    {
        return !e.type.named && e.type.id == kRtString && !e.name.named;
    }

    static std::optional<uint16_t> LangOf(const ResourceEntry& e)
    {
        return e.noLanguage ? std::nullopt : std::optional<uint16_t>(e.lang);
    }

    // "dialog 100 0411", "dialog \"NAME\" 0411", "type \"PNG\" 5 0409".
    static std::string Name(const ResourceEntry& e)
    {
        return TypeText(e.type) + " " + KeyText(e.name) + " " + LangText(LangOf(e));
    }

    static Resource Identity(const ResourceEntry& e)
    {
        Resource r;
        r.type = e.type;
        r.name = e.name;
        r.lang = LangOf(e);
        r.size = e.size;
        r.fileOffset = e.fileOffset;
        r.dataEntry = e.entryOffset;
        return r;
    }

    // Named types come first, then numbered types in number order; in each
    // type named resources come first, in the order they are first stored,
    // then numbered ones by number; each in language order. Named types and
    // names are read like numbered ones.
    void Resources(std::vector<Resource>& out)
    {
        std::vector<std::wstring> typeNames;
        std::map<size_t, std::vector<std::wstring>> names;   // by type rank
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
        constexpr size_t kNumbered = size_t(1) << 20;
        std::vector<Sorted> order;
        for (const auto& e : dir_.entries) {
            Sorted x{&e, 0, 0};
            x.typeRank = e.type.named ? rank(typeNames, e.type.name) : kNumbered | e.type.id;
            x.nameRank = e.name.named ? rank(names[x.typeRank], e.name.name) : kNumbered | e.name.id;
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
                                   !e.noLanguage && !order[i - 1].e->noLanguage;
            Resource r = Identity(e);
            if (duplicate) {
                r.state = State::Malformed;
                r.reason = "a second entry for this resource (data entry at " + HexOffset(e.entryOffset) + ")";
                const std::string item = IsStringBlock(e) ? StringRange(e.name.id, 0) + " " + Lang(e.lang) : Name(e);
                r.items.push_back({item, {{item, "malformed: " + r.reason}}});
            } else {
                One(e, r);
            }
            out.push_back(std::move(r));
        }
    }

    void One(const ResourceEntry& e, Resource& r)
    {
        const std::string name = Name(e);
        if (!e.fileOffset) {
            r.state = State::Malformed;
            r.reason = e.problem;
            const std::string item =
                IsStringBlock(e) ? StringRange(e.name.id, 0) + " " + LangText(LangOf(e)) : name;
            r.items.push_back({item, {{item, "malformed: " + e.problem}}});
            return;
        }
        Describing d{*this, e, EntryView(file_, e), *e.fileOffset, name, r, {}};
        const TypeRow* row = e.type.named ? nullptr : Row(e.type.id);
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
            if (i.sharesTableOf) {
                // A lookup table an earlier descriptor reads too: its names once.
                const PeImport& owner = pe.imports[*i.sharesTableOf];
                imports.lines.push_back({"import " + Bare(i.dll), "shares the lookup table of " + Bare(owner.dll) +
                                                                      " (" + std::to_string(owner.names.size()) +
                                                                      " names), not listed again"});
            }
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
                              .Set("hintNameRvas", std::move(hints))
                              .Set("sharesTableOf", i.sharesTableOf ? Value(*i.sharesTableOf) : Value()));
        }
        if (!pe.importsCut.empty())
            imports.lines.push_back({"imports", "malformed: " + pe.importsCut});
        f.Set("imports", std::move(imported));
        f.Set("importsCut", pe.importsCut.empty() ? Value() : Value(pe.importsCut));
        f.Set("faults", [&] {
            Value v = Value::List();
            for (const auto& fault : pe.faults)
                v.Push(fault);
            return v;
        }());
        if (!imports.lines.empty())
            image.items.push_back(std::move(imports));
        return image;
    }

    ByteView file_;
    PeImage pe_;
    ResourceDirectory dir_;
};

void ReadGroup(Describing& d)
{
    const bool cursor = d.entry.type.id == 12;
    auto dir = ParseGroupDirectory(d.raw, cursor, d.at);
    if (!dir)
        return d.Refuse(dir.error().what());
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
            ev.Set("imageState", "absent");
            // The group names a picture the library lacks: damage of the group.
            d.Malformed(ParseError(cursor ? "cursor group" : "icon group", d.at + 6 + 14 * i + 12,
                                   "entry " + std::to_string(i + 1) + " names " + (cursor ? "cursor " : "icon ") +
                                       std::to_string(e.image) + ", which the library does not hold")
                            .what());
            v += ": malformed: " + d.out.reason;
        } else if (!image->fileOffset) {
            v += " (image malformed)";
            ev.Set("imageState", "malformed");
        } else if (image->size != e.bytes) {
            v += " (image holds " + std::to_string(image->size) + ")";
            ev.Set("imageState", "size differs").Set("imageBytes", image->size);
        } else {
            const std::string hash = Sha256Hex(d.builder.file().data + *image->fileOffset, image->size);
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
    auto root = ParseVersionTree(d.raw, d.at);
    if (!root) {
        d.Malformed(root.error().what());
        return d.Field("tree", "malformed: " + std::string(root.error().what()));
    }
    Value& f = d.out.fields;
    d.Field("root", Quoted(root->key));
    f.Set("root", root->key);
    if (auto x = FixedFileInfo(*root)) {
        if (auto bad = FixedFileInfoProblem(*root)) {
            d.Malformed(bad->what());
            d.Field("fixed signature", std::string("malformed: ") + bad->what());
        } else {
            d.Field("fixed signature", Hex(x->signature, 8));
        }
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

Library BuildModel(ByteView file) { return Builder(file).Build(); }

const std::vector<TypeName>& TypeNames() { return StandardResourceTypes(); }

std::string TypeWord(uint16_t type) { return ResourceTypeName(type); }

std::vector<std::pair<uint16_t, std::string>> OrdinalClasses()
{
    std::vector<std::pair<uint16_t, std::string>> out;
    for (uint16_t o = qorrcja::kButton; o <= qorrcja::kComboBox; ++o)
        out.emplace_back(o, Utf8(ClassName(SzOrOrd{true, o, {}})));
    return out;
}

namespace {

// A key's words, a quoted name (which may hold blanks and escaped quotes)
// counting as one; `ends` gets where each word ends.
std::vector<std::string> Words(const std::string& key, std::vector<size_t>* ends = nullptr)
{
    std::vector<std::string> words;
    size_t at = 0;
    while (at < key.size()) {
        size_t end = at;
        if (key[at] == '"') {
            for (end = at + 1; end < key.size() && key[end] != '"'; ++end)
                if (key[end] == '\\')
                    ++end;
            end = std::min(end + 1, key.size());
        } else {
            end = key.find(' ', at);
            if (end == std::string::npos)
                end = key.size();
        }
        words.push_back(key.substr(at, end - at));
        if (ends)
            ends->push_back(end);
        at = end + 1;
    }
    return words;
}

bool NamedType(const std::vector<std::string>& w) { return w.size() >= 2 && w[0] == "type" && w[1][0] == '"'; }

// A name quoted as the dump quotes texts (Quoted in text/utf.h), as UTF-8.
std::string Unquoted(const std::string& q)
{
    std::wstring name;
    for (size_t i = 1; i + 1 < q.size(); ++i) {
        if (q[i] != '\\' || i + 2 >= q.size()) {
            size_t end = i + 1;
            while (end < q.size() - 1 && (static_cast<unsigned char>(q[end]) & 0xC0) == 0x80)
                ++end;
            name += Wide(q.substr(i, end - i));
            i = end - 1;
            continue;
        }
        const char e = q[++i];
        if (e == 'n')
            name += L'\n';
        else if (e == 'r')
            name += L'\r';
        else if (e == 't')
            name += L'\t';
        else if (e == 'u' && i + 4 < q.size() &&
                 q.substr(i + 1, 4).find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos) {
            name += static_cast<wchar_t>(std::stoul(q.substr(i + 1, 4), nullptr, 16));
            i += 4;
        } else
            name += static_cast<wchar_t>(e);
    }
    return Utf8(name);
}

}  // namespace

std::string ItemOf(const std::string& key)
{
    auto starts = [&](const char* word) { return key.rfind(word, 0) == 0; };
    if (starts("pe "))
        return "pe header";
    if (starts("export "))
        return "exports";
    if (starts("import ") || key == "imports")
        return "imports";
    if (starts("resource directory"))
        return "resource directory";
    if (key == "image")
        return "image";
    // "<type> <id or name> <lang>", or "type <name> <id or name> <lang>".
    std::vector<size_t> ends;
    const std::vector<std::string> w = Words(key, &ends);
    const size_t count = NamedType(w) ? 4 : 3;
    return w.size() <= count ? key : key.substr(0, ends[count - 1]);
}

bool KnownKind(const std::string& kind)
{
    for (const char* k : {"named type", "resource directory", "image", "pe header", "exports", "imports"})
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
    if (n == "pe header" || n == "exports" || n == "imports" || n == "resource directory" || n == "image") {
        f.kind = n;
        return f;
    }
    std::vector<std::string> w = Words(n);
    if (w.empty())
        return f;
    f.kind = w[0];
    if (NamedType(w)) {
        f.kind = "named type";
        w.erase(w.begin());
    }
    if (w.size() < 2)
        return f;
    auto number = [](const std::string& s) -> std::optional<uint32_t> {
        if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return static_cast<uint32_t>(std::stoul(s));
    };
    // "<id or first-last or name> <lang>"
    const std::string& ids = w[1];
    if (ids[0] == '"')
        f.named = Unquoted(ids);
    const size_t dash = ids.find('-');
    f.first = number(ids.substr(0, dash));
    f.last = dash == std::string::npos ? f.first : number(ids.substr(dash + 1));
    if (w.size() >= 3) {
        const std::string& lang = w[2];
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
