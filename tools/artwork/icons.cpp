// Icons, the product-series mark and the pointing-hand cursor.
#include "pictures.h"

#include <functional>

namespace art {

using namespace c16;

void SeriesMark(Canvas& cv, double x, double y, double s, bool twoTone, bool palette16, bool smooth)
{
    auto P = [&](double u, double v) { return Point{x + u * s, y + v * s}; };
    const Rgb yellow = palette16 ? kYellow : Rgb{255, 224, 32};
    const Rgb orange = palette16 ? kRed : Rgb{240, 128, 16};
    const Rgb white = kWhite;
    // Pyramid: apex, base corners, and the ridge that splits its faces.
    Point apex = P(0.50, 0.08), left = P(0.10, 0.64), right = P(0.90, 0.64), foot = P(0.60, 0.64);
    cv.Polygon({apex, left, right}, yellow, smooth);
    if (twoTone) {
        if (palette16) {
            // Orange from alternating red and yellow.
            Canvas face(cv.w, cv.h);
            face.ClearAll();
            face.Polygon({apex, foot, right}, kRed, false);
            for (int j = 0; j < cv.h; ++j)
                for (int i = 0; i < cv.w; ++i)
                    if (!face.IsClear(i, j))
                        cv.Set(i, j, (i + j) % 2 ? kRed : kYellow);
        } else {
            cv.Polygon({apex, foot, right}, orange, smooth);
        }
    }
    // The curve below: a swash that dips in the middle and rises to the right.
    std::vector<Point> upper, lower;
    for (int i = 0; i <= 24; ++i) {
        double t = i / 24.0;
        double u = 0.06 + 0.88 * t;
        double v = 0.80 + 0.10 * std::sin(t * 3.14159265) - 0.10 * t;
        double thick = 0.03 + 0.05 * std::sin(t * 3.14159265);
        upper.push_back(P(u, v - thick));
        lower.push_back(P(u, v + thick));
    }
    std::vector<Point> band(upper);
    band.insert(band.end(), lower.rbegin(), lower.rend());
    cv.Polygon(band, white, smooth);
}

// Speech balloon of the information and question icons: white body with a
// black outline, a grey shadow to the lower right, its tail at the lower left.
static Canvas Balloon(bool question)
{
    Canvas shape(32, 32);
    shape.ClearAll();
    shape.Ellipse(16.5, 13.0, 14.0, 11.0, kWhite);
    shape.Polygon({{7, 19}, {13, 22}, {3, 30}}, kWhite);
    Canvas cv(32, 32);
    cv.ClearAll();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (x >= 2 && y >= 2 && !shape.IsClear(x - 2, y - 2))
                cv.Set(x, y, kDarkGrey);
    auto in = [&](int x, int y) { return shape.Inside(x, y) && !shape.IsClear(x, y); };
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (in(x, y))
                cv.Set(x, y, in(x - 1, y) && in(x + 1, y) && in(x, y - 1) && in(x, y + 1) ? kWhite : kBlack);
    if (!question) {
        cv.Art(13, 4, {
                          "..##.",
                          "..##.",
                          ".....",
                          "####.",
                          "..##.",
                          "..##.",
                          "..##.",
                          "..##.",
                          "..##.",
                          "..##.",
                          "######",
                      },
               "#", {kBlue});
    } else {
        cv.Art(12, 4, {
                          ".#####.",
                          "##...##",
                          "##...##",
                          "....##.",
                          "...##..",
                          "..##...",
                          "..##...",
                          ".......",
                          "..##...",
                          "..##...",
                      },
               "#", {kBlue});
    }
    return cv;
}

// Three rising colour curves: red above, blue in the middle, green below.
static Canvas Curves(int n)
{
    Canvas cv(n, n, n == 32 ? kLightGrey : kWhite);
    double width = n == 32 ? 2.0 : 1.0;
    struct Curve {
        double gamma;
        Rgb c;
    } curves[] = {{2.6, kGreen}, {1.0, kBlue}, {0.38, kRed}};
    for (auto& cu : curves)
        for (int i = 0; i <= 400; ++i) {
            double t = i / 400.0;
            double x = t * (n - width), y = (n - width) * (1 - std::pow(t, cu.gamma));
            cv.Rect(static_cast<int>(x + 0.5), static_cast<int>(y + 0.5), static_cast<int>(width),
                    static_cast<int>(width), cu.c == kGreen ? kDarkGreen : cu.c);
        }
    return cv;
}

// Application window: grey frame, dark blue title bar with three small grey
// buttons at its right end, white client area.
static Canvas Window(int n)
{
    Canvas cv(n, n);
    cv.ClearAll();
    if (n == 32) {
        cv.Rect(1, 3, 30, 26, kLightGrey);
        cv.Frame(1, 3, 30, 26, kDarkGrey);
        cv.Rect(3, 5, 26, 5, kDarkBlue);
        for (int i = 0; i < 3; ++i)
            cv.Rect(16 + 4 * i, 6, 3, 3, kLightGrey);
        cv.Rect(3, 11, 26, 16, kWhite);
    } else {
        cv.Rect(0, 1, 16, 14, kLightGrey);
        cv.Frame(0, 1, 16, 14, kDarkGrey);
        cv.Rect(1, 2, 14, 3, kDarkBlue);
        for (int i = 0; i < 3; ++i)
            cv.Set(9 + 2 * i, 3, kLightGrey);
        cv.Rect(2, 6, 12, 8, kWhite);
    }
    return cv;
}

// Yellow folder with a magnifying glass lying across it.
static Canvas Folder(int n, bool palette16)
{
    Canvas cv(n, n);
    cv.ClearAll();
    double s = n / 32.0;
    bool smooth = !palette16;
    auto P = [&](double x, double y) { return Point{x * s, y * s}; };
    const Rgb yellow = palette16 ? kYellow : Rgb{255, 220, 64};
    const Rgb edge = palette16 ? kDarkYellow : Rgb{160, 120, 16};
    cv.Polygon({P(1, 7), P(11, 7), P(13, 10), P(27, 10), P(27, 28), P(1, 28)}, edge, false);
    cv.Polygon({P(2, 8), P(10.5, 8), P(12.5, 11), P(26, 11), P(26, 27), P(2, 27)}, yellow, false);
    cv.Polygon({P(2, 13), P(26, 13), P(26, 14), P(2, 14)}, edge, false);
    // Handle from the lens down to the lower left, then the lens.
    cv.ThickLine(P(15, 19), P(5, 29), 4.2 * s, palette16 ? kDarkBlue : Rgb{24, 40, 150}, smooth);
    cv.ThickLine(P(15, 19), P(8, 26), 1.2 * s, palette16 ? kBlue : Rgb{80, 110, 255}, smooth);
    cv.Ellipse(20.5 * s, 13.5 * s, 9.0 * s, 9.0 * s, palette16 ? kBlack : Rgb{30, 30, 60}, false);
    cv.Ellipse(20.5 * s, 13.5 * s, 7.2 * s, 7.2 * s, palette16 ? kCyan : Rgb{120, 230, 250}, smooth);
    if (n >= 16)
        cv.Ellipse(18.0 * s, 11.0 * s, 2.2 * s, 2.2 * s, kWhite, smooth);
    return cv;
}

// Grey monitor on a foot; its dark screen shows an orange-yellow pyramid.
static Canvas PyramidMonitor()
{
    Canvas cv(32, 32);
    cv.ClearAll();
    for (int y = 1; y <= 24; ++y)
        for (int x = 1; x <= 30; ++x)
            cv.Set(x, y, Mix({224, 224, 220}, {150, 150, 146}, (x + y) / 55.0));
    cv.Frame(1, 1, 30, 24, {90, 90, 90});
    for (int y = 4; y <= 20; ++y)
        for (int x = 4; x <= 27; ++x)
            cv.Set(x, y, Mix({10, 12, 30}, {36, 40, 70}, (y - 4) / 16.0));
    cv.Polygon({{16, 6}, {7, 19}, {18, 19}}, {255, 214, 40}, true);
    cv.Polygon({{16, 6}, {18, 19}, {25, 19}}, {236, 120, 16}, true);
    cv.Rect(12, 25, 8, 2, {140, 140, 136});
    cv.Rect(7, 27, 18, 3, {190, 190, 186});
    cv.Frame(7, 27, 18, 3, {90, 90, 90});
    return cv;
}

// Graphics card (green board on a metal bracket) beside a small computer.
static Canvas Card()
{
    Canvas cv(32, 32);
    cv.ClearAll();
    cv.Rect(1, 3, 3, 26, kLightGrey);            // bracket
    cv.VLine(3, 3, 28, kDarkGrey);
    cv.Set(2, 5, kBlack);
    cv.Rect(4, 8, 16, 14, kDarkGreen);           // board
    cv.Frame(4, 8, 16, 14, kBlack);
    cv.Rect(7, 11, 6, 6, kBlack);                // chip
    cv.Rect(14, 11, 3, 2, kBlack);
    cv.Rect(14, 15, 3, 2, kBlack);
    cv.HLine(7, 18, 18, kGreen);
    cv.HLine(5, 12, 9, kGreen);
    for (int x = 6; x < 19; x += 2)              // connector fingers
        cv.Rect(x, 22, 1, 3, kYellow);
    cv.Rect(20, 13, 12, 11, kLightGrey);         // computer
    cv.Frame(20, 13, 12, 11, kBlack);
    cv.Rect(22, 15, 8, 6, kBlue);
    cv.Rect(19, 25, 13, 4, kLightGrey);
    cv.Frame(19, 25, 13, 4, kBlack);
    cv.HLine(21, 24, 26, kDarkGrey);
    return cv;
}

static Canvas Mark(int n, bool palette16)
{
    Canvas cv(n, n, kDarkBlue);
    SeriesMark(cv, 0, 0, n, true, palette16, !palette16);
    return cv;
}

// Hand with the index finger up: black outline, white fill, the fingertip
// at (12, 1) and (13, 1) of the 32 x 32 image.
constexpr int kHotSpotX = 1, kHotSpotY = 1;
static Canvas Hand()
{
    Canvas cv(32, 32);
    cv.ClearAll();
    cv.Art(5, 1, {
                     ".......BB..........",
                     "......BWWB.........",
                     "......BWWB.........",
                     "......BWWB.........",
                     "......BWWB.........",
                     "......BWWBBB.......",
                     "......BWWBWWBBB....",
                     "......BWWBWWBWWB...",
                     "......BWWBWWBWWBBB.",
                     "......BWWBWWBWWBWWB",
                     ".BBB..BWWWWWWWWWWWB",
                     "BWWWB.BWWWWWWWWWWWB",
                     "BWWWWBBWWWWWWWWWWWB",
                     ".BWWWWBWWWWWWWWWWWB",
                     "..BWWWWWWWWWWWWWWWB",
                     "...BWWWWWWWWWWWWWWB",
                     "....BWWWWWWWWWWWWB.",
                     ".....BWWWWWWWWWWWB.",
                     "......BWWWWWWWWWB..",
                     "......BBBBBBBBBBB..",
                     "......BWWWWWWWWWB..",
                     "......BBBBBBBBBBB..",
                 },
           "BW", {kBlack, kWhite});
    return cv;
}

void IconsAndCursor(std::vector<Output>& out)
{
    out.push_back({"icon_128.ico", IconFile({{Curves(32), 4}, {Curves(16), 4}}, "128")});
    out.push_back({"icon_189.ico", IconFile({{Window(32), 4}, {Window(16), 4}}, "189")});
    out.push_back({"icon_190.ico",
                   IconFile({{Folder(32, true), 4}, {Folder(16, false), 8}, {Folder(16, true), 4}}, "190")});
    out.push_back({"icon_197.ico", IconFile({{PyramidMonitor(), 8}}, "197")});
    out.push_back({"icon_198.ico", IconFile({{Card(), 4}}, "198")});
    out.push_back({"icon_202.ico", IconFile({{Balloon(false), 4}}, "202")});
    out.push_back({"icon_6003.ico", IconFile({{Mark(16, true), 4},
                                              {Mark(16, false), 8},
                                              {Mark(32, true), 4},
                                              {Mark(32, false), 8},
                                              {Mark(48, false), 8}},
                                             "6003")});
    out.push_back({"icon_32514.ico", IconFile({{Balloon(true), 4}}, "32514")});
    // The hot spot stays at (1, 1), near the top left corner, as the
    // components expect it; it is not on the fingertip.
    out.push_back({"cursor_104.cur", CursorFile(Hand(), kHotSpotX, kHotSpotY, "104")});
}

}  // namespace art
