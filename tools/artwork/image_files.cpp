// BMP, ICO and CUR files around packed bitmaps; see image_files.h.
#include "image_files.h"

namespace qorrcja {

void PutLe16(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}

void PutLe32(std::vector<uint8_t>& b, uint32_t v)
{
    PutLe16(b, v & 0xFFFF);
    PutLe16(b, v >> 16);
}

std::vector<uint8_t> BitmapFile(const std::vector<uint8_t>& packed, uint32_t rowsAt)
{
    // BITMAPFILEHEADER: "BM", the file's size, two reserved words and where
    // the rows start.
    constexpr uint32_t kFileHeader = 14;
    std::vector<uint8_t> b{'B', 'M'};
    PutLe32(b, kFileHeader + static_cast<uint32_t>(packed.size()));
    PutLe32(b, 0);
    PutLe32(b, kFileHeader + rowsAt);
    b.insert(b.end(), packed.begin(), packed.end());
    return b;
}

namespace {

// The directory (type 1 for icons, 2 for cursors), then the images.
std::vector<uint8_t> DirectoryFile(const std::vector<DirectoryImage>& images, bool cursors)
{
    std::vector<uint8_t> b;
    PutLe16(b, 0);
    PutLe16(b, cursors ? 2 : 1);
    PutLe16(b, static_cast<uint32_t>(images.size()));
    uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
    for (const DirectoryImage& im : images) {
        // Sizes of 256 are stored as 0.
        b.push_back(static_cast<uint8_t>(im.width));
        b.push_back(static_cast<uint8_t>(im.height));
        // An icon counts the colours of a depth below 8 bits; a cursor
        // leaves the count 0.
        b.push_back(!cursors && im.bpp < 8 ? static_cast<uint8_t>(1u << im.bpp) : 0);
        b.push_back(0);
        PutLe16(b, cursors ? im.hotX : 1);
        PutLe16(b, cursors ? im.hotY : static_cast<uint32_t>(im.bpp));
        PutLe32(b, static_cast<uint32_t>(im.packed.size()));
        PutLe32(b, offset);
        offset += static_cast<uint32_t>(im.packed.size());
    }
    for (const DirectoryImage& im : images)
        b.insert(b.end(), im.packed.begin(), im.packed.end());
    return b;
}

}  // namespace

std::vector<uint8_t> IconFile(const std::vector<DirectoryImage>& images)
{
    return DirectoryFile(images, false);
}

std::vector<uint8_t> CursorFile(const std::vector<DirectoryImage>& images)
{
    return DirectoryFile(images, true);
}

}  // namespace qorrcja
