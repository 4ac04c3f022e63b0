// UTF-16 and UTF-8, the one conversion each way that readers, tests and
// tools share, on Windows and natively. A std::wstring holds UTF-16 code
// units whatever the width of wchar_t, as the resources store them.
#pragma once

#include <optional>
#include <string>

namespace qorrcja {

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD, as the system's own
// conversion makes it.
std::string Utf8(const std::wstring& text);
std::string Utf8(const wchar_t* text);
// A string that may be absent: its text, or "(absent)".
std::string Utf8(const std::optional<std::wstring>& text);

// A text in double quotes as UTF-8, for a line that a person or a JSON
// reader takes: backslash and quote escaped, and the characters that would
// break a line or hide in it (controls, DEL, C1 controls, lone surrogates)
// as \n, \r, \t or \uXXXX. The escapes are JSON's: the result is a JSON
// string.
std::string Quoted(const std::wstring& text);

// UTF-8 (a source literal, a file's text) to UTF-16; a malformed sequence
// (overlong, a surrogate, past U+10FFFF, cut short, a stray continuation
// byte) becomes one U+FFFD for each maximal subpart, as Unicode recommends.
std::wstring Wide(const std::string& utf8);
inline std::wstring Wide(const char* utf8) { return Wide(std::string(utf8)); }

}  // namespace qorrcja
