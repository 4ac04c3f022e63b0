// The tests' shared text helpers.
#include "support/strings.h"

#include "components/module_resources.h"

namespace qorrcja {

std::string Named(WORD dialog, int control)
{
    return "dialog " + std::to_string(dialog) + ", control " + std::to_string(control);
}

std::vector<std::string> Utf8(const std::vector<std::wstring>& texts)
{
    std::vector<std::string> out;
    // The argument is one wide string, so this picks the overload for a single text and does not
    // recurse.
    for (const std::wstring& text : texts)
        out.push_back(Utf8(text));
    return out;
}

size_t Count(const std::wstring& text, const std::wstring& part)
{
    size_t n = 0;
    // The search resumes behind the whole match: "aaaa" holds "aa" twice, at 0 and 2, not three
    // times.
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

template <class String>
static bool Starts(const String& text, const String& head)
{
    // compare cuts the length to what the text has, so a text shorter than the head is simply
    // unequal.
    return text.compare(0, head.size(), head) == 0;
}

template <class String>
static bool Ends(const String& text, const String& tail)
{
    // The size test comes first because the unsigned subtraction would wrap for a shorter text and
    // compare would throw.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool StartsWith(const std::wstring& text, const std::wstring& head) { return Starts(text, head); }
bool StartsWith(const std::string& text, const std::string& head) { return Starts(text, head); }
bool EndsWith(const std::wstring& text, const std::wstring& tail) { return Ends(text, tail); }
bool EndsWith(const std::string& text, const std::string& tail) { return Ends(text, tail); }

}  // namespace qorrcja
