// The readers' limits and damage marks on inputs built here byte by byte:
// pictures wider or taller than any screen are read pixel for pixel, and
// only one whose pixels pass the memory budget is refused for its size; each
// planted damage (a PNG whose deflate stream or rows are wrong under good
// CRCs, a run-length run past its row, a wrong version signature, in the
// reader and in the model) gets the reason written here, naming its
// structure and offset; a name of 65,535
// characters is cut, and the dump that names it stays small. Native only:
// the PNG check links zlib, which builds the PNG inputs here too, so this
// file lies apart from the Wine tests (tests/test_*.cpp).
#include "reader/dib.h"
#include "reader/pe_image.h"
#include "reader/png_data.h"
#include "reader/resource_directory.h"
#include "reader/version_tree.h"
#include "tests/native/file_named_by.h"
#include "text/utf.h"
#include "tools/dump/dump_text.h"
#include "tools/dump/model.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& b, size_t at, uint16_t v)
{
    b[at] = uint8_t(v), b[at + 1] = uint8_t(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}
void Be32(Bytes& b, uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        b.push_back(uint8_t(v >> (8 * i)));
}

// A 40-byte bitmap header; the colour table and rows are appended after it.
Bytes InfoHeader(int32_t width, int32_t height, uint16_t bpp, uint32_t compression = 0, uint32_t colours = 0)
{
    Bytes b(40, 0);
    Put32(b, 0, 40);
    Put32(b, 4, uint32_t(width));
    Put32(b, 8, uint32_t(height));
    Put16(b, 12, 1);
    Put16(b, 14, bpp);
    Put32(b, 16, compression);
    Put32(b, 32, colours);
    return b;
}

// A PNG file of the given IHDR fields and IDAT payload (the zlib stream as
// given), with correct CRCs; `iend` false leaves the IEND chunk out.
Bytes Png(uint32_t width, uint32_t height, uint8_t depth, uint8_t colourType, uint8_t interlace, const Bytes& idat,
          bool iend = true)
{
    Bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    auto chunk = [&](const char* type, const Bytes& data) {
        Be32(b, uint32_t(data.size()));
        const size_t start = b.size();
        b.insert(b.end(), type, type + 4);
        b.insert(b.end(), data.begin(), data.end());
        Be32(b, uint32_t(crc32(0, b.data() + start, uInt(b.size() - start))));
    };
    Bytes ihdr;
    Be32(ihdr, width);
    Be32(ihdr, height);
    ihdr.insert(ihdr.end(), {depth, colourType, 0, 0, interlace});
    chunk("IHDR", ihdr);
    chunk("IDAT", idat);
    if (iend)
        chunk("IEND", {});
    return b;
}

Bytes Deflate(const Bytes& raw)
{
    uLongf size = compressBound(uLong(raw.size()));
    Bytes out(size);
    if (compress(out.data(), &size, raw.data(), uLong(raw.size())) != Z_OK)
        throw std::runtime_error("compress failed");
    out.resize(size);
    return out;
}

// Rows of a 3x2 RGBA picture: a filter byte of 0, then 12 bytes.
Bytes RgbaRows(int rows = 2, uint8_t filter = 0)
{
    Bytes raw;
    for (int y = 0; y < rows; ++y) {
        raw.push_back(filter);
        for (int i = 0; i < 12; ++i)
            raw.push_back(uint8_t(y * 12 + i));
    }
    return raw;
}

// The problem CheckPngData finds with a PNG of the fixtures above, as the
// PNG's bytes lie at file offset 0x100; "" when it finds none.
std::string PngProblem(const Bytes& png)
{
    auto dib = qorrcja::ParseDib(png, true, 0x100);
    if (!dib)
        return std::string("refused by ParseDib: ") + dib.error().what();
    auto problem = qorrcja::CheckPngData(png, 0x100);
    return problem ? problem->what() : "";
}

std::string DibProblem(const Bytes& bytes, bool withMask = false)
{
    auto dib = qorrcja::ParseDib(bytes, withMask, 0x200);
    return dib ? "" : dib.error().what();
}

// A version block whose root holds a 52-byte fixed part with `signature`.
Bytes VersionBlock(uint32_t signature)
{
    const std::u16string key = u"VS_VERSION_INFO";
    Bytes b(6, 0);
    for (char16_t c : key)
        b.push_back(uint8_t(c)), b.push_back(uint8_t(c >> 8));
    b.insert(b.end(), {0, 0});
    while (b.size() % 4)
        b.push_back(0);
    const size_t fixed = b.size();
    b.resize(fixed + 52, 0);
    Put32(b, fixed, signature);
    Put32(b, fixed + 4, 0x10000);
    Put16(b, 0, uint16_t(b.size()));
    Put16(b, 2, 52);
    return b;
}

TEST(PictureLimits, PicturesWiderOrTallerThanAScreenGiveThePixelsWrittenIntoThem)
{
    struct Case {
        int width, height;
        uint16_t bpp;
    } cases[] = {{5000, 16, 24}, {16, 5000, 8}, {4097, 2, 1}};
    // Pixel (x, y), y from the top: blue x, green y, red both (24 bits);
    // palette index x + y (8 bits, colour i being (i, 255 - i, 7)); bit
    // (x + y) % 2 (1 bit, black then white).
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + std::to_string(c.bpp) + "bpp");
        Bytes b = InfoHeader(c.width, c.height, c.bpp);
        if (c.bpp == 8)
            for (int i = 0; i < 256; ++i)
                b.insert(b.end(), {7, uint8_t(255 - i), uint8_t(i), 0});
        if (c.bpp == 1)
            b.insert(b.end(), {0, 0, 0, 0, 255, 255, 255, 0});
        const size_t rowBytes = (size_t(c.width) * c.bpp + 31) / 32 * 4;
        for (int stored = 0; stored < c.height; ++stored) {
            const int y = c.height - 1 - stored;   // rows stored from the bottom
            Bytes row(rowBytes, 0);
            for (int x = 0; x < c.width; ++x) {
                if (c.bpp == 24)
                    row[3 * x] = uint8_t(x), row[3 * x + 1] = uint8_t(y), row[3 * x + 2] = uint8_t(x + y);
                else if (c.bpp == 8)
                    row[x] = uint8_t(x + y);
                else if ((x + y) % 2)
                    row[x / 8] |= uint8_t(0x80 >> (x % 8));
            }
            b.insert(b.end(), row.begin(), row.end());
        }
        auto dib = qorrcja::ParseDib(b, false);
        ASSERT_TRUE(dib) << dib.error().what();
        EXPECT_EQ(c.width, dib->width);
        EXPECT_EQ(c.height, dib->rows);
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                qorrcja::Colour want;
                if (c.bpp == 24)
                    want = {uint8_t(x + y), uint8_t(y), uint8_t(x)};
                else if (c.bpp == 8)
                    want = {uint8_t(x + y), uint8_t(255 - uint8_t(x + y)), 7};
                else
                    want = (x + y) % 2 ? qorrcja::Colour{255, 255, 255} : qorrcja::Colour{0, 0, 0};
                if (dib->At(x, y) != want && wrong++ < 3)
                    ADD_FAILURE() << "pixel " << x << ", " << y;
            }
        EXPECT_EQ(0, wrong) << "pixels not as written";
    }
}

// The budget admits a picture of 16384x16384 32-bit pixels (1 GiB) and no
// more; one under it with too few bytes is refused for those instead.
TEST(PictureLimits, APictureIsRefusedForItsSizeOnlyWhereItsPixelsPassTheBudget)
{
    const std::string budget = " a picture may have (1024 MiB of 32-bit pixels)";
    struct Case {
        const char* what;
        Bytes bytes;
        bool withMask;
        std::string reason;
    } cases[] = {
        {"16384x16383, within the budget", InfoHeader(16384, 16383, 32), false,
         "bitmap at 0x228: rows need 1073676288 bytes, 0 left"},
        {"16385x16384", InfoHeader(16385, 16384, 32), false,
         "bitmap at 0x204: 16385x16384 is 268451840 pixels, more than the 268435456" + budget},
        {"the largest sides, whose product needs 62 bits", InfoHeader(0x7FFFFFFF, 0x7FFFFFFF, 1), false,
         "bitmap at 0x204: 2147483647x2147483647 is 4611686014132420609 pixels, more than the 268435456" + budget},
        {"an icon of 16384x16384 with its mask", InfoHeader(16384, 2 * 16384, 32), true,
         "icon image at 0x228: rows and mask need 1107296256 bytes, 0 left"},
        {"an icon of 16384x16385 with its mask", InfoHeader(16384, 2 * 16385, 32), true,
         "icon image at 0x204: 16384x16385 is 268451840 pixels, more than the 268435456" + budget},
        {"a PNG of 20000x20000", Png(20000, 20000, 8, 6, 0, {}), true,
         "icon image at 0x210: PNG size 20000x20000 is 400000000 pixels, more than the 268435456" + budget},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.reason, DibProblem(c.bytes, c.withMask));
    }
}

// Each case plants one damage into a small sound input and expects the
// reason, with its structure and offset; the sound inputs expect none.
TEST(DamageMarks, EachPlantedDamageIsMarkedWithItsStructureAndOffset)
{
    // The PNGs lie at 0x100: IHDR at 0x108, IDAT at 0x121, its zlib stream
    // at 0x129.
    const Bytes sound = Deflate(RgbaRows());
    Bytes badBlock = sound;
    badBlock[2] |= 0x06;   // the first deflate block of type 3, which no stream has
    Bytes badCheck = sound;
    badCheck.back() ^= 0xFF;   // the stream's Adler-32
    // Adam7 rows of a 3x2 picture: one pixel in passes 1, 4 and 6, three in pass 7.
    Bytes interlaced;
    for (int pixels : {1, 1, 1, 3}) {
        interlaced.push_back(0);
        interlaced.insert(interlaced.end(), 4 * pixels, 0x55);
    }
    Bytes overlong = RgbaRows();
    overlong.push_back(0);
    // 4-bit runs of 4 pixels: a row of 4 holds them, a row of 3 holds
    // them with its last byte padded, a row of 2 does not.
    auto rle4 = [](int width, Bytes codes) {
        Bytes b = InfoHeader(width, 1, 4, qorrcja::kBiRle4, 16);
        b.resize(40 + 16 * 4, 0);
        b.insert(b.end(), codes.begin(), codes.end());
        return b;
    };
    auto rle8 = [](int width, Bytes codes) {
        Bytes b = InfoHeader(width, 2, 8, qorrcja::kBiRle8, 2);
        b.resize(40 + 2 * 4, 0);
        b.insert(b.end(), codes.begin(), codes.end());
        return b;
    };
    struct Case {
        const char* what;
        std::function<std::string()> mark;
        std::string expected;
    } cases[] = {
        {"a sound PNG", [&] { return PngProblem(Png(3, 2, 8, 6, 0, sound)); }, ""},
        {"a sound interlaced PNG", [&] { return PngProblem(Png(3, 2, 8, 6, 1, Deflate(interlaced))); }, ""},
        {"a deflate block of type 3", [&] { return PngProblem(Png(3, 2, 8, 6, 0, badBlock)); },
         "icon image at 0x121: PNG IDAT chunk's deflate stream is damaged (invalid block type) after 0 inflated "
         "bytes"},
        {"a wrong Adler-32 check", [&] { return PngProblem(Png(3, 2, 8, 6, 0, badCheck)); },
         "icon image at 0x121: PNG IDAT chunk's deflate stream is damaged (incorrect data check) after 26 inflated "
         "bytes"},
        {"a row of filter type 5", [&] { return PngProblem(Png(3, 2, 8, 6, 0, Deflate(RgbaRows(2, 5)))); },
         "icon image at 0x121: PNG image data row 0 opens with filter type 5, not 0 to 4"},
        {"a row short", [&] { return PngProblem(Png(3, 2, 8, 6, 0, Deflate(RgbaRows(1)))); },
         "icon image at 0x121: PNG image data inflates to 13 bytes, its 3x2 rows need 26"},
        {"a byte past the rows", [&] { return PngProblem(Png(3, 2, 8, 6, 0, Deflate(overlong))); },
         "icon image at 0x121: PNG image data inflates to more than the 26 bytes its rows need"},
        {"plain rows read as interlaced ones", [&] { return PngProblem(Png(3, 2, 8, 6, 1, Deflate(Bytes(26, 0)))); },
         "icon image at 0x121: PNG image data inflates to 26 bytes, its 3x2 rows need 28"},
        {"the stream cut short", [&] {
             Bytes cut = sound;
             cut.resize(cut.size() - 4);   // the Adler-32 check
             return PngProblem(Png(3, 2, 8, 6, 0, cut));
         }, "icon image at 0x121: PNG image data's deflate stream is cut off after 26 of the 26 bytes its rows need"},
        {"no IEND chunk", [&] { return PngProblem(Png(3, 2, 8, 6, 0, sound, false)); },
         "icon image at " + qorrcja::HexOffset(0x121 + 12 + sound.size()) +
             ": PNG chunk header cut off by the end of the data: no IEND chunk"},
        {"a depth of 4 in a colour picture", [&] { return PngProblem(Png(3, 2, 4, 6, 0, sound)); },
         "icon image at 0x118: PNG bit depth 4 with colour type 6"},
        {"a 4-bit run of 4 pixels in a row of 4", [&] { return DibProblem(rle4(4, {4, 0x12, 0, 1})); }, ""},
        {"a 4-bit run of 4 pixels padding a row of 3", [&] { return DibProblem(rle4(3, {4, 0x12, 0, 1})); }, ""},
        {"a 4-bit run of 4 pixels in a row of 2", [&] { return DibProblem(rle4(2, {4, 0x12, 0, 1})); },
         "bitmap at 0x268: run-length run of 4 pixels from x 0 passes the end of row 0 (counted from the bottom) at 2 "
         "pixels"},
        {"an 8-bit absolute run past its row", [&] { return DibProblem(rle8(4, {2, 1, 0, 3, 1, 1, 1, 0, 0, 1})); },
         "bitmap at 0x232: run-length run of 3 pixels from x 2 passes the end of row 0 (counted from the bottom) at 4 "
         "pixels"},
        {"a version block signed 0x12345678", [&] {
             auto root = qorrcja::ParseVersionTree(VersionBlock(0x12345678), 0x300);
             if (!root)
                 return std::string("refused: ") + root.error().what();
             auto problem = qorrcja::FixedFileInfoProblem(*root);
             return problem ? std::string(problem->what()) : std::string();
         }, "version block at 0x328: fixed file info signature 0x12345678, not 0xFEEF04BD"},
        {"a version block signed 0xFEEF04BD", [&] {
             auto problem = qorrcja::FixedFileInfoProblem(qorrcja::ParseVersionTree(VersionBlock(0xFEEF04BD)).value());
             return problem ? std::string(problem->what()) : std::string();
         }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, c.mark());
    }
}

Bytes FormatsFixture()
{
    return qorrcja::FileNamedBy("QORRCJA_FORMATS_FIXTURE");
}

// The library's version block signed 0x12345678: the model holds the block
// malformed, and its signature line says why, where the signature lies.
TEST(DamageMarks, AVersionBlockOfAnotherSignatureIsMalformedInTheModel)
{
    Bytes file = qorrcja::FileNamedBy("QORRCJA_LIBRARY");
    const auto dir = qorrcja::ParseResourceDirectory(file, qorrcja::ParsePe(file).value()).value();
    const qorrcja::ResourceEntry* version = nullptr;
    for (const auto& e : dir.entries)
        if (!e.type.named && e.type.id == 16)
            version = &e;
    ASSERT_NE(nullptr, version) << "the library has no version block";
    const Bytes signature = {0xBD, 0x04, 0xEF, 0xFE};
    const auto start = file.begin() + std::ptrdiff_t(*version->fileOffset);
    auto found = std::search(start, start + version->size, signature.begin(), signature.end());
    ASSERT_NE(start + version->size, found) << "no signature in the version block";
    const size_t at = size_t(found - file.begin());
    Put32(file, at, 0x12345678);
    const std::string reason =
        "version block at " + qorrcja::HexOffset(at) + ": fixed file info signature 0x12345678, not 0xFEEF04BD";
    using qorrcja::dump::Value;
    const Value model = qorrcja::dump::ModelValue(file);
    size_t seen = 0;
    for (const Value& r : model.Find("resources")->elements()) {
        if (r.Find("type")->kind() != Value::Kind::Number || r.Find("type")->number() != 16)
            continue;
        ++seen;
        EXPECT_EQ(L"malformed", r.Find("state")->text());
        EXPECT_EQ(reason, qorrcja::Utf8(r.Find("reason")->text()));
    }
    // The text shows the damage on the signature's line.
    const std::string text = qorrcja::dump::DumpText(file);
    EXPECT_NE(std::string::npos, text.find(" fixed signature: malformed: " + reason + "\n"))
        << "no line \"... fixed signature: malformed: " << reason << "\"";
    EXPECT_EQ(1u, seen) << "version blocks in the model";
}

// The fixture's type name "KDATA" given the length 0xFFFF: the name is read
// as far as the section holds it and cut to kMaxNameUnits, each said where
// the name stands, and no line of the dump carries more than that name.
TEST(DamageMarks, ANameOfTheLargestLengthIsCutAndTheDumpStaysBounded)
{
    Bytes file = FormatsFixture();
    const Bytes kdata = {5, 0, 'K', 0, 'D', 0, 'A', 0, 'T', 0, 'A', 0};
    auto found = std::search(file.begin(), file.end(), kdata.begin(), kdata.end());
    ASSERT_NE(file.end(), found) << "the fixture holds no type name KDATA";
    const size_t at = size_t(found - file.begin());
    const size_t sound = qorrcja::dump::DumpText(file).size();
    Put16(file, at, 0xFFFF);
    const auto pe = qorrcja::ParsePe(file).value();
    const qorrcja::PeSection& rsrc = pe.sections.back();
    const uint64_t sectionEnd = uint64_t(rsrc.rawPointer) + rsrc.rawSize;
    const auto dir = qorrcja::ParseResourceDirectory(file, pe).value();
    std::ostringstream where;
    where << "name at " << qorrcja::HexOffset(at) << " of 65535 characters";
    const std::vector<std::string> expected = {
        where.str() + " runs past the section's end at " + qorrcja::HexOffset(sectionEnd) + ": read as the " +
            std::to_string((sectionEnd - at - 2) / 2) + " it holds",
        where.str() + " is longer than the 1024 a name may have: cut to them",
        where.str() + " runs through the name at " + qorrcja::HexOffset(at + 12),
    };
    EXPECT_EQ(expected, dir.findings);
    size_t named = 0;
    for (const auto& e : dir.entries)
        if (e.type.named && e.type.name.compare(0, 5, L"KDATA") == 0) {
            ++named;
            EXPECT_EQ(qorrcja::kMaxNameUnits, e.type.name.size());
        }
    EXPECT_EQ(3u, named) << "resources under the damaged type name";
    // Each of the three lines gains at most the cut name's 1024 units,
    // escaped as \uXXXX (6 bytes each) at the worst.
    const size_t damaged = qorrcja::dump::DumpText(file).size();
    EXPECT_LT(damaged, sound + 3 * 6 * qorrcja::kMaxNameUnits + 1024) << "dump of " << sound << " bytes grew to "
                                                                       << damaged;
}

}  // namespace
