// Menu templates as the resource compiler stores them: the standard form
// (MENU: a flags word, an id unless the item opens a submenu, the text) and
// the extended form (MENUEX: type, state, a 32-bit id, flags, the text and,
// for a submenu, its help id), each item list ended by a flag on its last
// item.
#pragma once

#include "reader/byte_reader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qorrcja {

struct MenuItem {
    std::string path;        // "1", "1.2": its place, counted from 1 at each level
    bool popup = false;      // opens a submenu, whose items follow with longer paths
    uint16_t flags = 0;      // standard: MF_* without MF_END; extended: the flags word without its end bit
    uint32_t type = 0, state = 0;   // extended only
    uint32_t id = 0;         // standard: a word
    uint32_t helpId = 0;     // extended submenus only
    std::wstring text;
};

struct Menu {
    bool extended = false;
    uint32_t helpId = 0;            // extended only
    std::vector<MenuItem> items;    // depth first, in stored order
    size_t bytesParsed = 0;
};

// Parses a menu; the error names the item and offset where the data is
// malformed (cut off, a submenu left open, nested past 32 levels).
Parsed<Menu> ParseMenu(ByteView bytes, uint64_t base = 0);

}  // namespace qorrcja
