// String tables as the resource compiler stores them: blocks of sixteen
// entries, each a count of UTF-16 code units followed by that many units.
// Block n (an RT_STRING identifier, from 1) holds strings 16 * (n - 1) to
// 16 * (n - 1) + 15.
#pragma once

#include "reader/byte_reader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qorrcja {

struct StringBlock {
    // The sixteen entries: nullopt for an absent string (count 0) and for
    // the entries at and after a damaged one.
    std::vector<std::optional<std::wstring>> entries = std::vector<std::optional<std::wstring>>(16);
    // What is wrong, when an entry's count runs past the block's end; the
    // entries before it are read.
    std::optional<ParseError> error;
    size_t firstUnread = 16;   // index of the damaged entry, 16 when none is

    // The present strings by identifier, in order.
    std::vector<std::pair<uint32_t, std::wstring>> Strings(uint16_t blockId) const;
};

// Reads a block. A block whose counts run past its end gives the entries
// before the damage and the error; bytes after the sixteenth entry are not
// read. `base` is the block's file offset, for the message.
StringBlock ParseStringBlock(ByteView block, uint64_t base = 0);

// The first string identifier of block `blockId`.
inline uint32_t FirstStringId(uint16_t blockId) { return (uint32_t(blockId) - 1u) * 16u; }

}  // namespace qorrcja
