// The data of a PNG icon or cursor image checked through zlib: every chunk
// whole and matching its CRC, the image data inflated, and what it inflates
// to laid out as the IHDR chunk says. ParseDib reads only the IHDR chunk, so
// a PNG whose deflate stream is damaged would otherwise pass as sound.
// Native builds only: the cross toolchain has no zlib.
#pragma once

#include "reader/byte_reader.h"

#include <cstdint>
#include <optional>

namespace qorrcja {

// What is wrong with the PNG file `png` (one ParseDib read as such), naming
// the structure ("icon image") and the file offset of the chunk or field;
// nullopt when it is sound. `base` is the file offset of the PNG's first
// byte. Checked: the IHDR's depth, colour type, compression, filter and
// interlace method; each chunk inside the data and its CRC; a palette
// before the data of a palette image; one run of IDAT chunks, whose
// deflate stream inflates without error to exactly the bytes the size,
// depth and interlacing need, each row opening with a filter type of 0 to
// 4; an IEND chunk.
std::optional<ParseError> CheckPngData(ByteView png, uint64_t base);

}  // namespace qorrcja
