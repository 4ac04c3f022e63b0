// The artwork's drawing surface and the shapes the pictures are made of.
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace art {

// Rasterises shapes into a Canvas: a row-major pixel array plus transparency flags, which stay
// empty until something is made clear. Rectangles, one-pixel lines, pasted pictures and pixel art
// write through Set, which clips to the canvas and makes the pixel opaque. Polygons, ellipses,
// rings and text instead pass an inside test to Coverage, which samples pixel centres for Set or,
// when smooth, 16 points per pixel for Blend. Nothing is layered, so a later call covers an
// earlier one. A colour's position in the palette below becomes its index in 4-bit icons, so the
// order matters.
const Rgb kStandardPalette[16] = {
    c16::kBlack, c16::kDarkRed, c16::kDarkGreen, c16::kDarkYellow, c16::kDarkBlue, c16::kDarkMagenta,
    c16::kDarkCyan, c16::kLightGrey, c16::kDarkGrey, c16::kRed, c16::kGreen, c16::kYellow,
    c16::kBlue, c16::kMagenta, c16::kCyan, c16::kWhite};

static uint8_t Clamp(double v)
{
    // Limited before the cast, since a value past 255 would wrap in uint8_t: 127.5 rounds to 128
    // and 300 becomes 255.
    return static_cast<uint8_t>(std::lround(std::min(255.0, std::max(0.0, v))));
}

// A t outside 0 to 1 extrapolates and is then clamped per channel; from 200 to 100, t = 0.25 gives
// 175.
Rgb Mix(Rgb a, Rgb b, double t)
{
    return {Clamp(a.r + (b.r - a.r) * t), Clamp(a.g + (b.g - a.g) * t), Clamp(a.b + (b.b - a.b) * t)};
}

Rgb Scale(Rgb c, double f)
{
    return {Clamp(c.r * f), Clamp(c.g * f), Clamp(c.b * f)};
}

Canvas::Canvas(int w_, int h_, Rgb fill) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_, fill) {}

void Canvas::Set(int x, int y, Rgb c)
{
    if (!Inside(x, y))
        return;
    px[y * w + x] = c;
    // Without flags the whole canvas is opaque already; otherwise the flag must drop, or the new
    // colour would still count as transparent.
    if (!clear.empty())
        clear[y * w + x] = 0;
}

void Canvas::Blend(int x, int y, Rgb c, double a)
{
    if (!Inside(x, y) || a <= 0)
        return;
    // A transparent pixel has no colour of its own to mix with, so even slight coverage paints it
    // in full instead of darkening c with the stored black.
    if (a >= 1 || IsClear(x, y))
        return Set(x, y, c);
    px[y * w + x] = Mix(px[y * w + x], c, a);
}

void Canvas::MakeClear(int x, int y)
{
    if (!Inside(x, y))
        return;
    if (clear.empty())
        clear.assign(px.size(), 0);
    clear[y * w + x] = 1;
    // Black is what icon and cursor masks need: a black pixel under a set mask bit leaves the
    // screen unchanged.
    px[y * w + x] = c16::kBlack;
}

void Canvas::ClearAll()
{
    clear.assign(px.size(), 1);
    std::fill(px.begin(), px.end(), c16::kBlack);
}

void Canvas::Fill(Rgb c)
{
    Rect(0, 0, w, h, c);
}

void Canvas::Rect(int x, int y, int rw, int rh, Rgb c)
{
    for (int j = y; j < y + rh; ++j)
        for (int i = x; i < x + rw; ++i)
            Set(i, j, c);
}

void Canvas::Frame(int x, int y, int rw, int rh, Rgb c)
{
    // Both ends of HLine and VLine are drawn, hence the - 1: x = 1 with rw = 30 ends at column 30.
    HLine(x, x + rw - 1, y, c);
    HLine(x, x + rw - 1, y + rh - 1, c);
    VLine(x, y, y + rh - 1, c);
    VLine(x + rw - 1, y, y + rh - 1, c);
}

void Canvas::HLine(int x0, int x1, int y, Rgb c)
{
    for (int i = std::min(x0, x1); i <= std::max(x0, x1); ++i)
        Set(i, y, c);
}

void Canvas::VLine(int x, int y0, int y1, Rgb c)
{
    for (int j = std::min(y0, y1); j <= std::max(y0, y1); ++j)
        Set(x, j, c);
}

void Canvas::Line(int x0, int y0, int x1, int y1, Rgb c)
{
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Set(x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        // One error term drives both axes, and both tests use the e2 taken before either step.
        // From (0,0) to (3,1), err starts at 3 - 1 = 2 and the points are (0,0), (1,0), (2,1),
        // (3,1).
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::Polygon(const std::vector<Point>& pts, Rgb c, bool smooth)
{
    if (pts.size() < 3)
        return;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (auto& p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Coverage(x0, y0, x1, y1, c, smooth, [&](double x, double y) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Point &a = pts[i], &b = pts[j];
            // Even-odd rule: each edge crossed to the right of the point flips the result, so
            // doubly covered areas of a self-crossing outline stay empty. Comparing with > on both
            // ends counts a shared vertex once and skips horizontal edges, which keeps the
            // division from meeting zero.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                in = !in;
        }
        return in;
    });
}

void Canvas::Ellipse(double cx, double cy, double rx, double ry, Rgb c, bool smooth)
{
    Coverage(cx - rx, cy - ry, cx + rx, cy + ry, c, smooth, [&](double x, double y) {
        double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1.0;
    });
}

void Canvas::Ring(double cx, double cy, double r, double width, Rgb c, bool smooth)
{
    Coverage(cx - r, cy - r, cx + r, cy + r, c, smooth, [&](double x, double y) {
        double d = std::hypot(x - cx, y - cy);
        // r is the outer radius and the width goes inward: r = 10 with width 3 covers distances 7
        // to 10.
        return d <= r && d >= r - width;
    });
}

void Canvas::ThickLine(Point a, Point b, double width, Rgb c, bool smooth)
{
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len == 0)
        return;
    // Half the width along the unit normal, to either side; the ends are flat. A zero length has
    // no normal, hence the return above.
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    Polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c, smooth);
}

void Canvas::Paste(const Canvas& src, int x, int y)
{
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i)
            if (!src.IsClear(i, j))
                Set(x + i, y + j, src.At(i, j));
}

void Canvas::Art(int x, int y, const std::vector<std::string>& rows, const std::string& keys,
                 const std::vector<Rgb>& colours)
{
    for (size_t j = 0; j < rows.size(); ++j)
        for (size_t i = 0; i < rows[j].size(); ++i) {
            // A character's position in keys selects the colour, so colours must be at least as
            // long as keys.
            auto k = keys.find(rows[j][i]);
            if (k != std::string::npos)
                Set(x + static_cast<int>(i), y + static_cast<int>(j), colours[k]);
        }
}

// 5 x 7 font: seven rows of five bits, most significant bit at the left.
static const std::map<char, std::vector<uint8_t>>& Font()
{
    static const std::map<char, std::vector<uint8_t>> font = {
        {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
        {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
        {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
        {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
        {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
        {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
        {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
        {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
        {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
        {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
        {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
        {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
        {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
        {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
        {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
        {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
        {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}}, {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
        {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {' ', {0, 0, 0, 0, 0, 0, 0}},
    };
    return font;
}

double TextWidth(const std::string& text, double scale, double spacing)
{
    // No gap follows the last character: two characters at scale 2 and spacing 1 take (2 * 6 - 1)
    // * 2 = 22.
    return text.empty() ? 0 : (text.size() * (5 + spacing) - spacing) * scale;
}

void Text(Canvas& cv, double x, double y, const std::string& text, double scale, double slant, Rgb c,
          bool smooth, double spacing)
{
    const auto& font = Font();
    double advance = (5 + spacing) * scale;
    double baseline = y + 7 * scale;
    double width = TextWidth(text, scale, spacing);
    cv.Coverage(x, y, x + width + 7 * scale * std::fabs(slant), baseline, c, smooth, [&](double px, double py) {
        if (py < y || py >= baseline)
            return false;
        // Undo the shear about the baseline: the top leans right.
        double u = px - x - (baseline - py) * slant;
        if (u < 0)
            return false;
        // The negative case is gone by now, so the cast is defined. At scale 1 and spacing 1 the
        // advance is 6, and u = 13.5 falls in character 2, column 1.
        size_t index = static_cast<size_t>(u / advance);
        if (index >= text.size())
            return false;
        auto it = font.find(text[index]);
        if (it == font.end())
            return false;
        int col = static_cast<int>((u - index * advance) / scale);
        int row = static_cast<int>((py - y) / scale);
        // Column 5 and beyond is the gap between characters. A character the font lacks, such as a
        // lower-case letter, draws nothing but keeps its place.
        return col < 5 && row < 7 && (it->second[row] & (0x10 >> col)) != 0;
    });
}

}  // namespace art
