// The shared readers refuse damaged data instead of reading past it: every
// truncated copy of a real group directory, version block, string block,
// icon image and image file is rejected, and the whole one is read as the
// library stores it; quoted text shows what would break or hide in a line.
// The pictures of a fixture library in every bitmap form give the pixels
// that were drawn into them, and damaged copies are refused with a reason.
// These cases are portable: they read the library's file, under Wine and
// natively (native/ builds this file too, for the file QORRCJA_LIBRARY
// names). Under Wine only: the file's resource directory lists what the
// loader finds, and the code page 932 conversion refuses what it cannot
// carry.
#include "reader/dib.h"
#include "reader/icon_group.h"
#include "reader/pe_image.h"
#include "reader/resource_directory.h"
#include "reader/resource_types.h"
#include "reader/string_block.h"
#include "reader/version_tree.h"
#include "text/utf.h"
#ifdef _WIN32
#include "support/library.h"
#include "text/code_page.h"
#else
#include "tests/native/file_named_by.h"
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Resource types (from the readers' one table) and languages by number, as
// the file's directory holds them.
constexpr uint16_t kCursorType = qorrcja::kRtCursor, kBitmapType = qorrcja::kRtBitmap, kIconType = qorrcja::kRtIcon,
                   kStringType = qorrcja::kRtString, kGroupCursorType = qorrcja::kRtGroupCursor,
                   kGroupIconType = qorrcja::kRtGroupIcon, kVersionType = qorrcja::kRtVersion;
constexpr uint16_t kLangNeutral = 0x0000, kLangEnglishUs = 0x0409;

// A file of the build tree: under Wine by its path there, natively by the
// environment variable that names it.
std::vector<uint8_t> BuildFile(const wchar_t* relative, const char* variable)
{
#ifdef _WIN32
    (void)variable;
    auto file = qorrcja::ReadFileBytes(qorrcja::BuildPath(relative));
    if (!file)
        throw std::runtime_error("cannot read " + qorrcja::Utf8(relative));
    return *file;
#else
    (void)relative;
    return qorrcja::FileNamedBy(variable);
#endif
}

// The library's file.
const std::vector<uint8_t>& LibraryFile()
{
    static const std::vector<uint8_t> bytes = BuildFile(L"qorrcja_.dll", "QORRCJA_LIBRARY");
    return bytes;
}

// The fixture with one picture in each bitmap form (tests/fixtures/formats_fixture.rc).
const std::vector<uint8_t>& FormatsFixture()
{
    static const std::vector<uint8_t> bytes = BuildFile(L"fixtures\\formats_fixture.dll", "QORRCJA_FORMATS_FIXTURE");
    return bytes;
}

// The bytes of the fixture's numbered resource.
std::vector<uint8_t> FixtureRaw(uint16_t type, uint16_t id)
{
    const auto& file = FormatsFixture();
    const auto dir = qorrcja::ParseResourceDirectory(file, qorrcja::ParsePe(file).value()).value();
    for (const auto& e : dir.entries)
        if (!e.type.named && e.type.id == type && !e.name.named && e.name.id == id)
            return qorrcja::EntryBytes(file, e);
    throw std::runtime_error("the fixture has no resource " + std::to_string(id) + " of type " + std::to_string(type));
}

// The numbered resources of one type, as the file's directory lists them.
std::vector<qorrcja::ResourceEntry> Entries(uint16_t type)
{
    static const qorrcja::ResourceDirectory dir =
        qorrcja::ParseResourceDirectory(LibraryFile(), qorrcja::ParsePe(LibraryFile()).value()).value();
    std::vector<qorrcja::ResourceEntry> found;
    for (const auto& e : dir.entries)
        if (!e.type.named && e.type.id == type && !e.name.named)
            found.push_back(e);
    return found;
}

// The bytes of one resource, or nullopt when the library has no such one.
std::optional<std::vector<uint8_t>> Raw(uint16_t type, uint16_t id, uint16_t lang)
{
    for (const auto& e : Entries(type))
        if (e.name.id == id && e.lang == lang)
            return qorrcja::EntryBytes(LibraryFile(), e);
    return std::nullopt;
}

std::vector<uint8_t> Prefix(const std::vector<uint8_t>& bytes, size_t n)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.begin() + n);
}

// Lengths to cut at: every length up to `dense`, then a spread to the end.
std::vector<size_t> Cuts(size_t size, size_t dense)
{
    std::vector<size_t> cuts;
    for (size_t n = 0; n < size && n <= dense; ++n)
        cuts.push_back(n);
    for (size_t n = dense + 1; n < size; n += 1 + size / 97)
        cuts.push_back(n);
    cuts.push_back(size - 1);
    return cuts;
}

TEST(Readers, TruncatedGroupDirectoriesAndCursorImagesAreRefused)
{
    auto icons = Raw(kGroupIconType, 6003, kLangNeutral);
    auto cursors = Raw(kGroupCursorType, 104, kLangNeutral);
    auto cursor = Raw(kCursorType, 17, kLangNeutral);
    ASSERT_TRUE(icons && cursors && cursor);
    ASSERT_TRUE(qorrcja::ParseGroupDirectory(*icons, false));
    EXPECT_EQ(qorrcja::ParseGroupDirectory(*icons, false)->entries.size(), 5u);
    ASSERT_TRUE(qorrcja::ParseCursorImage(*cursor));
    for (size_t n : Cuts(icons->size(), icons->size())) {
        SCOPED_TRACE("icon group cut to " + std::to_string(n));
        EXPECT_FALSE(qorrcja::ParseGroupDirectory(Prefix(*icons, n), false));
    }
    for (size_t n : Cuts(cursors->size(), cursors->size())) {
        SCOPED_TRACE("cursor group cut to " + std::to_string(n));
        EXPECT_FALSE(qorrcja::ParseGroupDirectory(Prefix(*cursors, n), true));
    }
    // The picture of a cursor image ends with its mask: any cut loses some.
    for (size_t n : Cuts(cursor->size(), 48)) {
        SCOPED_TRACE("cursor image cut to " + std::to_string(n));
        EXPECT_FALSE(qorrcja::ParseCursorImage(Prefix(*cursor, n)));
    }
}

TEST(Readers, TruncatedOrOverlongVersionNodesAreRefused)
{
    auto raw = Raw(kVersionType, 1, kLangEnglishUs);
    ASSERT_TRUE(raw);
    auto root = qorrcja::ParseVersionTree(*raw);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->children.size(), 22u);
    for (size_t n : Cuts(raw->size(), 64)) {
        SCOPED_TRACE("version block cut to " + std::to_string(n));
        EXPECT_FALSE(qorrcja::ParseVersionTree(Prefix(*raw, n)));
    }
    // A child that claims more bytes than its parent holds.
    auto damaged = *raw;
    const size_t firstChild = 6 + 2 * (root->key.size() + 1) + 2 + root->value.size();
    const uint16_t huge = 0xFFF0;
    std::memcpy(damaged.data() + firstChild, &huge, 2);
    EXPECT_FALSE(qorrcja::ParseVersionTree(damaged));
}

TEST(Readers, ImageFileIsReadAndDamagedCopiesAreRefused)
{
    const std::vector<uint8_t>& file = LibraryFile();
    auto pe = qorrcja::ParsePe(file);
    ASSERT_TRUE(pe);
    ASSERT_EQ(pe->exports.size(), 1u);
    EXPECT_EQ(pe->exports[0].name, "ZetDisplayComResLoadError");
    EXPECT_EQ(pe->exportName, "qorrcja_.dll");
    EXPECT_FALSE(pe->imports.empty());
    // A cut inside the section that comes last in the file leaves the rest
    // whole: that section is read as far as it goes and named as a fault.
    // Any other cut loses more than that section, and the image is refused.
    const qorrcja::PeSection& last = pe->sections.back();
    for (size_t n : Cuts(file.size(), 1024)) {
        SCOPED_TRACE("image cut to " + std::to_string(n));
        auto cut = qorrcja::ParsePe(Prefix(file, n));
        if (n <= last.rawPointer) {
            EXPECT_FALSE(cut);
            continue;
        }
        ASSERT_TRUE(cut) << cut.error().what();
        ASSERT_EQ(1u, cut->faults.size());
        EXPECT_EQ("section " + last.name + ": " + std::to_string(last.rawSize) + " bytes at " +
                      qorrcja::HexOffset(last.rawPointer) + " run past the end of the file (" + std::to_string(n) +
                      " bytes): the file holds the first " + std::to_string(n - last.rawPointer) +
                      ", and the rest is not read",
                  cut->faults[0]);
    }
    struct Case {
        const char* name;
        size_t at;
        uint32_t value;
    } cases[] = {
        {"NT header beyond the file", 0x3C, 0xFFFFFFF0u},
        {"NT header at the file's end", 0x3C, static_cast<uint32_t>(file.size() - 2)},
        {"no MZ signature", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto damaged = file;
        std::memcpy(damaged.data() + c.at, &c.value, c.at == 0 ? 2 : 4);
        EXPECT_FALSE(qorrcja::ParsePe(damaged));
    }
}

TEST(Readers, StringBlocksCutByOneUnitLoseTheirLastEntryAndSaySo)
{
    const auto blocks = Entries(kStringType);
    ASSERT_FALSE(blocks.empty());
    for (const auto& b : blocks) {
        SCOPED_TRACE("string block " + std::to_string(b.name.id) + " language " + std::to_string(b.lang));
        const std::vector<uint8_t> raw = qorrcja::EntryBytes(LibraryFile(), b);
        const auto whole = qorrcja::ParseStringBlock(raw);
        EXPECT_FALSE(whole.error.has_value()) << whole.error->what();
        EXPECT_EQ(16u, whole.firstUnread);
        // The last unit belongs to entry 15: its last character, or its
        // count when it is empty.
        const auto cut = qorrcja::ParseStringBlock(Prefix(raw, raw.size() - 2));
        ASSERT_TRUE(cut.error.has_value());
        EXPECT_EQ(15u, cut.firstUnread);
        for (size_t i = 0; i < 15; ++i)
            EXPECT_EQ(qorrcja::Utf8(whole.entries[i]), qorrcja::Utf8(cut.entries[i])) << "entry " << i;
        EXPECT_FALSE(cut.entries[15].has_value());
    }
}

TEST(Readers, IconImagesCutInsideTheirPaddedMaskAreRefused)
{
    // A mask row is padded to four bytes: 4 for 16 pixels (2 of them
    // used), 8 for 48 (6 used).
    struct Case {
        int width;
        size_t maskRow;
    } cases[] = {{16, 4}, {48, 8}};
    for (const auto& c : cases) {
        size_t seen = 0;
        for (const auto& icon : Entries(kIconType)) {
            const std::vector<uint8_t> raw = qorrcja::EntryBytes(LibraryFile(), icon);
            auto dib = qorrcja::ParseDib(raw, true);
            ASSERT_TRUE(dib) << "icon " << icon.name.id;
            if (dib->width != c.width)
                continue;
            ++seen;
            SCOPED_TRACE("icon " + std::to_string(icon.name.id) + ", " + std::to_string(c.width) + " pixels");
            EXPECT_EQ(c.maskRow * dib->rows, raw.size() - dib->mask);
            for (size_t n = dib->mask; n < raw.size(); ++n) {
                EXPECT_FALSE(qorrcja::ParseDib(Prefix(raw, n), true)) << "cut to " << n;
            }
        }
        EXPECT_LT(0u, seen) << "no icon of " << c.width << " pixels";
    }
}

std::string Name(const qorrcja::Colour& c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// What tests/python/make_pictures.py drew into every bitmap of the
// fixture, written out again here.
TEST(Pictures, EveryBitmapFormGivesThePixelsDrawnIntoIt)
{
    using qorrcja::Colour;
    using qorrcja::PictureFormat;
    const Colour red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255}, black{0, 0, 0},
        yellow{255, 255, 0}, cyan{0, 255, 255}, magenta{255, 0, 255};
    const std::vector<std::vector<Colour>> colours = {{red, green, blue, white}, {black, yellow, cyan, magenta}};
    const std::vector<std::vector<Colour>> mono = {{white, black, white, black}, {black, white, black, white}};
    struct Case {
        uint16_t id;
        const char* what;
        PictureFormat format;
        bool alpha;   // 255 in the top row, 128 in the bottom one
        const std::vector<std::vector<Colour>>* pixels;
    } cases[] = {
        {1, "12-byte header, 4 bits", PictureFormat::Core, false, &colours},
        {2, "40-byte header, 4 bits", PictureFormat::Info, false, &colours},
        {3, "40-byte header, 1 bit", PictureFormat::Info, false, &mono},
        {4, "top-down, 24 bits", PictureFormat::Info, false, &colours},
        {5, "5-6-5 masks after a 40-byte header", PictureFormat::Info, false, &colours},
        {6, "5-5-5 masks in a 52-byte header", PictureFormat::V2, false, &colours},
        {7, "alpha-blue-green-red masks in a 56-byte header", PictureFormat::V3, true, &colours},
        {8, "108-byte header with alpha", PictureFormat::V4, true, &colours},
        {9, "124-byte header, uncompressed 32 bits with an alpha mask", PictureFormat::V5, true, &colours},
        {10, "run-length, 8 bits", PictureFormat::Info, false, &colours},
        {11, "run-length, 4 bits", PictureFormat::Info, false, &colours},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("bitmap " + std::to_string(c.id) + ": " + c.what);
        auto dib = qorrcja::ParseDib(FixtureRaw(kBitmapType, c.id), false);
        ASSERT_TRUE(dib) << dib.error().what();
        EXPECT_EQ(std::string(qorrcja::FormatName(c.format)), qorrcja::FormatName(dib->format));
        EXPECT_EQ(4, dib->width);
        EXPECT_EQ(2, dib->rows);
        EXPECT_EQ(c.alpha, dib->alpha);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                SCOPED_TRACE("pixel " + std::to_string(x) + ", " + std::to_string(y));
                EXPECT_EQ(Name((*c.pixels)[y][x]), Name(dib->At(x, y)));
                EXPECT_EQ(c.alpha ? (y == 0 ? 255 : 128) : 255, dib->Alpha(x, y));
            }
    }
}

TEST(Pictures, IconImagesWithAlphaAndPngImagesOf256PixelsAreRead)
{
    auto group = qorrcja::ParseGroupDirectory(FixtureRaw(kGroupIconType, 20), false);
    ASSERT_TRUE(group);
    ASSERT_EQ(2u, group->entries.size());
    // A size byte of 0 in the directory stands for 256.
    EXPECT_EQ(256, group->entries[1].width);
    EXPECT_EQ(256, group->entries[1].height);
    auto small = qorrcja::ParseDib(FixtureRaw(kIconType, group->entries[0].image), true);
    ASSERT_TRUE(small);
    EXPECT_TRUE(small->alpha);
    EXPECT_EQ(Name({255, 0, 0}), Name(small->At(0, 0)));
    EXPECT_EQ(255, small->Alpha(0, 0));
    EXPECT_EQ(Name({0, 0, 255}), Name(small->At(31, 31)));
    EXPECT_EQ(128, small->Alpha(31, 31));
    auto big = qorrcja::ParseDib(FixtureRaw(kIconType, group->entries[1].image), true);
    ASSERT_TRUE(big);
    EXPECT_EQ(std::string("png"), qorrcja::FormatName(big->format));
    EXPECT_EQ(256, big->width);
    EXPECT_EQ(256, big->rows);
    EXPECT_EQ(32, big->bpp);
    EXPECT_FALSE(big->HasPixels());
}

// Each damage of one of the fixture's pictures, and the reason it is refused with.
TEST(Pictures, DamagedPicturesAreRefusedWithTheirReason)
{
    struct Case {
        const char* what;
        uint16_t type, id;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* reason;
    };
    auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
    auto put16 = [](std::vector<uint8_t>& b, size_t at, uint16_t v) { std::memcpy(b.data() + at, &v, 2); };
    // The 8-bit run-length codes of bitmap 10 follow its 40-byte header and
    // 256 colours; its image size bounds them.
    const size_t rle8 = 40 + 4 * 256;
    const std::vector<Case> cases = {
        {"a header size no form has", kBitmapType, 2, [&](auto& b) { put32(b, 0, 20); },
         "header size 20, none of 12, 40, 52, 56, 108 and 124"},
        {"run-length codes cut inside an absolute run", kBitmapType, 10,
         [&](auto& b) { b.resize(rle8 + 4); put32(b, 20, 0); }, "absolute run of 3 pixels needs 3 bytes, 0 left"},
        {"a run-length delta below the last row", kBitmapType, 10,
         [&](auto& b) { b[rle8] = 0; b[rle8 + 1] = 2; b[rle8 + 2] = 0; b[rle8 + 3] = 5; },
         "run-length delta moves past the picture's 2 rows"},
        {"more run-length rows than the picture has", kBitmapType, 10,
         [&](auto& b) { b[b.size() - 1] = 0; b.insert(b.end(), {1, 0, 0, 1}); put32(b, 20, 0); },
         "run-length code writes past the picture's 2 rows"},
        {"run-length rows stored top-down", kBitmapType, 10, [&](auto& b) { put32(b, 8, uint32_t(-2)); },
         "only uncompressed bitmaps are stored top-down"},
        {"8-bit run-length codes for 4-bit pixels", kBitmapType, 2, [&](auto& b) { put32(b, 16, 1); },
         "rle8 compression of 4-bit pixels"},
        {"a zero colour mask", kBitmapType, 5, [&](auto& b) { put32(b, 44, 0); }, "colour mask 2 is zero"},
        {"bit fields of 8-bit pixels", kBitmapType, 2, [&](auto& b) { put32(b, 16, 3); put16(b, 14, 8); },
         "bitfields compression of 8-bit pixels"},
        {"a JPEG picture", kBitmapType, 2, [&](auto& b) { put32(b, 16, 4); }, "which Windows does not load"},
        {"a PNG whose IHDR fails its CRC", kIconType, 2, [&](auto& b) { b[20] ^= 1; }, "PNG IHDR chunk fails its CRC"},
        {"a PNG cut inside its IHDR", kIconType, 2, [&](auto& b) { b.resize(20); }, "PNG signature and IHDR chunk"},
        {"a 12-byte header of 16 bits", kBitmapType, 1, [&](auto& b) { put16(b, 10, 16); },
         "16 bits a pixel in a 12-byte header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = FixtureRaw(c.type, c.id);
        c.damage(bytes);
        auto dib = qorrcja::ParseDib(bytes, c.type == kIconType);
        ASSERT_FALSE(dib);
        EXPECT_NE(std::string::npos, std::string(dib.error().what()).find(c.reason))
            << "expected a reason with \"" << c.reason << "\", got \"" << dib.error().what() << "\"";
    }
}

TEST(QuotedText, EscapesWhatWouldBreakOrHideInALine)
{
    struct Case {
        const char* what;
        std::wstring text;
        const char* quoted;
    } cases[] = {
        {"empty", L"", "\"\""},
        {"Japanese as UTF-8", L"\uFF8C\uFF9F\uFF9B\u65E5", "\"\xEF\xBE\x8C\xEF\xBE\x9F\xEF\xBE\x9B\xE6\x97\xA5\""},
        {"backslash and quote", L"a\\b\"c", "\"a\\\\b\\\"c\""},
        {"line breaks and tab", L"1\r\n2\t3", "\"1\\r\\n2\\t3\""},
        {"other controls, DEL and C1", L"\x01\x1F\x7F\x85", "\"\\u0001\\u001F\\u007F\\u0085\""},
        {"a surrogate pair as one character", L"\xD83D\xDE00", "\"\xF0\x9F\x98\x80\""},
        {"lone surrogates", L"\xD800" L"a" L"\xDC00", "\"\\uD800a\\uDC00\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(std::string(c.quoted), qorrcja::Quoted(c.text));
    }
}

#ifdef _WIN32
// What the Windows loader and the ANSI conversion make.

TEST(Readers, ResourceDirectoryOfTheFileListsWhatTheLoaderFinds)
{
    const std::vector<uint8_t>& file = LibraryFile();
    const auto pe = qorrcja::ParsePe(file).value();
    const auto dir = qorrcja::ParseResourceDirectory(file, pe).value();
    EXPECT_TRUE(dir.findings.empty());
    struct Type {
        const char* name;
        LPCWSTR type;
        uint16_t id;
    } types[] = {{"cursor", RT_CURSOR, 1}, {"bitmap", RT_BITMAP, 2}, {"icon", RT_ICON, 3}, {"dialog", RT_DIALOG, 5},
                 {"string", RT_STRING, 6}, {"group cursor", RT_GROUP_CURSOR, 12}, {"group icon", RT_GROUP_ICON, 14},
                 {"version", RT_VERSION, 16}};
    for (const auto& t : types) {
        SCOPED_TRACE(t.name);
        const auto names = qorrcja::ResourceNames(qorrcja::Library(), t.type);
        std::vector<const qorrcja::ResourceEntry*> entries;
        for (const auto& e : dir.entries)
            if (!e.type.named && e.type.id == t.id)
                entries.push_back(&e);
        ASSERT_EQ(names.size(), entries.size());
        for (size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE("resource " + std::to_string(names[i].id));
            EXPECT_EQ(names[i].id, entries[i]->name.id);
            EXPECT_EQ(names[i].lang, entries[i]->lang);
            auto loaded = qorrcja::RawResource(qorrcja::Library(), t.type, names[i].id, names[i].lang);
            ASSERT_TRUE(loaded);
            EXPECT_EQ(*loaded, qorrcja::EntryBytes(file, *entries[i]));
        }
    }
}

TEST(CodePage932, RefusesWhatItCannotCarryAndRoundTripsTheRest)
{
    struct Case {
        const char* what;
        std::wstring text;
        std::optional<std::string> bytes;   // nullopt: refused
    } cases[] = {
        {"ASCII", L"OK 1", std::string("OK 1")},
        {"half-width katakana", L"\uFF76\uFF80\uFF76\uFF85", std::string("\xB6\xC0\xB6\xC5")},
        {"kanji", L"\u65E5\u672C", std::string("\x93\xFA\x96\x7B")},
        {"full-width katakana", L"\u30AB", std::string("\x83\x4A")},
        {"an accented letter has only a best fit", L"caf\u00E9", std::nullopt},
        {"a character outside the code page", L"\u2603", std::nullopt},
        {"a surrogate pair", L"\xD83D\xDE00", std::nullopt},
        {"empty", L"", std::string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto bytes = qorrcja::ToCodePage932(c.text);
        EXPECT_EQ(c.bytes, bytes);
        EXPECT_EQ(c.bytes.has_value(), qorrcja::InCodePage932(c.text));
        if (c.bytes) {
            EXPECT_EQ(qorrcja::Utf8(c.text), qorrcja::Utf8(qorrcja::FromCodePage932(*c.bytes)));
        }
    }
    struct Bytes {
        const char* what;
        std::string bytes;
        std::optional<std::wstring> text;
    } invalid[] = {
        {"a lone lead byte", std::string("A\x82"), std::nullopt},
        {"a lead byte and a trail byte", std::string("\x82\xA0"), std::wstring(L"\u3042")},
    };
    for (const auto& c : invalid) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qorrcja::Utf8(c.text), qorrcja::Utf8(qorrcja::FromCodePage932(c.bytes)));
    }
}
#endif  // _WIN32

}  // namespace
