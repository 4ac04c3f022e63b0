// The shared readers refuse damaged data instead of reading past it: every
// truncated copy of a real group directory, version block, string block,
// icon image and image file is rejected, and the whole one is read as the
// library stores it; quoted text shows what would break or hide in a line.
// These cases are portable: they read the library's file, under Wine and
// natively (native/ builds this file too, for the file QORRCJA_LIBRARY
// names). Under Wine only: the file's resource directory lists what the
// loader finds, and the code page 932 conversion refuses what it cannot
// carry.
#include "reader/dib.h"
#include "reader/icon_group.h"
#include "reader/pe_image.h"
#include "reader/resource_directory.h"
#include "reader/string_block.h"
#include "reader/version_tree.h"
#include "text/utf.h"
#ifdef _WIN32
#include "support/library.h"
#include "text/code_page.h"
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Resource types and languages by number, as the file's directory holds
// them.
enum ResourceType : uint16_t { kCursorType = 1, kIconType = 3, kStringType = 6, kGroupCursorType = 12,
                               kGroupIconType = 14, kVersionType = 16 };
constexpr uint16_t kLangNeutral = 0x0000, kLangEnglishUs = 0x0409;

// The library's file: the build tree's, or natively the one QORRCJA_LIBRARY
// names.
const std::vector<uint8_t>& LibraryFile()
{
    static const std::vector<uint8_t> bytes = [] {
#ifdef _WIN32
        auto file = qorrcja::ReadFileBytes(qorrcja::BuildPath(L"qorrcja_.dll"));
        if (!file)
            throw std::runtime_error("cannot read the built library");
        return *file;
#else
        const char* path = std::getenv("QORRCJA_LIBRARY");
        if (path == nullptr)
            throw std::runtime_error("QORRCJA_LIBRARY names no library");
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw std::runtime_error(std::string("cannot read ") + path);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
#endif
    }();
    return bytes;
}

// The numbered resources of one type, as the file's directory lists them.
std::vector<qorrcja::ResourceEntry> Entries(uint16_t type)
{
    static const qorrcja::ResourceDirectory dir =
        qorrcja::ReadResourceDirectory(LibraryFile(), qorrcja::ReadPe(LibraryFile()));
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
    for (size_t n : Cuts(file.size(), 1024)) {
        SCOPED_TRACE("image cut to " + std::to_string(n));
        EXPECT_FALSE(qorrcja::ParsePe(Prefix(file, n)));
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
                qorrcja::ParseError error("", 0, "");
                EXPECT_FALSE(qorrcja::ParseDib(Prefix(raw, n), true, &error)) << "cut to " << n;
            }
        }
        EXPECT_LT(0u, seen) << "no icon of " << c.width << " pixels";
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
    const auto pe = qorrcja::ReadPe(file);
    const auto dir = qorrcja::ReadResourceDirectory(file, pe);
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
