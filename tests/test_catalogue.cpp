// The whole catalogue as a component enumerates it: which types it holds,
// how many resources of each and how many bytes, in which language, whether
// the resources that templates name are there, and the placeholder tokens of
// all strings.
#include "reader/dialog_template.h"
#include "support/library.h"
#include "support/record.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <tuple>
#include <string>
#include <vector>

namespace {

// The string table of the library: every present identifier with its text.
std::map<UINT, std::wstring> AllStrings()
{
    std::map<UINT, std::wstring> strings;
    for (const auto& s : qorrcja::StoredStrings(qorrcja::Library()))
        strings[s.id] = s.text;
    return strings;
}

// "1 resource", "2 resources", as the record counts.
std::string Counted(size_t n, const char* noun)
{
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

TEST(Catalogue, HoldsExactlyTheEightTypesAllByNumber)
{
    const std::vector<ULONG_PTR> expected{1, 2, 3, 5, 6, 12, 14, 16};
    EXPECT_EQ(expected, qorrcja::ResourceTypes(qorrcja::Library()));
}

// How many resources of each type the catalogue lists and how many bytes
// they come to, as the loader finds them, against the accepted record
// (tests/snapshot/catalogue.txt, which tools/record.sh writes from the
// file's resource directory): a change says which type moved. Strings come
// in blocks of sixteen, two bytes of count per entry and two per character;
// bitmaps are a header, a colour table and rows padded to four bytes; icon
// images add their mask; a group is a 6-byte directory and 14 bytes an entry.
TEST(Catalogue, CountAndBytesOfEachTypeAreTheRecords)
{
    struct Case {
        LPCWSTR type;
        const char* name;
    };
    const Case cases[] = {
        {RT_STRING, "RT_STRING"}, {RT_DIALOG, "RT_DIALOG"},         {RT_BITMAP, "RT_BITMAP"},
        {RT_ICON, "RT_ICON"},     {RT_GROUP_ICON, "RT_GROUP_ICON"}, {RT_CURSOR, "RT_CURSOR"},
        {RT_GROUP_CURSOR, "RT_GROUP_CURSOR"}, {RT_VERSION, "RT_VERSION"},
    };
    HMODULE lib = qorrcja::Library();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in catalogue.txt; " + qorrcja::kRecordAdvice);
        std::vector<WORD> ids = qorrcja::ResourceIds(lib, c.type);
        DWORD bytes = 0;
        for (WORD id : ids)
            bytes += qorrcja::FindView(lib, c.type, id).value_or(qorrcja::ResourceView{}).size;
        EXPECT_EQ(qorrcja::RecordValue("catalogue.txt", c.name),
                  Counted(ids.size(), "resource") + ", " + Counted(bytes, "byte"));
    }
    SCOPED_TRACE(std::string("strings in catalogue.txt; ") + qorrcja::kRecordAdvice);
    EXPECT_EQ(qorrcja::RecordValue("catalogue.txt", "strings"), std::to_string(AllStrings().size()));
}

TEST(Catalogue, EveryIdentifierExistsInOneLanguage)
{
    // Strings and dialogs are Japanese, but for the tag's block (9984 to
    // 9999) and the version block, which are United States English; images
    // are neutral.
    const std::vector<std::pair<LPCWSTR, WORD>> types{
        {RT_STRING, qorrcja::kJapanese}, {RT_DIALOG, qorrcja::kJapanese},   {RT_BITMAP, qorrcja::kNeutral},
        {RT_ICON, qorrcja::kNeutral},    {RT_GROUP_ICON, qorrcja::kNeutral}, {RT_CURSOR, qorrcja::kNeutral},
        {RT_GROUP_CURSOR, qorrcja::kNeutral}, {RT_VERSION, qorrcja::kEnglishUs},
    };
    const WORD tagBlock = 9999 / 16 + 1;
    HMODULE lib = qorrcja::Library();
    for (const auto& [type, language] : types) {
        for (WORD id : qorrcja::ResourceIds(lib, type)) {
            WORD expected = (type == RT_STRING && id == tagBlock) ? qorrcja::kEnglishUs : language;
            std::vector<WORD> languages = qorrcja::ResourceLanguages(lib, type, id);
            EXPECT_EQ(std::vector<WORD>{expected}, languages)
                << "type " << reinterpret_cast<ULONG_PTR>(type) << " id " << id;
        }
    }
}

// What the templates' bitmap and icon statics name, as (dialog, resource).
struct Reference {
    WORD dialog;
    LPCWSTR type;
    WORD id;
    bool operator<(const Reference& o) const
    {
        return std::tie(dialog, type, id) < std::tie(o.dialog, o.type, o.id);
    }
    bool operator==(const Reference& o) const { return !(*this < o) && !(o < *this); }
};

// A reference as "dialog 212: type 2, 8102", so that a failed comparison of
// two sets shows which pictures differ.
void PrintTo(const Reference& r, std::ostream* os)
{
    *os << "dialog " << r.dialog << ": type " << reinterpret_cast<ULONG_PTR>(r.type) << ", " << r.id;
}

TEST(Catalogue, ImagesNamedByTemplatesAreInTheLibraryBut149)
{
    HMODULE lib = qorrcja::Library();
    std::set<Reference> named;
    for (WORD dialog : qorrcja::ResourceIds(lib, RT_DIALOG)) {
        for (const auto& control : qorrcja::LibraryDialog(dialog).controls) {
            if (!control.windowClass.IsOrdinal(qorrcja::kStatic) || !control.text.isOrdinal)
                continue;
            DWORD kind = control.style & SS_TYPEMASK;
            if (kind == SS_BITMAP)
                named.insert({dialog, RT_BITMAP, control.text.ordinal});
            else if (kind == SS_ICON)
                named.insert({dialog, RT_GROUP_ICON, control.text.ordinal});
            else
                ADD_FAILURE() << "dialog " << dialog << " control " << control.id << " names resource "
                              << control.text.ordinal << " but is no picture";
        }
    }
    std::set<Reference> expected{
        {212, RT_BITMAP, 8102},   {212, RT_BITMAP, 8103},     {212, RT_BITMAP, 8104},
        {212, RT_BITMAP, 8105},   {212, RT_BITMAP, 8106},     {6000, RT_BITMAP, 136},
        {6001, RT_BITMAP, 136},   {188, RT_GROUP_ICON, 189},  {102, RT_GROUP_ICON, 202},
        {104, RT_GROUP_ICON, 32514}, {9989, RT_BITMAP, 149},
    };
    EXPECT_EQ(expected, named) << "the templates name other pictures than the catalogue's";
    for (const Reference& r : named) {
        bool present = qorrcja::FindView(lib, r.type, r.id).has_value();
        EXPECT_EQ(r.id != 149, present) << "dialog " << r.dialog << " names " << r.id;
    }
}

// The token names in braces in a text, and whether it holds a brace that is
// no part of a token.
struct Tokens {
    std::vector<std::wstring> names;
    bool strayBrace = false;
};

Tokens TokensIn(const std::wstring& text)
{
    Tokens t;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'}') {
            t.strayBrace = true;
        } else if (text[i] == L'{') {
            size_t end = text.find(L'}', i + 1);
            std::wstring name = end == std::wstring::npos ? L"" : text.substr(i + 1, end - i - 1);
            bool wellFormed = !name.empty();
            for (wchar_t c : name)
                wellFormed = wellFormed && ((c >= L'A' && c <= L'Z') || c == L'_');
            if (!wellFormed) {
                t.strayBrace = true;
                continue;
            }
            t.names.push_back(name);
            i = end;
        }
    }
    return t;
}

// True when a text holds a printf conversion ("%%" is none).
bool HasArgument(const std::wstring& text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == L'%') {
            if (text[i + 1] != L'%')
                return true;
            ++i;
        }
    }
    return false;
}

TEST(Tokens, EveryTokenIsOneOfTheTenNamesAndEachIsUsed)
{
    std::map<UINT, std::wstring> strings = AllStrings();
    std::map<std::wstring, int> uses;
    for (UINT id = 30001; id <= 30010; ++id) {
        ASSERT_TRUE(strings.count(id)) << "token name " << id << " is absent";
        uses[strings[id]] = 0;
    }
    ASSERT_EQ(10u, uses.size()) << "two token names are the same";
    for (const auto& [id, text] : strings) {
        Tokens t = TokensIn(text);
        EXPECT_FALSE(t.strayBrace) << "string " << id << " has a brace outside a token: " << qorrcja::Utf8(text);
        for (const auto& name : t.names) {
            auto found = uses.find(name);
            if (found == uses.end())
                ADD_FAILURE() << "string " << id << " holds the unknown token {" << qorrcja::Utf8(name) << "}";
            else
                ++found->second;
        }
    }
    for (const auto& [name, count] : uses)
        EXPECT_GT(count, 0) << "no string holds {" << qorrcja::Utf8(name) << "}";
}

TEST(Tokens, NoStringHoldsATokenAndAPrintfArgument)
{
    for (const auto& [id, text] : AllStrings()) {
        if (!TokensIn(text).names.empty()) {
            EXPECT_FALSE(HasArgument(text)) << "string " << id << ": " << qorrcja::Utf8(text);
        }
    }
}

}  // namespace
