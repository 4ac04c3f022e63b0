// Reader of packed device-independent bitmaps and of the PNG images icons
// and cursors may hold instead. Sizes are worked out in 64 bits, so no
// header field can make them wrap; run-length pictures are decoded, so a
// damaged one is refused here rather than drawn wrong.
#include "reader/dib.h"

#include <cstring>

namespace qorrcja {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// PNG stores its numbers with the high byte first, the reverse of bitmap headers, so the value is
// put together byte by byte here. Each byte is widened to 32 bits before its shift, so a first
// byte of 0x80 or more does not shift into a sign bit.
uint32_t Be32(const ByteReader& r, uint64_t at)
{
    return uint32_t(r.U8(at)) << 24 | uint32_t(r.U8(at + 1)) << 16 | uint32_t(r.U8(at + 2)) << 8 | r.U8(at + 3);
}

// Bitwise CRC-32 without a lookup table: eight steps a byte, lowest bit first. The one caller
// passes only 17 bytes, so a table would gain little.
uint32_t Crc32(const uint8_t* p, size_t n)
{
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // `0u - (c & 1)` is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // applied or skipped without a branch.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

// A PNG image: the signature, then the IHDR chunk, whose size and depth are
// what a directory entry describes.
Dib ReadPng(const ByteReader& r)
{
    // The 33 bytes are the signature (0 to 7), the chunk length (8), its type (12), 13 bytes of
    // data (16 to 28) and the CRC (29 to 32). Every fixed offset read below lies within them.
    r.Need(0, 33, "PNG signature and IHDR chunk");
    if (Be32(r, 8) != 13 || std::memcmp(r.data() + 12, "IHDR", 4) != 0)
        r.Fail(8, "PNG image whose first chunk is no 13-byte IHDR");
    // A PNG chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset
    // 12.
    if (Crc32(r.data() + 12, 17) != Be32(r, 29))
        r.Fail(29, "PNG IHDR chunk fails its CRC");
    Dib d;
    d.format = PictureFormat::Png;
    const uint32_t w = Be32(r, 16), h = Be32(r, 20);
    // Both sides are held to 31 bits, so the casts to int32_t below cannot turn negative and the
    // 64-bit product cannot wrap.
    if (w == 0 || w > 0x7FFFFFFFu || h == 0 || h > 0x7FFFFFFFu)
        r.Fail(16, "PNG size " + std::to_string(w) + "x" + std::to_string(h));
    if (uint64_t(w) * h > kMaxPicturePixels)
        r.Fail(16, "PNG size " + std::to_string(w) + "x" + std::to_string(h) + " is " +
                       std::to_string(uint64_t(w) * h) + " pixels, more than the " +
                       std::to_string(kMaxPicturePixels) + " a picture may have (" +
                       std::to_string(kPictureBudget >> 20) + " MiB of 32-bit pixels)");
    d.width = static_cast<int32_t>(w);
    d.height = static_cast<int32_t>(h);
    // A PNG carries no separate mask, so its height is not doubled as in other icon images and is
    // the row count as it stands.
    d.rows = d.height;
    const uint8_t depth = r.U8(24), colourType = r.U8(25);
    int channels = 0;
    switch (colourType) {
    case 0: channels = 1; break;
    case 2: channels = 3; break;
    case 3: channels = 1; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: r.Fail(25, "PNG colour type " + std::to_string(colourType));
    }
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16)
        r.Fail(24, "PNG bit depth " + std::to_string(depth));
    // Bits a pixel are the sample depth times the samples a pixel: depth 8 with colour type 6
    // gives 8 * 4 = 32. A palette image (type 3) has one sample, its index.
    d.bpp = static_cast<uint16_t>(depth * channels);
    d.planes = 1;
    d.alpha = colourType == 4 || colourType == 6;
    d.end = r.size();
    d.bytes = r.View().Copy();
    return d;
}

// Expects a size Read has already checked against its list; the default case therefore stands for
// 124 only.
PictureFormat FormatOf(uint32_t headerSize)
{
    switch (headerSize) {
    case 12: return PictureFormat::Core;
    case 40: return PictureFormat::Info;
    case 52: return PictureFormat::V2;
    case 56: return PictureFormat::V3;
    case 108: return PictureFormat::V4;
    default: return PictureFormat::V5;
    }
}

// Decodes run-length rows from `at` into one index a pixel, top row first.
// Returns the offset after the last code read.
uint64_t DecodeRle(const ByteReader& r, uint64_t at, Dib& d)
{
    const bool four = d.compression == kBiRle4;
    const uint64_t w = uint64_t(d.width), h = uint64_t(d.rows);
    d.decoded.assign(static_cast<size_t>(w * h), 0);
    uint64_t x = 0, y = 0;   // y counted from the bottom, as the codes run
    // Writes one index and steps right. The row is flipped on the way: in a 4x3 picture, x 1 of
    // code row 0 lands at (3 - 1 - 0) * 4 + 1 = 9, in the last row. A pixel at x >= w is dropped
    // but still counted, which absorbs the padding pixel `fits` lets through.
    auto put = [&](uint8_t index, uint64_t from) {
        if (y >= h)
            r.Fail(from, "run-length code writes past the picture's " + std::to_string(h) + " rows");
        if (x < w)
            d.decoded[static_cast<size_t>((h - 1 - y) * w + x)] = index;
        ++x;
    };
    // A run must end in its row. Windows cuts one that does not, which
    // hides damage, so it is refused; a 4-bit run may pad its last byte with
    // one pixel past the end.
    auto fits = [&](uint64_t count, uint64_t from) {
        // With a 4-bit picture 5 pixels wide, a run of 6 from x 0 passes and its sixth pixel is
        // dropped by `put`; a run of 7 is refused. An 8-bit run gets no such allowance.
        if (x + count > w + (four ? 1 : 0))
            r.Fail(from, "run-length run of " + std::to_string(count) + " pixels from x " + std::to_string(x) +
                             " passes the end of row " + std::to_string(y) + " (counted from the bottom) at " +
                             std::to_string(w) + " pixels");
    };
    uint64_t p = at;
    for (;;) {
        if (!r.Holds(p, 2)) {
            // Only an end exactly between two codes is accepted; a single byte left over is half a
            // code and is refused.
            if (p == r.size())
                return p;   // The data may end without an end-of-bitmap mark.
            r.Fail(p, "run-length code cut off by the end of the data");
        }
        const uint8_t count = r.U8(p), value = r.U8(p + 1);
        const uint64_t code = p;
        p += 2;
        // Encoded run: `count` pixels from one value byte. In 4-bit pictures the two halves of the
        // byte alternate, high half first, so value 0x12 with count 3 gives 1, 2, 1.
        if (count > 0) {
            fits(count, code);
            for (uint8_t i = 0; i < count; ++i)
                put(four ? (i % 2 ? value & 0xF : value >> 4) : value, code);
            continue;
        }
        // No check of y here: after the last row's end mark y equals h, which is legal as long as
        // no pixel follows. `put` refuses one that does.
        if (value == 0) {   // end of line
            x = 0;
            ++y;
        } else if (value == 1) {   // end of bitmap
            return p;
        } else if (value == 2) {   // delta
            if (!r.Holds(p, 2))
                r.Fail(code, "run-length delta cut off by the end of the data");
            x += r.U8(p);
            y += r.U8(p + 1);
            p += 2;
            // Resting at the start of the row just after the last is allowed, as after an
            // end-of-line code. x is not checked against the width here; a run that follows from
            // too far right is caught by `fits`.
            if (y > h || (y == h && x > 0))
                r.Fail(code, "run-length delta moves past the picture's " + std::to_string(h) + " rows");
        } else {   // absolute run of `value` pixels, padded to a word
            // Two 4-bit pixels share a byte: a run of 5 takes (5 + 1) / 2 = 3 bytes, and the step
            // below then moves p by 4 to stay on the word padding.
            const uint64_t bytes = four ? (value + 1u) / 2 : value;
            if (!r.Holds(p, bytes))
                r.Fail(code, "run-length absolute run of " + std::to_string(value) + " pixels needs " +
                                 std::to_string(bytes) + " bytes, " + std::to_string(r.size() - p) + " left");
            fits(value, code);
            for (uint8_t i = 0; i < value; ++i) {
                const uint8_t b = r.U8(p + (four ? i / 2 : i));
                put(four ? (i % 2 ? b & 0xF : b >> 4) : b, code);
            }
            p += (bytes + 1) & ~uint64_t(1);
        }
    }
}

// Checks run in order of dependence: header size, fields, dimensions, depth, compression, then
// masks, palette and pixel extent. Later arithmetic relies on the earlier limits, and the code
// after each r.Fail relies on it not returning.
Dib Read(ByteView bytes, bool withMask, uint64_t base)
{
    ByteReader r(bytes, withMask ? "icon image" : "bitmap", base);
    // A PNG is recognised only for icon images. For a plain bitmap the same bytes are read as a
    // header size and refused below.
    if (withMask && r.Holds(0, 8) && std::memcmp(bytes.data, kPngSignature, 8) == 0)
        return ReadPng(r);
    r.Need(0, 4, "header size");
    Dib d;
    d.headerSize = r.U32(0);
    const uint32_t hs = d.headerSize;
    if (hs != 12 && hs != 40 && hs != 52 && hs != 56 && hs != 108 && hs != 124)
        r.Fail(0, "header size " + std::to_string(hs) + ", none of 12, 40, 52, 56, 108 and 124");
    r.Need(0, hs, "bitmap header");
    d.format = FormatOf(hs);
    // The 12-byte header has unsigned 16-bit sides, so it can never be top-down, and 3-byte
    // palette entries. Compression and clrUsed keep their zero defaults, as it has no such fields.
    if (d.format == PictureFormat::Core) {
        d.width = r.U16(4);
        d.height = r.U16(6);
        d.planes = r.U16(8);
        d.bpp = r.U16(10);
        d.paletteEntry = 3;
    } else {
        d.width = r.I32(4);
        d.height = r.I32(8);
        d.planes = r.U16(12);
        d.bpp = r.U16(14);
        d.compression = r.U32(16);
        d.clrUsed = r.U32(32);
    }
    if (d.width <= 0)
        r.Fail(4, "width " + std::to_string(d.width) + ", not a positive number");
    // A negative height stores the rows from the top; icons and compressed
    // pictures are always stored from the bottom.
    d.topDown = d.height < 0;
    // Widened before negating, because the lowest int32_t has no positive counterpart in 32 bits.
    const int64_t height = d.topDown ? -int64_t(d.height) : d.height;
    if (d.topDown && (withMask || (d.compression != kBiRgb && d.compression != kBiBitfields &&
                                   d.compression != kBiAlphaBitfields)))
        r.Fail(8, "height " + std::to_string(d.height) + ": only uncompressed bitmaps are stored top-down");
    if (height == 0)
        r.Fail(8, "height 0");
    // An icon's height counts the picture and its mask together: a 32x32 icon stores 64, and
    // `rows` below becomes 32.
    if (withMask && height % 2)
        r.Fail(8, "odd height " + std::to_string(d.height) + " for a picture and its mask");
    // Both sides are below 2^31, so their product fits 64 bits.
    const uint64_t area = uint64_t(d.width) * uint64_t(withMask ? height / 2 : height);
    if (area > kMaxPicturePixels)
        r.Fail(4, std::to_string(d.width) + "x" + std::to_string(withMask ? height / 2 : height) + " is " +
                      std::to_string(area) + " pixels, more than the " + std::to_string(kMaxPicturePixels) +
                      " a picture may have (" + std::to_string(kPictureBudget >> 20) + " MiB of 32-bit pixels)");
    if (d.bpp != 1 && d.bpp != 4 && d.bpp != 8 && d.bpp != 16 && d.bpp != 24 && d.bpp != 32)
        r.Fail(d.format == PictureFormat::Core ? 10 : 14, std::to_string(d.bpp) + " bits a pixel");
    if (d.format == PictureFormat::Core && (d.bpp == 16 || d.bpp == 32))
        r.Fail(10, std::to_string(d.bpp) + " bits a pixel in a 12-byte header");
    switch (d.compression) {
    case kBiRgb:
        break;
    case kBiRle8:
    case kBiRle4:
        if (d.bpp != (d.compression == kBiRle8 ? 8 : 4) || withMask)
            r.Fail(16, CompressionName(d.compression) + " compression of " + std::to_string(d.bpp) + "-bit " +
                           (withMask ? "icon pixels" : "pixels"));
        break;
    case kBiBitfields:
    case kBiAlphaBitfields:
        if (d.bpp != 16 && d.bpp != 32)
            r.Fail(16, CompressionName(d.compression) + " compression of " + std::to_string(d.bpp) + "-bit pixels");
        break;
    default:
        r.Fail(16, "compression " + CompressionName(d.compression) + ", which Windows does not load as a picture");
    }
    // The depth test comes first so that the shift stays small. Deeper pictures may state any
    // count here; the colour table check below bounds it by the data.
    if (d.bpp <= 8 && d.clrUsed > (1u << d.bpp))
        r.Fail(32, "clrUsed " + std::to_string(d.clrUsed) + " is more than " + std::to_string(d.bpp) +
                       " bits a pixel can index");

    // Masks: stored after a 40-byte header (three, or four with alpha), in
    // the header from 52 bytes on (alpha from 56), implied otherwise.
    uint64_t afterHeader = hs;
    if (d.compression == kBiBitfields || d.compression == kBiAlphaBitfields) {
        // Headers from 52 bytes on hold the masks at offset 40 themselves; after a 40-byte header
        // the same offset is just past it. One offset thus serves both, but only the second case
        // pushes the colour table back.
        const unsigned count = hs == 40 ? (d.compression == kBiAlphaBitfields ? 4 : 3) : (hs == 52 ? 3 : 4);
        const uint64_t masksAt = 40;
        r.Need(masksAt, 4ull * count, "colour masks");
        for (unsigned i = 0; i < count; ++i)
            d.masks[i] = r.U32(masksAt + 4 * i);
        if (hs == 40)
            afterHeader += 4ull * count;
        // Channel gives 255 for a zero mask, so a missing colour mask would show as a fully lit
        // channel. The alpha mask is left out of the test, since zero there means no alpha.
        for (unsigned i = 0; i < 3; ++i)
            if (d.masks[i] == 0)
                r.Fail(masksAt + 4 * i, "colour mask " + std::to_string(i + 1) + " is zero");
    } else if (d.bpp == 16) {
        d.masks[0] = 0x7C00, d.masks[1] = 0x03E0, d.masks[2] = 0x001F;
    } else if (d.bpp == 32) {
        d.masks[0] = 0xFF0000, d.masks[1] = 0xFF00, d.masks[2] = 0xFF;
        // The fourth byte is alpha in icons, and where a header of 56 bytes
        // or more says so with its alpha mask.
        d.masks[3] = withMask || (hs >= 56 && r.U32(52) == 0xFF000000u) ? 0xFF000000u : 0;
    }
    if (hs >= 56 && d.compression == kBiBitfields)
        d.masks[3] = r.U32(52);
    d.alpha = d.masks[3] != 0;

    // Up to 8 bits a pixel, a clrUsed of 0 means the full table, 16 entries at 4 bits. Above that,
    // 0 means no table; a stated one is still skipped to find the pixels.
    const uint64_t entries = d.bpp <= 8 ? (d.clrUsed ? d.clrUsed : 1u << d.bpp) : d.clrUsed;
    d.rows = static_cast<int>(withMask ? height / 2 : height);
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 * 4 = 16
    // bytes.
    const uint64_t rowBytes = (uint64_t(d.width) * d.bpp + 31) / 32 * 4;
    const uint64_t pixels = afterHeader + d.paletteEntry * entries;
    if (pixels > bytes.size)
        r.Fail(afterHeader, "colour table of " + std::to_string(entries) + " entries runs past the end (" +
                                std::to_string(bytes.size) + " bytes)");
    uint64_t mask = 0, end = 0;
    if (d.compression == kBiRle8 || d.compression == kBiRle4) {
        // The stated image size bounds the codes when it is given.
        const uint32_t sizeImage = r.U32(20);
        // A stated size reaching past the data is not trusted; the codes are then bounded by the
        // data's end, as when it is 0.
        const uint64_t limit = sizeImage && pixels + sizeImage <= bytes.size ? pixels + sizeImage : bytes.size;
        // The reader starts at the same first byte and is only cut short at the end, so offsets in
        // the codes and in error messages stay relative to the whole bitmap.
        ByteReader codes(bytes.data, static_cast<size_t>(limit), r.structure(), base);
        end = DecodeRle(codes, pixels, d);
        mask = end;
    } else {
        // For a 32x32 4-bit icon with a 40-byte header, pixels start at 40 + 16 * 4 = 104, the
        // mask at 104 + 16 * 32 = 616, and the end is 616 + 4 * 32 = 744. Without a mask, `mask`
        // equals `end`.
        mask = pixels + rowBytes * uint64_t(d.rows);
        end = mask + (withMask ? MaskRowBytes(uint64_t(d.width)) * uint64_t(d.rows) : 0);
        if (end > bytes.size)
            r.Fail(pixels, std::string(withMask ? "rows and mask need " : "rows need ") +
                               std::to_string(end - pixels) + " bytes, " + std::to_string(bytes.size - pixels) +
                               " left");
    }
    d.rowBytes = static_cast<size_t>(rowBytes);
    d.paletteAt = static_cast<size_t>(afterHeader);
    d.pixels = static_cast<size_t>(pixels);
    d.mask = static_cast<size_t>(mask);
    d.end = static_cast<size_t>(end);
    for (uint64_t i = 0; i < entries; ++i) {
        const uint64_t at = afterHeader + d.paletteEntry * i;
        // Entries are stored blue, green, red. The direct reads are in range because the table was
        // checked to end within the data.
        d.palette.push_back({bytes.data[at + 2], bytes.data[at + 1], bytes.data[at]});
    }
    d.bytes = bytes.Copy();
    return d;
}

// A channel through its mask, scaled to 0..255.
uint8_t Channel(uint32_t pixel, uint32_t mask)
{
    if (mask == 0)
        return 255;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    const uint32_t top = mask >> shift;
    const uint32_t value = (pixel & mask) >> shift;
    // Adding half of `top` rounds to the nearest value. For a 5-bit mask 0x7C00, top is 31 and a
    // value of 16 gives (4080 + 15) / 31 = 132; 31 gives 255.
    return static_cast<uint8_t>((uint64_t(value) * 255 + top / 2) / top);
}

}  // namespace

const char* FormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Core: return "core";
    case PictureFormat::Info: return "info";
    case PictureFormat::V2: return "v2";
    case PictureFormat::V3: return "v3";
    case PictureFormat::V4: return "v4";
    case PictureFormat::V5: return "v5";
    case PictureFormat::Png: return "png";
    }
    return "?";
}

std::string CompressionName(uint32_t compression)
{
    static const char* const names[] = {"rgb", "rle8", "rle4", "bitfields", "jpeg", "png", "alphabitfields"};
    return compression < 7 ? names[compression] : std::to_string(compression);
}

// The errors raised through r.Fail inside Read surface here, as Catch wraps the whole parse in the
// returned result.
Parsed<Dib> ParseDib(ByteView bytes, bool withMask, uint64_t base)
{
    return Catch([&] { return Read(bytes, withMask, base); });
}

// Coordinates are not checked: x must be below width and y below rows. Decoded run-length pictures
// are already top row first, so only the stored rows need the flip.
uint32_t Dib::Index(int x, int y) const
{
    if (!decoded.empty())
        return decoded[size_t(y) * size_t(width) + size_t(x)];
    const size_t row = pixels + size_t(topDown ? y : rows - 1 - y) * rowBytes;
    if (bpp == 8)
        return bytes[row + x];
    // The leftmost pixel sits in the high bits: even x takes the upper half of the byte, and at 1
    // bit a pixel x 0 is bit 7.
    if (bpp == 4)
        return (bytes[row + x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
    return (bytes[row + x / 8] >> (7 - x % 8)) & 1;
}

namespace {

// Fetches a whole little-endian pixel for the masks to split. Valid for 16 and 32 bits only; At
// and Alpha check the depth before calling it.
uint32_t Word(const Dib& d, int x, int y)
{
    const size_t row = d.pixels + size_t(d.topDown ? y : d.rows - 1 - y) * d.rowBytes;
    const uint8_t* p = d.bytes.data() + row + size_t(x) * (d.bpp / 8);
    return d.bpp == 16 ? uint32_t(p[0] | p[1] << 8) : uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24);
}

}  // namespace

Colour Dib::At(int x, int y) const
{
    if (bpp == 24) {
        const size_t at = pixels + size_t(topDown ? y : rows - 1 - y) * rowBytes + 3 * size_t(x);
        return {bytes[at + 2], bytes[at + 1], bytes[at]};
    }
    if (bpp == 16 || bpp == 32) {
        const uint32_t w = Word(*this, x, y);
        return {Channel(w, masks[0]), Channel(w, masks[1]), Channel(w, masks[2])};
    }
    const uint32_t i = Index(x, y);
    // A table may have fewer entries than the depth can index, so a pixel can point past it; such
    // a pixel reads as black.
    return i < palette.size() ? palette[i] : Colour{0, 0, 0};
}

uint8_t Dib::Alpha(int x, int y) const
{
    if (!alpha || (bpp != 16 && bpp != 32))
        return 255;
    return Channel(Word(*this, x, y), masks[3]);
}

bool Dib::Transparent(int x, int y) const
{
    // The mask has its own row width, independent of the colour depth, and is always stored from
    // the bottom. Call this only for a bitmap parsed with a mask: otherwise no mask rows exist at
    // that offset.
    const size_t row = mask + size_t(rows - 1 - y) * static_cast<size_t>(MaskRowBytes(static_cast<uint64_t>(width)));
    return (bytes[row + x / 8] >> (7 - x % 8)) & 1;
}

}  // namespace qorrcja
