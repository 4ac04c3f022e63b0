// 3D optimisation: the page (187) inside a real property sheet, the
// new-profile dialog (188), and the texts the 3D component takes by number:
// page strings, switch entries "ValueName\label" and registry locations.
#include "zetdisplaycomres.h"
#include "text/code_page.h"
#include "reader/dialog_template.h"
#include "support/expected_string.h"
#include "support/strings.h"
#include "support/library.h"
#include "support/record.h"
#include "support/printers.h"
#include "components/compare_dialog.h"
#include "components/hosting.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using qorrcja::Text;

using qorrcja::Utf8;

// The identifiers the area owns.
const std::vector<std::pair<UINT, UINT>> kOwnedRanges = {{5000, 5999}};

// Every identifier of the area that holds a string, as the accepted record
// (tests/snapshot/catalogue.txt) lists it.
std::set<UINT> PresentIds()
{
    // The ids come from the record and not from the library, so tests that walk this set notice a
    // string that has vanished from the library.
    const std::vector<UINT> ids = qorrcja::RecordStringIds(kOwnedRanges);
    return std::set<UINT>(ids.begin(), ids.end());
}

// Collects the three switch lists in the order Direct3D, OpenGL, AA. Both ends of each run are
// included, so an id added inside a run is covered by the tests below without a change here, apart
// from the totals they expect.
std::vector<UINT> SwitchEntries()
{
    std::vector<UINT> ids;
    for (UINT id = IDS_OPT3D_D3D_SWITCH_FIRST; id <= IDS_OPT3D_D3D_SWITCH_LAST; ++id)
        ids.push_back(id);
    for (UINT id = IDS_OPT3D_OGL_SWITCH_FIRST; id <= IDS_OPT3D_OGL_SWITCH_LAST; ++id)
        ids.push_back(id);
    for (UINT id = IDS_OPT3D_AA_SWITCH_FIRST; id <= IDS_OPT3D_AA_SWITCH_LAST; ++id)
        ids.push_back(id);
    return ids;
}

// Gives the part before the first backslash: "Abc\label" yields "Abc". Without a backslash find
// returns npos and the whole entry comes back.
std::wstring ValueName(const std::wstring& entry)
{
    return entry.substr(0, entry.find(L'\\'));
}

// Gives all that follows the first backslash, or an empty string when there is none, so callers
// can detect a malformed entry by an empty label. A second backslash would stay in the label.
std::wstring Label(const std::wstring& entry)
{
    size_t slash = entry.find(L'\\');
    return slash == std::wstring::npos ? std::wstring() : entry.substr(slash + 1);
}

// ---------------------------------------------------------------- strings

TEST(Opt3dStrings, ExactlyTheCatalogueIdsOfTheAreaArePresent)
{
    const std::set<UINT> present = PresentIds();
    // An empty record would let the loops over PresentIds in the other tests pass without checking
    // a single string, so it is ruled out here.
    ASSERT_FALSE(present.empty()) << "the record lists no string of the area";
    for (UINT id = 5000; id <= 5999; ++id) {
        auto s = qorrcja::StoredString(qorrcja::Library(), id);
        // Comparing two booleans catches both directions: a recorded string the library lacks, and
        // a stored string the record does not list.
        EXPECT_EQ(present.count(id) == 1, s.has_value())
            << "string " << id << ": listed in the record's catalogue.txt (first), held by the library (second); "
            << qorrcja::kRecordAdvice;
        if (s) {
            EXPECT_FALSE(s->empty()) << id;
        }
    }
    // The ids just after each run (after each switch list, the gaps between
    // the lists and among the registry names): requests fail as for any
    // missing resource.
    for (auto [first, last] : qorrcja::RecordStringRanges(kOwnedRanges)) {
        // Skips a neighbour that lies outside the area, such as 6000 after a run ending at 5999,
        // and one that the record lists itself.
        if (last + 1 > 5999 || present.count(last + 1))
            continue;
        SCOPED_TRACE(last + 1);
        wchar_t buffer[16] = {L'x'};
        EXPECT_EQ(0, LoadStringW(qorrcja::Library(), last + 1, buffer, 16));
    }
}

TEST(Opt3dStrings, BlocksAreJapaneseOnly)
{
    std::set<WORD> blocks;
    // Windows stores strings in blocks of 16, numbered from 1. For id 5150 this gives 5150 / 16 +
    // 1 = 322, the block holding 5136 to 5151. The set makes sure a block shared by several ids is
    // examined once.
    for (UINT id : PresentIds())
        blocks.insert(static_cast<WORD>(id / 16 + 1));
    for (WORD block : blocks)
        EXPECT_EQ(std::vector<WORD>{qorrcja::kJapanese}, qorrcja::ResourceLanguages(qorrcja::Library(), RT_STRING, block))
            << "block " << block;
}

TEST(Opt3dStrings, OneBlankStringsKeepTheirBlank)
{
    // A text of one blank is easily trimmed away by an editor or a conversion. LoadStringW tells
    // the two apart: it returns 1 for the blank, but 0 for an empty or missing string.
    for (UINT id : {5150u, 5450u, 5999u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(std::optional<std::wstring>(L" "), qorrcja::StoredString(qorrcja::Library(), id));
        wchar_t buffer[8] = {};
        EXPECT_EQ(1, LoadStringW(qorrcja::Library(), id, buffer, 8));
        EXPECT_STREQ(L" ", buffer);
    }
}

TEST(Opt3dStrings, ExecutableFilterKeepsAllItsBarsAndAlternatesDescriptionAndPattern)
{
    const std::wstring filter = Text(IDS_OPT3D_EXE_FILTER);
    // The exact length catches a lost or added character that the structural checks further down
    // would accept, such as a changed word in a description.
    EXPECT_EQ(72u, filter.size()) << Utf8(filter);
    EXPECT_EQ(filter, qorrcja::LoadText(qorrcja::Library(), IDS_OPT3D_EXE_FILTER));
    // Without two characters, size() - 2 in the next check would wrap round and substr would
    // throw.
    ASSERT_GE(filter.size(), 2u);
    EXPECT_EQ(L"||", filter.substr(filter.size() - 2));

    std::vector<std::wstring> fields;
    size_t start = 0;
    // Cuts off one field per bar, so "a|*.b||" gives "a", "*.b" and an empty field, with start
    // ending at 7, the length of the text. A start short of the length means that text follows the
    // last bar.
    for (size_t bar; (bar = filter.find(L'|', start)) != std::wstring::npos; start = bar + 1)
        fields.push_back(filter.substr(start, bar - start));
    EXPECT_EQ(filter.size(), start) << "text after the last bar";
    // Two pairs of description and pattern, plus the empty field between the two closing bars,
    // make five. The indexing below relies on this count.
    ASSERT_EQ(5u, fields.size());
    EXPECT_TRUE(fields[4].empty());
    for (size_t i = 0; i < 4; ++i) {
        const std::wstring& f = fields[i];
        ASSERT_FALSE(f.empty()) << i;
        EXPECT_NE(L' ', f.front()) << i;
        EXPECT_NE(L' ', f.back()) << i;
        // Patterns are "*.ext" lists; descriptions name them in brackets.
        bool pattern = f.compare(0, 2, L"*.") == 0;
        // Fields count from 0, so descriptions stand at 0 and 2 and patterns at 1 and 3.
        EXPECT_EQ(i % 2 == 1, pattern) << Utf8(f);
        if (!pattern) {
            EXPECT_EQ(L')', f.back()) << Utf8(f);
            continue;
        }
        EXPECT_EQ(std::wstring::npos, f.find(L' ')) << Utf8(f);
        // Walks the extensions of one pattern. In "*.abc;*.de" item is first 0, the semicolon is
        // found at 5 and item becomes 6; no further semicolon ends the loop. An empty item, as
        // after a trailing semicolon, fails the "*." check.
        for (size_t item = 0;;) {
            EXPECT_EQ(0, f.compare(item, 2, L"*.")) << Utf8(f) << " at " << item;
            size_t next = f.find(L';', item);
            if (next == std::wstring::npos)
                break;
            item = next + 1;
        }
    }
}

// Texts a component formats take exactly one %s; nothing else in the range
// holds a printf directive or a placeholder token.
TEST(Opt3dStrings, OnlyTheFormatTextsCarryOnePercentS)
{
    // A text that gains or loses its %s must be added to or removed from this set, and the table
    // of sample arguments in the wsprintfA test should follow it.
    const std::set<UINT> formats{IDS_OPT3D_CONFIRM_RESET,  IDS_OPT3D_EXE_HAS_PROFILE, IDS_OPT3D_NAME_EXISTS,
                                 IDS_OPT3D_CONFIRM_DELETE, IDS_OPT3D_HKLM_KEY_FORMAT, IDS_OPT3D_HKLM_LASTAPP_FORMAT,
                                 IDS_OPT3D_CONFIRM_CREATE};
    for (UINT id : PresentIds()) {
        const std::wstring s = Text(id);
        size_t percent = s.find(L'%');
        if (formats.count(id)) {
            // This has to be an ASSERT, because compare throws when it is given npos as a
            // position.
            ASSERT_NE(std::wstring::npos, percent) << id;
            EXPECT_EQ(0, s.compare(percent, 2, L"%s")) << id;
            // No second percent sign is allowed, not even "%%". A second directive would make
            // wsprintfA read an argument that the caller never passed.
            EXPECT_EQ(std::wstring::npos, s.find(L'%', percent + 1)) << id;
        } else {
            EXPECT_EQ(std::wstring::npos, percent) << id << ": " << Utf8(s);
        }
        EXPECT_EQ(std::wstring::npos, s.find_first_of(L"{}")) << id << ": " << Utf8(s);
    }
}

// Components read the texts through the ANSI functions of code page 932 and
// format them with wsprintfA: every text must survive that round trip.
TEST(Opt3dStrings, TextsSurviveCodePage932AndWsprintfA)
{
    // LoadStringA converts to the system's ANSI code page. Under another one the comparisons below
    // would fail for reasons that have nothing to do with the texts.
    ASSERT_EQ(932u, GetACP()) << "the tests run under a Japanese ANSI code page";
    for (UINT id : PresentIds()) {
        char ansi[512] = {};
        int n = LoadStringA(qorrcja::Library(), id, ansi, sizeof ansi);
        // The bytes are converted back and compared with the wide text, so a character without a
        // form in code page 932 shows up as a difference. The strings are compared as UTF-8 to
        // keep failure messages readable.
        EXPECT_EQ(Utf8(Text(id)), qorrcja::Utf8(qorrcja::FromCodePage932(ansi, n))) << id;
    }

    struct Case {
        UINT id;
        const char* argument;
    };
    const Case cases[] = {
        {IDS_OPT3D_HKLM_KEY_FORMAT, "Software\\Kestrix\\Kestrix250"},
        {IDS_OPT3D_HKLM_LASTAPP_FORMAT, "Software\\Kestrix\\Kestrix250"},
        {IDS_OPT3D_CONFIRM_RESET, "Game1"},
        {IDS_OPT3D_EXE_HAS_PROFILE, "C:\\Games\\game.exe"},
        {IDS_OPT3D_NAME_EXISTS, "Game1"},
        {IDS_OPT3D_CONFIRM_DELETE, "Game1"},
        {IDS_OPT3D_CONFIRM_CREATE, "game.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        char format[512] = {};
        ASSERT_GT(LoadStringA(qorrcja::Library(), c.id, format, sizeof format), 0);
        // wsprintfA writes at most 1024 characters, the terminator included, which is the size of
        // this buffer.
        char out[1024] = {};
        int n = wsprintfA(out, format, c.argument);
        std::wstring expected = Text(c.id);
        // Widening byte by byte is correct for ASCII only, so the sample arguments must stay
        // within ASCII.
        std::wstring argument(c.argument, c.argument + strlen(c.argument));
        // Builds the expected text without any formatting function: the two characters of "%s"
        // give way to the argument.
        expected.replace(expected.find(L"%s"), 2, argument);
        EXPECT_EQ(Utf8(expected), qorrcja::Utf8(qorrcja::FromCodePage932(out, n)));
    }
    // The two key formats supply the backslashes around the key path.
    char out[256] = {};
    char format[128] = {};
    LoadStringA(qorrcja::Library(), IDS_OPT3D_HKLM_KEY_FORMAT, format, sizeof format);
    wsprintfA(out, format, "Software\\Kestrix");
    EXPECT_STREQ("HKEY_LOCAL_MACHINE\\Software\\Kestrix\\", out);
    LoadStringA(qorrcja::Library(), IDS_OPT3D_HKLM_LASTAPP_FORMAT, format, sizeof format);
    wsprintfA(out, format, "Software\\Kestrix");
    EXPECT_STREQ("HKEY_LOCAL_MACHINE\\Software\\Kestrix\\LastApp", out);
}

TEST(Opt3dStrings, RegistryPathsHoldSingleBackslashesWhereTheyBelong)
{
    const std::wstring root = L"HKEY_LOCAL_MACHINE\\";
    for (UINT id : PresentIds())
        EXPECT_EQ(std::wstring::npos, Text(id).find(L"\\\\")) << id << " holds a doubled backslash";
    // These six are relative paths. They begin with a backslash and do not end with one, so they
    // can be appended to a key path, and they must not name a root themselves.
    for (UINT id : {UINT(IDS_OPT3D_GAME_SETTINGS), UINT(IDS_OPT3D_GAME_SETTINGS_DEFAULT), UINT(IDS_OPT3D_APP_PROFILES),
                    UINT(IDS_OPT3D_APP_PROFILES_DEFAULT), UINT(IDS_OPT3D_LAYOUT_KEY), UINT(IDS_OPT3D_GLOBAL_KEY)}) {
        const std::wstring s = Text(id);
        ASSERT_GE(s.size(), 2u) << id;
        EXPECT_EQ(L'\\', s.front()) << id;
        EXPECT_NE(L'\\', s.back()) << id;
        EXPECT_EQ(std::wstring::npos, s.find(L"HKEY_")) << id;
    }
    // These four, in contrast, are full paths and must start with the root, including its
    // backslash.
    for (UINT id : {UINT(IDS_OPT3D_HAL_KEY), UINT(IDS_OPT3D_STRICT_LOCKS_KEY), UINT(IDS_OPT3D_HKLM_KEY_FORMAT),
                    UINT(IDS_OPT3D_HKLM_LASTAPP_FORMAT)})
        EXPECT_EQ(0, Text(id).compare(0, root.size(), root)) << id;
    EXPECT_EQ(L'\\', Text(IDS_OPT3D_HKLM_KEY_FORMAT).back());
    // Profile keys and their "Default" subkeys.
    EXPECT_EQ(Text(IDS_OPT3D_GAME_SETTINGS) + L"\\Default", Text(IDS_OPT3D_GAME_SETTINGS_DEFAULT));
    EXPECT_EQ(Text(IDS_OPT3D_APP_PROFILES) + L"\\Default", Text(IDS_OPT3D_APP_PROFILES_DEFAULT));
    // The strict-locks value name is the last component of its path.
    const std::wstring locks = Text(IDS_OPT3D_STRICT_LOCKS_KEY);
    // With no backslash in the path, rfind returns npos, npos + 1 wraps to 0, and the value name
    // is compared with the whole text.
    EXPECT_EQ(Text(IDS_OPT3D_STRICT_LOCKS_VALUE), locks.substr(locks.rfind(L'\\') + 1));
    // Value names are plain words.
    for (UINT id : {UINT(IDS_OPT3D_HAL_VALUE), UINT(IDS_OPT3D_STRICT_LOCKS_VALUE), UINT(IDS_OPT3D_DISABLE_VALUE)}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(std::wstring::npos, Text(id).find_first_of(L"\\ "));
    }
}

TEST(Opt3dStrings, EverySwitchEntrySplitsIntoValueNameAndLabel)
{
    const auto entries = SwitchEntries();
    // The total covers all three lists. It has to change together with the FIRST and LAST
    // identifiers.
    ASSERT_EQ(33u, entries.size());
    for (UINT id : entries) {
        const std::wstring s = Text(id);
        // ValueName and Label both split at the first backslash, so a second one would silently
        // end up in the label. The ASSERT stops before a malformed entry is taken apart.
        ASSERT_EQ(1, std::count(s.begin(), s.end(), L'\\')) << id << ": " << Utf8(s);
        const std::wstring name = ValueName(s);
        EXPECT_GE(name.size(), 5u) << id;
        EXPECT_LE(name.size(), 28u) << id;
        // Explicit ranges keep the check to ASCII letters and digits whatever the locale is.
        for (wchar_t c : name)
            EXPECT_TRUE((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9'))
                << id << ": " << Utf8(name);
        EXPECT_FALSE(Label(s).empty()) << id;
    }
}

// Labels read "[feature] を<verb>", after a "!" where the label states the
// opposite of its value name; 5052, 5066, 5603 and 5067 are sentences or
// names without brackets.
TEST(Opt3dStrings, SwitchLabelsFollowTheBracketPattern)
{
    // The order matters, because the counts at the end of the test refer to these verbs by index.
    const std::wstring verbs[] = {L"強制します", L"イネーブルします", L"ディスエーブルします", L"制御します",
                                  L"使用します"};
    std::map<std::wstring, int> verbCount;
    std::set<UINT> bang;
    std::set<UINT> unbracketed;
    for (UINT id : SwitchEntries()) {
        std::wstring label = Label(Text(id));
        // The "!" is noted and removed before the bracket is looked for, so marked and plain
        // labels go through the same checks. A label can therefore land in both bang and
        // unbracketed, as IDS_OPT3D_D3D_DISABLEENTNL does.
        if (!label.empty() && label.front() == L'!') {
            bang.insert(id);
            label.erase(0, 1);
        }
        // Finds the closing bracket together with the blank and particle after it, three
        // characters in all. In "[ab] を使用します" close is 3 and the verb starts at 6.
        size_t close = label.find(L"] を");
        if (close == std::wstring::npos) {
            unbracketed.insert(id);
            continue;
        }
        // One label opens with the full-width bracket U+FF3B but closes with the ASCII one, so
        // only the opening character differs here.
        const wchar_t open = id == IDS_OPT3D_OGL_ENABLEVSYNC ? L'\uFF3B' : L'[';
        EXPECT_EQ(open, label.front()) << id;
        // Searching from position 1 skips the opening bracket itself; any further one, in either
        // width, is an error.
        EXPECT_EQ(std::wstring::npos, label.find_first_of(L"[\uFF3B", 1)) << id;
        EXPECT_EQ(close, label.find(L']')) << id;
        // With the opening bracket at 0, a closing one at 1 would leave no name between them.
        EXPECT_GT(close, 1u) << id << ": empty feature name";
        const std::wstring verb = label.substr(close + 3);
        // The whole remainder must equal one of the verbs, so a trailing blank or full stop fails
        // too.
        EXPECT_EQ(1, std::count(std::begin(verbs), std::end(verbs), verb)) << id << ": " << Utf8(verb);
        ++verbCount[verb];
    }
    EXPECT_EQ((std::set<UINT>{IDS_OPT3D_D3D_DISABLEENTNL, IDS_OPT3D_OGL_ENABLEVSYNC}), bang);
    EXPECT_EQ((std::set<UINT>{IDS_OPT3D_D3D_NORENDERSTILLFLIP, IDS_OPT3D_D3D_DISABLEXSSYSS,
                              IDS_OPT3D_D3D_DISABLEENTNL, IDS_OPT3D_AA_DISABLEXSSYSS}), unbracketed);
    // The five counts add up to 29. With the four unbracketed labels that makes the 33 switch
    // entries, so a new entry changes one of these numbers or the set above.
    EXPECT_EQ(14, verbCount[verbs[0]]);
    EXPECT_EQ(9, verbCount[verbs[1]]);
    EXPECT_EQ(2, verbCount[verbs[2]]);
    EXPECT_EQ(2, verbCount[verbs[3]]);
    EXPECT_EQ(2, verbCount[verbs[4]]);
    // "T&L" is an abbreviation: exactly one ampersand, not doubled.
    const std::wstring tnl = Label(Text(IDS_OPT3D_D3D_DISABLEENTNL));
    EXPECT_EQ(1, std::count(tnl.begin(), tnl.end(), L'&'));
    EXPECT_NE(std::wstring::npos, tnl.find(L"T&L"));
}

// Texts that repeat others are each stored under their own identifier.
TEST(Opt3dStrings, RepeatedTextsAreStoredUnderEachIdentifier)
{
    struct Same {
        UINT a, b;
    };
    // These pairs match in full, value name included, so an edit to one text has to be made to its
    // partner as well.
    for (const auto& p : {Same{IDS_OPT3D_D3D_ENABLEXSSYSS, IDS_OPT3D_AA_ENABLEXSSYSS},
                          Same{IDS_OPT3D_D3D_DISABLEXSSYSS, IDS_OPT3D_AA_DISABLEXSSYSS},
                          Same{IDS_OPT3D_API_MINIGL, IDS_OPT3D_API_MINIGL_SHORT},
                          Same{IDS_OPT3D_API_OPENGL, IDS_OPT3D_API_OPENGL_SHORT}}) {
        // Two empty texts would compare equal, so the first of each pair is checked to hold
        // something.
        EXPECT_FALSE(Text(p.a).empty()) << p.a;
        EXPECT_EQ(Text(p.a), Text(p.b)) << p.a << " and " << p.b;
    }
    // Same label under another value name.
    for (const auto& p : {Same{IDS_OPT3D_D3D_ENABLEYSS, IDS_OPT3D_AA_DISABLEXSS},
                          Same{IDS_OPT3D_D3D_ENABLEXSS, IDS_OPT3D_AA_DISABLEYSS},
                          Same{IDS_OPT3D_D3D_ZSTORE, IDS_OPT3D_OGL_UIDUMMYSTORING},
                          Same{IDS_OPT3D_D3D_FORCELARGETEXTODXT1, IDS_OPT3D_OGL_UIDUMMYTEXTURECOMPRESSION},
                          Same{IDS_OPT3D_D3D_UIDUMMYSSCONTROL, IDS_OPT3D_OGL_UIDUMMYFULLSCENEANTIALIAS}}) {
        EXPECT_EQ(Label(Text(p.a)), Label(Text(p.b))) << p.a << " and " << p.b;
        EXPECT_NE(ValueName(Text(p.a)), ValueName(Text(p.b))) << p.a << " and " << p.b;
    }
    // 5051 has the words of 5358 with an ASCII bracket and no "!".
    std::wstring vsync = Label(Text(IDS_OPT3D_OGL_ENABLEVSYNC));
    ASSERT_GE(vsync.size(), 2u);
    EXPECT_EQ(L"!\uFF3B", vsync.substr(0, 2));
    // Drops the "!" and the full-width bracket, two characters, and puts an ASCII bracket in their
    // place.
    EXPECT_EQ(L"[" + vsync.substr(2), Label(Text(IDS_OPT3D_D3D_NOVSYNCLOCK)));
    // The two labels of the advanced toggle and the plain word.
    const std::wstring open = Text(IDS_OPT3D_ADVANCED_OPEN);
    const std::wstring close = Text(IDS_OPT3D_ADVANCED_CLOSE);
    // The lengths are checked first because size() - 3 would wrap round on a shorter text.
    ASSERT_GT(open.size(), 3u);
    ASSERT_GT(close.size(), 3u);
    EXPECT_EQ(L" >>", open.substr(open.size() - 3));
    EXPECT_EQ(L"<< ", close.substr(0, 3));
    // The marker is three characters long on either side: "X(&D) >>" loses its end and "<< X(&D)"
    // its beginning, and both leave "X(&D)".
    EXPECT_EQ(open.substr(0, open.size() - 3), close.substr(3));
    EXPECT_EQ(Text(IDS_OPT3D_ADVANCED) + L"(&D)", close.substr(3));
}

// ---------------------------------------------------------------- dialogs

struct ExpectedControl {
    // One expected control. When name is set it decides the class and classOrdinal is not looked
    // at. The styles are complete values and not masks, so a single additional bit in the template
    // is a failure.
    DWORD id;
    WORD classOrdinal;    // predefined class, or 0 for a named one
    const wchar_t* name;  // named class as stored and as Windows reports it
    DWORD style;
    DWORD exStyle;
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Rows stand in template order. The raw comparison goes by position and the property sheet test
// compares creation order with this table, so moving a row breaks both.
const ExpectedControl kPageControls[] = {
    {IDC_OPT3D_INTRO, qorrcja::kStatic, nullptr, kChild | SS_LEFT | WS_GROUP, 0},
    {IDC_OPT3D_PROFILE_LABEL, qorrcja::kStatic, nullptr, kChild | SS_LEFT | WS_GROUP, 0},
    {IDC_OPT3D_PROFILE_LIST, 0, L"ComboBoxEx32",
     kChild | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 0},
    {IDC_OPT3D_PICTURE_BUTTON, qorrcja::kButton, nullptr, kChild | BS_PUSHBUTTON | BS_BITMAP | WS_TABSTOP, WS_EX_CLIENTEDGE},
    {IDC_OPT3D_TABS, 0, L"SysTabControl32", kChild, 0},
    {IDC_OPT3D_SWITCH_TREE, 0, L"SysTreeView32", kChild | WS_BORDER | WS_TABSTOP, 0},
    {IDC_OPT3D_ADVANCED, qorrcja::kButton, nullptr, kChild | BS_AUTORADIOBUTTON | BS_PUSHLIKE | WS_TABSTOP, 0},
    {IDC_OPT3D_RESET, qorrcja::kButton, nullptr, kChild | BS_PUSHBUTTON | WS_TABSTOP, WS_EX_TRANSPARENT},
    {IDC_OPT3D_OVER_ADVANCED, qorrcja::kButton, nullptr, kChild | BS_PUSHBUTTON | WS_TABSTOP, WS_EX_TRANSPARENT},
    {IDC_OPT3D_OVER_RESET, qorrcja::kButton, nullptr, kChild | BS_PUSHBUTTON | WS_TABSTOP, WS_EX_TRANSPARENT},
    {IDC_OPT3D_OPENGL, qorrcja::kButton, nullptr, kChild | BS_PUSHBUTTON | WS_TABSTOP, 0},
};

// The value -1 as an unsigned 32-bit id, used by controls that nothing needs to look up.
constexpr DWORD kMinusOne = 0xFFFFFFFFu;

// Three static controls share the id -1 and cannot be told apart by it, so their position in this
// table is what identifies them.
const ExpectedControl kNewProfileControls[] = {
    {IDC_OPT3D_NEW_PROFILE_ICON, qorrcja::kStatic, nullptr, kChild | SS_ICON, 0},
    {kMinusOne, qorrcja::kStatic, nullptr, kChild | SS_LEFT | SS_SUNKEN, 0},
    {kMinusOne, qorrcja::kStatic, nullptr, kChild | SS_LEFT | SS_CENTERIMAGE | WS_GROUP, 0},
    {IDC_OPT3D_PROFILE_NAME, qorrcja::kEdit, nullptr, kChild | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0},
    {kMinusOne, qorrcja::kStatic, nullptr, kChild | SS_LEFT | SS_CENTERIMAGE | WS_GROUP, 0},
    {IDC_OPT3D_EXECUTABLE, qorrcja::kEdit, nullptr, kChild | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP,
     WS_EX_CLIENTEDGE},
    {IDC_OPT3D_BROWSE, qorrcja::kButton, nullptr, kChild | BS_PUSHBUTTON | BS_ICON | WS_TABSTOP, WS_EX_CLIENTEDGE},
    {IDOK, qorrcja::kButton, nullptr, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, qorrcja::kButton, nullptr, kChild | BS_PUSHBUTTON | WS_TABSTOP, 0},
};

// N is deduced from the table, so the expected number of controls follows its rows. A failed
// ASSERT in here leaves this helper only, and the calling test carries on.
template <size_t N>
void ExpectRawControls(const qorrcja::DialogTemplate& t, const ExpectedControl (&expected)[N])
{
    ASSERT_EQ(N, t.controls.size());
    for (size_t i = 0; i < N; ++i) {
        const auto& c = t.controls[i];
        const auto& e = expected[i];
        // The cast prints the shared id as -1 instead of 4294967295.
        SCOPED_TRACE("control " + std::to_string(i) + " id " + std::to_string(static_cast<int>(e.id)));
        EXPECT_EQ(e.id, c.id);
        if (e.name != nullptr)
            EXPECT_EQ(qorrcja::Named(e.name), c.windowClass);
        else
            EXPECT_EQ(qorrcja::Ordinal(e.classOrdinal), c.windowClass);
        EXPECT_EQ(e.style, c.style) << std::hex << c.style << " expected " << e.style;
        EXPECT_EQ(e.exStyle, c.exStyle) << std::hex << c.exStyle;
        EXPECT_EQ(0u, c.helpId);
        // No control may carry creation data, the extra bytes a template can pass to a control's
        // window procedure.
        EXPECT_EQ(0u, c.extraBytes);
    }
}

TEST(Opt3dPage, TemplateHoldsItsCaptionControlsAndTheTextsTheComponentUses)
{
    // Its form, styles (no WS_DISABLED), size and font stand in
    // tests/test_templates.cpp.
    const auto t = qorrcja::LibraryDialog(IDD_OPT3D_PAGE);
    EXPECT_EQ(Text(IDS_OPT3D_TITLE), t.caption);
    ExpectRawControls(t, kPageControls);

    // Texts the component relies on: the toggle's template label is 5004, the
    // reset label is 5703, the explanation begins with 5502; the three buttons
    // the component labels itself are empty.
    EXPECT_EQ(qorrcja::Named(Text(IDS_OPT3D_ADVANCED_OPEN)), t.Control(IDC_OPT3D_ADVANCED)->text);
    EXPECT_EQ(qorrcja::Named(Text(IDS_OPT3D_PRESET_RESET)), t.Control(IDC_OPT3D_RESET)->text);
    const std::wstring intro = t.Control(IDC_OPT3D_INTRO)->text.text;
    const std::wstring first = Text(IDS_OPT3D_INTRO_SHORT);
    // The explanation must be strictly longer than the short text, so the template has to hold
    // more than its opening.
    EXPECT_GT(intro.size(), first.size());
    EXPECT_EQ(0, intro.compare(0, first.size(), first));
    for (DWORD id : {IDC_OPT3D_PICTURE_BUTTON, IDC_OPT3D_OVER_ADVANCED, IDC_OPT3D_OVER_RESET}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(t.Control(id)->text.Empty());
    }
}

TEST(Opt3dPage, CreatedInAPropertySheetWithItsControlsEnabledAndVisible)
{
    qorrcja::PropertySheetPage sheet(qorrcja::Library(), IDD_OPT3D_PAGE);
    HWND page = sheet.Page();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(Text(IDS_OPT3D_TITLE), sheet.TabLabel());
    EXPECT_TRUE(IsWindowEnabled(page));

    // Creation order is template order.
    std::vector<int> order;
    for (HWND child : qorrcja::Children(page))
        order.push_back(GetDlgCtrlID(child));
    // The expected order is taken from the same table as the template test, so there is one list
    // to maintain.
    std::vector<int> expectedOrder;
    for (const auto& e : kPageControls)
        expectedOrder.push_back(static_cast<int>(e.id));
    EXPECT_EQ(expectedOrder, order);

    // Every control as the template gives it, allowing for what the dialog
    // manager changes; all of them shown and enabled.
    EXPECT_EQ(std::vector<std::string>{}, qorrcja::TemplateDifferences(page, qorrcja::LibraryDialog(IDD_OPT3D_PAGE)));
    for (const auto& e : kPageControls) {
        SCOPED_TRACE("control " + std::to_string(e.id));
        // IsWindowVisible also requires every parent window to be visible, so this holds only
        // while the sheet itself is shown.
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, static_cast<int>(e.id))));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, static_cast<int>(e.id))));
    }
    EXPECT_EQ(Text(IDS_OPT3D_ADVANCED_OPEN), qorrcja::Control(page, IDC_OPT3D_ADVANCED).text);

    // The textless buttons lie over the toggle (same corner, one unit wider)
    // and exactly over the reset button.
    const RECT toggle = qorrcja::Control(page, IDC_OPT3D_ADVANCED).rect;
    const RECT overToggle = qorrcja::Control(page, IDC_OPT3D_OVER_ADVANCED).rect;
    const RECT reset = qorrcja::Control(page, IDC_OPT3D_RESET).rect;
    const RECT overReset = qorrcja::Control(page, IDC_OPT3D_OVER_RESET).rect;
    EXPECT_EQ(toggle.left, overToggle.left);
    EXPECT_EQ(toggle.top, overToggle.top);
    EXPECT_EQ(toggle.bottom, overToggle.bottom);
    // Only the right edge differs. The check asks for more width without a pixel count, since
    // dialog units scale with the font.
    EXPECT_GT(overToggle.right, toggle.right);
    EXPECT_EQ(reset, overReset);
    // The picture button sits flush against the right edge of the profile list.
    const RECT list = qorrcja::Control(page, IDC_OPT3D_PROFILE_LIST).rect;
    const RECT picture = qorrcja::Control(page, IDC_OPT3D_PICTURE_BUTTON).rect;
    // The right edge of a RECT lies just outside the rectangle, so equal values mean that the two
    // touch without overlapping.
    EXPECT_EQ(list.right, picture.left);
    EXPECT_EQ(list.top, picture.top);
}

TEST(Opt3dPage, AdvancedToggleIsThePagesOnlyRadioAndStaysPressedWhenClicked)
{
    qorrcja::PropertySheetPage sheet(qorrcja::Library(), IDD_OPT3D_PAGE);
    HWND page = sheet.Page();
    ASSERT_NE(nullptr, page);
    int radios = 0;
    for (HWND child : qorrcja::Children(page)) {
        // The button type sits in the low bits of the style, next to flags such as BS_PUSHLIKE and
        // BS_BITMAP, so it must be masked out before it is compared.
        DWORD type = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE)) & BS_TYPEMASK;
        // The class is checked as well, because the same low bits mean something else for other
        // window classes.
        if (lstrcmpiW(qorrcja::ClassOf(child).c_str(), L"Button") == 0 && (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON))
            ++radios;
    }
    // An automatic radio button is cleared when another in its group is clicked. As the only one
    // on the page it stays checked on further clicks, so code that wants it released must send
    // BM_SETCHECK.
    EXPECT_EQ(1, radios);
    HWND toggle = GetDlgItem(page, IDC_OPT3D_ADVANCED);
    EXPECT_EQ(BST_UNCHECKED, SendMessageW(toggle, BM_GETCHECK, 0, 0));
    SendMessageW(toggle, BM_CLICK, 0, 0);
    // Handles messages still waiting in the queue after the click, before the state is read.
    qorrcja::PumpMessages();
    EXPECT_EQ(BST_CHECKED, SendMessageW(toggle, BM_GETCHECK, 0, 0));
}

TEST(Opt3dNewProfile, TemplateHoldsItsControlsWithTheIconByNumber)
{
    // Its form, styles, size and font stand in tests/test_templates.cpp.
    const auto t = qorrcja::LibraryDialog(IDD_OPT3D_NEW_PROFILE);
    // Compares the controls by position, which also covers the three that share the id -1.
    ExpectRawControls(t, kNewProfileControls);
    // The icon is a reference by number; the edit fields start empty.
    EXPECT_EQ(qorrcja::Ordinal(IDI_APPLICATION_WINDOW), t.Control(IDC_OPT3D_NEW_PROFILE_ICON)->text);
    EXPECT_TRUE(t.Control(IDC_OPT3D_PROFILE_NAME)->text.Empty());
    EXPECT_TRUE(t.Control(IDC_OPT3D_EXECUTABLE)->text.Empty());
}

TEST(Opt3dNewProfile, CreatedAsAToolWindowWithEmptyFields)
{
    qorrcja::CreatedDialog dialog(qorrcja::Library(), IDD_OPT3D_NEW_PROFILE);
    HWND hwnd = dialog.Window();
    ASSERT_NE(nullptr, hwnd) << "error " << dialog.Error();
    EXPECT_TRUE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    // Without WS_CHILD the dialog is a window of its own, unlike the page, which lives inside a
    // sheet.
    EXPECT_EQ(0, GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD);
    // Comparing with an empty list makes a failure print the differences themselves instead of a
    // bare false.
    EXPECT_EQ(std::vector<std::string>{},
              qorrcja::TemplateDifferences(hwnd, qorrcja::LibraryDialog(IDD_OPT3D_NEW_PROFILE)));
    EXPECT_TRUE(qorrcja::Control(hwnd, IDC_OPT3D_PROFILE_NAME).text.empty());
    EXPECT_TRUE(qorrcja::Control(hwnd, IDC_OPT3D_EXECUTABLE).text.empty());
    // OK is the default button.
    EXPECT_EQ(IDOK, LOWORD(SendMessageW(hwnd, DM_GETDEFID, 0, 0)));
}

// The icon control shows the library's application-window icon (the images
// area holds it).
TEST(Opt3dNewProfile, IconControlShowsTheApplicationWindowIcon)
{
    // The icon group is looked up first, so a missing resource can be told from a control that
    // failed to load it.
    EXPECT_TRUE(qorrcja::RawResource(qorrcja::Library(), RT_GROUP_ICON, IDI_APPLICATION_WINDOW).has_value())
        << "icon group " << IDI_APPLICATION_WINDOW << " is absent";
    qorrcja::CreatedDialog dialog(qorrcja::Library(), IDD_OPT3D_NEW_PROFILE);
    ASSERT_NE(nullptr, dialog.Window()) << "error " << dialog.Error();
    HWND icon = GetDlgItem(dialog.Window(), IDC_OPT3D_NEW_PROFILE_ICON);
    ASSERT_NE(nullptr, icon);
    // A nonzero result shows that the static control holds an icon handle; which icon it is
    // follows from the number checked in the template test.
    EXPECT_NE(0, SendMessageW(icon, STM_GETICON, 0, 0));
}

}  // namespace
