// UTF-16 and UTF-8 conversions, written out so that they behave the same on
// Windows and natively.
#include "text/utf.h"

#include <cstdint>
#include <cstdio>

namespace qorrcja {

namespace {

void Append(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendUnits(std::wstring& out, uint32_t c)
{
    if (c < 0x10000) {
        out += static_cast<wchar_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (c >> 10));
        out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    }
}

}  // namespace

std::string Utf8(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = static_cast<uint32_t>(text[i]) & 0xFFFF;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
            uint32_t low = static_cast<uint32_t>(text[i + 1]) & 0xFFFF;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                Append(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        Append(out, c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c);
    }
    return out;
}

std::string Utf8(const wchar_t* text) { return Utf8(std::wstring(text)); }

std::string Utf8(const std::optional<std::wstring>& text) { return text ? Utf8(*text) : "(absent)"; }

// Each malformed sequence becomes one U+FFFD: a lead byte with the
// continuation bytes that could still begin a valid character (Unicode's
// "maximal subpart"), so a cut character is one replacement and the byte
// that cut it is read anew.
std::wstring Wide(const std::string& utf8)
{
    std::wstring out;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    for (size_t i = 0; i < n;) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            out += static_cast<wchar_t>(b);
            ++i;
            continue;
        }
        // Lead bytes C2 to F4 begin two- to four-byte characters; the ranges
        // of the second byte rule out overlong forms, surrogates and values
        // past U+10FFFF.
        const int extra = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : 0;
        const unsigned char low = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
        uint32_t c = b & (0x3F >> extra);
        int k = 1;
        for (; extra && k <= extra && i + k < n; ++k) {
            const unsigned char next = s[i + k];
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
                break;
            c = c << 6 | (next & 0x3F);
        }
        if (extra == 0 || k <= extra) {
            out += static_cast<wchar_t>(0xFFFD);
            i += k;
            continue;
        }
        AppendUnits(out, c);
        i += extra + 1;
    }
    return out;
}

std::string Quoted(const std::wstring& text)
{
    std::string out = "\"";
    std::wstring run;
    auto flush = [&] {
        out += Utf8(run);
        run.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        const char* named = c == L'\\' ? "\\\\" : c == L'"' ? "\\\"" : c == L'\n' ? "\\n" : c == L'\r' ? "\\r"
                          : c == L'\t' ? "\\t" : nullptr;
        bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        bool paired = surrogate && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (named) {
            flush();
            out += named;
        } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || (surrogate && !paired)) {
            flush();
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
            out += escape;
        } else if (paired) {
            run += c;
            run += text[++i];
        } else {
            run += c;
        }
    }
    flush();
    return out + "\"";
}

}  // namespace qorrcja
