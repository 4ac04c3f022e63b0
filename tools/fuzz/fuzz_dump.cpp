// libFuzzer target over the readers and the dump's formatting. The first
// byte of an input picks what the rest is fed to: the whole dump of a file
// (as text, as the model's JSON, or as the items of its text),
// or one resource reader alone, so that the fuzzer reaches each reader's
// guards without having to build a PE image around them first. First bytes
// with bits 3 to 6 all set pick the readers added last (menus,
// accelerators, message tables, text), so that the kept corpus keeps the
// meaning it was gathered with.
#include "reader/accelerators.h"
#include "reader/byte_reader.h"
#include "reader/dialog_template.h"
#include "reader/dib.h"
#include "reader/icon_group.h"
#include "reader/menu.h"
#include "reader/message_table.h"
#include "reader/pe_image.h"
#include "reader/png_data.h"
#include "reader/string_block.h"
#include "reader/text_resource.h"
#include "reader/version_tree.h"
#include "text/utf.h"
#include "tools/dump/dump_text.h"
#include "tools/dump/model_json.h"

#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::vector<uint8_t> bytes(data + 1, data + size);
    try {
        if ((data[0] & 0x78) == 0x78) {
            switch (data[0] & 3) {
            case 0: qorrcja::ParseMenu(bytes); break;
            case 1: qorrcja::ParseAccelerators(bytes); break;
            case 2: qorrcja::ParseMessageTable(bytes); break;
            case 3: qorrcja::ParseTextResource(bytes); break;
            }
            return 0;
        }
        switch (data[0] % 8) {
        case 0: {
            // The bytes as a dump written earlier, read back into items, and
            // as a file.
            std::ostringstream out;
            try {
                qorrcja::dump::WriteValue(
                    qorrcja::dump::ItemsValue(qorrcja::dump::ItemsOfDump(std::string(bytes.begin(), bytes.end()))), out);
            } catch (const std::runtime_error&) {
            }
            qorrcja::dump::DumpText(bytes);
            break;
        }
        case 1: {
            // The same model printed as JSON, and as the items of its text.
            std::ostringstream out;
            qorrcja::dump::WriteJson(bytes, out);
            qorrcja::dump::WriteItemsJson(bytes, out);
            break;
        }
        case 2:
            qorrcja::ParseDialog(bytes);
            break;
        case 3:
            if (auto d = qorrcja::ParseDib(bytes, data[0] & 0x80); d && d->HasPixels()) {
                // Every pixel once: the decoder's offsets are what is checked.
                // A run-length picture of a few bytes may be huge (runs may
                // leave pixels out): its first and last rows stand for it.
                const bool all = uint64_t(d->width) * uint64_t(d->rows) <= (1u << 20);
                for (int y = 0; y < d->rows; y = all || y + 1 >= d->rows - 1 ? y + 1 : d->rows - 1)
                    for (int x = 0; x < d->width; ++x)
                        (void)d->At(x, y), (void)d->Alpha(x, y);
            } else if (d) {
                qorrcja::CheckPngData(d->bytes, 0);
            }
            break;
        case 4:
            if (auto c = qorrcja::ParseCursorImage(bytes)) {
                (void)c->dib.Transparent(c->dib.width - 1, 0);
                if (c->dib.HasPixels())
                    (void)c->dib.At(c->dib.width - 1, c->dib.rows - 1);
            }
            break;
        case 5:
            qorrcja::ParseGroupDirectory(bytes, data[0] & 0x80);
            break;
        case 6:
            if (auto root = qorrcja::ParseVersionTree(bytes)) {
                qorrcja::FixedFileInfo(*root);
                qorrcja::Translations(*root);
                qorrcja::StringTables(*root);
            }
            break;
        case 7: {
            auto block = qorrcja::ParseStringBlock(bytes);
            for (const auto& [id, text] : block.Strings(1))
                qorrcja::Wide(qorrcja::Utf8(text));
            break;
        }
        }
    } catch (const qorrcja::ParseError&) {
        // A refusal is an answer, not a finding.
    }
    return 0;
}
