// The library's identity: the resource version tag as string IDS_RESOURCE_VERSION and as
// ResourceVersion of the version block, and the block's layout.
#include "reader/version_tree.h"
#include "support/library.h"

#include "zetdisplaycomres.h"

#include <gtest/gtest.h>


namespace {

// The tag the suite's components ask for, as they were built.
const std::wstring kTag = L"Base3.2Res1";

std::vector<uint8_t> VersionBlock() { return qorrcja::ModuleVersionBlock(qorrcja::Library()); }

std::optional<std::wstring> Query(std::vector<uint8_t>& block, const std::wstring& key)
{
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), key.c_str(), &value, &length) || value == nullptr)
        return std::nullopt;
    return std::wstring(static_cast<const wchar_t*>(value));
}

// A string of one table, looked up across every StringFileInfo node: the
// block holds one such node per translation, and VerQueryValue searches only
// the first.
std::optional<std::wstring> TableValue(const std::vector<uint8_t>& block, const std::wstring& table,
                                       const std::wstring& name)
{
    auto root = qorrcja::ParseVersionTree(block);
    if (!root)
        return std::nullopt;
    return qorrcja::TableValue(*root, table, name);
}

struct Translation {
    WORD language;
    WORD codePage;
    const wchar_t* key;
};

// The translations the block announces, in their stored order.
const Translation kTranslations[] = {
    {0x0809, 1200, L"080904B0"}, {0x0409, 1252, L"040904E4"}, {0x0407, 1252, L"040704E4"},
    {0x040C, 1200, L"040C04B0"}, {0x0410, 1200, L"041004B0"}, {0x0C0A, 1200, L"0C0A04B0"},
    {0x0411, 932, L"041103A4"},  {0x0416, 1200, L"041604B0"}, {0x0804, 936, L"080403A8"},
    {0x0404, 950, L"040403B6"},  {0x0412, 949, L"041203B5"},
};

TEST(Identity, TagIsItsStringInUsEnglishOnlyAloneInItsBlock)
{
    HMODULE lib = qorrcja::Library();
    // No language preference, and United States English, find it ...
    EXPECT_EQ(kTag, qorrcja::LoadText(lib, IDS_RESOURCE_VERSION));
    auto us = qorrcja::RawResource(lib, RT_STRING, IDS_RESOURCE_VERSION / 16 + 1, qorrcja::kEnglishUs);
    ASSERT_TRUE(us);
    // ... a lookup that accepts only Japanese does not.
    EXPECT_FALSE(qorrcja::RawResource(lib, RT_STRING, IDS_RESOURCE_VERSION / 16 + 1, qorrcja::kJapanese));
    EXPECT_EQ(std::vector<WORD>{qorrcja::kEnglishUs},
              qorrcja::ResourceLanguages(lib, RT_STRING, IDS_RESOURCE_VERSION / 16 + 1));
    // The tag is alone in its block: fifteen empty entries, then the tag.
    std::vector<uint8_t> expected(15 * 2, 0);
    uint16_t count = static_cast<uint16_t>(kTag.size());
    expected.insert(expected.end(), reinterpret_cast<uint8_t*>(&count), reinterpret_cast<uint8_t*>(&count) + 2);
    expected.insert(expected.end(), reinterpret_cast<const uint8_t*>(kTag.data()),
                    reinterpret_cast<const uint8_t*>(kTag.data() + kTag.size()));
    EXPECT_EQ(expected, *us);
    char ansi[32] = {};
    EXPECT_EQ(static_cast<int>(kTag.size()), LoadStringA(lib, IDS_RESOURCE_VERSION, ansi, sizeof ansi));
    EXPECT_EQ(qorrcja::Utf8(kTag), ansi);
    // The public header names the same tag.
    EXPECT_EQ(kTag, qorrcja::Wide(ZETDISPLAYCOMRES_VERSION_TAG));
}

TEST(Identity, VersionResourceIsOneUsEnglishBlockOfItsSize)
{
    HMODULE lib = qorrcja::Library();
    EXPECT_EQ(std::vector<WORD>{1}, qorrcja::ResourceIds(lib, RT_VERSION));
    EXPECT_EQ(std::vector<WORD>{qorrcja::kEnglishUs}, qorrcja::ResourceLanguages(lib, RT_VERSION, 1));
    auto raw = qorrcja::RawResource(lib, RT_VERSION, 1, qorrcja::kEnglishUs);
    ASSERT_TRUE(raw);
    EXPECT_EQ(9198u, raw->size());
}

TEST(Identity, FixedPartHoldsTheBinaryVersions)
{
    auto block = VersionBlock();
    ASSERT_FALSE(block.empty());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    ASSERT_EQ(sizeof(VS_FIXEDFILEINFO), length);
    EXPECT_EQ(0xFEEF04BDu, fixed->dwSignature);
    EXPECT_EQ(0x00010000u, fixed->dwStrucVersion);
    EXPECT_EQ(0x0006000Du, fixed->dwFileVersionMS);
    EXPECT_EQ(0x000A187Eu, fixed->dwFileVersionLS);
    EXPECT_EQ(0x00010006u, fixed->dwProductVersionMS);
    EXPECT_EQ(0x00100037u, fixed->dwProductVersionLS);
    EXPECT_EQ(0x3Fu, fixed->dwFileFlagsMask);
    EXPECT_EQ(0u, fixed->dwFileFlags);
    EXPECT_EQ(0x00040004u, fixed->dwFileOS);
    EXPECT_EQ(2u, fixed->dwFileType);
    EXPECT_EQ(0u, fixed->dwFileSubtype);
    EXPECT_EQ(0u, fixed->dwFileDateMS);
    EXPECT_EQ(0u, fixed->dwFileDateLS);
}

TEST(Identity, EveryTranslationAnswersTheSameValues)
{
    auto block = VersionBlock();
    ASSERT_FALSE(block.empty());
    const std::pair<const wchar_t*, const wchar_t*> values[] = {
        {L"CompanyName", L"Quillon Technologies Ltd."},
        {L"FileDescription", L"Japanese Common resource DLL"},
        {L"FileVersion", L"6.13.10.6270-3.07.01.0002"},
        {L"InternalName", L"qorrcja_"},
        {L"OriginalFilename", L"qorrcja_.dll"},
        {L"ResourceVersion", kTag.c_str()},
        {L"ProductName", L"Kestrix ZOLT"},
        {L"ProductVersion", L"1.06.16.0055"},
    };
    auto copyright = TableValue(block, L"080904B0", L"LegalCopyright");
    ASSERT_TRUE(copyright);
    EXPECT_NE(std::wstring::npos, copyright->find(L"2001"));
    for (const auto& t : kTranslations) {
        SCOPED_TRACE(qorrcja::Utf8(t.key));
        for (const auto& [key, value] : values) {
            SCOPED_TRACE(qorrcja::Utf8(key));
            EXPECT_EQ(value, TableValue(block, t.key, key).value_or(L"(absent)"));
        }
        EXPECT_EQ(copyright, TableValue(block, t.key, L"LegalCopyright"));
    }
    // VerQueryValue, which stops at the first StringFileInfo node, reaches
    // the first translation's table.
    EXPECT_EQ(kTag, Query(block, L"\\StringFileInfo\\080904B0\\ResourceVersion").value_or(L""));
}

TEST(Identity, TranslationsAreExactlyTheListedPairsInOrder)
{
    auto block = VersionBlock();
    ASSERT_FALSE(block.empty());
    // VerQueryValue finds the first Translation value; the block holds one
    // VarFileInfo per pair, so walk the tree for all of them.
    auto raw = qorrcja::RawResource(qorrcja::Library(), RT_VERSION, 1, qorrcja::kEnglishUs);
    ASSERT_TRUE(raw);
    auto root = qorrcja::ParseVersionTree(*raw);
    ASSERT_TRUE(root);
    ASSERT_EQ(9198u, root->length);
    ASSERT_EQ(L"VS_VERSION_INFO", root->key);
    std::vector<std::wstring> tables;
    std::vector<size_t> lengths;
    for (const auto& node : root->children) {
        ASSERT_GT(node.length, 0u);
        lengths.push_back(node.length);
        if (node.key == L"VarFileInfo") {
            ASSERT_EQ(1u, node.children.size());
            const auto& var = node.children[0];
            ASSERT_EQ(L"Translation", var.key);
            ASSERT_EQ(4u, var.valueLength);   // one pair per node
        } else {
            ASSERT_EQ(L"StringFileInfo", node.key);
            ASSERT_EQ(1u, node.children.size());
            tables.push_back(node.children[0].key);
        }
    }
    const auto translations = qorrcja::Translations(*root);
    ASSERT_EQ(11u, translations.size());
    ASSERT_EQ(11u, tables.size());
    for (size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE(qorrcja::Utf8(kTranslations[i].key));
        EXPECT_EQ(std::make_pair(kTranslations[i].language, kTranslations[i].codePage), translations[i]);
        EXPECT_EQ(kTranslations[i].key, tables[i]);
        EXPECT_EQ(68u, lengths[2 * i]);
        EXPECT_EQ(758u, lengths[2 * i + 1]);
    }
    // Queries for other pairs find nothing.
    for (const wchar_t* other : {L"041104B0", L"040904B0", L"000004B0", L"041103A8"})
        EXPECT_FALSE(TableValue(block, other, L"ResourceVersion")) << qorrcja::Utf8(other);
}

}  // namespace
