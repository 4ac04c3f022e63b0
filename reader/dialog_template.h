// Parser of raw dialog templates (standard DLGTEMPLATE and extended
// DLGTEMPLATEEX), so tests can check what the resource compiler stored.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qorrcja {

// A name-or-ordinal field: menu, class, title or control text.
struct SzOrOrd {
    bool isOrdinal = false;
    WORD ordinal = 0;
    std::wstring text;

    bool operator==(const std::wstring& s) const { return !isOrdinal && text == s; }
    bool IsOrdinal(WORD n) const { return isOrdinal && ordinal == n; }
    bool Empty() const { return !isOrdinal && text.empty(); }
};

// Predefined control classes as ordinals.
enum : WORD { kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83, kScrollBar = 0x84, kComboBox = 0x85 };

struct ControlTemplate {
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;  // 0xFFFF for -1 in standard records, 0xFFFFFFFF in extended ones
    SzOrOrd windowClass;
    SzOrOrd text;
    WORD extraBytes = 0;
};

struct DialogTemplate {
    bool extended = false;
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    SzOrOrd menu;
    SzOrOrd windowClass;
    std::wstring caption;
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::wstring face;
    std::vector<ControlTemplate> controls;
    size_t bytesParsed = 0;  // where the last control record ended

    // The control with identifier id (as stored), or nullptr.
    const ControlTemplate* Control(DWORD id) const;
};

// The window class a control record names: a predefined class by its name
// ("Button", "Edit", ...), an unknown ordinal as "#n", a name as written.
std::wstring ClassName(const SzOrOrd& windowClass);

// Parses a template; throws std::runtime_error on malformed data.
DialogTemplate ParseDialog(const std::vector<uint8_t>& bytes);

// The control identifier a template stores for -1.
inline DWORD MinusOne(const DialogTemplate& t) { return t.extended ? 0xFFFFFFFFu : 0xFFFFu; }

}  // namespace qorrcja
