// Reader of accelerator tables.
#include "reader/accelerators.h"

namespace qorrcja {

// Walks the entries in 8-byte steps until one has bit 0x80; that entry is kept with the bit
// cleared, and bytes after it are ignored.
static std::vector<Accelerator> ReadAccelerators(ByteView bytes, uint64_t base)
{
    constexpr uint16_t kEnd = 0x80;
    ByteReader r(bytes, "accelerator table", base);
    std::vector<Accelerator> table;
    for (uint64_t at = 0;; at += 8) {
        // An empty buffer fails here too; 20 bytes without an end flag fail at offset 16 as entry
        // 3.
        if (!r.Holds(at, 8))
            r.Fail(at, "entry " + std::to_string(table.size() + 1) + " cut off, or the table lacks its end flag");
        const uint16_t flags = r.U16(at);
        table.push_back({static_cast<uint16_t>(flags & ~kEnd), r.U16(at + 2), r.U16(at + 4)});
        if (flags & kEnd)
            return table;
    }
}

Parsed<std::vector<Accelerator>> ParseAccelerators(ByteView bytes, uint64_t base)
{
    return Catch([&] { return ReadAccelerators(bytes, base); });
}

}  // namespace qorrcja
