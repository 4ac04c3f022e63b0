// Texts in code page 932, the ANSI code page of the Japanese systems the
// components run on: the one conversion each way that tests and tools use,
// with one buffer policy (sized by a first call, never a fixed array) and
// one set of flags.
#pragma once

#include <optional>
#include <string>

namespace qorrcja {

// UTF-16 to code page 932 without best-fit substitutes: nullopt when any
// character has no code page 932 form (the default character would stand in
// for it) or the conversion fails.
std::optional<std::string> ToCodePage932(const std::wstring& text);

// Code page 932 bytes to UTF-16: nullopt when they are no valid code page
// 932 text (a lone lead byte, an undefined sequence).
std::optional<std::wstring> FromCodePage932(const std::string& bytes);
std::optional<std::wstring> FromCodePage932(const char* bytes, int count);

// The text after the round trip through code page 932 that the ANSI
// functions make (LoadStringA, SetWindowTextA ...): nullopt when a character
// has no code page 932 form.
std::optional<std::wstring> ThroughCodePage932(const std::wstring& text);

// True when the text survives that round trip unchanged.
inline bool InCodePage932(const std::wstring& text) { return ThroughCodePage932(text) == text; }

}  // namespace qorrcja
