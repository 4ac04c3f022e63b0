// Word marks, banners, the tall picture and the display arrangements.
#include "pictures.h"

#include <cmath>

namespace art {

using namespace c16;

namespace {

// Paints pictures with code and appends each as a named bitmap to the caller's list of outputs.
// Arrangements runs a table of scenes through DrawDevice, which paints a case and hands the glass
// area to ShowScreen, which picks the painter for the content. LogosAndBanners collects the word
// marks, two banners and the tall picture. Later strokes cover earlier ones throughout, so the
// order of calls decides what stands in front. Random textures start from fixed seeds or scene
// ids, not from the clock.
const double kPi = 3.14159265358979;

// ---------------------------------------------------------------------------
// Screens: what a monitor, television set or flat panel shows.

enum class Screen { Desktop, Video, Dark, Snow, PlayerVideo, PlayerEmpty };

// The photograph: a small child in a yellow sun hat, on grass under a sky.
void Photo(Canvas& target, int x0, int y0, int w, int h)
{
    // Drawn on its own canvas so that nothing spills over the screen's edge.
    Canvas cv(w, h);
    // The origin stays 0, 0 because the figure is placed on the private canvas; x0 and y0 matter
    // only for the final paste.
    const int x = 0, y = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // t runs from 0 at the top towards 1. Each branch rescales its own part to 0..1 for
            // Mix, so the sky fades over the upper 55 percent and the grass over the rest.
            double t = double(j) / h;
            Rgb c = t < 0.55 ? Mix({120, 180, 236}, {196, 226, 248}, t / 0.55)
                             : Mix({96, 168, 64}, {52, 112, 36}, (t - 0.55) / 0.45);
            cv.Set(x + i, y + j, c);
        }
    // The figure is measured in units of a picture 30 rows high. Only the height sets the scale,
    // so a wider screen shows more sky and grass at the sides and the child is not stretched.
    double cx = x + w * 0.5, s = h / 30.0;
    // Body in a red shirt, then the face, then the hat.
    cv.Ellipse(cx, y + h * 0.98, 9.5 * s, 8 * s, {214, 40, 48}, true);
    cv.Ellipse(cx - 2.5 * s, y + h * 0.93, 3 * s, 3.5 * s, {236, 92, 96}, true);
    cv.Ellipse(cx, y + h * 0.56, 6 * s, 6.5 * s, {244, 196, 160}, true);
    cv.Ellipse(cx + 2 * s, y + h * 0.60, 3.5 * s, 4 * s, {226, 170, 134}, true);
    cv.Ellipse(cx, y + h * 0.36, 12.5 * s, 3.3 * s, {228, 184, 20}, true);     // brim
    cv.Ellipse(cx, y + h * 0.34, 11.5 * s, 2.6 * s, {252, 220, 56}, true);
    cv.Ellipse(cx, y + h * 0.25, 6.5 * s, 5 * s, {252, 222, 60}, true);        // crown
    cv.Ellipse(cx - 2 * s, y + h * 0.22, 2.5 * s, 2 * s, {255, 244, 150}, true);
    // Adding 0.5 rounds to the nearest pixel. On a very small picture the band's height would
    // round to 0, and max keeps one row of it.
    cv.Rect(static_cast<int>(cx - 6 * s), static_cast<int>(y + h * 0.30), static_cast<int>(12 * s + 0.5),
            std::max(1, static_cast<int>(s + 0.5)), {200, 60, 40});           // hat band
    // Eyes and mouth are single pixels and are left out when the face is too small. In the player
    // the picture is 21 rows high, so s is 0.7 and they are skipped; on a 34-row monitor screen s
    // is about 1.13 and they appear.
    if (s >= 0.9) {
        cv.Set(static_cast<int>(cx - 2.5 * s), static_cast<int>(y + h * 0.53), {60, 40, 30});
        cv.Set(static_cast<int>(cx + 2.5 * s), static_cast<int>(y + h * 0.53), {60, 40, 30});
        cv.Set(static_cast<int>(cx), static_cast<int>(y + h * 0.64), {200, 90, 90});
    }
    target.Paste(cv, x0, y0);
}

// A desktop with icons and an open window of icons.
void Desktop(Canvas& cv, int x, int y, int w, int h)
{
    cv.Rect(x, y, w, h, kDarkCyan);
    const Rgb icons[] = {{255, 255, 0}, {255, 255, 255}, {255, 128, 64}, {160, 224, 255}};
    // Icons sit 6 rows apart, and the condition stops the column above the 3-row taskbar. All four
    // fit from a height of 29 rows; a shorter screen shows fewer.
    for (int i = 0; i < 4 && 3 + 6 * i + 4 < h - 3; ++i) {
        cv.Rect(x + 2, y + 2 + 6 * i, 4, 3, icons[i]);
        cv.HLine(x + 2, x + 5, y + 5 + 6 * i, kWhite);
    }
    // Taskbar.
    cv.Rect(x, y + h - 3, w, 3, kLightGrey);
    cv.Rect(x + 1, y + h - 2, 5, 1, kDarkGreen);
    // The window.
    int wx = x + static_cast<int>(w * 0.30), wy = y + static_cast<int>(h * 0.12);
    // Sizes are fractions of the screen, cut to whole pixels. On a 50 by 34 screen the window is
    // 31 by 22, which leaves room for four columns and two rows of icons below.
    int ww = static_cast<int>(w * 0.62), wh = static_cast<int>(h * 0.66);
    cv.Rect(wx, wy, ww, wh, kLightGrey);
    cv.Frame(wx, wy, ww, wh, kDarkGrey);
    cv.Rect(wx + 1, wy + 1, ww - 2, 3, kDarkBlue);
    cv.Set(wx + ww - 3, wy + 2, kLightGrey);
    cv.Rect(wx + 2, wy + 5, ww - 4, wh - 7, kWhite);
    // Column 1 of the first row would pick entry 1, white on the white window, and takes yellow
    // instead. White can still come up: column 3 of row 1 gives (3 + 2) % 4 = 1.
    for (int j = 0; wy + 7 + 6 * j + 3 < wy + wh - 2; ++j)
        for (int i = 0; wx + 4 + 6 * i + 4 < wx + ww - 2; ++i)
            cv.Rect(wx + 4 + 6 * i, wy + 7 + 6 * j, 4, 3, icons[(i + j) % 4 == 1 ? 0 : (i + 2 * j) % 4]);
    // The same grid again, so both loops need the same bounds and steps. These outlines are what
    // makes a white icon visible.
    for (int j = 0; wy + 7 + 6 * j + 3 < wy + wh - 2; ++j)
        for (int i = 0; wx + 4 + 6 * i + 4 < wx + ww - 2; ++i)
            cv.Frame(wx + 4 + 6 * i, wy + 7 + 6 * j, 4, 3, kDarkGrey);
}

// Fills the whole box with grey noise, one random draw per pixel in row order. The same seed and
// size therefore give the same picture on each run.
void Snow(Canvas& cv, int x, int y, int w, int h, uint32_t seed)
{
    Random rnd(seed);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Grey levels go in steps of 12 from 40; step 16 gives 232, which still fits a byte.
            int v = 40 + 12 * rnd.Below(17);
            cv.Set(x + i, y + j, {uint8_t(v), uint8_t(v), uint8_t(v)});
        }
}

// A video player window on the desktop: title bar, picture, control bar.
void Player(Canvas& cv, int x, int y, int w, int h, bool withVideo)
{
    cv.Rect(x, y, w, h, kDarkCyan);
    // The window leaves 3 pixels of desktop on each side.
    int px = x + 3, py = y + 3, pw = w - 6, ph = h - 6;
    cv.Rect(px, py, pw, ph, kLightGrey);
    cv.Frame(px, py, pw, ph, kDarkGrey);
    cv.Rect(px + 1, py + 1, pw - 2, 4, kDarkBlue);
    // Three title bar buttons, set from the right edge inwards, 4 pixels apart.
    for (int i = 0; i < 3; ++i)
        cv.Rect(px + pw - 5 - 4 * i, py + 2, 3, 2, kLightGrey);
    // The picture gives up 15 of the window's rows: 7 above it for frame, title bar and gap, 8
    // below for the control bar. The bar starts 2 rows under the picture and is 5 rows high, so it
    // ends just above the window's bottom frame line. Change these numbers together.
    int vx = px + 3, vy = py + 7, vw = pw - 6, vh = ph - 15;
    if (withVideo)
        Photo(cv, vx, vy, vw, vh);
    else
        cv.Rect(vx, vy, vw, vh, kBlack);
    // Drawn one pixel outside the picture, so it hides none of it.
    cv.Frame(vx - 1, vy - 1, vw + 2, vh + 2, kDarkGrey);
    // Control bar: play, stop and a position slider.
    int by = vy + vh + 2;
    // The casts are needed because an int variable may not turn into a floating-point value inside
    // braces without one.
    cv.Polygon({{double(vx), double(by)}, {vx + 4.0, by + 2.5}, {double(vx), by + 5.0}}, kBlack);
    cv.Rect(vx + 7, by + 1, 4, 4, kBlack);
    cv.HLine(vx + 14, vx + vw - 1, by + 2, kDarkGrey);
    // The knob stands a quarter of the picture's width along from the start of the slider line.
    cv.Rect(vx + 14 + vw / 4, by, 2, 5, kBlack);
}

// Sends the glass area to the painter for its content. The painters fill the whole box, so nothing
// needs clearing first. Only Snow uses the seed. A new Screen value needs a case here, since there
// is no default and the glass would stay unpainted.
void ShowScreen(Canvas& cv, int x, int y, int w, int h, Screen s, uint32_t seed)
{
    switch (s) {
    case Screen::Desktop: Desktop(cv, x, y, w, h); break;
    case Screen::Video: Photo(cv, x, y, w, h); break;
    case Screen::Dark: cv.Rect(x, y, w, h, kBlack); break;
    case Screen::Snow: Snow(cv, x, y, w, h, seed); break;
    case Screen::PlayerVideo: Player(cv, x, y, w, h, true); break;
    case Screen::PlayerEmpty: Player(cv, x, y, w, h, false); break;
    }
}

// ---------------------------------------------------------------------------
// Devices, each drawn into a box (x, y, w, h) that includes its foot.

enum class Device { Monitor, Television, Panel };

// Filled box with a one-pixel raised edge inside its bounds. The dark lines come last, so the top
// right and bottom left corner pixels end up dark.
void Bevel(Canvas& cv, int x, int y, int w, int h, Rgb face, Rgb light, Rgb dark)
{
    cv.Rect(x, y, w, h, face);
    cv.HLine(x, x + w - 1, y, light);
    cv.VLine(x, y, y + h - 1, light);
    cv.HLine(x, x + w - 1, y + h - 1, dark);
    cv.VLine(x + w - 1, y, y + h - 1, dark);
}

// Paints one device from back to front: stand, case, then the screen through ShowScreen, then
// small lights and controls. Monitor and television outlines lie one pixel outside the box, so
// callers must leave a margin around it; the panel's frame lies inside.
void DrawDevice(Canvas& cv, Device d, int x, int y, int w, int h, Screen s, uint32_t seed)
{
    const Rgb outline{40, 40, 40};
    if (d == Device::Monitor) {
        // Grey cathode-ray-tube monitor on a foot.
        int ch = static_cast<int>(h * 0.84);
        // Neck and foot widths come from the case width, and both are centred under it by halving
        // the difference.
        int nw = w / 4, bw = static_cast<int>(w * 0.6);
        cv.Rect(x + (w - nw) / 2, y + ch, nw, h - ch - 3, {150, 150, 146});
        Bevel(cv, x + (w - bw) / 2, y + h - 4, bw, 4, {188, 188, 184}, {224, 224, 220}, {112, 112, 108});
        cv.Frame(x + (w - bw) / 2 - 1, y + h - 5, bw + 2, 6, outline);
        Bevel(cv, x, y, w, ch, {196, 196, 192}, {236, 236, 232}, {120, 120, 116});
        cv.Frame(x - 1, y - 1, w + 2, ch + 2, outline);
        // The screen has a tenth of the case as margin at the top and sides and a fifth below,
        // where light and vents go. The side margin is cut to whole pixels before it is doubled,
        // so both sides stay equal: a width of 78 gives 7 + 7 and a 64-pixel screen.
        int sx = x + w / 10, sy = y + ch / 10, sw = w - 2 * (w / 10), sh = ch - ch / 10 - ch / 5;
        cv.Frame(sx - 1, sy - 1, sw + 2, sh + 2, {96, 96, 92});
        ShowScreen(cv, sx, sy, sw, sh, s, seed);
        cv.Rect(x + w - w / 8, y + ch - ch / 9, 2, 1, {0, 200, 0});        // power light
        cv.HLine(x + w / 10, x + w / 3, y + ch - ch / 9, {150, 150, 146}); // vents
    } else if (d == Device::Television) {
        // Dark cabinet on a foot, controls and a speaker under the screen.
        int ch = static_cast<int>(h * 0.86);
        cv.Rect(x + w / 6, y + ch, 4, h - ch, {36, 34, 34});
        cv.Rect(x + w - w / 6 - 4, y + ch, 4, h - ch, {36, 34, 34});
        cv.Rect(x + w / 8, y + h - 2, w - w / 4, 2, {56, 52, 52});
        Bevel(cv, x, y, w, ch, {52, 48, 48}, {96, 92, 90}, {20, 18, 18});
        cv.Frame(x - 1, y - 1, w + 2, ch + 2, kBlack);
        // As on the monitor, but with a twelfth as margin and a quarter of the case left below for
        // the controls. A case 49 rows high keeps 49 - 4 - 12 = 33 rows of screen.
        int sx = x + w / 12, sy = y + ch / 12, sw = w - 2 * (w / 12), sh = ch - ch / 12 - ch / 4;
        cv.Frame(sx - 1, sy - 1, sw + 2, sh + 2, {120, 116, 112});
        ShowScreen(cv, sx, sy, sw, sh, s, seed);
        // Knobs, red light and speaker share this row, 3 pixels under the glass, so they move with
        // the screen.
        int py = sy + sh + 3;
        for (int i = 0; i < 3; ++i)
            cv.Rect(sx + 2 + 4 * i, py, 2, 2, {170, 170, 166});
        // Speaker slits fill every second column from the middle of the screen to just short of
        // its right edge.
        for (int i = 0; sx + sw / 2 + 2 * i < sx + sw - 1; ++i)
            cv.VLine(sx + sw / 2 + 2 * i, py - 1, py + 2, {24, 22, 22});
        cv.Rect(sx + sw / 2 - 5, py, 2, 2, {220, 40, 40});
    } else {
        // Flat panel: thin light grey frame on a stand.
        int ch = static_cast<int>(h * 0.80);
        cv.Rect(x + w / 2 - 2, y + ch, 4, h - ch - 2, {176, 176, 180});
        cv.Ellipse(x + w / 2.0, y + h - 2.0, w * 0.28, 2.2, {196, 196, 200});
        cv.Frame(x + w / 2 - 3, y + ch, 6, h - ch - 2, {120, 120, 124});
        cv.Rect(x, y, w, ch, {214, 214, 218});
        cv.Frame(x, y, w, ch, {112, 112, 116});
        // The margin is 3 pixels at the top and sides and 4 at the bottom; the blue light goes in
        // that lower strip.
        ShowScreen(cv, x + 3, y + 3, w - 6, ch - 7, s, seed);
        cv.Set(x + w - 5, y + ch - 2, {0, 160, 255});
    }
}

// A camcorder seen from the side, its lens to the left.
void Camcorder(Canvas& cv, int x, int y)
{
    // Unlike the devices, the camcorder has a fixed size: it covers 45 columns from x and reaches
    // down to y + 26. Its place must leave that much room on the canvas.
    const Rgb body{64, 64, 70}, light{112, 112, 120}, dark{30, 30, 34};
    cv.Rect(x + 10, y + 8, 34, 18, body);
    cv.HLine(x + 10, x + 43, y + 8, light);
    cv.HLine(x + 10, x + 43, y + 25, dark);
    cv.Frame(x + 9, y + 7, 36, 20, kBlack);
    cv.Rect(x + 1, y + 11, 10, 12, {44, 44, 48});                 // lens barrel
    cv.Frame(x, y + 10, 11, 14, kBlack);
    // Painted after the barrel and its frame, so the glass bulges over the barrel's left edge.
    cv.Ellipse(x + 1.5, y + 17, 2.2, 5.5, {40, 70, 140});          // glass
    cv.Set(x + 1, y + 14, {180, 210, 255});
    cv.Rect(x + 28, y + 2, 16, 7, body);                           // viewfinder
    cv.Frame(x + 27, y + 1, 18, 8, kBlack);
    cv.Rect(x + 42, y + 3, 3, 4, {20, 20, 24});
    cv.Rect(x + 16, y + 11, 8, 5, {90, 90, 98});                   // strap and buttons
    cv.Set(x + 38, y + 12, {230, 20, 20});
    cv.HLine(x + 14, x + 40, y + 22, {90, 90, 98});
}

// One row of the table in Arrangements. The id names the file and seeds the noise. The device and
// screen fields are not always all used: a single scene ignores them, and a scene with a player
// behind replaces the front device with the camcorder.
struct Scene {
    int id;
    Device behind;
    Screen behindShows;
    Device front;
    Screen frontShows;
    bool single;
};

}  // namespace

// Works in two passes, because the shared palette can be made only once all the pictures exist:
// first draw each scene, then encode each with the same format. Files are appended in table order
// and earlier entries of the list stay.
void Arrangements(std::vector<Output>& out)
{
    using D = Device;
    using S = Screen;
    // The position in this table ties a picture to its id in the second pass, so each row must
    // yield exactly one picture.
    const Scene scenes[] = {
        {158, D::Monitor, S::PlayerVideo, D::Monitor, S::Dark, false},
        {160, D::Monitor, S::PlayerEmpty, D::Monitor, S::Dark, false},
        {213, D::Monitor, S::Dark, D::Panel, S::Video, false},
        {300, D::Monitor, S::Desktop, D::Monitor, S::Desktop, true},
        {301, D::Monitor, S::Dark, D::Monitor, S::Desktop, false},
        {302, D::Monitor, S::Desktop, D::Monitor, S::Desktop, false},
        {303, D::Monitor, S::Video, D::Monitor, S::Desktop, false},
        {304, D::Monitor, S::Video, D::Monitor, S::Dark, false},
        {305, D::Television, S::Snow, D::Monitor, S::Desktop, false},
        {306, D::Television, S::Desktop, D::Monitor, S::Desktop, false},
        {307, D::Television, S::Video, D::Monitor, S::Desktop, false},
        {308, D::Television, S::Video, D::Monitor, S::Dark, false},
        {320, D::Monitor, S::Desktop, D::Television, S::Snow, false},
        {321, D::Monitor, S::Desktop, D::Television, S::Desktop, false},
        {322, D::Monitor, S::Desktop, D::Television, S::Video, false},
        {323, D::Monitor, S::Dark, D::Television, S::Video, false},
        {340, D::Monitor, S::Desktop, D::Panel, S::Dark, false},
        {341, D::Monitor, S::Desktop, D::Panel, S::Desktop, false},
        {342, D::Monitor, S::Desktop, D::Panel, S::Video, false},
    };
    std::vector<Canvas> pictures;
    for (const auto& sc : scenes) {
        // Whatever the devices leave uncovered stays magenta.
        Canvas cv(112, 86, kMagenta);
        uint32_t seed = static_cast<uint32_t>(sc.id);
        if (sc.single) {
            // The device and content are fixed here, so changing those fields in a single row of
            // the table has no effect.
            DrawDevice(cv, D::Monitor, 14, 3, 84, 81, S::Desktop, seed);
        } else if (sc.behindShows == S::PlayerVideo || sc.behindShows == S::PlayerEmpty) {
            // A player scene gets a larger monitor, 78 by 70 in place of 62 by 56, so that the
            // window inside its 64 by 42 screen stays readable.
            DrawDevice(cv, D::Monitor, 4, 2, 78, 70, sc.behindShows, seed);
            Camcorder(cv, 60, 56);
        } else {
            DrawDevice(cv, sc.behind, 4, 2, 62, 56, sc.behindShows, seed);
            // The front device overlaps the lower right of the one behind and must be drawn
            // second. Its seed is moved by 1000, beyond the ids in the table, so no front screen
            // repeats another scene's noise.
            DrawDevice(cv, sc.front, 44, 26, 64, 58, sc.frontShows, seed + 1000);
        }
        pictures.push_back(cv);
    }
    // One palette for all nineteen; magenta stays exact.
    std::vector<const Canvas*> all;
    // These pointers refer to elements of the vector, so pictures must not grow from here on; a
    // push_back could move the canvases.
    for (auto& p : pictures)
        all.push_back(&p);
    BitmapFormat format;
    format.bpp = 8;
    format.palette = MakePalette(all, 256, {kMagenta, kBlack, kWhite, kDarkCyan, kLightGrey, kDarkGrey, kDarkBlue});
    // Brings the table to exactly 256 entries, the number an 8-bit index can address, whatever
    // count MakePalette returned.
    format.palette.resize(256);
    format.exact = false;
    for (size_t i = 0; i < pictures.size(); ++i) {
        std::string id = std::to_string(scenes[i].id);
        out.push_back({"bitmap_" + id + ".bmp", BitmapFile(pictures[i], format, id.c_str())});
    }
}

// ---------------------------------------------------------------------------
// Word marks and banners.

namespace {

// Swirling star field: spiral arms of blue light and scattered stars.
void StarField(Canvas& cv, int x0, int y0, int w, int h, double cx, double cy, Rgb deep, Rgb glow,
               double swirl, uint32_t seed, int stars)
{
    // Each pixel's angle and distance from the centre set its glow. The 1.3 flattens the swirl
    // vertically, and the added 1 keeps the logarithm finite at the centre.
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            double dx = x - cx, dy = (y - cy) * 1.3, r = std::hypot(dx, dy) + 1;
            double a = std::atan2(dy, dx);
            // The 2 makes two arms and hides the jump of atan2 from pi to -pi, since twice that is
            // two full turns of the sine. The logarithm turns the arms further with distance, and
            // a larger swirl winds them tighter.
            double arm = 0.5 + 0.5 * std::sin(2 * a + swirl * std::log(r));
            double fall = std::exp(-r / (0.6 * w));
            // Cubing narrows the arms: a half-bright 0.5 drops to 0.125. Near the centre the sum
            // can approach 1.1 + 0.25 = 1.35, hence the limit of 1 before mixing.
            double v = std::pow(arm, 3) * fall * 1.1 + 0.25 * fall;
            cv.Set(x, y, Mix(deep, glow, std::min(1.0, v)));
        }
    Random rnd(seed);
    for (int i = 0; i < stars; ++i) {
        // Two declarators in one statement run in order, so x takes its random number before y. As
        // arguments of a single call their order would be open and the stars could differ between
        // compilers.
        int x = x0 + rnd.Below(w), y = y0 + rnd.Below(h);
        double b = 0.4 + 0.6 * rnd.Unit();
        Rgb star = Mix(cv.At(x, y), {230, 236, 255}, b);
        cv.Set(x, y, star);
        // b passes 0.93 only when Unit gives more than about 0.883. The cross may reach one pixel
        // beyond the field's box, so a border should be drawn after the field.
        if (b > 0.93) {   // brighter stars get a small cross
            for (auto [ox, oy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                cv.Blend(x + ox, y + oy, {200, 210, 255}, 0.6);
        }
    }
}

Bytes SuiteBanner()
{
    Canvas cv(353, 208);
    StarField(cv, 0, 0, 353, 208, 150, 100, {4, 6, 36}, {60, 96, 200}, 2.6, 166, 700);
    // The suite's name in white italic capitals with a soft dark shadow.
    const double scale = 7, slant = 0.28;
    double w1 = TextWidth("KESTRIX", scale);
    // Sets the second word so that it ends 6 pixels before the first one does: x2 plus its own
    // width equals x1 + w1 - 6.
    double x1 = 22, x2 = x1 + w1 - TextWidth("TOOLS", scale) - 6;
    Text(cv, x1 + 3, 27, "KESTRIX", scale, slant, {0, 0, 24}, true);
    Text(cv, x2 + 3, 97, "TOOLS", scale, slant, {0, 0, 24}, true);
    Text(cv, x1, 24, "KESTRIX", scale, slant, kWhite, true);
    Text(cv, x2, 94, "TOOLS", scale, slant, kWhite, true);
    // The product-series logo in the lower right corner.
    cv.Rect(290, 152, 54, 48, {0, 0, 90});
    cv.Frame(290, 152, 54, 48, {120, 140, 220});
    SeriesMark(cv, 295, 152, 46, true, false, true);
    cv.Frame(0, 0, 353, 208, kBlack);
    return Bitmap8(cv, "166", 256, {kBlack, kWhite});
}

Bytes SeriesBanner()
{
    const int w = 330, h = 110, mid = 166;
    Canvas cv(w, h, kDarkBlue);
    // Left: the logo of the other series on navy blue.
    SeriesMark(cv, 12, 14, 62, false, false, true);
    Text(cv, 86, 12, "4", 9, 0.12, {255, 220, 40}, true);
    Text(cv, 14, 84, "VANTA", 3.2, 0.12, kWhite, true, 1.2);
    // Right: a textured orange pyramid over a blue star field.
    StarField(cv, mid, 2, w - mid - 2, h - 4, 250, 40, {0, 8, 60}, {40, 90, 220}, 1.2, 172, 220);
    // The pyramid is painted on a cleared canvas of its own, which then serves as a mask: only
    // pixels it covers are shaded and copied over the stars.
    Canvas stone(w, h);
    stone.ClearAll();
    // Both faces share the edge from apex to foot. The lighter left and darker right face make the
    // flat triangle look solid.
    const Point apex{248, 12}, left{176, 102}, right{322, 102}, foot{262, 102};
    stone.Polygon({apex, left, foot}, {236, 140, 36}, false);
    stone.Polygon({apex, foot, right}, {176, 84, 20}, false);
    Random rnd(1720);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (stone.IsClear(x, y))
                continue;
            // The random factor lies around 1 and is drawn only for pixels of the pyramid, so a
            // change of its outline shifts the whole grain.
            double f = 0.88 + 0.24 * rnd.Unit();
            if (y % 6 == 0)
                f *= 0.78;                           // courses of stone
            // Courses are 6 rows high and joints 11 columns apart, moved by 5 columns from course
            // to course so that they do not line up. In course 0 a joint falls on column 220, in
            // course 1 on 215 and 226.
            if ((x + (y / 6) * 5) % 11 == 0)
                f *= 0.85;                           // joints
            cv.Set(x, y, Scale(stone.At(x, y), f));
        }
    // Drawn after the star field, whose crosses can spill into this column.
    cv.VLine(mid - 1, 2, h - 3, {0, 0, 60});
    // Raised frame.
    for (int i = 0; i < 2; ++i) {
        // The white lines get shorter with i, and the dark ones below start at 1 and 2, so light
        // and shade meet on a diagonal at the corners. This frame also covers star crosses that
        // ran over the top, right or bottom of the field.
        cv.HLine(0, w - 1 - i, i, kWhite);
        cv.VLine(i, 0, h - 1 - i, kWhite);
    }
    cv.HLine(1, w - 1, h - 1, kBlack);
    cv.VLine(w - 1, 1, h - 1, kBlack);
    cv.HLine(2, w - 2, h - 2, kDarkGrey);
    cv.VLine(w - 2, 2, h - 2, kDarkGrey);
    return Bitmap8(cv, "172", 144, {kWhite, kBlack, kDarkBlue, kDarkGrey});
}

void WordMark(Canvas& cv, double x, double y, double scale, Rgb c)
{
    // Heavy letters: the name twice, a little apart.
    Text(cv, x, y, "QUILLON", scale, 0.18, c, true, 1.2);
    // The offset grows with the scale: about 1 pixel at 2.2 and 1.75 at 3.9. The same amount is
    // added to the width below, so the swash reaches under the second copy too.
    Text(cv, x + 0.45 * scale, y, "QUILLON", scale, 0.18, c, true, 1.2);
    double w = TextWidth("QUILLON", scale, 1.2) + 0.45 * scale;
    // A swash under the name.
    std::vector<Point> band;
    // The outline goes along the upper edge from left to right and then back along the lower edge,
    // so the polygon does not cross itself. Both edges sag with the same sine; the extra 0.35 *
    // scale * sine gives the thickness, which is nothing at the tips and about 1.4 pixels in the
    // middle at scale 3.9.
    for (int i = 0; i <= 20; ++i) {
        double t = i / 20.0;
        band.push_back({x + t * w, y + 7.6 * scale + 1.2 * scale * std::sin(t * kPi) * 0.6});
    }
    for (int i = 20; i >= 0; --i) {
        double t = i / 20.0;
        band.push_back({x + t * w, y + 7.6 * scale + 1.2 * scale * std::sin(t * kPi) * 0.6 +
                                       0.35 * scale * std::sin(t * kPi)});
    }
    cv.Polygon(band, c, true);
}

// Tall picture on dark cyan: a desktop computer whose monitor shows a
// dialog, a software box beside it, compact discs and a globe below.
Bytes SoftwarePicture()
{
    Canvas cv(118, 258, kDarkCyan);
    // System unit.
    Bevel(cv, 4, 74, 76, 20, {206, 204, 192}, {240, 238, 228}, {120, 118, 110});
    cv.Frame(3, 73, 78, 22, kBlack);
    cv.Rect(44, 80, 22, 3, {60, 60, 60});
    cv.Rect(44, 86, 22, 2, {150, 148, 140});
    cv.Rect(10, 86, 3, 2, {0, 200, 0});
    // Monitor on top.
    cv.Rect(30, 68, 24, 6, {170, 168, 158});
    // Painted over the top row of the neck, so the case appears to rest on it.
    Bevel(cv, 10, 12, 64, 57, {210, 208, 198}, {244, 242, 232}, {124, 122, 114});
    cv.Frame(9, 11, 66, 59, kBlack);
    cv.Rect(16, 18, 52, 40, kDarkBlue);
    cv.Frame(15, 17, 54, 42, {80, 80, 80});
    // The dialog on its screen.
    cv.Rect(22, 24, 40, 28, kLightGrey);
    cv.Frame(22, 24, 40, 28, kBlack);
    cv.Rect(23, 25, 38, 4, {0, 0, 160});
    cv.Rect(56, 26, 3, 2, kLightGrey);
    cv.HLine(26, 52, 32, kBlack);
    cv.HLine(26, 46, 35, kBlack);
    cv.HLine(26, 50, 38, kBlack);
    // Two dialog buttons, each with a short line standing in for its label.
    for (int bx : {28, 44}) {
        Bevel(cv, bx, 43, 12, 6, kLightGrey, kWhite, kDarkGrey);
        cv.HLine(bx + 3, bx + 8, 45, kBlack);
    }
    // Software box beside it: front, side and top faces.
    cv.Polygon({{84, 34}, {90, 28}, {114, 28}, {108, 34}}, {120, 150, 255});
    cv.Polygon({{108, 34}, {114, 28}, {114, 90}, {108, 96}}, {0, 0, 110});
    cv.Rect(84, 34, 24, 62, {20, 40, 190});
    cv.Frame(83, 33, 26, 64, kBlack);
    cv.Line(108, 33, 114, 27, kBlack);
    cv.Line(114, 27, 114, 90, kBlack);
    cv.Line(89, 27, 114, 27, kBlack);
    cv.Line(83, 33, 89, 27, kBlack);
    SeriesMark(cv, 86, 40, 20, true, false, true);
    cv.Rect(86, 66, 20, 3, kWhite);
    cv.Rect(86, 72, 14, 2, kWhite);
    cv.Rect(86, 84, 20, 8, {250, 200, 30});
    // Compact discs, one over another.
    for (auto [dx, dy] : {std::pair{34, 140}, {88, 134}, {60, 154}}) {
        for (int y = dy - 24; y <= dy + 24; ++y)
            for (int x = dx - 24; x <= dx + 24; ++x) {
                // Distances are taken from pixel centres, hence the 0.5. From outside in, the
                // radius gives a dark rim from 22 to 23, the coloured surface down to 8, a pale
                // hub down to 4 and the hole.
                double r = std::hypot(x + 0.5 - dx, y + 0.5 - dy);
                if (r > 23)
                    continue;
                double a = std::atan2(y + 0.5 - dy, x + 0.5 - dx);
                Rgb silver = Mix({170, 174, 186}, {236, 238, 244}, 0.5 + 0.5 * std::cos(2 * a));
                // Rows grow downwards, so a positive angle is the lower half, tinted lilac, with
                // turquoise above. The fourth power gathers the tint around the four diagonals; it
                // is 0 on the horizontal axis, where the colours change, so no seam shows.
                Rgb sheen = Mix(silver, a > 0 ? Rgb{200, 140, 230} : Rgb{140, 220, 200},
                                0.35 * std::pow(std::fabs(std::sin(2 * a)), 4));
                // These replace the shine computed above. The hole is painted in the background
                // colour, not left as it was, so it would hide a disc beneath it.
                if (r > 22)
                    sheen = {110, 112, 120};
                else if (r < 4)
                    sheen = kDarkCyan;
                else if (r < 8)
                    sheen = {214, 218, 226};
                cv.Set(x, y, sheen);
            }
        cv.Ring(dx, dy, 8.5, 1, {140, 144, 154});
    }
    // Globe on a stand.
    const double gx = 59, gy = 212, gr = 31;
    cv.Rect(54, 243, 10, 7, {150, 110, 40});
    cv.Rect(42, 249, 34, 5, {170, 126, 48});
    cv.Frame(42, 249, 34, 5, {90, 60, 20});
    cv.Ring(gx, gy, gr + 4, 2, {196, 160, 60}, true);
    for (int y = static_cast<int>(gy - gr); y <= gy + gr; ++y)
        for (int x = static_cast<int>(gx - gr); x <= gx + gr; ++x) {
            // Scales the pixel to a sphere of radius 1. Skipping rr above 1 also keeps the square
            // root and the arcsine below within their range.
            double u = (x + 0.5 - gx) / gr, v = (y + 0.5 - gy) / gr;
            double rr = u * u + v * v;
            if (rr > 1)
                continue;
            double z = std::sqrt(1 - rr);
            // Adding 0.4 turns the globe a little so that other land faces the viewer. Latitude
            // grows downwards, as the rows do.
            double lon = std::atan2(u, z) + 0.4, lat = std::asin(v);
            // Continents from a few overlapping blobs on the sphere.
            double land = std::sin(3 * lon) * std::cos(2 * lat) + 0.6 * std::sin(5 * lat + lon) +
                          0.4 * std::cos(4 * lon - 3 * lat);
            // Light comes from the front and upper left. The factor is 0.91 at the centre and
            // falls to about 0.36 at the lower right rim, so it neither overflows nor turns black.
            double light = 0.55 + 0.45 * (z * 0.8 - u * 0.3 - v * 0.3);
            Rgb c = land > 0.55 ? Rgb{60, 170, 70} : Rgb{40, 100, 220};
            // Grid lines every 45 degrees of longitude and 30 of latitude. fmod keeps the sign of
            // its first operand, so whole steps are added to make it positive: 10 pi is 40
            // meridian steps and pi is 6 parallel steps, which leaves the lines in place.
            if (std::fabs(std::fmod(lon + 10 * kPi, kPi / 4)) < 0.05 || std::fabs(std::fmod(lat + kPi, kPi / 6)) < 0.04)
                c = Mix(c, kWhite, 0.35);
            cv.Set(x, y, Scale(c, light));
        }
    return Bitmap8(cv, "201", 256, {kDarkCyan, kBlack, kWhite});
}

}  // namespace

// Appends five files in a fixed order. Each number appears both in the file name and in the call
// that encodes the picture, here or in the picture's own function, and the two must agree.
void LogosAndBanners(std::vector<Output>& out)
{
    {
        Canvas cv(110, 37, kWhite);
        WordMark(cv, 7, 5, 2.2, kDarkBlue);
        Text(cv, 30, 27, "TECHNOLOGIES", 0.9, 0, kDarkBlue, true);
        out.push_back({"bitmap_132.bmp", Bitmap8(cv, "132", 256, {kWhite, kDarkBlue})});
    }
    {
        // The larger word mark is stored with 4 bits per pixel, so its palette is held to 16
        // entries, all that such an index can address.
        Canvas cv(200, 41, kWhite);
        WordMark(cv, 10, 2, 3.9, {0, 40, 230});
        BitmapFormat format;
        format.bpp = 4;
        format.palette = MakePalette({&cv}, 16, {kWhite});
        format.palette.resize(16);
        format.exact = false;
        out.push_back({"bitmap_133.bmp", BitmapFile(cv, format, "133")});
    }
    out.push_back({"bitmap_166.bmp", SuiteBanner()});
    out.push_back({"bitmap_172.bmp", SeriesBanner()});
    out.push_back({"bitmap_201.bmp", SoftwarePicture()});
}

}  // namespace art
