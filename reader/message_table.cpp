// Reader of message tables. The entries of all blocks together cannot
// outnumber the bytes they need (4 at least each), so a crafted range
// cannot make the reader loop for long.
#include "reader/message_table.h"

namespace qorrcja {

// A message table becomes a flat list of messages in block order. A block gives a range of ids and
// the offset of its first entry; the entries carry no id, so ids are counted up while the entry
// offset advances by the stored lengths. ParseMessageTable runs this under Catch and returns the
// list or the error.
static std::vector<Message> ReadMessageTable(ByteView bytes, uint64_t base)
{
    ByteReader r(bytes, "message table", base);
    const uint64_t blocks = r.U32(0);
    r.Need(4, 12 * blocks, ("directory of " + std::to_string(blocks) + " blocks").c_str());
    std::vector<Message> out;
    for (uint64_t b = 0; b < blocks; ++b) {
        const uint64_t at = 4 + 12 * b;
        const uint32_t low = r.U32(at), high = r.U32(at + 4);
        uint64_t entry = r.U32(at + 8);
        if (high < low)
            r.Fail(at, "block " + std::to_string(b + 1) + ": ids " + std::to_string(low) + " to " +
                           std::to_string(high) + " run backwards");
        // The id is 64 bits wide so that a range ending at 0xFFFFFFFF ends the loop instead of
        // wrapping to 0.
        for (uint64_t id = low; id <= high; ++id) {
            // Counted over the blocks together, since several may point at the same entries.
            if (out.size() > bytes.size / 4)
                r.Fail(at, "block " + std::to_string(b + 1) + ": more entries than the table's bytes can hold");
            const uint16_t length = r.U16(entry), flags = r.U16(entry + 2);
            // The length includes the entry's own four bytes of length and flags; a length of 0
            // would leave entry where it is.
            if (length < 4)
                r.Fail(entry, "message " + std::to_string(id) + ": length " + std::to_string(length));
            r.Need(entry, length, ("message " + std::to_string(id)).c_str());
            Message m;
            m.id = static_cast<uint32_t>(id);
            m.unicode = flags & 1;
            const uint64_t end = entry + length;
            if (m.unicode) {
                // Text ends at a zero or at the entry's end: a length of 12 holds at most four
                // UTF-16 units.
                for (uint64_t p = entry + 4; p + 2 <= end; p += 2) {
                    const uint16_t c = r.U16(p);
                    if (c == 0)
                        break;
                    m.text += static_cast<wchar_t>(c);
                }
            } else {
                for (uint64_t p = entry + 4; p < end && r.U8(p); ++p)
                    m.ansi += static_cast<char>(r.U8(p));
            }
            out.push_back(std::move(m));
            entry = end;
        }
    }
    return out;
}

Parsed<std::vector<Message>> ParseMessageTable(ByteView bytes, uint64_t base)
{
    return Catch([&] { return ReadMessageTable(bytes, base); });
}

}  // namespace qorrcja
