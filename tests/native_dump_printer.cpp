// The dump's printer and its one reader of recorded text, against text and
// JSON written by hand: a reader's facts printed in the text, JSON and
// items styles (empty lists, nested scopes, labels before a scope's name,
// lines left out of the text, texts that need quoting and escapes, numbers
// in decimal, hex and as characters); a table of recorded dump lines read
// back into items, malformed lines refused with the line's number; and the
// split of a line's value into words and quoted texts. Built for the build
// machine alone (native/), as the dump is: not one of the Wine tests that
// tests/CMakeLists.txt takes from tests/test_*.cpp.
#include "tools/dump/model.h"
#include "tools/dump/model_json.h"
#include "tools/dump/printer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace qorrcja::dump;

// What a reader of one resource states: every kind of call once.
void Facts(Printer& p)
{
    auto root = p.Object(nullptr);
    p.String("schema", std::string("test"), nullptr);
    p.Item("dialog 7 0409", "dialog 7 0409");
    {
        auto line = p.Line("");
        p.Number("size", 255, "size {}");
        p.Number("code", 255, " code 0x{}", Digits::Hex4);
        p.Number("letter", 'A', " {}", Digits::Char);
        p.Null("none");
    }
    {
        auto line = p.Line("text");
        p.String("text", std::wstring(L"say \"hi\"\n\\ \x01"), "{}");
    }
    {
        auto empty = p.List("empty");
    }
    {
        auto line = p.Line("count");
        p.Text("0");
    }
    {
        auto parts = p.List("parts");
        for (int i = 1; i <= 2; ++i) {
            auto part = p.Object(nullptr);
            p.Number("index", i, "part {}");
            p.String("name", std::string(i == 1 ? "a b" : "tab\there"), " {}", Quote::Bare);
            {
                auto line = p.Line("key", true, true);
                p.Number("key", i, "{}", Digits::Hex8);
            }
            {
                auto line = p.Line("flag", false);
                p.Bool("on", i == 1, "on");
            }
            auto line = p.Line("rect");
            auto rect = p.List("rect");
            p.Number(nullptr, -1, "{}");
            p.Number(nullptr, 2, " {}");
        }
    }
    {
        auto names = p.List("names");
        auto line = p.Line("");
        p.String(nullptr, std::string("x"), "{}", Quote::Bare);
        p.Colon();
        p.Text("listed");
    }
    {
        auto line = p.Line("cut");
        p.Damage("cut", "too many", "malformed: {}");
    }
    p.ItemIndex("items");
}

const char kText[] =
    "dialog 7 0409: size 255 code 0x00FF \"A\"\n"
    "dialog 7 0409 text: \"say \\\"hi\\\"\\n\\\\ \\u0001\"\n"
    "dialog 7 0409 count: 0\n"
    "dialog 7 0409 key part 1 a b: 00000001\n"
    "dialog 7 0409 part 1 a b rect: -1 2\n"
    "dialog 7 0409 key part 2 \"tab\\there\": 00000002\n"
    "dialog 7 0409 part 2 \"tab\\there\" rect: -1 2\n"
    "dialog 7 0409 x: listed\n"
    "dialog 7 0409 cut: malformed: too many\n";

const char kJson[] =
    "{\"schema\":\"test\",\n"
    "\"size\":255,\n"
    "\"code\":255,\n"
    "\"letter\":65,\n"
    "\"none\":null,\n"
    "\"text\":\"say \\\"hi\\\"\\n\\\\ \\u0001\",\n"
    "\"empty\":[],\n"
    "\"parts\":[\n"
    "{\"index\":1,\"name\":\"a b\",\"key\":1,\"on\":true,\"rect\":[-1,2]},\n"
    "{\"index\":2,\"name\":\"tab\\there\",\"key\":2,\"on\":false,\"rect\":[-1,2]}],\n"
    "\"names\":[\n"
    "\"x\"],\n"
    "\"cut\":\"too many\",\n"
    "\"items\":[{\"name\":\"dialog 7 0409\",\"kind\":\"dialog\",\"first\":7,\"last\":7,\"named\":null,\"lang\":1033,"
    "\"malformed\":true}]}\n";

TEST(DumpPrinter, TextStyleRendersEachFactAsWrittenByHand)
{
    std::ostringstream out;
    TextStyle style(out);
    Facts(style);
    EXPECT_EQ(kText, out.str());
}

TEST(DumpPrinter, JsonStyleHoldsEachFactOnceAsAField)
{
    std::ostringstream out;
    JsonStyle style(out);
    Facts(style);
    EXPECT_EQ(kJson, out.str());
}

TEST(DumpPrinter, TreeOfTheJsonStyleIsWhatItWrites)
{
    Value tree;
    JsonStyle style(tree);
    Facts(style);
    std::ostringstream written;
    WriteValue(tree, written);
    std::string expected = kJson;
    for (size_t at; (at = expected.find('\n')) != std::string::npos;)
        expected.erase(at, 1);
    EXPECT_EQ(expected, written.str());
}

TEST(DumpPrinter, ItemsStyleGathersTheTextLinesOfEachItem)
{
    std::ostringstream out;
    ItemsStyle style(out);
    Facts(style);
    style.Finish();
    // The same lines as the text style's, read back by the recorded text's
    // reader, with the damage seen.
    std::ostringstream expected;
    expected << "{\"schema\":\"qorrcja-dump items\",\"version\":" << kModelVersion << ",\"items\":[\n";
    WriteValue(ItemsValue(ItemsOfDump(kText)).elements().front(), expected);
    expected << "]}\n";
    EXPECT_EQ(expected.str(), out.str());
    EXPECT_NE(std::string::npos, out.str().find("\"malformed\":true"));
}

// A recorded dump read back: the items, their facts, and refusals.
struct Recorded {
    const char* text;
    // Per item: name, kind, first (-1 none), last, named, lang (-1 none),
    // malformed, number of lines.
    struct Expected {
        std::string name, kind;
        long first, last;
        std::string named;
        long lang;
        bool malformed;
        size_t lines;
    };
    std::vector<Expected> items;
};

TEST(DumpReader, RecordedLinesReadBackIntoTheirItems)
{
    const std::vector<Recorded> cases = {
        {"dialog 100 0411 caption: \"a: b\"\ndialog 100 0411 rect: 0 0 1 1\n",
         {{"dialog 100 0411", "dialog", 100, 100, "", 0x411, false, 2}}},
        {"string 1 0409: \"one\"\nstring 2-15 0409: malformed: cut short\n",
         {{"string 1 0409", "string", 1, 1, "", 0x409, false, 1},
          {"string 2-15 0409", "string", 2, 15, "", 0x409, true, 1}}},
        {"type \"PNG\" \"LO GO\" 0409: bytes 3 sha256 00\n",
         {{"type \"PNG\" \"LO GO\" 0409", "named type", -1, -1, "LO GO", 0x409, false, 1}}},
        {"dialog \"A \\\"B\\\"\\u3042\" 0409 style: 0\n",
         {{"dialog \"A \\\"B\\\"\\u3042\" 0409", "dialog", -1, -1, "A \"B\"\xE3\x81\x82", 0x409, false, 1}}},
        {"icon 3 none: malformed: no language\n", {{"icon 3 none", "icon", 3, 3, "", -1, true, 1}}},
        {"type-99 1 0000: bytes 1 sha256 00\n", {{"type-99 1 0000", "type-99", 1, 1, "", 0, false, 1}}},
        {"image: malformed: sections overlap\nresource directory: malformed: out of order\n",
         {{"image", "image", -1, -1, "", -1, true, 1}, {"resource directory", "resource directory", -1, -1, "", -1, true, 1}}},
        {"pe machine: 014C i386\nexport dll name: \"x.dll\"\nexport 1: f\nimport K.dll F: imported\nimports: malformed: cut",
         {{"pe header", "pe header", -1, -1, "", -1, false, 1},
          {"exports", "exports", -1, -1, "", -1, false, 2},
          {"imports", "imports", -1, -1, "", -1, true, 2}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<Item> got = ItemsOfDump(c.text);
        ASSERT_EQ(c.items.size(), got.size());
        for (size_t i = 0; i < got.size(); ++i) {
            const auto& e = c.items[i];
            const ItemFacts f = FactsOf(got[i]);
            EXPECT_EQ(e.name, got[i].name);
            EXPECT_EQ(e.kind, f.kind);
            EXPECT_EQ(e.first, f.first ? long(*f.first) : -1);
            EXPECT_EQ(e.last, f.last ? long(*f.last) : -1);
            EXPECT_EQ(e.named, f.named.value_or(""));
            EXPECT_EQ(e.lang, f.lang ? long(*f.lang) : -1);
            EXPECT_EQ(e.malformed, f.malformed);
            EXPECT_EQ(e.lines, got[i].lines.size());
        }
    }
}

TEST(DumpReader, LineThatTheDumpDoesNotWriteIsRefusedByItsNumber)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"no colon here\n", "line 1 is no dump line"},
        {"dialog 1 0411 form: standard\n\ndialog 1 0411 style: 0\n", "line 2 is no dump line"},
        {"dialog 1 0411 caption:\"x\"\n", "line 1 is no dump line"},
        {"pe machine: 014C\nbogus 1 0411: x\n", "line 2 is no dump line"},
        {"type-: x\n", "line 1 is no dump line"},
        {"type-1x 1 0411: x\n", "line 1 is no dump line"},
        // A resource's name without its language, or with a language the
        // dump never writes, or without its identifier.
        {"string 5: \"x\"\n", "line 1 is no dump line"},
        {"dialog 5 411 caption: \"x\"\n", "line 1 is no dump line"},
        {"dialog x 0411: bytes 1\n", "line 1 is no dump line"},
        {"type \"PNG\" 0409: bytes 1\n", "line 1 is no dump line"},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text);
        try {
            ItemsOfDump(text);
            ADD_FAILURE() << "expected the refusal " << error;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(error), e.what());
        }
    }
}

TEST(DumpReader, ValueSplitsIntoWordsAndDecodedTexts)
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"9 pt \"MS UI Gothic\" weight 400", {"9 pt ", "MS UI Gothic", " weight 400"}},
        {"\"a\\\"b\\\\\"", {"", "a\"b\\", ""}},
        {"no texts", {"no texts"}},
        {"", {""}},
        {"\"open", {"\"open"}},
        {"\"x\" and \"y\"", {"", "x", " and ", "y", ""}},
        {"\"\\u3042\\n\"", {"", "\xE3\x81\x82\n", ""}},
    };
    for (const auto& [value, parts] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(parts, ValueParts(value));
    }
}

}  // namespace
