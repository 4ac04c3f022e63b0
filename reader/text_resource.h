// Resources that hold text (manifests, HTML pages, a dialog's include file
// name): their encoding, told by a byte-order mark (UTF-8 without one), and
// their lines.
#pragma once

#include "reader/byte_reader.h"

#include <string>
#include <vector>

namespace qorrcja {

struct TextResource {
    const char* encoding = "utf-8";   // "utf-8", "utf-8 bom", "utf-16le bom"
    // The lines without their ends (a line feed, with or without a carriage
    // return); a last line without an end is kept, and a zero ends the text.
    std::vector<std::wstring> lines;
    bool endsWithNewline = false;
};

TextResource ParseTextResource(ByteView bytes);

}  // namespace qorrcja
