// Drawn pictures as packed bitmaps, palettes made and colours matched, in
// the BMP, ICO and CUR files of image_files.h.
#include "formats.h"

#include "image_files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace art {

// Encodes a Canvas as a bitmap in memory and hands it to the qorrcja writers for the finished
// file. Unless the format is 24-bit, Indices first maps each pixel to a palette that is given,
// standard or built by MakePalette. Header, palette and rows are then appended to one buffer in
// that order, with a transparency mask last for icons and cursors. RowBytes serves both the size
// fields and the row writers, so they agree. An oversized palette, a wrong cursor size or an
// unmatched colour in exact mode prints a message and exits with status 1.
[[noreturn]] static void Fail(const char* what, const char* why)
{
    std::fprintf(stderr, "artwork: %s: %s\n", what, why);
    std::exit(1);
}

using qorrcja::PutLe16;
using qorrcja::PutLe32;

std::vector<Rgb> StandardPalette()
{
    return std::vector<Rgb>(kStandardPalette, kStandardPalette + 16);
}

namespace {
struct Entry {
    Rgb c;
    uint64_t n;
};
// A group of distinct colours with their pixel counts, the unit that median cut splits. Mean
// divides by the total count, so a box must not be empty when it is asked for.
struct Box {
    std::vector<Entry> e;
    int Channel(const Entry& x, int ch) const { return ch == 0 ? x.c.r : ch == 1 ? x.c.g : x.c.b; }
    int Range(int ch) const
    {
        int lo = 255, hi = 0;
        for (auto& x : e) {
            lo = std::min(lo, Channel(x, ch));
            hi = std::max(hi, Channel(x, ch));
        }
        return hi - lo;
    }
    uint64_t Weight() const
    {
        uint64_t w = 0;
        for (auto& x : e)
            w += x.n;
        return w;
    }
    Rgb Mean() const
    {
        double r = 0, g = 0, b = 0, w = 0;
        for (auto& x : e) {
            r += x.c.r * double(x.n);
            g += x.c.g * double(x.n);
            b += x.c.b * double(x.n);
            w += double(x.n);
        }
        return {uint8_t(r / w + 0.5), uint8_t(g / w + 0.5), uint8_t(b / w + 0.5)};
    }
};
}  // namespace

std::vector<Rgb> MakePalette(const std::vector<const Canvas*>& pictures, int entries, const std::vector<Rgb>& fixed)
{
    // Counted over the pictures together, so that they can share one palette. Transparent pixels
    // are left out, as their stored black is not a drawn colour.
    std::map<Rgb, uint64_t> count;
    for (auto* cv : pictures)
        for (size_t i = 0; i < cv->px.size(); ++i)
            if (cv->clear.empty() || !cv->clear[i])
                ++count[cv->px[i]];
    std::vector<Rgb> palette = fixed;
    std::vector<Entry> rest;
    for (auto& [c, n] : count)
        if (std::find(fixed.begin(), fixed.end(), c) == fixed.end())
            rest.push_back({c, n});
    int room = entries - static_cast<int>(fixed.size());
    if (static_cast<int>(rest.size()) <= room) {
        // Everything fits, so the colours stay exact, the most frequent first; equal counts keep
        // the map's colour order, which makes the result repeatable.
        std::stable_sort(rest.begin(), rest.end(), [](const Entry& a, const Entry& b) { return a.n > b.n; });
        for (auto& e : rest)
            palette.push_back(e.c);
        return palette;
    }
    // Median cut: split the box whose widest channel is widest, weighted by
    // its pixel count, at the weighted median.
    std::vector<Box> boxes{{rest}};
    while (static_cast<int>(boxes.size()) < room) {
        int best = -1, bestCh = 0;
        double bestScore = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].e.size() < 2)
                continue;
            for (int ch = 0; ch < 3; ++ch) {
                // The square root dampens the pixel count, so a large flat area does not take all
                // the splits: range 100 with 100 pixels scores 1000, range 20 with 900 pixels only
                // 600.
                double score = boxes[i].Range(ch) * std::sqrt(double(boxes[i].Weight()));
                if (score > bestScore) {
                    bestScore = score;
                    best = static_cast<int>(i);
                    bestCh = ch;
                }
            }
        }
        if (best < 0)
            break;
        Box& box = boxes[best];
        std::stable_sort(box.e.begin(), box.e.end(), [&](const Entry& a, const Entry& b) {
            return box.Channel(a, bestCh) < box.Channel(b, bestCh);
        });
        uint64_t half = box.Weight() / 2, acc = 0;
        size_t cut = 1;
        // cut stays between 1 and size - 1, so neither half is empty. Counts 5, 1, 1, 1 give half
        // = 4 and cut = 1; counts 1, 1, 1, 5 run to the end and give cut = 3.
        for (; cut < box.e.size() - 1; ++cut) {
            acc += box.e[cut - 1].n;
            if (acc >= half)
                break;
        }
        Box upper{std::vector<Entry>(box.e.begin() + cut, box.e.end())};
        // Shrunk before the push_back, which may reallocate boxes and leave the reference box
        // dangling.
        box.e.resize(cut);
        boxes.push_back(upper);
    }
    for (auto& b : boxes) {
        Rgb m = b.Mean();
        // An average can coincide with a fixed colour or another average; it is stored once, so
        // the palette may come out shorter than asked.
        if (std::find(palette.begin(), palette.end(), m) == palette.end())
            palette.push_back(m);
    }
    return palette;
}

std::vector<uint8_t> Indices(const Canvas& cv, const std::vector<Rgb>& palette, bool exact, const char* what)
{
    // Each distinct colour is searched for once; later pixels reuse the answer.
    std::map<Rgb, uint8_t> memo;
    std::vector<uint8_t> out(cv.px.size());
    for (size_t i = 0; i < cv.px.size(); ++i) {
        Rgb c = cv.px[i];
        auto it = memo.find(c);
        if (it == memo.end()) {
            int best = -1;
            long bestD = 0;
            for (size_t k = 0; k < palette.size(); ++k) {
                long dr = c.r - palette[k].r, dg = c.g - palette[k].g, db = c.b - palette[k].b;
                // Squared distance with green weighted most and blue least. The strict comparison
                // below lets the lowest index win a tie, and 0 means an exact match.
                long d = 2 * dr * dr + 4 * dg * dg + db * db;
                if (best < 0 || d < bestD) {
                    best = static_cast<int>(k);
                    bestD = d;
                }
            }
            // Transparent pixels are checked too, so in exact mode their black must be in the
            // palette.
            if (exact && bestD != 0) {
                std::fprintf(stderr, "artwork: %s: colour %d,%d,%d at pixel %zu is not in the palette\n", what,
                             c.r, c.g, c.b, i);
                std::exit(1);
            }
            it = memo.emplace(c, static_cast<uint8_t>(best)).first;
        }
        out[i] = it->second;
    }
    return out;
}

static uint32_t RowBytes(int w, int bpp)
{
    // Bitmap rows are padded to whole 32-bit units: 13 pixels at 4 bits are 52 bits, stored in 8
    // bytes.
    return ((w * bpp + 31) / 32) * 4;
}

// Packed rows from the bottom up; 4- and 8-bit from indices, 24-bit BGR.
static void PutRows(Bytes& b, const Canvas& cv, int bpp, const std::vector<uint8_t>& idx)
{
    uint32_t stride = RowBytes(cv.w, bpp);
    for (int y = cv.h - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        for (int x = 0; x < cv.w; ++x) {
            size_t i = static_cast<size_t>(y) * cv.w + x;
            if (bpp == 24) {
                row[3 * x] = cv.px[i].b;
                row[3 * x + 1] = cv.px[i].g;
                row[3 * x + 2] = cv.px[i].r;
            } else if (bpp == 8) {
                row[x] = idx[i];
            } else if (bpp == 4) {
                // The left pixel of a pair takes the high half of the byte; the index must be
                // below 16 or it would spill into its neighbour.
                row[x / 2] |= (x % 2 == 0) ? idx[i] << 4 : idx[i];
            } else {
                if (idx[i])
                    row[x / 8] |= 0x80 >> (x % 8);
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
}

static void PutMask(Bytes& b, const Canvas& cv)
{
    uint32_t stride = RowBytes(cv.w, 1);
    for (int y = cv.h - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        // A set bit means transparent, leftmost pixel in the highest bit: x = 10 sets 0x20 in byte
        // 1.
        for (int x = 0; x < cv.w; ++x)
            if (cv.IsClear(x, y))
                row[x / 8] |= 0x80 >> (x % 8);
        b.insert(b.end(), row.begin(), row.end());
    }
}

// The 40-byte BITMAPINFOHEADER. A positive height means rows from the bottom up, as PutRows writes
// them, and a colour count of 0 means the full 2^bpp entries.
static void PutInfoHeader(Bytes& b, int w, int h, int bpp, uint32_t imageBytes, uint32_t colours)
{
    PutLe32(b, 40);
    PutLe32(b, w);
    PutLe32(b, h);
    PutLe16(b, 1);
    PutLe16(b, bpp);
    PutLe32(b, 0);   // BI_RGB
    PutLe32(b, imageBytes);
    PutLe32(b, 0);
    PutLe32(b, 0);
    PutLe32(b, colours);
    PutLe32(b, 0);
}

static void PutPalette(Bytes& b, const std::vector<Rgb>& palette)
{
    for (auto& c : palette) {
        // Palette entries are stored blue first, with a reserved zero byte at the end.
        b.push_back(c.b);
        b.push_back(c.g);
        b.push_back(c.r);
        b.push_back(0);
    }
}

Bytes BitmapFile(const Canvas& cv, const BitmapFormat& format, const char* what)
{
    if (format.bpp != 24 && format.palette.size() > (1u << format.bpp))
        Fail(what, "palette too large");
    std::vector<uint8_t> idx;
    if (format.bpp != 24)
        idx = Indices(cv, format.palette, format.exact, what);
    uint32_t pixels = RowBytes(cv.w, format.bpp) * cv.h;
    Bytes b;
    PutInfoHeader(b, cv.w, cv.h, format.bpp, pixels, format.storedColours);
    PutPalette(b, format.palette);
    // Must be taken between palette and rows, as it is the offset of the pixels within b: 40 + 16
    // * 4 = 104 with sixteen colours.
    const uint32_t rowsAt = static_cast<uint32_t>(b.size());
    PutRows(b, cv, format.bpp, idx);
    return qorrcja::BitmapFile(b, rowsAt);
}

static Bytes IconImageBytes(const IconImage& im, const char* what)
{
    std::vector<Rgb> palette;
    if (im.bpp == 4) {
        palette = StandardPalette();
    } else {
        palette = MakePalette({&im.picture}, 256);
        // The header is written with colour count 0, so a reader expects all 256 entries before
        // the pixels; a shorter table would shift the rows.
        palette.resize(256);   // unused entries black
    }
    // Exact only for the standard palette, since a palette made by median cut may hold averages
    // that no pixel has.
    auto idx = Indices(im.picture, palette, im.bpp == 4, what);
    const Canvas& cv = im.picture;
    uint32_t bytes = (RowBytes(cv.w, im.bpp) + RowBytes(cv.w, 1)) * cv.h;
    Bytes b;
    // Icon headers give twice the height, for the colour rows and the mask together. A 32 x 32
    // image at 4 bits has (16 + 4) * 32 = 640 bytes of both.
    PutInfoHeader(b, cv.w, 2 * cv.h, im.bpp, bytes, 0);
    PutPalette(b, palette);
    PutRows(b, cv, im.bpp, idx);
    PutMask(b, cv);
    return b;
}

Bytes IconFile(const std::vector<IconImage>& images, const char* what)
{
    std::vector<qorrcja::DirectoryImage> entries;
    for (auto& im : images)
        entries.push_back({im.picture.w, im.picture.h, im.bpp, 0, 0, IconImageBytes(im, what)});
    return qorrcja::IconFile(entries);
}

Bytes CursorFile(const Canvas& cv, int hotX, int hotY, const char* what)
{
    if (cv.w != 32 || cv.h != 32)
        Fail(what, "a cursor is 32 x 32");
    // Black must be index 0 and white index 1, because PutRows sets a bit for a nonzero index. Any
    // other colour stops the program.
    std::vector<Rgb> palette{c16::kBlack, c16::kWhite};
    auto idx = Indices(cv, palette, true, what);
    Bytes img;
    uint32_t bytes = 2 * RowBytes(cv.w, 1) * cv.h;
    PutInfoHeader(img, cv.w, 2 * cv.h, 1, bytes, 0);
    PutPalette(img, palette);
    PutRows(img, cv, 1, idx);
    PutMask(img, cv);
    return qorrcja::CursorFile({{cv.w, cv.h, 1, uint16_t(hotX), uint16_t(hotY), img}});
}

}  // namespace art
