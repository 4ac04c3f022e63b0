// The library's pictures, grouped as the program writes them.
#pragma once

#include "formats.h"

#include <string>
#include <vector>

namespace art {

struct Output {
    std::string file;
    Bytes data;
};

void MarksGlyphsAndStrips(std::vector<Output>& out);   // colour marks, glyphs, arrow strips
void PatternPictures(std::vector<Output>& out);        // test discs, triangle, hourglass
void LogosAndBanners(std::vector<Output>& out);        // word marks, banners, tall picture
void Arrangements(std::vector<Output>& out);           // the nineteen display arrangements
void IconsAndCursor(std::vector<Output>& out);

// The product-series mark in a square of `size` pixels at (x, y): a
// pyramid (two-tone: yellow and orange faces; otherwise all yellow) above
// a white curve, on navy blue. With palette16 only standard colours are used.
void SeriesMark(Canvas& cv, double x, double y, double size, bool twoTone, bool palette16, bool smooth);

// Standard-palette 4-bit bitmap, and an 8-bit one with a palette of its own.
Bytes Bitmap4(const Canvas& cv, const char* what, uint32_t storedColours = 0);
Bytes Bitmap8(const Canvas& cv, const char* what, int entries = 256, const std::vector<Rgb>& fixed = {});

}  // namespace art
