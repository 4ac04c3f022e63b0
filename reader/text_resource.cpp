// Reader of text resources.
#include "reader/text_resource.h"

#include "text/utf.h"

namespace qorrcja {

// Decodes the bytes to UTF-16 according to their leading mark, cuts the text at its first zero,
// then splits it at line feeds. Decoding comes first because both later steps work on UTF-16
// units, whatever the stored encoding was.
TextResource ParseTextResource(ByteView bytes)
{
    TextResource t;
    std::wstring text;
    if (bytes.size >= 2 && bytes.data[0] == 0xFF && bytes.data[1] == 0xFE) {
        t.encoding = "utf-16le bom";
        // An odd last byte is ignored: of 5 bytes only the unit at 2 is read, since 4 + 1 < 5
        // fails.
        for (size_t i = 2; i + 1 < bytes.size; i += 2)
            text += static_cast<wchar_t>(bytes.data[i] | bytes.data[i + 1] << 8);
    } else {
        size_t from = 0;
        if (bytes.size >= 3 && bytes.data[0] == 0xEF && bytes.data[1] == 0xBB && bytes.data[2] == 0xBF) {
            t.encoding = "utf-8 bom";
            from = 3;
        }
        text = Wide(std::string(reinterpret_cast<const char*>(bytes.data) + from, bytes.size - from));
    }
    const size_t zero = text.find(L'\0');
    if (zero != std::wstring::npos)
        text.resize(zero);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) {
            t.lines.push_back(text.substr(start));
            return t;
        }
        // The test end > start keeps text[end - 1] inside a text that begins with a line feed. For
        // "a\r\nb", end is 2, cut is 1 and the next line starts at 3.
        size_t cut = end > start && text[end - 1] == L'\r' ? end - 1 : end;
        t.lines.push_back(text.substr(start, cut - start));
        start = end + 1;
    }
    // Reached when a line feed ended the text or the text is empty: "a\n" gives one line and true,
    // an empty text no lines and false.
    t.endsWithNewline = !text.empty();
    return t;
}

}  // namespace qorrcja
