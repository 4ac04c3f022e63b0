// The model's builder: the resource directory walked in canonical order,
// each resource parsed by the readers in reader/ and each of its facts
// stated once, to a printer (printer.h) whose styles make the text dump
// and the JSON of it. What a resource type reads and shows is one row of
// kTypes below and the function it names. Also the one reader of a dump
// written earlier (the accepted record), which gives back its items.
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
#include "tools/dump/model_json.h"
#include "tools/dump/printer.h"
#include "tools/dump/sha256.h"
#include "tools/dump/style_names.h"

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <map>
#include <stdexcept>

namespace qorrcja::dump {

namespace {

// Upper-case hex padded with zeros to at least `digits` digits. A wider value is not cut:
// Hex(0x12345, 4) gives "12345".
std::string Hex(uint32_t v, int digits)
{
    char s[16];
    snprintf(s, sizeof s, "%0*X", digits, static_cast<unsigned>(v));
    return s;
}

// Language 1033 becomes "0409". FactsOf reads a language back only in this form, four upper-case
// digits, so the two have to change together.
std::string Lang(uint16_t lang) { return Hex(lang, 4); }

// Text of printable ASCII (0x20 to 0x7E) comes back as it is. One byte outside that range makes
// the whole text quoted, not just that byte. An empty string stays empty, without quotes.
std::string Bare(const std::string& bytes)
{
    for (unsigned char c : bytes)
        if (c < 0x20 || c >= 0x7F)
            return Quoted(Wide(bytes));
    return bytes;
}

// Lower-cases one wide character at a time, for ClassStyles to compare class names without regard
// to case.
std::wstring Lower(std::wstring s)
{
    for (auto& c : s)
        c = static_cast<wchar_t>(towlower(c));
    return s;
}

// Bits with their names: the number and the dump's text of it.
void FlagsField(Printer& p, const char* field, uint32_t v, const std::string& names, Shown shown)
{
    // Takes the names ready-made, because a control draws them from two tables (ControlStyle). The
    // number has no shown form and so appears in the JSON alone; the names go to both.
    auto o = p.Object(field);
    p.Number("value", v, nullptr);
    p.String("names", names, shown, Quote::Plain);
}

// The usual case: all the bits are named from one table.
void FlagsField(Printer& p, const char* field, uint32_t v, const Flags& table, Shown shown)
{
    FlagsField(p, field, v, Named(v, table), shown);
}

// [x, y, cx, cy], shown "x y cx cy".
void RectField(Printer& p, int x, int y, int cx, int cy)
{
    // The list stays open as long as the object returned by List lives, here to the end of the
    // function. The same holds for Object and Line throughout, which is why so many braces below
    // enclose a single line.
    auto list = p.List("rect");
    p.Number(nullptr, x, "{}");
    p.Number(nullptr, y, " {}");
    p.Number(nullptr, cx, " {}");
    p.Number(nullptr, cy, " {}");
}

// A count of what follows, on a line of its own.
void CountLine(Printer& p, const std::string& label, size_t count)
{
    // The count is plain text with no field name: the JSON carries the list itself, whose length
    // says the same.
    auto line = p.Line(label);
    p.Text(std::to_string(count));
}

// The low-word style names of a control's class; empty for unknown classes,
// whose low bits are shown in hex.
const Flags* ClassStyles(const SzOrOrd& cls)
{
    // Static, because its address is returned. The function thus never returns null, and
    // ControlStyle dereferences the result without a test.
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
    // Window class names are compared without regard to case, so "SysListView32" and
    // "SYSLISTVIEW32" both find the list view's table. The literals below must be in lower case to
    // match at all.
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

// The upper 16 bits of a style mean the same for every control, while the lower 16 depend on its
// class. Each half is therefore named from its own table and the two texts are joined, the low one
// first.
std::string ControlStyle(const ControlTemplate& c)
{
    std::string high = Named(c.style & 0xFFFF0000u, kControlHigh);
    std::string low = Named(c.style & 0xFFFFu, *ClassStyles(c.windowClass));
    // A half without names reads "0" and is dropped, so that no "| 0" is left over. When both
    // halves are "0" the high one is returned, and style 0 shows as a single "0".
    if (low == "0")
        return high;
    return high == "0" ? low : high + " | " + low;
}

// A name or ordinal (menu, class, control text): {ordinal} or {text}, a
// class with its className; shown quoted, "ordinal N", or for a predefined
// class "Button (ordinal 0x0080)".
void NameOrOrdinalField(Printer& p, const char* field, const SzOrOrd& v, bool isClass)
{
    auto o = p.Object(field);
    // Only a class ordinal from kButton to kComboBox has a name worth showing in the text. Another
    // class ordinal still gets a className in the JSON, but its text is just "ordinal N" in
    // decimal.
    const bool predefined = isClass && v.isOrdinal && v.ordinal >= qorrcja::kButton && v.ordinal <= qorrcja::kComboBox;
    if (isClass)
        p.String("className", ClassName(v), predefined ? "{} " : nullptr, Quote::Plain);
    // Exactly one of the two fields is written, so a reader of the JSON can tell an ordinal from a
    // text by which one is there.
    if (v.isOrdinal)
        p.Number("ordinal", v.ordinal, predefined ? "(ordinal 0x{})" : "ordinal {}",
                 predefined ? Digits::Hex4 : Digits::Decimal);
    else
        p.String("text", v.text, "{}");
}

// Control ids are unsigned, as the dialog manager reads them: a word in
// standard templates, a double word in extended ones; all bits set is -1.
int64_t ControlIdNumber(const DialogTemplate& t, uint32_t id)
{
    // MinusOne gives the all-bits-set value for the template's form. An id of 65535 is therefore
    // -1 in a standard template and stays 65535 in an extended one. The 64-bit result keeps large
    // extended ids positive.
    if (id == MinusOne(t))
        return -1;
    return id;
}

// A picture's size, depth and storage: the compression, masks and alpha
// where they apply, the colour table, the header's form. A PNG image shows
// its size, depth, alpha and form alone.
void PictureField(Printer& p, const Dib& d)
{
    auto o = p.Object("picture");
    const bool png = d.format == PictureFormat::Png;
    // Only these two compressions carry colour masks. For the others "masks" is written as null,
    // so that the field is in the JSON of every picture.
    const bool masked = d.compression == kBiBitfields || d.compression == kBiAlphaBitfields;
    p.Number("width", d.width, "{}");
    p.Number("height", d.rows, "x{}");
    p.Number("bitsPerPixel", d.bpp, " {}bpp");
    p.Bool("topDown", d.topDown, png ? nullptr : " top-down");
    p.Number("compression", d.compression, nullptr);
    // A PNG gets null here, not a missing field. Other pictures always have the name in the JSON,
    // but the text shows it only when the compression is not 0.
    if (png)
        p.Null("compressionName");
    else
        p.String("compressionName", CompressionName(d.compression), d.compression ? " compression {}" : nullptr,
                 Quote::Plain);
    if (masked) {
        auto masks = p.List("masks");
        const bool shown = !png;
        p.Number(nullptr, d.masks[0], shown ? " masks {}" : nullptr, Digits::Hex8);
        p.Number(nullptr, d.masks[1], shown ? " {}" : nullptr, Digits::Hex8);
        p.Number(nullptr, d.masks[2], shown ? " {}" : nullptr, Digits::Hex8);
        // The fourth mask is shown only when it is not zero, while the JSON list has four elements
        // whatever it holds.
        p.Number(nullptr, d.masks[3], shown && d.masks[3] ? " {}" : nullptr, Digits::Hex8);
    } else {
        p.Null("masks");
    }
    p.Bool("alpha", d.alpha, " alpha");
    // One plane is the normal value and is left out of the text; any other number is shown, except
    // for a PNG.
    p.Number("planes", d.planes, !png && d.planes != 1 ? " planes {}" : nullptr);
    // This is the number of palette entries the reader returned. The next field is the header's
    // own count, which may differ from it and is shown in brackets when it is not zero.
    p.Number("palette", d.palette.size(), png ? nullptr : " palette {}");
    p.Number("colorsUsed", d.clrUsed, !png && d.clrUsed ? " (clrused {})" : nullptr);
    p.String("format", std::string(FormatName(d.format)), " format {}", Quote::Plain);
    p.Number("headerSize", d.headerSize, nullptr);
}

// A key's name part: a number, or a quoted name.
std::string KeyText(const ResourceKey& k) { return k.named ? Quoted(k.name) : std::to_string(k.id); }

// A type as it starts a key: its word, or "type" and its quoted name.
std::string TypeText(const ResourceKey& type)
{
    return type.named ? "type " + Quoted(type.name) : ResourceTypeName(type.id);
}

// An entry without a language is "none", which is not the same as language 0, shown as "0000".
// Whole accepts this word where a language is expected.
std::string LangText(const std::optional<uint16_t>& lang) { return lang ? Lang(*lang) : "none"; }

// Each half holds two 16-bit numbers, the higher one first: 0x00060001 and 0x1DB10000 give
// "6.1.7601.0".
std::string Version4(uint32_t ms, uint32_t ls)
{
    return std::to_string(ms >> 16) + "." + std::to_string(ms & 0xFFFF) + "." + std::to_string(ls >> 16) + "." +
           std::to_string(ls & 0xFFFF);
}

// "string A-B" for the identifiers of block `block` from entry `from` on.
std::string StringRange(uint16_t block, size_t from)
{
    // A block holds 16 strings and block N starts at id 16 * (N - 1), so block 3 is "string
    // 32-47", and from entry 5 on "string 37-47". Block 0 would start below zero and has no range
    // to name.
    if (block == 0)
        return "string 0";
    return "string " + std::to_string(FirstStringId(block) + from) + "-" + std::to_string(FirstStringId(block) + 15);
}

class Builder;

// One resource being printed: its bytes, its name, and its state.
struct Describing {
    // ReadGroup needs it to find the images a group names and to reach the bytes of the whole
    // file.
    Builder& builder;
    const ResourceEntry& entry;
    // Empty until One has taken the entry's bytes from the file. It stays empty for a duplicate or
    // an entry without a file offset, for which no reader is called.
    ByteView raw;
    uint64_t at;            // file offset of raw
    std::string name;       // "dialog 100 0411"
    Printer& p;
    // One prints state and reason after the reader has returned, so a reader only has to call
    // Malformed or Refuse and leave.
    State state = State::Read;
    std::string reason;     // why malformed

    // Prints the reason at once, on the line the caller has open, and records it for the
    // resource's "state" and "reason" fields. When it is called again, as for a group with two
    // absent images, each reason is printed and the last one is recorded.
    void Malformed(const std::string& why, Shown shown = "malformed: {}")
    {
        state = State::Malformed;
        reason = why;
        p.Reason(why, shown);
    }
    // The resource's size and digest, shown "bytes N sha256 X".
    void Hashed()
    {
        // The digest covers the stored bytes, so a change in bytes that no parsed field reflects
        // still changes the dump.
        p.Number("bytes", raw.size, "bytes {}");
        p.String("sha256", Sha256Hex(raw.data, raw.size), " sha256 {}", Quote::Plain);
    }
    // A resource its reader refuses: malformed with the reason, its bytes
    // and digest beside it.
    void Refuse(const std::string& why)
    {
        // Opens its own line, so readers call it before they have opened one. The result reads
        // "malformed: <why>, bytes N sha256 X".
        auto line = p.Line("");
        Malformed(why);
        p.Text(", ");
        Hashed();
    }
};

// Stands in for a reader when the type is named or has no row in kTypes.
void ReadOpaque(Describing& d)
{
    auto line = d.p.Line("");
    d.Hashed();
}

void ReadCursor(Describing& d)
{
    // Both checks come before the first line is opened, so that a refused cursor is one line and
    // not a half-printed picture.
    auto c = ParseCursorImage(d.raw, d.at);
    if (!c)
        return d.Refuse(c.error().what());
    // A picture without pixels of its own is PNG data, which has to pass a check of its own. The
    // hot spot takes the first 4 bytes of a cursor, so the picture starts at d.at + 4, and an
    // offset in the error message counts from there.
    if (auto bad = c->dib.HasPixels() ? std::nullopt : CheckPngData(c->dib.bytes, d.at + 4))
        return d.Refuse(bad->what());
    Printer& p = d.p;
    auto line = p.Line("");
    PictureField(p, c->dib);
    {
        auto spot = p.List("hotSpot");
        p.Number(nullptr, c->hotX, " hot spot {}");
        p.Number(nullptr, c->hotY, " {} ");
    }
    d.Hashed();
}

void ReadPicture(Describing& d)
{
    // One function serves bitmaps and icons, so the reader has to be told which it gets: the two
    // types are laid out differently although both hold a DIB.
    auto parsed = ParseDib(d.raw, d.entry.type.id == kRtIcon, d.at);
    if (!parsed)
        return d.Refuse(parsed.error().what());
    if (auto bad = parsed->HasPixels() ? std::nullopt : CheckPngData(d.raw, d.at))
        return d.Refuse(bad->what());
    auto line = d.p.Line("");
    // PictureField ends without a blank and Hashed starts without one, hence the blank between
    // them. In ReadCursor the hot spot's second number supplies it.
    PictureField(d.p, *parsed);
    d.p.Text(" ");
    d.Hashed();
}

void ReadDialog(Describing& d)
{
    Printer& p = d.p;
    auto parsed = ParseDialog(d.raw, d.at);
    // A dialog that does not parse is shown by the reason alone, without the size and digest that
    // Refuse would add.
    if (!parsed) {
        auto line = p.Line("");
        return d.Malformed(parsed.error().what());
    }
    const DialogTemplate& t = *parsed;
    {
        auto line = p.Line("form");
        p.String("form", std::string(t.extended ? "extended" : "standard"), "{}", Quote::Plain);
    }
    {
        auto line = p.Line("style");
        FlagsField(p, "style", t.style, kDialogStyles, "{}");
    }
    {
        auto line = p.Line("exstyle");
        FlagsField(p, "exStyle", t.exStyle, kExStyles, "{}");
    }
    {
        // The second argument decides whether the line is shown. The JSON gets helpId in both
        // forms, the text only in the extended one, since a standard template has no help id.
        auto line = p.Line("help id", t.extended);
        p.Number("helpId", t.helpId, "{}");
    }
    // The template stores a font only when this style bit is set. Weight, italic and charset exist
    // in the extended form alone, so the JSON object of a standard template has just points and
    // face.
    if (t.style & kTemplateSetFont) {
        auto line = p.Line("font");
        auto font = p.Object("font");
        p.Number("points", t.pointSize, "{} pt ");
        p.String("face", t.face, "{}");
        if (t.extended) {
            p.Number("weight", t.weight, " weight {}");
            p.Number("italic", t.italic, " italic {}");
            p.Number("charset", t.charset, " charset {}");
        }
    } else {
        p.Null("font");
    }
    // An absent menu or class is null in the JSON and has no line in the text. The caption below
    // is different: an empty one is printed as an empty quoted text.
    if (t.menu.Empty()) {
        p.Null("menu");
    } else {
        auto line = p.Line("menu");
        NameOrOrdinalField(p, "menu", t.menu, false);
    }
    if (t.windowClass.Empty()) {
        p.Null("class");
    } else {
        auto line = p.Line("class");
        NameOrOrdinalField(p, "class", t.windowClass, true);
    }
    {
        auto line = p.Line("caption");
        p.String("caption", t.caption, "{}");
    }
    {
        auto line = p.Line("rect");
        RectField(p, t.x, t.y, t.cx, t.cy);
    }
    CountLine(p, "controls", t.controls.size());
    {
        auto controls = p.List("controls");
        for (size_t i = 0; i < t.controls.size(); ++i) {
            const auto& c = t.controls[i];
            auto control = p.Object(nullptr);
            // Controls are counted from 1, in the order they are stored. The index and the id make
            // up the key of the control's lines, so two controls with the same id are still told
            // apart.
            p.Number("index", i + 1, "control {}");
            p.Number("id", ControlIdNumber(t, c.id), " (id {})");
            {
                auto line = p.Line("class");
                NameOrOrdinalField(p, "class", c.windowClass, true);
            }
            {
                auto line = p.Line("text");
                NameOrOrdinalField(p, "text", c.text, false);
            }
            {
                auto line = p.Line("rect");
                RectField(p, c.x, c.y, c.cx, c.cy);
            }
            {
                auto line = p.Line("style");
                // The names come from ControlStyle, because the low bits can be read only with the
                // control's class at hand.
                FlagsField(p, "style", c.style, ControlStyle(c), "{}");
            }
            {
                auto line = p.Line("exstyle");
                FlagsField(p, "exStyle", c.exStyle, kExStyles, "{}");
            }
            {
                auto line = p.Line("help id", c.helpId != 0);
                p.Number("helpId", c.helpId, "{}");
            }
            // Only the length of the creation data is given, not its bytes. The line needs no
            // braces of its own, as it ends with the control.
            auto line = p.Line("creation data", c.extraBytes != 0);
            p.Number("creationData", c.extraBytes, "{} bytes");
        }
    }
    // Bytes after the last one the parser used: 200 bytes with 196 parsed leave 4. The test comes
    // first because the subtraction is unsigned, and a position past the end would wrap round to a
    // huge count.
    const size_t trailing = t.bytesParsed < d.raw.size ? d.raw.size - t.bytesParsed : 0;
    auto line = p.Line("trailing bytes", trailing != 0);
    p.Number("trailingBytes", trailing, "{}");
}

void ReadStrings(Describing& d)
{
    Printer& p = d.p;
    const ResourceEntry& e = d.entry;
    if (e.name.named) {
        p.Item(d.name, d.name);
        return d.Refuse("a string block named, not numbered, which no string id reaches");
    }
    // Ids start at 16 * (block - 1), so block 0 corresponds to no string id. It is reported as
    // damage before anything tries to parse it.
    if (e.name.id == 0) {
        p.Item(d.name, d.name);
        auto line = p.Line("");
        return d.Malformed("string block 0 holds no strings (data entry at " + HexOffset(e.entryOffset) + ")");
    }
    // Entries of count 0 are absent; the lines name only what is there. The
    // strings of a damaged block up to the damage are read, and one item
    // stands for the rest. Each string is an item of its own.
    StringBlock block = ParseStringBlock(d.raw, d.at);
    // Pairs of string id and text for the entries that are there. They are taken even when the
    // block has an error, so the strings before the damage are still printed.
    const auto present = block.Strings(e.name.id);
    // A block with no strings at all is stored, and so shown.
    if (present.empty() && !block.error) {
        // The whole range names the item: an empty block 3 in language 0409 is "string 32-47
        // 0409". There is no return here, so the JSON still gets its empty "strings" list below.
        const std::string item = StringRange(e.name.id, 0) + " " + Lang(e.lang);
        p.Item(item, item);
        auto line = p.Line("");
        p.Text("empty block, ");
        d.Hashed();
    }
    {
        auto strings = p.List("strings");
        for (const auto& [sid, text] : present) {
            const std::string item = "string " + std::to_string(sid) + " " + Lang(e.lang);
            // The item must be named before the object is opened, as it starts the key of the
            // string's line. A changed string then shows as that string and not as its whole
            // block.
            p.Item(item, item);
            auto string = p.Object(nullptr);
            auto line = p.Line("");
            p.Number("id", sid, nullptr);
            p.String("text", text, "{}");
        }
    }
    if (block.error) {
        // With block 3 damaged at entry 5, the strings up to id 36 have their own items and this
        // one is "string 37-47". The number written next is the first of those ids, 37, for the
        // JSON only.
        const std::string item = StringRange(e.name.id, block.firstUnread) + " " + Lang(e.lang);
        p.Item(item, item);
        p.Number("firstUnread", FirstStringId(e.name.id) + block.firstUnread, nullptr);
        auto line = p.Line("");
        d.Malformed(block.error->what());
    }
}

void ReadMenu(Describing& d)
{
    auto parsed = ParseMenu(d.raw, d.at);
    if (!parsed)
        return d.Refuse(parsed.error().what());
    Printer& p = d.p;
    const auto& m = *parsed;
    {
        auto line = p.Line("form");
        p.String("form", std::string(m.extended ? "extended" : "standard"), "{}", Quote::Plain);
        // A standard menu has no help id to show, but the JSON carries the field for both forms.
        p.Number("helpId", m.helpId, m.extended ? " help id {}" : nullptr);
    }
    CountLine(p, "items", m.items.size());
    {
        auto items = p.List("items");
        for (const auto& item : m.items) {
            auto o = p.Object(nullptr);
            p.String("path", item.path, "item {}", Quote::Plain);
            auto line = p.Line("");
            // The popup bit is shown as "popup", not among the flags.
            if (m.extended) {
                // In the extended form a separator is a type bit. An item that has the bit and a
                // text as well is printed like any other item, so that the text is not lost.
                const bool separator = (item.type & 0x800) && item.text.empty();
                if (separator)
                    p.Text("separator");
                p.Bool("popup", item.popup, separator ? nullptr : "popup ");
                p.String("text", item.text, separator ? nullptr : "{}");
                // Unlike in the standard form below, a separator's id is shown here, because an
                // extended item has an id whatever its type is.
                p.Number("id", item.id, " id {}");
                FlagsField(p, "type", item.type, kMenuTypes, item.type ? " type {}" : nullptr);
                FlagsField(p, "state", item.state, kMenuStates, item.state ? " state {}" : nullptr);
                p.Number("helpId", item.helpId, item.popup ? " help id {}" : nullptr);
                p.Number("flags", item.flags, nullptr);
                // Bit 0 says the item is a popup, which is already printed as a word. What remains
                // is shown in hex: flags 0x81 give " flags 0080", and flags 0x01 give nothing.
                if (item.flags & ~1u)
                    p.Text(" flags " + Hex(item.flags & ~1u, 4));
            } else {
                // The standard form has no separator bit: an item with no flags, no id and no text
                // stands for one. The popup test comes on top, so that a popup is never taken for
                // a separator.
                const bool separator = !item.popup && item.flags == 0 && item.id == 0 && item.text.empty();
                if (separator)
                    p.Text("separator");
                p.Bool("popup", item.popup, separator ? nullptr : "popup ");
                p.String("text", item.text, separator ? nullptr : "{}");
                // A standard popup stores no id, so none is shown for it.
                p.Number("id", item.id, separator || item.popup ? nullptr : " id {}");
                p.Number("flags", item.flags, nullptr);
                // 0x10 is the popup bit of the standard form and is printed as a word. It is
                // masked both in the names and in the test, so a popup without other flags shows
                // none.
                p.String("flagNames", Named(item.flags & ~0x10u, kMenuFlags), item.flags & ~0x10u ? " flags {}" : nullptr,
                         Quote::Plain);
            }
        }
    }
    const size_t trailing = m.bytesParsed < d.raw.size ? d.raw.size - m.bytesParsed : 0;
    auto line = p.Line("trailing bytes", trailing != 0);
    p.Number("trailingBytes", trailing, "{}");
}

void ReadAccelerators(Describing& d)
{
    auto parsed = ParseAccelerators(d.raw, d.at);
    if (!parsed)
        return d.Refuse(parsed.error().what());
    Printer& p = d.p;
    const auto& table = *parsed;
    CountLine(p, "entries", table.size());
    {
        auto entries = p.List("entries");
        for (size_t i = 0; i < table.size(); ++i) {
            const auto& a = table[i];
            // Bit 0 decides what the key means: a virtual-key code, shown as two hex digits, or a
            // character.
            const bool virtualKey = a.flags & 0x01;
            auto o = p.Object(nullptr);
            p.Text("entry " + std::to_string(i + 1));
            auto line = p.Line("");
            p.Number("id", a.id, "id {}");
            p.Bool("virtualKey", virtualKey, nullptr);
            p.Number("key", a.key, virtualKey ? " key vk 0x{}" : " key char {}", virtualKey ? Digits::Hex2 : Digits::Char);
            FlagsField(p, "flags", a.flags, kAcceleratorFlags, a.flags ? " flags {}" : nullptr);
        }
    }
    // Entries are 8 bytes each, so 3 entries in 26 bytes leave 2. The unsigned subtraction relies
    // on ParseAccelerators returning no more entries than the bytes hold.
    const size_t trailing = d.raw.size - 8 * table.size();
    auto line = p.Line("trailing bytes", trailing != 0);
    p.Number("trailingBytes", trailing, "{}");
}

void ReadMessages(Describing& d)
{
    auto parsed = ParseMessageTable(d.raw, d.at);
    if (!parsed)
        return d.Refuse(parsed.error().what());
    Printer& p = d.p;
    const auto& table = *parsed;
    CountLine(p, "messages", table.size());
    auto messages = p.List("messages");
    for (const auto& m : table) {
        // ANSI bytes are shown one character each; the code page is not known here.
        std::wstring bytes;
        // Going through unsigned char keeps bytes from 0x80 up positive: 0xE9 becomes U+00E9 and
        // not a sign-extended value.
        for (unsigned char c : m.ansi)
            bytes += static_cast<wchar_t>(c);
        auto o = p.Object(nullptr);
        p.Number("id", m.id, "message 0x{}", Digits::Hex8);
        auto line = p.Line("");
        p.Bool("unicode", m.unicode, nullptr);
        // The word "ansi" in front marks a text whose characters are raw bytes, so it is not
        // mistaken for a decoded one.
        p.String("text", m.unicode ? m.text : bytes, m.unicode ? "{}" : "ansi {}");
    }
}

void ReadText(Describing& d)
{
    Printer& p = d.p;
    {
        // Size and digest come first and on their own line, for the decoded lines alone do not
        // show a change of encoding or of line ends.
        auto line = p.Line("");
        d.Hashed();
    }
    const TextResource t = ParseTextResource(d.raw);
    {
        auto line = p.Line("encoding");
        p.String("encoding", t.encoding, "{}", Quote::Plain);
    }
    auto lines = p.List("lines");
    for (size_t i = 0; i < t.lines.size(); ++i) {
        // Each line of the text has its number, from 1, in its key. A line inserted near the top
        // therefore changes the keys of the lines after it. In the JSON they are plain elements of
        // a list.
        auto line = p.Line("line " + std::to_string(i + 1));
        p.String(nullptr, t.lines[i], "{}");
    }
}

// Declared here because the table below names both. ReadGroup is defined after Builder, whose
// members it calls.
void ReadGroup(Describing& d);
void ReadVersion(Describing& d);

// What the model knows of each resource type: its names and how it is read.
// A type without a reader is shown by its size and hash.
// The names of the types are the readers' table (reader/resource_types.h).
struct TypeRow {
    uint16_t type;
    void (*read)(Describing&);
};

// A new resource type needs a row here and a function that prints to Describing. The order of the
// rows does not matter, since Row compares each type, and a type must have one row only, as the
// first match is taken.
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

// Null for a type without a row, which One turns into ReadOpaque.
const TypeRow* Row(uint16_t type)
{
    for (const auto& r : kTypes)
        if (r.type == type)
            return &r;
    return nullptr;
}

const char* StateName(State s)
{
    switch (s) {
    case State::Read: return "read";
    case State::Malformed: return "malformed";
    }
    return "";
}

// Parses the image and its resource directory when constructed, then prints them through one
// printer. It outlives each Describing, which refers back to it for the lookups that need the
// whole library.
class Builder {
public:
    // value() throws when parsing failed, so a file that is refused never reaches the printer and
    // nothing has been written.
    Builder(ByteView file, Printer& p)
        : file_(file), pe_(ParsePe(file).value()), dir_(ParseResourceDirectory(file, pe_).value()), p_(p)
    {
    }

    void Print()
    {
        Printer& p = p_;
        // The outermost object, open until Print returns, so everything below becomes a member of
        // it in the order printed.
        auto library = p.Object(nullptr);
        p.String("schema", std::string("qorrcja-dump model"), nullptr);
        p.Number("version", kModelVersion, nullptr);
        p.Number("bytes", file_.size, nullptr);
        p.Tree("names", NamesValue());
        {
            // Header faults that hide or misplace resources come first.
            auto directory = p.Object("directory");
            p.Number("bytes", dir_.ownBytes, nullptr);
            // Each list is an item of its own, one "malformed:" line a fault.
            auto damage = [&](const char* item, const char* field, const auto& faults) {
                // Without faults the item is not started and the text says nothing, while the JSON
                // gets an empty list. The item's name is also the key of its lines, and ItemOf
                // recognises both names used here.
                if (!faults.empty())
                    p.Item(item, item);
                auto list = p.List(field);
                for (const auto& f : faults) {
                    auto line = p.Line("");
                    p.Damage(nullptr, f, "malformed: {}");
                }
            };
            damage("image", "faults", pe_.faults);
            damage("resource directory", "findings", dir_.findings);
            p.ItemIndex("items");
        }
        {
            auto resources = p.List("resources");
            Resources();
        }
        auto image = p.Object("image");
        Image();
        p.ItemIndex("items");
    }

    // The image a group entry names: in the group's language, else neutral,
    // else the first language stored.
    const ResourceEntry* GroupImage(uint16_t type, uint16_t id, uint16_t lang) const
    {
        // The best match so far. It stays null when no entry fits, which ReadGroup reports as an
        // absent image.
        const ResourceEntry* found = nullptr;
        for (const auto& e : dir_.entries) {
            // A group refers to its images by number, so named entries cannot match. Entries
            // without a language are passed over too, as their lang field says nothing.
            if (e.noLanguage || e.type.named || e.name.named || e.type.id != type || e.name.id != id)
                continue;
            if (e.lang == lang)
                return &e;
            // Language 0 beats the others, and among the rest the lowest number wins, wherever it
            // is stored. For a group in 0411 with images in 0C07 and 0409, the one in 0409 is
            // taken. An exact match has already returned above.
            if (!found || e.lang == 0 || (found->lang != 0 && e.lang < found->lang))
                found = &e;
        }
        return found;
    }

    ByteView file() const { return file_; }

private:
    // Such a block is the one case where One leaves naming the items to the reader, since each
    // string becomes an item.
    static bool IsStringBlock(const ResourceEntry& e)
    {
        return !e.type.named && e.type.id == kRtString && !e.name.named;
    }

    // The one place that turns the flag into an optional, so that a missing language cannot be
    // confused with language 0 further on.
    static std::optional<uint16_t> LangOf(const ResourceEntry& e)
    {
        return e.noLanguage ? std::nullopt : std::optional<uint16_t>(e.lang);
    }

    // "dialog 100 0411", "dialog \"NAME\" 0411", "type \"PNG\" 5 0409".
    static std::string Name(const ResourceEntry& e)
    {
        return TypeText(e.type) + " " + KeyText(e.name) + " " + LangText(LangOf(e));
    }

    // A named key is written as a JSON string and a numbered one as a number, so the name "5" and
    // the number 5 stay different.
    void Key(const char* field, const ResourceKey& k)
    {
        if (k.named)
            p_.String(field, k.name, nullptr);
        else
            p_.Number(field, k.id, nullptr);
    }

    // Named types come first, then numbered types in number order; in each
    // type named resources come first, in the order they are first stored,
    // then numbered ones by number; each in language order. Named types and
    // names are read like numbered ones.
    void Resources()
    {
        // Distinct names in the order first met. A name's position here is its rank, so named
        // types sort by where they first appear and not by alphabet.
        std::vector<std::wstring> typeNames;
        std::map<size_t, std::vector<std::wstring>> names;   // by type rank
        auto rank = [](std::vector<std::wstring>& seen, const std::wstring& n) {
            // Returns the position of a known name, or adds a new one at the end and returns that
            // position.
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
        // Set in the rank of every numbered key, this bit puts numbers after names: the first
        // named type has rank 0, while type 5 has rank 0x100005. It holds as long as there are
        // fewer than 1,048,576 distinct names.
        constexpr size_t kNumbered = size_t(1) << 20;
        std::vector<Sorted> order;
        for (const auto& e : dir_.entries) {
            Sorted x{&e, 0, 0};
            // The type's rank has to be known before the next line, which uses it to pick the list
            // of names. Keeping a list for each type makes a name's rank depend only on the
            // entries of its own type.
            x.typeRank = e.type.named ? rank(typeNames, e.type.name) : kNumbered | e.type.id;
            x.nameRank = e.name.named ? rank(names[x.typeRank], e.name.name) : kNumbered | e.name.id;
            order.push_back(x);
        }
        // Entries alike in type, name and language keep the order in which they are stored. The
        // first one stored is therefore read and the later ones count as duplicates, the same on
        // every run.
        std::stable_sort(order.begin(), order.end(), [](const Sorted& a, const Sorted& b) {
            if (a.typeRank != b.typeRank)
                return a.typeRank < b.typeRank;
            if (a.nameRank != b.nameRank)
                return a.nameRank < b.nameRank;
            return a.e->lang < b.e->lang;
        });
        for (size_t i = 0; i < order.size(); ++i) {
            const ResourceEntry& e = *order[i].e;
            // After sorting, equal entries stand side by side, so a look at the one before is
            // enough, also for a third copy. Entries without a language are not counted as
            // duplicates, because their lang was never stored.
            const bool duplicate = i > 0 && order[i - 1].typeRank == order[i].typeRank &&
                                   order[i - 1].nameRank == order[i].nameRank && order[i - 1].e->lang == e.lang &&
                                   !e.noLanguage && !order[i - 1].e->noLanguage;
            One(e, duplicate);
        }
    }

    void One(const ResourceEntry& e, bool duplicate)
    {
        Printer& p = p_;
        // The object covers the entry's key, size and place, then the fields its reader prints,
        // then its state. The order of the calls is the order of the JSON members.
        auto resource = p.Object(nullptr);
        Key("type", e.type);
        if (e.type.named)
            p.Null("typeName");
        else
            p.String("typeName", TypeWord(e.type.id), nullptr);
        Key("id", e.name);
        if (const auto lang = LangOf(e))
            p.Number("lang", *lang, nullptr);
        else
            p.Null("lang");
        p.Number("size", e.size, nullptr);
        p.Number("entries", 1, nullptr);
        // There is no offset when the entry's data cannot be located in the file. The branch on
        // the same test below then prints the entry's problem and calls no reader.
        if (e.fileOffset)
            p.Number("fileOffset", *e.fileOffset, nullptr);
        else
            p.Null("fileOffset");
        p.Number("dataEntry", e.entryOffset, nullptr);
        const std::string name = Name(e);
        // The initialisers follow the order in which Describing declares its fields. raw and at
        // are filled in below, once it is known that there are bytes to read.
        Describing d{*this, e, {}, 0, name, p, State::Read, {}};
        {
            auto fields = p.Object("fields");
            // A duplicate is not read again, even when its data can be located: it becomes one
            // malformed line that gives the place of its data entry. A duplicate without data is
            // reported as a duplicate.
            if (duplicate || !e.fileOffset) {
                // A block's item covers its strings.
                const std::string item =
                    IsStringBlock(e) ? StringRange(e.name.id, 0) + " " + LangText(LangOf(e)) : name;
                p.Item(item, item);
                auto line = p.Line("");
                d.Malformed(duplicate ? "a second entry for this resource (data entry at " + HexOffset(e.entryOffset) + ")"
                                      : e.problem);
            } else {
                // Bytes and offset must both be set before the reader runs, since the readers pass
                // the offset on to be named in their errors.
                d.raw = EntryView(file_, e);
                d.at = *e.fileOffset;
                // The number of a named type means nothing, so it must not be looked up in the
                // table.
                const TypeRow* row = e.type.named ? nullptr : Row(e.type.id);
                // For a numbered string block no item is started here: ReadStrings starts one for
                // each string, or one for a range of ids.
                if (!IsStringBlock(e))
                    p.Item(name, name);
                (row ? row->read : ReadOpaque)(d);
            }
        }
        // Written only now because the reader sets the state. This is why the JSON has "state" and
        // "reason" after "fields".
        p.String("state", std::string(StateName(d.state)), nullptr);
        if (d.state == State::Read)
            p.Null("reason");
        else
            p.String("reason", d.reason, nullptr);
        p.ItemIndex("items");
    }

    void Image()
    {
        Printer& p = p_;
        const PeImage& pe = pe_;
        // The item is called "pe header", but its lines begin with "pe". ItemOf maps that prefix
        // back to the name, so the two must be changed together.
        p.Item("pe header", "pe");
        {
            auto line = p.Line("machine");
            p.Number("machine", pe.machine, "{}", Digits::Hex4);
            if (pe.machine == kMachineI386)
                p.String("machineName", std::string("i386"), " {}", Quote::Plain);
            else
                p.Null("machineName");
        }
        {
            auto line = p.Line("characteristics");
            FlagsField(p, "characteristics", pe.characteristics, kFileCharacteristics, "{}");
        }
        {
            auto line = p.Line("time stamp");
            p.Number("timeDateStamp", pe.timeDateStamp, "{}", Digits::Hex8);
        }
        {
            auto line = p.Line("optional header magic");
            p.Number("magic", pe.magic, "{}", Digits::Hex4);
        }
        {
            auto line = p.Line("image base");
            p.Number("imageBase", pe.imageBase, "{}", Digits::Hex8);
        }
        {
            auto line = p.Line("alignment");
            p.Number("sectionAlignment", pe.sectionAlignment, "section {}", Digits::Hex4);
            p.Number("fileAlignment", pe.fileAlignment, " file {}", Digits::Hex4);
        }
        // Both numbers go into one JSON list and are joined by a dot in the text, as in "6.1".
        auto version = [&](const char* label, const char* field, int major, int minor) {
            auto line = p.Line(label);
            auto list = p.List(field);
            p.Number(nullptr, major, "{}");
            p.Number(nullptr, minor, ".{}");
        };
        version("os version", "osVersion", pe.osMajor, pe.osMinor);
        version("image version", "imageVersion", pe.imageMajor, pe.imageMinor);
        {
            const char* subsystems[] = {"UNKNOWN", "NATIVE", "WINDOWS_GUI", "WINDOWS_CUI"};
            auto line = p.Line("subsystem");
            // The number, its name and the version share a line, as in "2 WINDOWS_GUI 6.1". The
            // array is indexed only below 4; higher values read "other" beside their number.
            p.Number("subsystem", pe.subsystem, "{}");
            p.Text(std::string(" ") + (pe.subsystem < 4 ? subsystems[pe.subsystem] : "other") + " ");
            auto list = p.List("subsystemVersion");
            p.Number(nullptr, pe.subsystemMajor, "{}");
            p.Number(nullptr, pe.subsystemMinor, ".{}");
        }
        {
            auto line = p.Line("dll characteristics");
            FlagsField(p, "dllCharacteristics", pe.dllCharacteristics, kDllCharacteristics, "{}");
        }
        {
            auto line = p.Line("checksum");
            // The text says only whether a checksum is set, so two builds that differ in its value
            // alone have the same text here. The JSON has the value.
            p.Number("checksum", pe.checksum, nullptr);
            p.Text(pe.checksum ? "set" : "zero");
        }
        // These layout numbers have no shown form and are found in the JSON only.
        p.Number("ntHeaders", pe.ntHeaders, nullptr);
        p.Number("optionalHeaderSize", pe.optionalHeaderSize, nullptr);
        p.Number("sizeOfHeaders", pe.sizeOfHeaders, nullptr);
        p.Number("entryPoint", pe.entryPoint, nullptr);
        {
            // The line names the directories that are there.
            const char* directories[] = {"EXPORT", "IMPORT", "RESOURCE", "EXCEPTION", "SECURITY", "BASERELOC",
                                         "DEBUG", "ARCHITECTURE", "GLOBALPTR", "TLS", "LOAD_CONFIG", "BOUND_IMPORT",
                                         "IAT", "DELAY_IMPORT", "COM_DESCRIPTOR", "RESERVED"};
            auto line = p.Line("directories");
            auto list = p.List("directories");
            // True until the first directory name is written. It decides whether a name needs a
            // blank before it, and whether the line ends up as "none".
            bool none = true;
            for (size_t i = 0; i < pe.directories.size(); ++i) {
                auto o = p.Object(nullptr);
                // A directory counts as present when its address or its size is not zero. Entries
                // past the sixteenth have no name and are kept out of the text, though the JSON
                // lists them.
                const bool present = i < 16 && (pe.directories[i].rva || pe.directories[i].size);
                if (i < 16)
                    p.String("name", std::string(directories[i]), present ? (none ? "{}" : " {}") : nullptr,
                             Quote::Plain);
                else
                    p.Null("name");
                p.Number("rva", pe.directories[i].rva, nullptr);
                p.Number("size", pe.directories[i].size, nullptr);
                // Updated after the name is printed, because the choice between "{}" and " {}"
                // above needs the value from before this entry.
                none = none && !present;
            }
            if (none)
                p.Text("none");
        }
        CountLine(p, "sections", pe.sections.size());
        {
            auto sections = p.List("sections");
            for (size_t i = 0; i < pe.sections.size(); ++i) {
                const auto& s = pe.sections[i];
                auto o = p.Object(nullptr);
                p.Text("section " + std::to_string(i + 1));
                p.String("name", s.name, " {}", Quote::Bare);
                // Addresses and sizes move whenever a section grows, so they are in the JSON only;
                // the text keeps the section's name and its characteristics.
                p.Number("virtualAddress", s.virtualAddress, nullptr);
                p.Number("virtualSize", s.virtualSize, nullptr);
                p.Number("rawPointer", s.rawPointer, nullptr);
                p.Number("rawSize", s.rawSize, nullptr);
                auto line = p.Line("");
                FlagsField(p, "characteristics", s.characteristics, kSectionCharacteristics, "{}");
            }
        }

        // Lines of this item begin with "export", which ItemOf turns back into "exports".
        p.Item("exports", "export");
        {
            auto line = p.Line("dll name");
            p.String("exportName", pe.exportName, "{}");
        }
        {
            auto exports = p.List("exports");
            for (const auto& e : pe.exports) {
                auto o = p.Object(nullptr);
                p.Number("ordinal", e.ordinal, "{}");
                auto line = p.Line("");
                // An export without a name is null in the JSON, while the text says "(by
                // ordinal)", so that the line is not left without a value.
                if (e.name.empty()) {
                    p.Null("name");
                    p.Text("(by ordinal)");
                } else {
                    p.String("name", e.name, "{}", Quote::Bare);
                }
                p.Number("rva", e.rva, nullptr);
                if (e.forwarder.empty())
                    p.Null("forwarder");
                else
                    p.String("forwarder", e.forwarder, " -> {}", Quote::Bare);
            }
        }

        // Started only when there is an import or a fault to print. The item adds nothing to its
        // lines' keys, as each begins with "import" and the library's name, or is "imports" for
        // the fault.
        if (!pe.imports.empty() || !pe.importsCut.empty())
            p.Item("imports", "");
        {
            auto imports = p.List("imports");
            for (const auto& i : pe.imports) {
                auto o = p.Object(nullptr);
                p.String("dll", i.dll, "import {}", Quote::Bare);
                // The value is an index into pe.imports, not an address. The owner's names are
                // counted here and not repeated, so a shared table does not fill the dump twice.
                if (i.sharesTableOf) {
                    // A lookup table an earlier descriptor reads too: its names once.
                    const PeImport& owner = pe.imports[*i.sharesTableOf];
                    auto line = p.Line("");
                    p.Number("sharesTableOf", *i.sharesTableOf, nullptr);
                    p.Text("shares the lookup table of " + Bare(owner.dll) + " (" + std::to_string(owner.names.size()) +
                           " names), not listed again");
                } else {
                    p.Null("sharesTableOf");
                }
                {
                    auto names = p.List("names");
                    for (const auto& name : i.names) {
                        // Each imported name has a line of its own and belongs to its key, which
                        // Colon ends. The value "imported" is there because ItemsOfDump refuses a
                        // line without ": ".
                        auto line = p.Line("");
                        p.String(nullptr, name, "{}", Quote::Bare);
                        p.Colon();
                        p.Text("imported");
                    }
                }
                p.Number("lookupRva", i.lookupRva, nullptr);
                p.Number("addressRva", i.addressRva, nullptr);
                p.Number("nameRva", i.nameRva, nullptr);
                auto hints = p.List("hintNameRvas");
                for (uint32_t rva : i.hintNameRvas)
                    p.Number(nullptr, rva, nullptr);
            }
        }
        // Says why the list of imports stops early, if it does. The imports read up to that point
        // have been printed above, and this line follows them in the same item.
        if (pe.importsCut.empty()) {
            p.Null("importsCut");
        } else {
            auto line = p.Line("imports");
            p.Damage("importsCut", pe.importsCut, "malformed: {}");
        }
    }

    // Members are initialised in the order declared here, whatever the constructor's list says.
    // dir_ is parsed with the help of pe_, so pe_ has to stand before it. The printer is held by
    // reference and must outlive the builder.
    ByteView file_;
    PeImage pe_;
    ResourceDirectory dir_;
    Printer& p_;
};

void ReadGroup(Describing& d)
{
    // Cursor and icon groups share the reader and the layout of the directory. This flag selects
    // the wording, the fields and the type of the images looked up.
    const bool cursor = d.entry.type.id == kRtGroupCursor;
    auto dir = ParseGroupDirectory(d.raw, cursor, d.at);
    if (!dir)
        return d.Refuse(dir.error().what());
    Printer& p = d.p;
    {
        auto line = p.Line("");
        p.Number("groupType", dir->type, "type {}");
        p.Number("reserved", dir->reserved, dir->reserved ? " reserved {}" : nullptr);
        p.Text(", " + std::to_string(dir->entries.size()) + " entries");
    }
    auto entries = p.List("entries");
    for (size_t i = 0; i < dir->entries.size(); ++i) {
        const auto& e = dir->entries[i];
        auto o = p.Object(nullptr);
        p.Text("entry " + std::to_string(i + 1));
        auto line = p.Line("");
        // The value starts with a name and a colon, as in "icon 3: 32x32". ItemsOfDump splits at
        // the first ": ", which ends the key "entry N", so this later one stays in the value.
        p.Number("image", e.image, cursor ? "cursor {}: " : "icon {}: ");
        p.Number("width", e.width, "{}");
        p.Number("height", e.height, "x{}");
        // Colour count and reserved byte belong to icon entries; a cursor entry has no such
        // fields.
        if (!cursor) {
            p.Number("colours", e.colourCount, " colours {}");
            p.Number("reserved", e.reserved, e.reserved ? " reserved {}" : nullptr);
        }
        p.Number("planes", e.planes, " planes {}");
        p.Number("bitsPerPixel", e.bitCount, " {}bpp");
        p.Number("bytes", e.bytes, " bytes {}");
        // The image itself, with its hash, is on its own line under its type.
        const ResourceEntry* image = d.builder.GroupImage(cursor ? kRtCursor : kRtIcon, e.image, d.entry.lang);
        // An absent image makes the whole group malformed. The offset in the message is that of
        // the image's number: 6 bytes of header, 14 for each entry, and 12 into the entry, so 32
        // bytes into the group for its second entry.
        if (!image) {
            p.String("imageState", std::string("absent"), nullptr);
            // The group names a picture the library lacks: damage of the group.
            d.Malformed(ParseError(cursor ? "cursor group" : "icon group", d.at + 6 + 14 * i + 12,
                                   "entry " + std::to_string(i + 1) + " names " + (cursor ? "cursor " : "icon ") +
                                       std::to_string(e.image) + ", which the library does not hold")
                            .what(),
                        ": malformed: {}");
        } else if (!image->fileOffset) {
            // The image is there but has no bytes that can be read. Its own lines carry the
            // reason, and the group itself stays in state "read".
            p.String("imageState", std::string("malformed"), " (image {})", Quote::Plain);
        } else if (image->size != e.bytes) {
            // The size in the group's entry and the image's own disagree, so the real size is
            // shown in place of a digest.
            p.String("imageState", std::string("size differs"), nullptr);
            p.Number("imageBytes", image->size, " (image holds {})");
        } else {
            p.String("imageState", std::string("present"), nullptr);
            // Hashes the image's bytes, not the group's, so replacing a picture also changes the
            // line of every group entry that names it.
            p.String("sha256", Sha256Hex(d.builder.file().data + *image->fileOffset, image->size), " sha256 {}",
                     Quote::Plain);
        }
    }
}

void ReadVersion(Describing& d)
{
    Printer& p = d.p;
    {
        auto line = p.Line("");
        // Printed before parsing, so that size and digest are there even when the tree turns out
        // to be damaged.
        d.Hashed();
    }
    auto root = ParseVersionTree(d.raw, d.at);
    if (!root) {
        auto line = p.Line("tree");
        return d.Malformed(root.error().what());
    }
    {
        auto line = p.Line("root");
        p.String("root", root->key, "{}");
    }
    if (auto x = FixedFileInfo(*root)) {
        auto fixed = p.Object("fixed");
        {
            auto line = p.Line("fixed signature");
            // A wrong signature marks the resource malformed and replaces the number in the text,
            // while the JSON keeps the number. The fields after it are printed all the same.
            const auto bad = FixedFileInfoProblem(*root);
            p.Number("signature", x->signature, bad ? nullptr : "{}", Digits::Hex8);
            if (bad)
                d.Malformed(bad->what());
        }
        {
            auto line = p.Line("fixed struct version");
            p.Number("structVersion", x->structVersion, "{}", Digits::Hex8);
        }
        {
            auto line = p.Line("fixed file version");
            p.String("fileVersion", Version4(x->fileVersionMS, x->fileVersionLS), "{}", Quote::Plain);
        }
        {
            auto line = p.Line("fixed product version");
            p.String("productVersion", Version4(x->productVersionMS, x->productVersionLS), "{}", Quote::Plain);
        }
        {
            auto line = p.Line("fixed flags");
            FlagsField(p, "flags", x->flags, kFileFlags, "{}");
            p.Number("flagsMask", x->flagsMask, " of mask {}", Digits::Hex8);
        }
        {
            auto line = p.Line("fixed os");
            p.Number("os", x->os, "{}", Digits::Hex8);
            if (x->os == kOsNtWindows32)
                p.Text(" VOS_NT_WINDOWS32");
        }
        {
            // Indexed by the type's number, hence the "6" that fills the place of a value without
            // a name. Types from 8 up read "other", and the number itself is in the JSON.
            const char* types[] = {"VFT_UNKNOWN", "VFT_APP", "VFT_DLL", "VFT_DRV", "VFT_FONT", "VFT_VXD", "6", "VFT_STATIC_LIB"};
            auto line = p.Line("fixed type");
            p.Number("type", x->type, nullptr);
            p.Text(x->type < 8 ? types[x->type] : "other");
            p.Number("subtype", x->subtype, " subtype {}");
        }
        auto line = p.Line("fixed date");
        auto date = p.List("date");
        p.Number(nullptr, x->dateMS, "{}", Digits::Hex8);
        p.Number(nullptr, x->dateLS, " {}", Digits::Hex8);
    } else {
        p.Null("fixed");
        auto line = p.Line("fixed");
        // Tells a block without a fixed part from one that has bytes there which could not be read
        // as one; only the latter gives a length.
        p.Text(root->value.empty() ? "none" : "unreadable, " + std::to_string(root->value.size()) + " bytes");
    }
    // The root's children in stored order: translations and their tables.
    auto nodes = p.List("nodes");
    for (size_t i = 0; i < root->children.size(); ++i) {
        const auto& node = root->children[i];
        auto o = p.Object(nullptr);
        p.Text("node " + std::to_string(i + 1));
        p.String("key", node.key, " {}", Quote::Bare);
        // The key alone decides how a node's children are read, and the comparison is exact. A
        // node with another key is shown by its length and its children are not printed.
        if (node.key == L"VarFileInfo") {
            auto vars = p.List("vars");
            for (const auto& var : node.children) {
                auto v = p.Object(nullptr);
                p.String("key", var.key, "{}", Quote::Bare);
                auto line = p.Line("");
                auto list = p.List("translations");
                // Each translation is two little-endian 16-bit words, language and code page: the
                // bytes 09 04 B0 04 give "0409 04B0". Fewer than 4 bytes at the end make no pair
                // and are passed over.
                for (size_t k = 0; k + 4 <= var.value.size(); k += 4) {
                    auto pair = p.List(nullptr);
                    p.Number(nullptr, var.value[k] | var.value[k + 1] << 8, k ? " {}" : "{}", Digits::Hex4);
                    p.Number(nullptr, var.value[k + 2] | var.value[k + 3] << 8, " {}", Digits::Hex4);
                }
                // With no complete pair the loop prints nothing, so the line gets "none" for its
                // value.
                if (var.value.size() < 4)
                    p.Text("none");
            }
        } else if (node.key == L"StringFileInfo") {
            auto tables = p.List("tables");
            for (const auto& table : node.children) {
                auto t = p.Object(nullptr);
                p.String("key", table.key, "{}", Quote::Bare);
                {
                    auto line = p.Line("table", true, true);
                    p.Text(std::to_string(table.children.size()) + " values");
                }
                auto values = p.List("values");
                for (const auto& v : table.children) {
                    auto value = p.Object(nullptr);
                    p.String("key", v.key, "{}", Quote::Bare);
                    auto line = p.Line("");
                    p.String("text", v.text, "{}");
                }
            }
        } else {
            auto line = p.Line("");
            p.Number("unexpected", node.length, "unexpected node, {} bytes");
        }
    }
}

}  // namespace

void PrintModel(ByteView file, Printer& printer)
{
    // The constructor does all the parsing that can refuse the file, so an exception leaves before
    // the printer's first call.
    Builder builder(file, printer);
    builder.Print();
}

// The same walk as for the text, with a style that fills a Value. Fields the text leaves out are
// in this tree.
Value ModelValue(ByteView file)
{
    Value tree;
    JsonStyle style(tree);
    PrintModel(file, style);
    return tree;
}

const std::vector<TypeName>& TypeNames() { return StandardResourceTypes(); }

std::string TypeWord(uint16_t type) { return ResourceTypeName(type); }

std::vector<std::pair<uint16_t, std::string>> OrdinalClasses()
{
    std::vector<std::pair<uint16_t, std::string>> out;
    // Takes each name from ClassName, as NameOrOrdinalField does, so this list and the className
    // fields of the model agree.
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
            // A backslash takes the next character with it, so an escaped quote does not end the
            // word.
            for (end = at + 1; end < key.size() && key[end] != '"'; ++end)
                if (key[end] == '\\')
                    ++end;
            // Takes in the closing quote. For a name that is never closed the loop ends at or past
            // the end of the key, and the minimum brings it back.
            end = std::min(end + 1, key.size());
        } else {
            end = key.find(' ', at);
            if (end == std::string::npos)
                end = key.size();
        }
        words.push_back(key.substr(at, end - at));
        if (ends)
            ends->push_back(end);
        // Steps over one blank. For the key type "A B" 5 0409 the words are type, "A B", 5 and
        // 0409, and they end at 4, 10, 12 and 17.
        at = end + 1;
    }
    return words;
}

bool NamedType(const std::vector<std::string>& w) { return w.size() >= 2 && w[0] == "type" && w[1][0] == '"'; }

// A name quoted as the dump quotes texts (Quoted in text/utf.h), as UTF-8.
std::string Unquoted(const std::string& q)
{
    std::wstring name;
    // Starts after the opening quote and stops before the closing one, so the text passed in must
    // have both.
    for (size_t i = 1; i + 1 < q.size(); ++i) {
        // A lone backslash just before the closing quote has nothing to escape and is taken as it
        // is.
        if (q[i] != '\\' || i + 2 >= q.size()) {
            size_t end = i + 1;
            // Collects the continuation bytes (10xxxxxx) of a UTF-8 character, so that Wide gets a
            // whole character and not one byte of it. The loop's own step is why i is set to end -
            // 1 below.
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
    // The tests below undo the prefixes the builder gives to lines that belong to no resource.
    // They come first because those keys do not follow the pattern of type, identifier and
    // language.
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
    // A named type takes two words, "type" and its quoted name, hence 4. From "dialog 100 0411
    // control 3 style" the first 3 words remain, "dialog 100 0411". A key with fewer words is
    // returned whole, for Whole to refuse.
    const size_t count = NamedType(w) ? 4 : 3;
    return w.size() <= count ? key : key.substr(0, ends[count - 1]);
}

bool KnownKind(const std::string& kind)
{
    // "named type" is the kind FactsOf gives to all types with a name; the others are the items
    // that are no resources.
    for (const char* k : {"named type", "resource directory", "image", "pe header", "exports", "imports"})
        if (kind == k)
            return true;
    for (const auto& t : TypeNames())
        if (kind == t.name)
            return true;
    // A number without a name of its own is written as "type-300". At least one digit must follow
    // the dash, and nothing but digits.
    return kind.size() > 5 && kind.compare(0, 5, "type-") == 0 &&
           kind.find_first_not_of("0123456789", 5) == std::string::npos;
}

ItemFacts FactsOf(const Item& item)
{
    ItemFacts f;
    // The word may start a value, when the line is about the damage alone, or come later, as for a
    // group's entry, where it follows the entry's own fields.
    for (const auto& line : item.lines)
        if (line.value.rfind("malformed:", 0) == 0 || line.value.find(": malformed: ") != std::string::npos ||
            line.key.find(": malformed: ") != std::string::npos)
            f.malformed = true;
    const std::string& n = item.name;
    // These names have no identifier or language, so only the kind is filled in and their words
    // are not taken apart.
    if (n == "pe header" || n == "exports" || n == "imports" || n == "resource directory" || n == "image") {
        f.kind = n;
        return f;
    }
    std::vector<std::string> w = Words(n);
    if (w.empty())
        return f;
    f.kind = w[0];
    // With "type" removed, the quoted type name stands where other items have their type word. The
    // identifier is then w[1] and the language w[2] for both.
    if (NamedType(w)) {
        f.kind = "named type";
        w.erase(w.begin());
    }
    if (w.size() < 2)
        return f;
    auto number = [](const std::string& s) -> std::optional<uint32_t> {
        // Nine digits are at most 999999999, which fits 32 bits, so stoul cannot overflow.
        // Anything that is not all digits gives nullopt.
        if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return static_cast<uint32_t>(std::stoul(s));
    };
    // "<id or first-last or name> <lang>"
    const std::string& ids = w[1];
    // A quoted name leaves first and last unset, because its opening quote fails the digit test
    // below.
    if (ids[0] == '"')
        f.named = Unquoted(ids);
    const size_t dash = ids.find('-');
    f.first = number(ids.substr(0, dash));
    // "32-47" gives first 32 and last 47; a single "100" gives 100 for both.
    f.last = dash == std::string::npos ? f.first : number(ids.substr(dash + 1));
    if (w.size() >= 3) {
        const std::string& lang = w[2];
        // Exactly the form Lang writes. For "none" the language stays unset, and Whole checks for
        // that word itself.
        if (lang.size() == 4 && lang.find_first_not_of("0123456789ABCDEF") == std::string::npos)
            f.lang = static_cast<uint16_t>(std::stoul(lang, nullptr, 16));
    }
    return f;
}

// Splits a value into plain and quoted parts by turns, with the quoted ones unescaped. The value 8
// pt "Arial" gives three parts: "8 pt ", "Arial" and an empty one. Even positions are plain and
// odd ones quoted.
std::vector<std::string> ValueParts(const std::string& value)
{
    std::vector<std::string> parts(1);
    size_t at = 0;
    while (at < value.size()) {
        if (value[at] != '"') {
            parts.back() += value[at++];
            continue;
        }
        size_t end = at + 1;
        // An escape counts as two characters, so an escaped quote does not end the text.
        while (end < value.size() && value[end] != '"')
            end += value[end] == '\\' ? 2 : 1;
        // No closing quote was found: the rest stays in the plain part, its opening quote
        // included.
        if (end >= value.size()) {
            parts.back() += value.substr(at);
            break;
        }
        parts.push_back(Unquoted(value.substr(at, end + 1 - at)));
        // A plain part follows each quoted one even when it is empty, which keeps the positions
        // alternating.
        parts.emplace_back();
        at = end + 1;
    }
    return parts;
}

namespace {

// True when an item's name is one the dump gives: a kind it shows, and for
// a resource its identifier or name and its language ("dialog 5 0411",
// "icon 3 none"), not a part of them.
bool Whole(const Item& item)
{
    const ItemFacts f = FactsOf(item);
    if (!KnownKind(f.kind))
        return false;
    if (f.kind == item.name)
        return true;
    const std::vector<std::string> w = Words(item.name);
    // The same count as in ItemOf, so a name cut there has the length expected here. "dialog 5" is
    // one word short and is refused.
    const size_t count = NamedType(w) ? 4 : 3;
    return w.size() == count && (f.lang || w.back() == "none") && (f.first || f.named);
}

}  // namespace

std::vector<Item> ItemsOfDump(const std::string& text)
{
    // Items in the order of the text. Only the last one is compared with the next line, so lines
    // belong together when they are adjacent; a name that returns later starts a new item.
    std::vector<Item> items;
    size_t at = 0, number = 0;
    while (at < text.size()) {
        // A last line without a line end is read like the others.
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        ++number;
        // The first ": " ends the key, and any later one belongs to the value.
        const size_t colon = line.find(": ");
        const std::string key = colon == std::string::npos ? line : line.substr(0, colon);
        std::string name = ItemOf(key);
        Line read{key, colon == std::string::npos ? "" : line.substr(colon + 2)};
        // Whether a name is one the dump gives depends on the name alone:
        // the lines that continue an item need no second look.
        const bool continues = !items.empty() && items.back().name == name;
        // An empty line or one without ": " is refused, as is one whose key starts no known item.
        // The message gives the line's number, counted from 1, and nothing read so far is
        // returned.
        if (colon == std::string::npos || (!continues && !Whole(Item{name, {read}})))
            throw std::runtime_error("line " + std::to_string(number) + " is no dump line");
        if (!continues)
            items.push_back({std::move(name), {}});
        items.back().lines.push_back(std::move(read));
        at = end + 1;
    }
    return items;
}

}  // namespace qorrcja::dump
