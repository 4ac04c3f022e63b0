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

// UTF-8 (a source literal, a file's text) to UTF-16; a malformed sequence
// becomes U+FFFD.
std::wstring Wide(const std::string& utf8);
inline std::wstring Wide(const char* utf8) { return Wide(std::string(utf8)); }

}  // namespace qorrcja
