// Conversions between UTF-16 and code page 932.
#include "text/code_page.h"

#include <windows.h>

namespace qorrcja {

constexpr UINT kCodePage = 932;

// Strict: a single character that the code page cannot hold makes the whole result nullopt. The
// first call measures, the second writes into a buffer of exactly that size.
std::optional<std::string> ToCodePage932(const std::wstring& text)
{
    // The API reports failure for a zero length, so empty text is answered here, as a success.
    if (text.empty())
        return std::string();
    const int length = static_cast<int>(text.size());
    BOOL usedDefault = FALSE;
    // Without WC_NO_BEST_FIT_CHARS a missing character could turn into a similar one without
    // setting usedDefault.
    int n = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, text.data(), length, nullptr, 0, nullptr,
                                &usedDefault);
    if (n <= 0 || usedDefault)
        return std::nullopt;
    std::string bytes(n, '\0');
    if (WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, text.data(), length, bytes.data(), n, nullptr,
                            &usedDefault) != n ||
        usedDefault)
        return std::nullopt;
    return bytes;
}

// Takes exactly count bytes, so no terminator is needed, and bytes is not read when count is 0.
std::optional<std::wstring> FromCodePage932(const char* bytes, int count)
{
    if (count == 0)
        return std::wstring();
    // MB_ERR_INVALID_CHARS makes malformed bytes fail the call, giving n = 0 and nullopt.
    int n = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes, count, nullptr, 0);
    if (n <= 0)
        return std::nullopt;
    std::wstring text(n, L'\0');
    if (MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes, count, text.data(), n) != n)
        return std::nullopt;
    return text;
}

std::optional<std::wstring> FromCodePage932(const std::string& bytes)
{
    return FromCodePage932(bytes.data(), static_cast<int>(bytes.size()));
}

// Gives nullopt if either direction fails; empty text comes back empty.
std::optional<std::wstring> ThroughCodePage932(const std::wstring& text)
{
    auto bytes = ToCodePage932(text);
    if (!bytes)
        return std::nullopt;
    return FromCodePage932(*bytes);
}

}  // namespace qorrcja
