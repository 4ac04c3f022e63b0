// The UTF-8 and UTF-16 conversions of text/utf.h at their boundaries: the
// first and last character of each length, the surrogates around and
// inside the pairs, and what each direction makes of malformed input, as
// one table. Built under Wine (test_utf) and natively (native/:
// test_utf_native), where wchar_t is wider.
#include "text/utf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Malformed input is checked one way only because the replacement does not lead back: a lone D800
// becomes EF BF BD, and those bytes read back as FFFD, not D800.
enum class Direction { Both, ToUtf8Only, ToUtf16Only };

struct Case {
    const char* name;
    // Holds raw bytes and may contain a zero byte, so a case with one must give its length
    // explicitly, as the U+0000 row does; a plain literal would stop at the zero and leave the
    // string empty.
    std::string utf8;
    // Kept as plain numbers so that one table serves every width of wchar_t. A character above
    // U+FFFF takes two entries.
    std::vector<unsigned> utf16;   // code units
    Direction direction;
};

// Copies one unit to one wchar_t and never joins a pair, even where wchar_t could hold the whole
// character. Utf8 is therefore handed D83D, DE00 as two elements on every platform and has to
// combine them itself.
std::wstring Units(const std::vector<unsigned>& units)
{
    std::wstring out;
    for (unsigned u : units)
        out += static_cast<wchar_t>(u);
    return out;
}

// The reverse of Units, again one to one, so a Wide that returned 1F600 as a single element would
// fail against the expected D83D, DE00.
std::vector<unsigned> UnitsOf(const std::wstring& text)
{
    std::vector<unsigned> out;
    for (wchar_t c : text)
        out.push_back(static_cast<unsigned>(c));
    return out;
}

constexpr unsigned kReplacement = 0xFFFD;
// U+FFFD in UTF-8: its bits 1111 111111 111101 fill the three-byte form as EF, BF, BD.
const std::string kReplacementUtf8 = "\xEF\xBF\xBD";

TEST(Utf, ConversionsAtTheBoundariesAndOnMalformedInput)
{
    const Direction both = Direction::Both, to8 = Direction::ToUtf8Only, to16 = Direction::ToUtf16Only;
    const unsigned R = kReplacement;
    // The number of R entries fixes how much input one replacement covers. A sequence that begins
    // validly and is then cut gives one: E3 81 becomes a single R. A byte that cannot continue the
    // lead gives its own, so E0 80 80 becomes three. The byte that breaks a sequence is read
    // afresh: in F0 90 E3 81 82 the first two bytes make one R and the rest is still U+3042.
    // Literals such as "\xBF" "A" are split because A is a hex digit and would otherwise join the
    // escape.
    const std::vector<Case> cases = {
        {"one byte, U+0000", std::string("\0", 1), {0x0000}, both},
        {"one byte, U+007F", "\x7F", {0x007F}, both},
        {"two bytes, U+0080", "\xC2\x80", {0x0080}, both},
        {"two bytes, U+07FF", "\xDF\xBF", {0x07FF}, both},
        {"three bytes, U+0800", "\xE0\xA0\x80", {0x0800}, both},
        {"three bytes, U+D7FF below the surrogates", "\xED\x9F\xBF", {0xD7FF}, both},
        {"three bytes, U+E000 above the surrogates", "\xEE\x80\x80", {0xE000}, both},
        {"three bytes, U+FFFF", "\xEF\xBF\xBF", {0xFFFF}, both},
        {"three bytes, a kana", "\xE3\x81\x82", {0x3042}, both},
        {"four bytes, U+10000 as a surrogate pair", "\xF0\x90\x80\x80", {0xD800, 0xDC00}, both},
        {"four bytes, U+10FFFF as a surrogate pair", "\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}, both},
        {"mixed lengths in a row", "A\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80", {0x41, 0xE9, 0x3042, 0xD83D, 0xDE00}, both},

        {"lone high surrogate", kReplacementUtf8, {0xD800}, to8},
        {"lone low surrogate", kReplacementUtf8, {0xDC00}, to8},
        {"high surrogate before a letter", kReplacementUtf8 + "A", {0xDBFF, 0x41}, to8},
        {"high surrogate at the end", "A" + kReplacementUtf8, {0x41, 0xD800}, to8},
        {"pair in the wrong order", kReplacementUtf8 + kReplacementUtf8, {0xDC00, 0xD800}, to8},

        {"overlong two bytes (C0 80)", "\xC0\x80", {R, R}, to16},
        {"overlong two bytes (C1 BF)", "\xC1\xBF", {R, R}, to16},
        {"overlong three bytes (E0 80 80)", "\xE0\x80\x80", {R, R, R}, to16},
        {"overlong three bytes (E0 9F BF)", "\xE0\x9F\xBF", {R, R, R}, to16},
        {"overlong four bytes (F0 80 80 80)", "\xF0\x80\x80\x80", {R, R, R, R}, to16},
        {"overlong four bytes (F0 8F BF BF)", "\xF0\x8F\xBF\xBF", {R, R, R, R}, to16},
        {"encoded high surrogate (ED A0 80)", "\xED\xA0\x80", {R, R, R}, to16},
        {"encoded low surrogate (ED BF BF)", "\xED\xBF\xBF", {R, R, R}, to16},
        {"past U+10FFFF (F4 90 80 80)", "\xF4\x90\x80\x80", {R, R, R, R}, to16},
        {"lead byte F5", "\xF5\x80\x80\x80", {R, R, R, R}, to16},
        {"bytes FE and FF", "\xFE\xFF", {R, R}, to16},
        {"stray continuation byte", "\x80", {R}, to16},
        {"stray continuation before a letter", "\xBF" "A", {R, 0x41}, to16},
        {"two bytes cut at the end", "\xC2", {R}, to16},
        {"three bytes cut at the end", "\xE3\x81", {R}, to16},
        {"four bytes cut at the end", "\xF0\x90\x80", {R}, to16},
        {"three bytes cut by a letter", "\xE3\x81" "A", {R, 0x41}, to16},
        {"four bytes cut by a lead byte", "\xF0\x90\xE3\x81\x82", {R, 0x3042}, to16},
    };
    for (const auto& c : cases) {
        // Adds the row's name to any failure below, since all rows share the same two
        // expectations.
        SCOPED_TRACE(c.name);
        if (c.direction != Direction::ToUtf16Only) {
            EXPECT_EQ(c.utf8, qorrcja::Utf8(Units(c.utf16)));
        }
        if (c.direction != Direction::ToUtf8Only) {
            EXPECT_EQ(c.utf16, UnitsOf(qorrcja::Wide(c.utf8)));
        }
    }
}

}  // namespace
