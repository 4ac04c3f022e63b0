// Drawn pictures in the files the resource compiler takes: BMP (a file
// header before the packed bitmap the library stores), ICO and CUR, written
// by image_files.h.
#pragma once

#include "canvas.h"

#include <cstdint>
#include <vector>

namespace art {

using Bytes = std::vector<uint8_t>;

// A palette of at most `entries` colours for the pictures together: the
// fixed colours first (kept exact), then the others, reduced by median cut
// when there are too many.
std::vector<Rgb> MakePalette(const std::vector<const Canvas*>& pictures, int entries,
                             const std::vector<Rgb>& fixed = {});
std::vector<Rgb> StandardPalette();

// Palette index of every pixel; with exact, a colour missing from the
// palette is an error (the drawing used a colour it must not).
std::vector<uint8_t> Indices(const Canvas& cv, const std::vector<Rgb>& palette, bool exact, const char* what);

struct BitmapFormat {
    int bpp = 24;                // 4, 8 or 24
    std::vector<Rgb> palette;    // 2^bpp entries or fewer (stored as given)
    bool exact = true;           // every pixel colour is in the palette
    uint32_t storedColours = 0;  // biClrUsed as written
};
Bytes BitmapFile(const Canvas& cv, const BitmapFormat& format, const char* what);

struct IconImage {
    Canvas picture;              // transparent pixels form the mask
    int bpp = 4;                 // 4 (standard palette) or 8 (own palette)
};
Bytes IconFile(const std::vector<IconImage>& images, const char* what);

// One 32 x 32 monochrome cursor: black, white and transparent pixels.
Bytes CursorFile(const Canvas& picture, int hotX, int hotY, const char* what);

}  // namespace art
