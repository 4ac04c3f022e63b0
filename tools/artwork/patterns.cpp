// The test patterns a display is checked with (white shapes on black,
// IDB_TEST_*), and the hourglass.
#include "pictures.h"

namespace art {

using namespace c16;

// First lit column of rows 10 to 59 of each disc; every row is symmetric
// about x = 59.5 and rows 60 to 109 mirror rows 59 to 10.
static const int kDiscA[50] = {53, 47, 44, 41, 39, 37, 35, 33, 32, 31, 29, 28, 27, 26, 25, 24, 23,
                               22, 21, 20, 20, 19, 18, 17, 17, 16, 16, 15, 15, 14, 14, 13, 13, 13,
                               12, 12, 12, 11, 11, 11, 11, 11, 11, 10, 10, 10, 10, 10, 10, 10};
static const int kDiscB[50] = {55, 48, 45, 42, 40, 38, 36, 34, 32, 31, 30, 29, 27, 26, 25, 24, 23,
                               22, 22, 21, 20, 19, 18, 18, 17, 17, 16, 16, 15, 15, 14, 14, 13, 13,
                               13, 12, 12, 12, 11, 11, 11, 11, 11, 11, 11, 10, 10, 10, 10, 10};

// White as a 5-6-5 display shows it.
constexpr Rgb kNearWhite{248, 252, 248};

static Bytes Truecolour(const Canvas& cv, const char* what)
{
    BitmapFormat format;
    format.bpp = 24;
    return BitmapFile(cv, format, what);
}

static Bytes Disc(const int* first, Rgb colour, const char* what)
{
    Canvas cv(320, 240, kBlack);
    for (int i = 0; i < 50; ++i) {
        cv.HLine(first[i], 119 - first[i], 10 + i, colour);
        cv.HLine(first[i], 119 - first[i], 109 - i, colour);
    }
    return Truecolour(cv, what);
}

static Bytes Triangle()
{
    Canvas cv(320, 200, kBlack);
    for (int row = 20; row <= 79; ++row)
        cv.HLine(20, 99 - row, row, kNearWhite);
    return Truecolour(cv, "8101");
}

// Raised grey tile, a light panel let into it, and on the panel an
// hourglass: blue end plates and posts, glass bulbs, red sand running down.
static Bytes Hourglass()
{
    Canvas cv(66, 88, {192, 192, 192});
    const Rgb white{255, 255, 255}, shade{128, 128, 128}, dark{64, 64, 64};
    // Raised tile: two-pixel light upper-left edge, dark lower-right edge.
    for (int i = 0; i < 2; ++i) {
        cv.HLine(i, 65 - i, i, white);
        cv.VLine(i, i, 87 - i, white);
        cv.HLine(i, 65 - i, 87 - i, i == 0 ? dark : shade);
        cv.VLine(65 - i, i, 87 - i, i == 0 ? dark : shade);
    }
    // Sunken panel.
    const int px = 8, py = 8, pw = 50, ph = 72;
    for (int y = py; y < py + ph; ++y)
        for (int x = px; x < px + pw; ++x)
            cv.Set(x, y, Mix({244, 244, 236}, {222, 222, 214}, double(y - py) / ph));
    cv.HLine(px - 1, px + pw, py - 1, shade);
    cv.VLine(px - 1, py - 1, py + ph, shade);
    cv.HLine(px - 1, px + pw, py + ph, white);
    cv.VLine(px + pw, py - 1, py + ph, white);

    const double cx = 32.5;
    // Glass: half width by row, narrowing to the neck at row 44.
    auto half = [](int y) {
        double t = std::fabs(y - 44.0) / 26.0;
        return 2.0 + 10.5 * std::pow(std::min(1.0, t), 0.55);
    };
    for (int y = 18; y <= 70; ++y) {
        double hw = half(y);
        for (int x = 0; x < 66; ++x) {
            double d = std::fabs(x + 0.5 - cx);
            if (d <= hw + 0.5) {
                bool edge = d > hw - 0.7;
                Rgb glass = Mix({236, 246, 252}, {196, 216, 232}, d / 13.0);
                cv.Set(x, y, edge ? Rgb{90, 110, 140} : glass);
            }
        }
    }
    // Sand: the lower part of the upper bulb, a thin stream, a heap below.
    const Rgb sand{208, 24, 16}, sandLight{240, 80, 56}, sandDark{150, 10, 8};
    for (int y = 31; y <= 43; ++y) {
        double hw = half(y) - 1.2;
        for (int x = 0; x < 66; ++x) {
            double d = x + 0.5 - cx;
            if (std::fabs(d) <= hw)
                cv.Set(x, y, y == 31 ? sandLight : d < -hw / 2 ? sandLight : d > hw / 2 ? sandDark : sand);
        }
    }
    cv.VLine(32, 44, 66, sand);
    for (int y = 58; y <= 69; ++y) {
        double hw = std::min(half(y) - 1.2, (y - 56) * 1.1);
        for (int x = 0; x < 66; ++x) {
            double d = x + 0.5 - cx;
            if (std::fabs(d) <= hw)
                cv.Set(x, y, d < -hw / 2 ? sandLight : d > hw / 2 ? sandDark : sand);
        }
    }
    // Frame: end plates and two posts, shaded blue.
    const Rgb blue{24, 48, 200}, blueLight{96, 128, 255}, blueDark{8, 16, 120};
    for (int plate : {12, 71}) {
        cv.Rect(14, plate, 38, 5, blue);
        cv.HLine(14, 51, plate, blueLight);
        cv.HLine(14, 51, plate + 4, blueDark);
        cv.VLine(14, plate, plate + 4, blueLight);
        cv.VLine(51, plate, plate + 4, blueDark);
    }
    for (int post : {17, 46}) {
        cv.Rect(post, 17, 3, 54, blue);
        cv.VLine(post, 17, 70, blueLight);
        cv.VLine(post + 2, 17, 70, blueDark);
    }
    return Truecolour(cv, "136");
}

void PatternPictures(std::vector<Output>& out)
{
    out.push_back({"bitmap_136.bmp", Hourglass()});
    out.push_back({"bitmap_7107.bmp", Disc(kDiscA, kNearWhite, "7107")});
    out.push_back({"bitmap_7109.bmp", Disc(kDiscA, kWhite, "7109")});
    out.push_back({"bitmap_7110.bmp", Disc(kDiscB, kNearWhite, "7110")});
    out.push_back({"bitmap_7111.bmp", Disc(kDiscB, kWhite, "7111")});
    out.push_back({"bitmap_8101.bmp", Triangle()});
}

}  // namespace art
