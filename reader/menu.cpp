// Reader of menu templates, both forms.
#include "reader/menu.h"

namespace qorrcja {

namespace {

// Menu bytes become one flat list of items, a submenu's items right after the item that opens it.
// ReadMenu reads the header, picks the form and sets the reader's position; Items then reads one
// list and calls itself for submenus. These calls share that position, so fields must be taken in
// stored order.
constexpr uint16_t kMfPopup = 0x10, kMfEnd = 0x80;
constexpr uint16_t kExPopup = 0x01, kExEnd = 0x80;
constexpr int kMaxDepth = 32;

void Items(ByteReader& r, Menu& menu, const std::string& prefix, int depth)
{
    // The top list has depth 0, so 32 nested submenus pass and a 33rd fails, which bounds the
    // recursion.
    if (depth > kMaxDepth)
        r.Fail(r.pos, "submenus nested past " + std::to_string(kMaxDepth) + " levels");
    for (int n = 1;; ++n) {
        MenuItem item;
        item.path = prefix + std::to_string(n);
        bool last = false;
        if (menu.extended) {
            r.AlignTo4();
            item.type = r.TakeU32();
            item.state = r.TakeU32();
            item.id = r.TakeU32();
            const uint16_t flags = r.TakeU16();
            item.text = r.TakeString(("text of menu item " + item.path).c_str());
            item.popup = flags & kExPopup;
            last = flags & kExEnd;
            item.flags = static_cast<uint16_t>(flags & ~kExEnd);
            if (item.popup) {
                r.AlignTo4();
                item.helpId = r.TakeU32();
            }
        } else {
            const uint16_t flags = r.TakeU16();
            item.popup = flags & kMfPopup;
            last = flags & kMfEnd;
            // The end bit only closes the list and is not kept: 0x90 is a popup that is also the
            // last item, stored as 0x10.
            item.flags = static_cast<uint16_t>(flags & ~kMfEnd);
            if (!item.popup)
                item.id = r.TakeU16();
            item.text = r.TakeString(("text of menu item " + item.path).c_str());
        }
        // Copied out because the next line moves from item.
        const bool popup = item.popup;
        menu.items.push_back(std::move(item));
        if (popup)
            Items(r, menu, menu.items.back().path + ".", depth + 1);
        if (last)
            return;
    }
}

}  // namespace

static Menu ReadMenu(ByteView bytes, uint64_t base)
{
    ByteReader r(bytes, "menu", base);
    Menu menu;
    const uint16_t version = r.TakeU16(), offset = r.TakeU16();
    if (version == 1) {
        menu.extended = true;
        r.Need(4, offset, "header");
        if (offset >= 4)
            menu.helpId = r.U32(4);
        // The offset counts from byte 4, after the two header words: an offset of 4 leaves room
        // for the help id and puts the first item at byte 8.
        r.pos = 4 + uint64_t(offset);
    } else if (version != 0) {
        r.Fail(0, "version " + std::to_string(version) + ", neither 0 nor 1");
    } else {
        r.Skip(offset, "header");
    }
    Items(r, menu, "", 0);
    menu.bytesParsed = static_cast<size_t>(r.pos);
    return menu;
}

Parsed<Menu> ParseMenu(ByteView bytes, uint64_t base)
{
    return Catch([&] { return ReadMenu(bytes, base); });
}

}  // namespace qorrcja
