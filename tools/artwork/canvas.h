// Drawing surface of the artwork program: true-colour pixels with an
// optional transparency flag, and the few shapes the pictures are made of.
// Everything is integer or fixed-order floating point arithmetic, so the
// same source always gives the same pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
    bool operator<(const Rgb& o) const
    {
        return (r << 16 | g << 8 | b) < (o.r << 16 | o.g << 8 | o.b);
    }
};

// The sixteen colours of the standard Windows palette, in its order.
namespace c16 {
constexpr Rgb kBlack{0, 0, 0}, kDarkRed{128, 0, 0}, kDarkGreen{0, 128, 0}, kDarkYellow{128, 128, 0},
    kDarkBlue{0, 0, 128}, kDarkMagenta{128, 0, 128}, kDarkCyan{0, 128, 128}, kLightGrey{192, 192, 192},
    kDarkGrey{128, 128, 128}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kYellow{255, 255, 0}, kBlue{0, 0, 255},
    kMagenta{255, 0, 255}, kCyan{0, 255, 255}, kWhite{255, 255, 255};
}
extern const Rgb kStandardPalette[16];

Rgb Mix(Rgb a, Rgb b, double t);   // t = 0 gives a, 1 gives b
Rgb Scale(Rgb c, double f);        // brightness factor, clamped

struct Point {
    double x, y;
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int w, int h, Rgb fill = {});

    int w = 0, h = 0;
    std::vector<Rgb> px;
    std::vector<uint8_t> clear;   // 1 = transparent (icons and the cursor)

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Rgb At(int x, int y) const { return px[y * w + x]; }
    void Set(int x, int y, Rgb c);           // ignores points outside
    void Blend(int x, int y, Rgb c, double a);
    void MakeClear(int x, int y);            // transparent, colour black
    bool IsClear(int x, int y) const { return !clear.empty() && clear[y * w + x]; }
    void ClearAll();

    void Fill(Rgb c);
    void Rect(int x, int y, int rw, int rh, Rgb c);        // filled
    void Frame(int x, int y, int rw, int rh, Rgb c);       // one-pixel outline
    void HLine(int x0, int x1, int y, Rgb c);
    void VLine(int x, int y0, int y1, Rgb c);
    void Line(int x0, int y0, int x1, int y1, Rgb c);      // Bresenham
    void ThickLine(Point a, Point b, double width, Rgb c, bool smooth = false);
    // Filled polygon; a pixel is inside when its centre is. With smooth the
    // edge pixels are blended by 4 x 4 coverage.
    void Polygon(const std::vector<Point>& pts, Rgb c, bool smooth = false);
    void Ellipse(double cx, double cy, double rx, double ry, Rgb c, bool smooth = false);
    void Ring(double cx, double cy, double r, double width, Rgb c, bool smooth = false);
    // Copies another canvas (its transparent pixels are skipped).
    void Paste(const Canvas& src, int x, int y);
    // Pixel art: rows of characters, each mapped by the key to a colour;
    // characters not in the key are left alone.
    void Art(int x, int y, const std::vector<std::string>& rows, const std::string& keys,
             const std::vector<Rgb>& colours);

    // Any shape given by an inside test over a bounding box.
    template <class InsideFn>
    void Coverage(double x0, double y0, double x1, double y1, Rgb c, bool smooth, InsideFn inside);
};

template <class InsideFn>
void Canvas::Coverage(double x0, double y0, double x1, double y1, Rgb c, bool smooth, InsideFn inside)
{
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    int ix1 = std::min(w - 1, static_cast<int>(std::ceil(x1)) + 1);
    int iy1 = std::min(h - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            if (!smooth) {
                if (inside(x + 0.5, y + 0.5))
                    Set(x, y, c);
                continue;
            }
            int n = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    n += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
            Blend(x, y, c, n / 16.0);
        }
}

// Capitals, digits and a few signs of a 5 x 7 pixel font, drawn as
// polygons: each font pixel becomes a square of `scale`, sheared by `slant`
// (x offset per pixel of height) for italics.
void Text(Canvas& cv, double x, double y, const std::string& text, double scale, double slant, Rgb c,
          bool smooth = true, double spacing = 1.0);
double TextWidth(const std::string& text, double scale, double spacing = 1.0);

// Deterministic pseudo-random numbers (a fixed linear congruential
// generator, so pictures do not depend on the C library).
class Random {
public:
    explicit Random(uint32_t seed) : s_(seed) {}
    uint32_t Next()
    {
        s_ = s_ * 1664525u + 1013904223u;
        return s_ >> 8;
    }
    double Unit() { return (Next() & 0xFFFF) / 65536.0; }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint32_t s_;
};

}  // namespace art
