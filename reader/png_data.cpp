// PNG data checked through zlib: the chunks walked with their CRCs, the
// IDAT stream inflated in pieces (so a picture of a gigabyte needs no
// gigabyte here) and its rows counted against the IHDR chunk.
#include "reader/png_data.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace qorrcja {

namespace {

// Check walks a PNG's chunks from the first to IEND, tests their CRCs and feeds the IDAT bytes to
// zlib through one Inflater. What comes out goes to Rows, which follows it through the row sizes
// that Layout worked out from the IHDR fields and keeps only counts, not pixels. Problems are
// raised through the reader's Fail, and CheckPngData returns them as a value.
uint32_t Be32(const ByteReader& r, uint64_t at)
{
    return uint32_t(r.U8(at)) << 24 | uint32_t(r.U8(at + 1)) << 16 | uint32_t(r.U8(at + 2)) << 8 | r.U8(at + 3);
}

// Rows of one pass of the picture: a filter byte, then the packed pixels.
struct Pass {
    // rowBytes includes the filter byte, so it is at least 1 even for a pass without columns.
    uint64_t rows, rowBytes;
};

// Bits are rounded up to whole bytes per row: 10 pixels of 1 bit take 2 bytes, and 3 with the
// filter byte. A picture that is not interlaced is a single pass.
std::vector<Pass> Layout(uint64_t width, uint64_t height, uint64_t bitsPerPixel, bool interlaced)
{
    if (!interlaced)
        return {{height, 1 + (width * bitsPerPixel + 7) / 8}};
    // Adam7: each pass starts at (x0, y0) and steps (dx, dy).
    static const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                     {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    std::vector<Pass> out;
    for (const auto& p : passes) {
        // Counts the columns the pass touches, rounding up. The second pass starts at column 4 in
        // steps of 8, so a width of 5 gives (5 - 4 + 7) / 8 = 1 and a width of 4 gives none. The
        // comparison keeps the unsigned subtraction from wrapping.
        const uint64_t w = width > uint64_t(p[0]) ? (width - p[0] + p[2] - 1) / p[2] : 0;
        const uint64_t h = height > uint64_t(p[1]) ? (height - p[1] + p[3] - 1) / p[3] : 0;
        // A pass without columns has no rows either, because no filter bytes are stored for it.
        out.push_back({w ? h : 0, 1 + (w * bitsPerPixel + 7) / 8});
    }
    return out;
}

// Follows the inflated bytes through the passes' rows, checking the filter
// byte each row opens with.
class Rows {
public:
    Rows(std::vector<Pass> passes) : passes_(std::move(passes))
    {
        for (const auto& p : passes_)
            expected_ += p.rows * p.rowBytes;
        // The first pass may be empty, and Take expects pass_ to stand on one with rows left.
        Settle();
    }

    uint64_t expected() const { return expected_; }
    uint64_t seen() const { return seen_; }

    // Takes `n` inflated bytes; the problem with them, or an empty string.
    std::string Take(const uint8_t* data, uint64_t n)
    {
        // Refusing surplus bytes first also keeps pass_ within passes_ in the loop below.
        if (seen_ + n > expected_)
            return "inflates to more than the " + std::to_string(expected_) + " bytes its rows need";
        seen_ += n;
        while (n > 0) {
            // into_ is the position within the current row, so 0 means that the next byte is a
            // filter byte.
            if (into_ == 0 && data[0] > 4)
                return std::string("row ") + std::to_string(row_) +
                       (passes_.size() > 1 ? " of pass " + std::to_string(pass_ + 1) : std::string()) +
                       " opens with filter type " + std::to_string(data[0]) + ", not 0 to 4";
            // Goes to the end of the row or of the data, whichever is nearer. The position lasts
            // between calls, so a row may be split: with rows of 301 bytes, pieces of 200 and 200
            // finish one row and put 99 bytes into the next.
            const uint64_t step = std::min(n, passes_[pass_].rowBytes - into_);
            data += step;
            n -= step;
            into_ += step;
            if (into_ == passes_[pass_].rowBytes) {
                into_ = 0;
                ++row_;
                Settle();
            }
        }
        return {};
    }

private:
    // Moves past the passes whose rows are all seen.
    void Settle()
    {
        // A loop, since small interlaced pictures can have several empty passes in a row.
        while (pass_ < passes_.size() && row_ >= passes_[pass_].rows) {
            ++pass_;
            row_ = 0;
        }
    }

    std::vector<Pass> passes_;
    uint64_t expected_ = 0, seen_ = 0;
    size_t pass_ = 0;
    uint64_t row_ = 0, into_ = 0;
};

// Which depths each colour type allows.
bool DepthAllowed(uint8_t colourType, uint8_t depth)
{
    switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    }
    // Other colour types, such as 1 or 5, are refused here, so Channels is called only with a type
    // listed above.
    return false;
}

// Samples per pixel; types 0 and 3 have one. Multiplied by the depth this gives the bits per
// pixel: type 6 at depth 8 has 32.
int Channels(uint8_t colourType)
{
    switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    }
    return 1;
}

struct Inflater {
    // Zeroed because inflateInit reads the allocator and input fields; null allocators select
    // zlib's own.
    z_stream z{};
    Inflater()
    {
        // This is not a ParseError, so it passes through the handler in CheckPngData and reaches
        // the caller.
        if (inflateInit(&z) != Z_OK)
            throw std::bad_alloc();
    }
    ~Inflater() { inflateEnd(&z); }
    // A copy would make two destructors end the same zlib state.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
};

void Check(const ByteReader& r)
{
    // The signature takes 8 bytes and the IHDR chunk 25: length, type, 13 bytes of data and CRC.
    // Its data therefore starts at 16, where the width is read.
    r.Need(0, 33, "PNG signature and IHDR chunk");
    const uint64_t width = Be32(r, 16), height = Be32(r, 20);
    const uint8_t depth = r.U8(24), colourType = r.U8(25);
    if (!DepthAllowed(colourType, depth))
        r.Fail(24, "PNG bit depth " + std::to_string(depth) + " with colour type " + std::to_string(colourType));
    if (r.U8(26) != 0)
        r.Fail(26, "PNG compression method " + std::to_string(r.U8(26)) + ", not 0 (deflate)");
    if (r.U8(27) != 0)
        r.Fail(27, "PNG filter method " + std::to_string(r.U8(27)) + ", not 0");
    if (r.U8(28) > 1)
        r.Fail(28, "PNG interlace method " + std::to_string(r.U8(28)) + ", not 0 or 1");
    Rows rows(Layout(width, height, uint64_t(depth) * Channels(colourType), r.U8(28) == 1));

    Inflater inflater;
    std::vector<uint8_t> out(1 << 16);
    bool palette = false, ended = false;
    uint64_t firstData = 0, dataEnd = 0;   // the run of IDAT chunks; 0 before it
    // The walk starts at IHDR, just after the signature, so that chunk's CRC is tested too.
    uint64_t at = 8;
    for (;;) {
        if (!r.Holds(at, 12))
            r.Fail(at, "PNG chunk header cut off by the end of the data: no IEND chunk");
        const uint64_t length = Be32(r, at);
        // This limit also lets length + 4 fit the 32-bit uInt that zlib takes.
        if (length > 0x7FFFFFFFu)
            r.Fail(at, "PNG chunk length " + std::to_string(length) + " above 2^31 - 1");
        char type[5] = {};
        std::memcpy(type, r.data() + at + 4, 4);
        for (int i = 0; i < 4; ++i)
            if (!((type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z')))
                r.Fail(at + 4, "PNG chunk type of bytes other than letters");
        if (!r.Holds(at + 8, length + 4))
            r.Fail(at, std::string("PNG ") + type + " chunk of " + std::to_string(length) +
                           " bytes runs past the end of the data");
        // The CRC covers the type and the data but not the length field, hence the start at + 4
        // and the length + 4 bytes.
        const uint32_t crc = static_cast<uint32_t>(
            crc32(crc32(0, nullptr, 0), r.data() + at + 4, static_cast<uInt>(length + 4)));
        if (crc != Be32(r, at + 8 + length))
            r.Fail(at + 8 + length, std::string("PNG ") + type + " chunk fails its CRC");
        const std::string name = type;
        if (name == "IEND")
            break;
        if (name == "PLTE")
            palette = true;
        if (name == "IDAT") {
            // dataEnd is the offset just past the previous IDAT chunk, so a further one must start
            // exactly there.
            if (dataEnd && dataEnd != at)
                r.Fail(at, "PNG IDAT chunk after other chunks that follow the image data");
            if (!firstData)
                firstData = at;
            if (colourType == 3 && !palette)
                r.Fail(at, "PNG palette image with no PLTE chunk before its data");
            dataEnd = at + 12 + length;
            // An empty IDAT chunk after the end of the stream is let through.
            if (ended && length)
                r.Fail(at, "PNG image data goes on after its deflate stream ends");
            inflater.z.next_in = const_cast<Bytef*>(r.data() + at + 8);
            inflater.z.avail_in = static_cast<uInt>(length);
            // The zlib state lives on between chunks, so the stream may be split at any byte. The
            // output buffer is reused on each turn, which keeps memory use constant.
            while (!ended && inflater.z.avail_in > 0) {
                inflater.z.next_out = out.data();
                inflater.z.avail_out = static_cast<uInt>(out.size());
                const uInt before = inflater.z.avail_in;
                const int status = inflate(&inflater.z, Z_NO_FLUSH);
                // With room for output and input left, no progress is damage too.
                const bool stuck = status == Z_BUF_ERROR && inflater.z.avail_in == before &&
                                   inflater.z.avail_out == out.size();
                const uint64_t produced = out.size() - inflater.z.avail_out;
                // Z_BUF_ERROR alone is not damage, as zlib also returns it when it merely needs
                // more input or room; it counts only when nothing moved.
                if ((status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) || stuck)
                    r.Fail(at, std::string("PNG IDAT chunk's deflate stream is damaged (") +
                                   (inflater.z.msg ? inflater.z.msg : "zlib status " + std::to_string(status)) +
                                   ") after " + std::to_string(rows.seen() + produced) + " inflated bytes");
                const std::string problem = rows.Take(out.data(), produced);
                if (!problem.empty())
                    r.Fail(firstData, "PNG image data " + problem);
                ended = status == Z_STREAM_END;
            }
            // The stream may also end inside a chunk, leaving bytes that belong to nothing.
            if (ended && inflater.z.avail_in > 0)
                r.Fail(at, "PNG image data goes on after its deflate stream ends");
        }
        at += 12 + length;
    }
    if (!firstData)
        r.Fail(at, "PNG image with no IDAT chunk before its IEND");
    if (!ended)
        r.Fail(firstData, "PNG image data's deflate stream is cut off after " + std::to_string(rows.seen()) +
                              " of the " + std::to_string(rows.expected()) + " bytes its rows need");
    // Too many bytes were already refused by Take, so a difference here means too few: the stream
    // ended properly but before the last row.
    if (rows.seen() != rows.expected())
        r.Fail(firstData, "PNG image data inflates to " + std::to_string(rows.seen()) + " bytes, its " +
                              std::to_string(width) + "x" + std::to_string(height) + " rows need " +
                              std::to_string(rows.expected()));
}

}  // namespace

std::optional<ParseError> CheckPngData(ByteView png, uint64_t base)
{
    try {
        Check(ByteReader(png, "icon image", base));
    } catch (const ParseError& e) {
        return e;
    }
    return std::nullopt;
}

}  // namespace qorrcja
