// Pictures as files the catalogue converts: a bitmap as stored where the
// image library reads its form, otherwise its decoded pixels; each icon and
// cursor image as a one-image file.
#include "tools/preview/picture_files.h"

#include "reader/dib.h"
#include "reader/icon_group.h"
#include "text/utf.h"
#include "tools/artwork/image_files.h"

#include <optional>
#include <set>

namespace qorrcja::preview {

namespace {

// A picture as a 32-bit top-down file of its decoded pixels, with alpha:
// for the forms the catalogue's image library does not read (52- and
// 56-byte headers, masks in an order of their own).
std::vector<uint8_t> DecodedBitmapFile(const Dib& d)
{
    std::vector<uint8_t> packed;
    PutLe32(packed, 108);
    PutLe32(packed, uint32_t(d.width));
    PutLe32(packed, uint32_t(-d.rows));
    PutLe16(packed, 1);
    PutLe16(packed, 32);
    PutLe32(packed, 3);   // bit fields
    PutLe32(packed, uint32_t(4 * d.width * d.rows));
    for (int i = 0; i < 4; ++i)
        PutLe32(packed, 0);
    for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
        PutLe32(packed, mask);
    PutLe32(packed, 0x73524742);   // "sRGB"
    packed.resize(108);
    for (int y = 0; y < d.rows; ++y)
        for (int x = 0; x < d.width; ++x) {
            const Colour c = d.At(x, y);
            packed.insert(packed.end(), {c.b, c.g, c.r, d.Alpha(x, y)});
        }
    return BitmapFile(packed, 108);
}

// A picture the readers cannot decode, with why, in place of its picture.
Value& NotPictured(Value& item, const ParseError& error) { return item.Set("notPictured", error.what()); }

}  // namespace

Value BitmapsValue(HMODULE lib, const std::wstring& dir)
{
    Value list = Value::List();
    for (const Item& r : Items(RT_BITMAP)) {
        // A bitmap the readers refuse is listed with their reason, unloaded.
        std::optional<std::string> refused = Refusal(RT_BITMAP, r);
        if (refused) {
            list.Push(ItemValue("bitmap", r).Set("bytes", 0).Set("notPictured", *refused));
            continue;
        }
        std::vector<uint8_t> bytes = Bytes(lib, RT_BITMAP, r).value_or(std::vector<uint8_t>());
        std::string name = Key("bitmap", r);
        Value item = ItemValue("bitmap", r).Set("bytes", bytes.size());
        auto dib = ParseDib(bytes, false);
        if (!dib) {
            list.Push(NotPictured(item, dib.error()));
            continue;
        }
        const bool stored =
            dib->headerSize <= 40 && dib->compression != kBiBitfields && dib->compression != kBiAlphaBitfields;
        std::vector<uint8_t> file = stored ? BitmapFile(dib->bytes, uint32_t(dib->pixels)) : DecodedBitmapFile(*dib);
        WriteBytes(dir + L"\\" + Wide(name) + L".bmp", file.data(), file.size());
        list.Push(item.Set("width", dib->width).Set("height", dib->rows).Set("bits", dib->bpp).Set("file", name + ".png"));
        Progress("picture " + name);
    }
    return list;
}

Value IconsValue(HMODULE lib, const std::wstring& dir, bool cursors)
{
    LPCWSTR groupType = cursors ? RT_GROUP_CURSOR : RT_GROUP_ICON;
    LPCWSTR imageType = cursors ? RT_CURSOR : RT_ICON;
    const char* kind = cursors ? "cursor" : "icon";
    Value list = Value::List();
    std::vector<Item> images = Items(imageType);
    std::set<size_t> seen;  // the images listed, by their place in `images`
    // The group's number and one image, in the image's language.
    auto emit = [&](WORD groupId, size_t index) {
        const Item& image = images[index];
        const std::string group = std::to_string(groupId);
        const std::optional<std::string> refused = Refusal(imageType, image);
        std::vector<uint8_t> data =
            refused ? std::vector<uint8_t>() : Bytes(lib, imageType, image).value_or(std::vector<uint8_t>());
        std::string number = image.Named() ? "name-" + FileSafe(image.name) : std::to_string(image.id);
        std::string name = std::string(kind) + "-" + group + "-" + number +
                           (image.severalLanguages ? "-" + LangHex(image.lang) : "");
        // "icon 100, image 1", with the language where the image has several.
        std::string label = std::string(kind) + " " + group + ", image " +
                            (image.Named() ? Quoted(Wide(Utf8(image.name))) : std::to_string(image.id)) +
                            (image.severalLanguages ? " " + LangHex(image.lang) : "");
        Value item = Value::Object()
                         .Set("group", groupId)
                         .Set("id", IdValue(image))
                         .Set("lang", image.lang)
                         .Set("key", name)
                         .Set("label", label);
        seen.insert(index);
        if (refused) {
            list.Push(item.Set("notPictured", *refused));
            return;
        }
        // A cursor image starts with its hot spot, then the picture.
        std::optional<CursorImage> cursor;
        std::optional<Dib> dib;
        if (cursors) {
            auto parsed = ParseCursorImage(data);
            if (!parsed) {
                list.Push(NotPictured(item, parsed.error()));
                return;
            }
            cursor = *parsed;
            dib = cursor->dib;
        } else {
            auto parsed = ParseDib(data, true);
            if (!parsed) {
                list.Push(NotPictured(item, parsed.error()));
                return;
            }
            dib = *parsed;
        }
        const size_t skip = cursors ? 4 : 0;
        const WORD hotX = cursor ? cursor->hotX : 0, hotY = cursor ? cursor->hotY : 0;
        int height = dib->rows;  // without the mask
        DirectoryImage entry{dib->width, height, dib->bpp, hotX, hotY,
                             std::vector<uint8_t>(data.begin() + skip, data.end())};
        std::vector<uint8_t> file = cursors ? CursorFile({entry}) : IconFile({entry});
        WriteBytes(dir + L"\\" + Wide(name) + (cursors ? L".cur" : L".ico"), file.data(), file.size());
        item.Set("width", dib->width).Set("height", height).Set("bits", dib->bpp);
        if (cursors)
            item.Set("hotSpot", Value::List().Push(hotX).Push(hotY));
        list.Push(item.Set("file", name + ".png"));
        Progress("picture " + name);
    };
    for (const Item& g : Items(groupType)) {
        // The images of a group the readers refuse are listed under group 0.
        if (Refusal(groupType, g))
            continue;
        auto directory = ParseGroupDirectory(Bytes(lib, groupType, g).value_or(std::vector<uint8_t>()), cursors);
        if (!directory)
            continue;
        // A named group is listed by its number 0; its images keep theirs.
        WORD group = g.Named() ? 0 : g.id;
        for (const GroupEntry& e : directory->entries)
            for (size_t i = 0; i < images.size(); ++i)
                if (!images[i].Named() && images[i].id == e.image && !seen.count(i) &&
                    (images[i].lang == g.lang || !images[i].severalLanguages))
                    emit(group, i);
    }
    // Images that no group names (named ones among them) are listed too,
    // under group 0.
    for (size_t i = 0; i < images.size(); ++i)
        if (!seen.count(i))
            emit(0, i);
    return list;
}

}  // namespace qorrcja::preview
