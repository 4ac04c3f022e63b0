// The picture files the resource compiler takes, written around packed
// bitmaps (info header, colour table, rows, and for icons and cursors the
// mask): BMP, ICO and CUR. Portable C++17 without system headers, shared by
// two programs: the artwork program, built for the build machine, writes the
// library's pictures with it, and the preview, built for Windows, writes the
// library's stored images back out as files with it.
#pragma once

#include <cstdint>
#include <vector>

namespace qorrcja {

// Little-endian fields appended to a file being written.
void PutLe16(std::vector<uint8_t>& b, uint32_t v);
void PutLe32(std::vector<uint8_t>& b, uint32_t v);

// A packed bitmap as a .bmp file: the file header, then the packed bytes,
// whose rows start at `rowsAt`.
std::vector<uint8_t> BitmapFile(const std::vector<uint8_t>& packed, uint32_t rowsAt);

// One image of an icon or cursor file.
struct DirectoryImage {
    int width = 0, height = 0;   // the picture's (the packed height is twice this, with the mask)
    int bpp = 0;
    uint16_t hotX = 0, hotY = 0;   // a cursor's hot spot
    std::vector<uint8_t> packed;
};
// The images behind a directory of one entry each: an .ico file, or a .cur
// file whose entries keep the hot spot where an icon's keep planes and depth.
std::vector<uint8_t> IconFile(const std::vector<DirectoryImage>& images);
std::vector<uint8_t> CursorFile(const std::vector<DirectoryImage>& images);

}  // namespace qorrcja
