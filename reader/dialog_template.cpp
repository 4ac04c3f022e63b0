// Parser of raw dialog templates in both forms.
#include "reader/dialog_template.h"

#include <algorithm>

namespace qorrcja {

namespace {

// Reads a template front to back through one ByteReader whose pos carries over from field to
// field, so the order of the Take calls is the layout itself. ReadDialog takes the header, the
// optional font and then the control records, and ParseDialog turns a thrown ParseError into its
// result. Menu, class and text fields share one helper: it peeks at the first word without moving
// pos, so that a string keeps its first character when that word is not 0xFFFF.
SzOrOrd NameOrOrdinal(ByteReader& r, const char* what)
{
    SzOrOrd v;
    if (r.U16(r.pos) == 0xFFFF) {
        r.pos += 2;
        v.isOrdinal = true;
        v.ordinal = r.TakeU16();
    } else {
        v.text = r.TakeString(what);
    }
    return v;
}

}  // namespace

const ControlTemplate* DialogTemplate::Control(uint32_t id) const
{
    // The first match wins when ids repeat. The pointer refers into controls and is invalidated if
    // that vector reallocates.
    for (const auto& c : controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

static DialogTemplate ReadDialog(ByteView bytes, uint64_t base)
{
    ByteReader r(bytes, "dialog template", base);
    DialogTemplate t;
    // In the plain form these two bytes are the upper half of the style; all ones there mark the
    // extended form.
    if (bytes.size >= 4 && bytes.data[2] == 0xFF && bytes.data[3] == 0xFF) {
        t.extended = true;
        uint16_t version = r.TakeU16();
        r.TakeU16();  // signature
        if (version != 1)
            r.Fail(0, "extended template of version " + std::to_string(version) + ", not 1");
        t.helpId = r.TakeU32();
        t.exStyle = r.TakeU32();
        t.style = r.TakeU32();
    } else {
        t.style = r.TakeU32();
        t.exStyle = r.TakeU32();
    }
    const uint16_t count = r.TakeU16();
    t.x = r.TakeI16();
    t.y = r.TakeI16();
    t.cx = r.TakeI16();
    t.cy = r.TakeI16();
    t.menu = NameOrOrdinal(r, "menu");
    t.windowClass = NameOrOrdinal(r, "class");
    t.caption = r.TakeString("caption");
    // Without this style bit the font fields are absent, and reading them would consume the first
    // control's bytes.
    if (t.style & kTemplateSetFont) {
        t.pointSize = r.TakeU16();
        if (t.extended) {
            t.weight = r.TakeU16();
            t.italic = r.TakeU8();
            t.charset = r.TakeU8();
        }
        t.faceAt = size_t(r.pos);
        t.face = r.TakeString("font face");
        t.faceEnd = size_t(r.pos);
    }
    // Each control record takes at least 18 bytes: a count the bytes cannot
    // hold is named before any record is read.
    const uint64_t least = t.extended ? 26 : 18;
    // With 40 bytes left, a plain template claiming 3 controls fails: 40 / 18 is 2, and the
    // message says 54 are needed. The error points at the count field, at offset 8 or 16.
    if (count && (r.pos > bytes.size || (bytes.size - r.pos) / least < count))
        r.Fail(8 + (t.extended ? 8 : 0), "control count " + std::to_string(count) + " needs at least " +
                                             std::to_string(least * count) + " bytes, " +
                                             std::to_string(bytes.size - std::min<uint64_t>(r.pos, bytes.size)) +
                                             " left");
    for (uint16_t i = 0; i < count; ++i) {
        // Alignment counts from the start of the template, not of the file: pos 53 becomes 56.
        r.AlignTo4();
        ControlTemplate c;
        if (t.extended) {
            c.helpId = r.TakeU32();
            c.exStyle = r.TakeU32();
            c.style = r.TakeU32();
        } else {
            c.style = r.TakeU32();
            c.exStyle = r.TakeU32();
        }
        c.x = r.TakeI16();
        c.y = r.TakeI16();
        c.cx = r.TakeI16();
        c.cy = r.TakeI16();
        // The id is 32 bits wide in the extended form but 16 in the plain one; the wrong width
        // would shift every later field.
        c.id = t.extended ? r.TakeU32() : r.TakeU16();
        c.windowClass = NameOrOrdinal(r, "control class");
        c.text = NameOrOrdinal(r, "control text");
        c.extraBytes = r.TakeU16();
        r.Skip(c.extraBytes, "control creation data");
        t.controls.push_back(c);
    }
    // Bytes left over after the last control are no error; a caller can compare this with the
    // size.
    t.bytesParsed = static_cast<size_t>(r.pos);
    return t;
}

Parsed<DialogTemplate> ParseDialog(ByteView bytes, uint64_t base)
{
    return Catch([&] { return ReadDialog(bytes, base); });
}

std::wstring ClassName(const SzOrOrd& windowClass)
{
    if (!windowClass.isOrdinal)
        return windowClass.text;
    static const wchar_t* const names[] = {L"Button", L"Edit", L"Static", L"ListBox", L"ScrollBar", L"ComboBox"};
    uint16_t o = windowClass.ordinal;
    return o >= kButton && o <= kComboBox ? names[o - kButton] : L"#" + std::to_wstring(o);
}

}  // namespace qorrcja
