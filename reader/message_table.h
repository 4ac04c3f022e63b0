// Message tables: a count of blocks, each a range of message ids and the
// offset of its entries; each entry a length, a flags word (1 for UTF-16,
// 0 for the ANSI code page) and the text.
#pragma once

#include "reader/byte_reader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qorrcja {

struct Message {
    uint32_t id = 0;
    bool unicode = false;
    std::wstring text;   // the text of a UTF-16 entry
    std::string ansi;    // the bytes of an ANSI entry
};

// Parses a table; the error names the block or entry that runs past the
// data, or whose range is reversed.
Parsed<std::vector<Message>> ParseMessageTable(ByteView bytes, uint64_t base = 0);

}  // namespace qorrcja
