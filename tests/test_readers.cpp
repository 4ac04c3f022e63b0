// The shared readers refuse damaged data instead of reading past it: every
// truncated copy of a real group directory, version block and image file is
// rejected, and the whole one is read as the library stores it.
#include "reader/icon_group.h"
#include "reader/pe_image.h"
#include "reader/version_tree.h"
#include "support/library.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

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
    auto icons = qorrcja::RawResource(qorrcja::Library(), RT_GROUP_ICON, 6003, qorrcja::kNeutral);
    auto cursors = qorrcja::RawResource(qorrcja::Library(), RT_GROUP_CURSOR, 104, qorrcja::kNeutral);
    auto cursor = qorrcja::RawResource(qorrcja::Library(), RT_CURSOR, 17, qorrcja::kNeutral);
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
    auto raw = qorrcja::RawResource(qorrcja::Library(), RT_VERSION, 1, qorrcja::kEnglishUs);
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
    auto file = qorrcja::ReadFileBytes(qorrcja::BuildPath(L"qorrcja_.dll"));
    ASSERT_TRUE(file);
    auto pe = qorrcja::ParsePe(*file);
    ASSERT_TRUE(pe);
    ASSERT_EQ(pe->exports.size(), 1u);
    EXPECT_EQ(pe->exports[0].name, "ZetDisplayComResLoadError");
    EXPECT_EQ(pe->exportName, "qorrcja_.dll");
    EXPECT_FALSE(pe->imports.empty());
    for (size_t n : Cuts(file->size(), 1024)) {
        SCOPED_TRACE("image cut to " + std::to_string(n));
        EXPECT_FALSE(qorrcja::ParsePe(Prefix(*file, n)));
    }
    struct Case {
        const char* name;
        size_t at;
        uint32_t value;
    } cases[] = {
        {"NT header beyond the file", 0x3C, 0xFFFFFFF0u},
        {"NT header at the file's end", 0x3C, static_cast<uint32_t>(file->size() - 2)},
        {"no MZ signature", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto damaged = *file;
        std::memcpy(damaged.data() + c.at, &c.value, c.at == 0 ? 2 : 4);
        EXPECT_FALSE(qorrcja::ParsePe(damaged));
    }
}

}  // namespace
