// Parser of raw dialog templates (standard DLGTEMPLATE and extended
// DLGTEMPLATEEX), so tests and tools can check what the resource compiler
// stored.
#pragma once

#include "reader/byte_reader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qorrcja {

// A name-or-ordinal field: menu, class, title or control text.
struct SzOrOrd {
    bool isOrdinal = false;
    uint16_t ordinal = 0;
    std::wstring text;

    bool operator==(const std::wstring& s) const { return !isOrdinal && text == s; }
    bool IsOrdinal(uint16_t n) const { return isOrdinal && ordinal == n; }
    bool Empty() const { return !isOrdinal && text.empty(); }
};

// Predefined control classes as ordinals.
enum : uint16_t { kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83, kScrollBar = 0x84, kComboBox = 0x85 };

// The template's style bits that say a font follows the caption
// (DS_SETFONT, and DS_SHELLFONT which includes it).
constexpr uint32_t kTemplateSetFont = 0x40;

struct ControlTemplate {
    uint32_t helpId = 0;
    uint32_t exStyle = 0;
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    uint32_t id = 0;  // 0xFFFF for -1 in standard records, 0xFFFFFFFF in extended ones
    SzOrOrd windowClass;
    SzOrOrd text;
    uint16_t extraBytes = 0;
};

struct DialogTemplate {
    bool extended = false;
    uint32_t helpId = 0;
    uint32_t exStyle = 0;
    uint32_t style = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    SzOrOrd menu;
    SzOrOrd windowClass;
    std::wstring caption;
    uint16_t pointSize = 0;
    uint16_t weight = 0;
    uint8_t italic = 0;
    uint8_t charset = 0;
    std::wstring face;
    // Where the face's text starts and where its terminator ends in the
    // template's bytes (both 0 without a font), for a copy in another face.
    size_t faceAt = 0, faceEnd = 0;
    std::vector<ControlTemplate> controls;
    size_t bytesParsed = 0;  // where the last control record ended

    // The control with identifier id (as stored), or nullptr.
    const ControlTemplate* Control(uint32_t id) const;
};

// The window class a control record names: a predefined class by its name
// ("Button", "Edit", ...), an unknown ordinal as "#n", a name as written.
std::wstring ClassName(const SzOrOrd& windowClass);

// Parses a template; the error names the field and offset where the data is
// malformed. `base` is the template's offset in its file, for the message.
Parsed<DialogTemplate> ParseDialog(ByteView bytes, uint64_t base = 0);

// The control identifier a template stores for -1.
inline uint32_t MinusOne(const DialogTemplate& t) { return t.extended ? 0xFFFFFFFFu : 0xFFFFu; }

}  // namespace qorrcja
