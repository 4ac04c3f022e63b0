// Accelerator tables: 8-byte entries (flags, key, command id, padding),
// the last with its end flag set.
#pragma once

#include "reader/byte_reader.h"

#include <cstdint>
#include <vector>

namespace qorrcja {

struct Accelerator {
    uint16_t flags = 0;   // FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT; the end flag left out
    uint16_t key = 0;     // a virtual key with FVIRTKEY, else a character
    uint16_t id = 0;
};

// Parses a table; the error when it ends without its end flag.
Parsed<std::vector<Accelerator>> ParseAccelerators(ByteView bytes, uint64_t base = 0);

}  // namespace qorrcja
