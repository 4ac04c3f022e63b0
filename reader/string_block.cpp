// Reader of string blocks.
#include "reader/string_block.h"

namespace qorrcja {

// Walks the sixteen counted entries with one forward cursor, so where an entry starts depends on
// the counts before it, and a damaged count ends the walk. The outcome is returned, not thrown:
// entries already read stay in the block beside the error. Strings later turns entry positions
// into identifiers for a given block number.
StringBlock ParseStringBlock(ByteView bytes, uint64_t base)
{
    StringBlock block;
    ByteReader r(bytes, "string block", base);
    for (size_t i = 0; i < 16; ++i) {
        const uint64_t at = r.pos;
        try {
            const uint16_t count = r.TakeU16();
            // Checked before any unit is taken, so the message can name the entry and its count.
            r.Need(r.pos, 2 * uint64_t(count), ("entry " + std::to_string(i) + " of " + std::to_string(count) +
                                                " units").c_str());
            if (count != 0) {
                std::wstring text;
                for (uint16_t k = 0; k < count; ++k)
                    text += static_cast<wchar_t>(r.TakeU16());
                block.entries[i] = std::move(text);
            }
        } catch (ParseError& e) {
            // Fewer than two bytes were left for the count itself. In a 31-byte block of zeros,
            // entry 15 starts at 30, and 32 > 31.
            if (at + 2 > bytes.size)
                e = ParseError(r.structure(), base + at,
                               "entry " + std::to_string(i) + ": its count lies past the end (" +
                                   std::to_string(bytes.size) + " bytes)");
            block.error = e;
            block.firstUnread = i;
            return block;
        }
    }
    return block;
}

std::vector<std::pair<uint32_t, std::wstring>> StringBlock::Strings(uint16_t blockId) const
{
    std::vector<std::pair<uint32_t, std::wstring>> out;
    // Entry 3 of block 2 gets identifier (2 - 1) * 16 + 3 = 19; absent entries still use up their
    // number.
    for (uint32_t i = 0; i < 16; ++i)
        if (entries[i])
            out.push_back({FirstStringId(blockId) + i, *entries[i]});
    return out;
}

}  // namespace qorrcja
