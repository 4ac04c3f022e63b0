// Small text helpers the tests share, each with one meaning.
#pragma once

#include "support/expected_string.h"

#include <string>
#include <vector>

namespace qorrcja {

// A string of the library under test that the test needs present (see
// ExpectedString).
inline std::wstring Text(UINT id) { return ExpectedString(id); }

// "dialog D, control C", naming a case in a trace.
std::string Named(WORD dialog, int control);

// Texts as UTF-8, so that a failed comparison shows them readably.
std::vector<std::string> Utf8(const std::vector<std::wstring>& texts);

// How often `part` occurs in `text`, counting occurrences that do not overlap.
size_t Count(const std::wstring& text, const std::wstring& part);

bool StartsWith(const std::wstring& text, const std::wstring& head);
bool StartsWith(const std::string& text, const std::string& head);
bool EndsWith(const std::wstring& text, const std::wstring& tail);
bool EndsWith(const std::string& text, const std::string& tail);

// `text` with its first occurrence of `from` replaced by `to`, as a printf
// argument or a token is put in once.
inline std::wstring ReplaceFirst(std::wstring text, const std::wstring& from, const std::wstring& to)
{
    size_t at = text.find(from);
    if (at != std::wstring::npos)
        text.replace(at, from.size(), to);
    return text;
}

// `text` with every occurrence of `from` replaced by `to`, left to right.
inline std::wstring ReplaceAll(std::wstring text, const std::wstring& from, const std::wstring& to)
{
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace qorrcja
