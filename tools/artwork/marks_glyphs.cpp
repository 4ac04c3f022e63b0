// Colour marks, sign and list glyphs, check boxes and arrow button strips.
#include "pictures.h"

#include <string>

namespace art {

using namespace c16;

// Draws small 4-bit pictures pixel by pixel and appends them to the caller's list as named bitmap
// files. MarksGlyphsAndStrips is the entry point: it calls a helper per picture or draws on a
// local Canvas, and the finished canvas goes through Bitmap4, which encodes it against the
// standard palette. The helpers keep no state between calls; they share only the constant 9 x 9
// shapes and the canvas they are handed. Painting order matters throughout, because later shapes
// cover earlier ones. Wide pictures are rows of equal cells, so the cell helpers take the left
// edge of their cell.
Bytes Bitmap4(const Canvas& cv, const char* what, uint32_t storedColours)
{
    BitmapFormat format;
    format.bpp = 4;
    format.palette = StandardPalette();
    format.storedColours = storedColours;
    return BitmapFile(cv, format, what);
}

// Builds the palette from the canvas's own colours plus the fixed ones, so two pictures encoded
// this way can end up with different palettes.
Bytes Bitmap8(const Canvas& cv, const char* what, int entries, const std::vector<Rgb>& fixed)
{
    BitmapFormat format;
    format.bpp = 8;
    format.palette = MakePalette({&cv}, entries, fixed);
    // Forces the palette to exactly the requested length, whatever MakePalette returned, so that
    // it agrees with the count stored below.
    format.palette.resize(entries);
    format.exact = false;
    // A full palette is recorded as 0 and a shorter one as its own length: 256 entries give 0, 16
    // entries give 16.
    format.storedColours = entries == 256 ? 0 : entries;
    return BitmapFile(cv, format, what);
}

// The 9 x 9 shapes shared by the colour marks and the list glyphs.
static const std::vector<std::string> kSun = {
    "....#....",
    "..#...#..",
    ".#.###.#.",
    "..#...#..",
    "#.#...#.#",
    "..#...#..",
    ".#.###.#.",
    "..#...#..",
    "....#....",
};
static const std::vector<std::string> kHalfDisc = {
    "...###...",
    ".####.##.",
    ".####..#.",
    "#####...#",
    "#####...#",
    "#####...#",
    ".####..#.",
    ".####.##.",
    "...###...",
};
static const std::vector<std::string> kSplitCircle = {
    "...###...",
    ".##.#.##.",
    ".#..#..#.",
    "#...#...#",
    "#...#...#",
    "#...#...#",
    ".#..#..#.",
    ".##.#.##.",
    "...###...",
};
static const std::vector<std::string> kQuarteredCircle = {
    "...###...",
    ".##.#.##.",
    ".#..#..#.",
    "#...#...#",
    "#########",
    "#...#...#",
    ".#..#..#.",
    ".##.#.##.",
    "...###...",
};
static const std::vector<std::string> kCrossQuarters = {
    "...###...",
    ".##.####.",
    ".#..####.",
    "#...#####",
    "#########",
    "#####...#",
    ".####..#.",
    ".####.##.",
    "...###...",
};
static const std::vector<std::string> kRingInCircle = {
    "...###...",
    ".##...##.",
    ".#.###.#.",
    "#.#...#.#",
    "#.#...#.#",
    "#.#...#.#",
    ".#.###.#.",
    ".##...##.",
    "...###...",
};
static const std::vector<std::string> kBars = {
    "#########",
    ".........",
    "..#####..",
    ".........",
    "#########",
    ".........",
    "..#####..",
    ".........",
    "#########",
};

// The canvas is exactly the size of a shape, so the shape must be 9 rows of 9 characters and is
// drawn from the corner with no margin.
static Bytes ColourMark(const std::vector<std::string>& shape, Rgb colour, const char* what)
{
    Canvas cv(9, 9, kWhite);
    cv.Art(0, 0, shape, "#", {colour});
    return Bitmap4(cv, what, 16);
}

// Two 10 x 10 cells side by side, each sign keeping a one-pixel margin. The plus covers columns 11
// to 18, and its upright takes the middle two, 14 and 15.
static void Signs(std::vector<Output>& out, const char* file, Rgb colour)
{
    Canvas cv(20, 10, kMagenta);
    cv.Rect(1, 4, 8, 2, colour);        // minus
    cv.Rect(11, 4, 8, 2, colour);       // plus
    cv.Rect(14, 1, 2, 8, colour);
    out.push_back({file, Bitmap4(cv, file)});
}

static void ListGlyphs(std::vector<Output>& out)
{
    Canvas cv(70, 14, kMagenta);
    // The position in this array is the cell number in the picture, so reordering it moves the
    // glyphs: kBars is entry 5 and starts at x = 50.
    const std::vector<std::string>* shapes[] = {&kSun, &kHalfDisc, &kQuarteredCircle, &kCrossQuarters,
                                                &kRingInCircle, &kBars, &kSplitCircle};
    // The loop bound, the array length and the canvas width belong together: 7 cells of 10 pixels
    // make 70. A glyph is 9 wide, which leaves one empty column after it, and it fills rows 2 to
    // 10 of the 14.
    for (int i = 0; i < 7; ++i)
        cv.Art(10 * i, 2, *shapes[i], "#", {kDarkGreen});
    out.push_back({"bitmap_145.bmp", Bitmap4(cv, "145")});
}

// Fills one 16 x 16 cell. Two nested one-pixel frames make a border two pixels thick, and the
// inside is not painted, so it keeps the canvas colour. The tick occupies x + 4 to x + 11, one
// pixel clear of the border.
static void Check(Canvas& cv, int x, bool ticked)
{
    cv.Frame(x + 1, 1, 14, 14, kBlack);
    cv.Frame(x + 2, 2, 12, 12, kBlack);
    if (ticked)
        cv.Art(x + 4, 4, {
                             ".......#",
                             "......##",
                             "#....###",
                             "##..###.",
                             "######..",
                             ".####...",
                             "..##....",
                             "........",
                         },
               "#", {kBlack});
}

// The ring spans x + 2 to x + 13 of its 16-pixel cell.
static void Radio(Canvas& cv, int x, bool selected)
{
    cv.Art(x + 2, 2, {
                         "...######...",
                         "..#......#..",
                         ".#........#.",
                         "#..........#",
                         "#..........#",
                         "#..........#",
                         "#..........#",
                         "#..........#",
                         "#..........#",
                         ".#........#.",
                         "..#......#..",
                         "...######...",
                     },
           "#", {kBlack});
    // The dot is 4 x 4 at offset 6, which centres it in the 12-pixel ring with four pixels on
    // either side.
    if (selected)
        cv.Art(x + 6, 6, {".##.", "####", "####", ".##."}, "#", {kBlack});
}

static void WindowGlyph(Canvas& cv, int x)
{
    // The black block is painted first and the white area laid over it; what stays uncovered is a
    // four-row title bar (rows 2 to 5) and a one-pixel border on the other three sides.
    cv.Rect(x + 1, 2, 14, 12, kBlack);          // frame and title bar
    cv.Rect(x + 2, 6, 12, 7, kWhite);           // client area
    cv.Set(x + 11, 4, kWhite);                  // two dots in the title bar
    cv.Set(x + 13, 4, kWhite);
    // Three text lines on rows 7, 9 and 11, each two pixels shorter than the one above: 10, 8 and
    // 6 pixels.
    for (int i = 0; i < 3; ++i)
        cv.HLine(x + 3, x + 12 - 2 * i, 7 + 2 * i, kBlue);
}

// One arrow button of a strip. The face and arrow are the same in every
// frame; only the edge differs.
enum class Edge { Raised, Pressed, Focused, Greyed };

// Paints the whole frame from x0, face first, so anything drawn on the button has to come
// afterwards.
static void Button(Canvas& cv, int x0, int fw, int fh, Edge edge)
{
    cv.Rect(x0, 0, fw, fh, kLightGrey);
    // Last column and last row of the frame, both inclusive, as HLine and VLine expect. A 25-pixel
    // frame at x0 = 50 has r = 74.
    int r = x0 + fw - 1, b = fh - 1;
    switch (edge) {
    case Edge::Raised:
        cv.HLine(x0, r, 0, kWhite);
        cv.VLine(x0, 0, b, kWhite);
        cv.HLine(x0, r, b, kBlack);
        cv.VLine(r, 0, b, kBlack);
        // A second, softer shadow line just inside the black one, on the right and bottom only.
        cv.HLine(x0 + 1, r - 1, b - 1, kDarkGrey);
        cv.VLine(r - 1, 1, b - 1, kDarkGrey);
        break;
    case Edge::Pressed:
        cv.Frame(x0, 0, fw, fh, kBlack);
        cv.Frame(x0 + 1, 1, fw - 2, fh - 2, kDarkGrey);
        break;
    case Edge::Focused:
        cv.Frame(x0, 0, fw, fh, kBlack);
        // The white inner frame is one row shorter than the space inside the outline, which leaves
        // row b - 1 free for the black line below. With fh = 25 white ends at row 22, and rows 23
        // and 24 are black, giving a heavier bottom edge.
        cv.Frame(x0 + 1, 1, fw - 2, fh - 3, kWhite);
        cv.HLine(x0 + 1, r - 1, b - 1, kBlack);
        break;
    case Edge::Greyed:
        cv.Frame(x0, 0, fw, fh, kDarkGrey);
        break;
    }
    // Rounded corners show the background.
    cv.Set(x0, 0, kMagenta);
    // The corners have to come after the switch, because every edge style paints over them.
    cv.Set(r, 0, kMagenta);
    cv.Set(x0, b, kMagenta);
    cv.Set(r, b, kMagenta);
}

// Arrow head with its tip at (tx, ty) pointing in direction (dx, dy), and
// half its base `half` pixels; a shaft of `shaft` pixels behind it.
static void Head(Canvas& cv, double tx, double ty, int dx, int dy, double half, double depth, double shaft,
                 double shaftHalf)
{
    // The arrow is built backwards from its tip. For an upward head with tip (12.5, 9.75), depth
    // 5.5 and half 5.5, the base centre is (12.5, 15.25) and the base corners lie at x = 18 and x
    // = 7.
    double bx = tx - dx * depth, by = ty - dy * depth;   // centre of the base
    double px = -dy, py = dx;                            // across the arrow
    cv.Polygon({{tx, ty}, {bx + px * half, by + py * half}, {bx - px * half, by - py * half}}, kBlack);
    // With a shaft of 0 only the triangle is drawn and shaftHalf is ignored.
    if (shaft > 0) {
        double ex = bx - dx * shaft, ey = by - dy * shaft;
        cv.Polygon({{bx + px * shaftHalf, by + py * shaftHalf},
                    {ex + px * shaftHalf, ey + py * shaftHalf},
                    {ex - px * shaftHalf, ey - py * shaftHalf},
                    {bx - px * shaftHalf, by - py * shaftHalf}},
                   kBlack);
    }
}

enum class Arrow { Up, Down, Left, Right, OutV, InV, OutH, InH };

// Draws the black arrow over a face that Button has already painted.
static void ArrowFace(Canvas& cv, int x0, int fw, int fh, Arrow a)
{
    double cx = x0 + fw / 2.0, cy = fh / 2.0;
    // The head grows with the shorter side of the frame: 40 x 40 gives s = 1.6 and a half base of
    // 8.8 pixels. The offsets in the double-arrow cases are plain pixels and do not scale; they
    // suit a frame 50 pixels long and 25 across.
    double s = std::min(fw, fh) / 25.0;   // 1 for the small strips
    double half = 5.5 * s, depth = 5.5 * s;
    switch (a) {
    // Putting the tip half a depth ahead of the centre centres the head as a whole; the three
    // cases below do the same.
    case Arrow::Up: Head(cv, cx, cy - depth / 2, 0, -1, half, depth, 0, 0); break;
    case Arrow::Down: Head(cv, cx, cy + depth / 2, 0, 1, half, depth, 0, 0); break;
    case Arrow::Left: Head(cv, cx - depth / 2, cy, -1, 0, half, depth, 0, 0); break;
    case Arrow::Right: Head(cv, cx + depth / 2, cy, 1, 0, half, depth, 0, 0); break;
    case Arrow::OutV:
        // In a 25 x 50 frame the tips are at y = 10 and 40 and the bases at 15.5 and 34.5, so the
        // bar on rows 15 to 34 joins the two heads.
        Head(cv, cx, cy - 15, 0, -1, half, depth, 0, 0);
        Head(cv, cx, cy + 15, 0, 1, half, depth, 0, 0);
        cv.Rect(static_cast<int>(cx) - 1, static_cast<int>(cy - 10), 3, 20, kBlack);
        break;
    case Arrow::InV:
        // The heads point at each other and stop three pixels short of the centre, at y = 22 and
        // 28 in a 50-pixel frame, with the thin bar between them. Their shafts run outwards.
        Head(cv, cx, cy - 3, 0, 1, half, depth, 8, 1.5);
        Head(cv, cx, cy + 3, 0, -1, half, depth, 8, 1.5);
        cv.Rect(static_cast<int>(cx) - 6, static_cast<int>(cy), 13, 1, kBlack);
        break;
    case Arrow::OutH:
        Head(cv, cx - 15, cy, -1, 0, half, depth, 0, 0);
        Head(cv, cx + 15, cy, 1, 0, half, depth, 0, 0);
        cv.Rect(static_cast<int>(cx - 10), static_cast<int>(cy) - 1, 20, 3, kBlack);
        break;
    case Arrow::InH:
        Head(cv, cx - 3, cy, 1, 0, half, depth, 8, 1.5);
        Head(cv, cx + 3, cy, -1, 0, half, depth, 8, 1.5);
        cv.Rect(static_cast<int>(cx), static_cast<int>(cy) - 6, 1, 13, kBlack);
        break;
    }
}

// Makes one picture of four frames side by side, so a 25 x 25 button gives a 100 x 25 bitmap. The
// id supplies both the file name and the label passed to the encoder.
static void Strip(std::vector<Output>& out, int id, int fw, int fh, Arrow a)
{
    Canvas cv(4 * fw, fh, kMagenta);
    const Edge edges[] = {Edge::Raised, Edge::Pressed, Edge::Focused, Edge::Greyed};
    for (int i = 0; i < 4; ++i) {
        // Button fills its whole frame, so the arrow must follow it.
        Button(cv, i * fw, fw, fh, edges[i]);
        ArrowFace(cv, i * fw, fw, fh, a);
    }
    std::string name = std::to_string(id);
    out.push_back({"bitmap_" + name + ".bmp", Bitmap4(cv, name.c_str())});
}

// Entries are appended in ascending number, and main writes the files and the stamp lines in that
// same order.
void MarksGlyphsAndStrips(std::vector<Output>& out)
{
    Signs(out, "bitmap_143.bmp", kBlack);
    Strip(out, 144, 25, 25, Arrow::Up);
    ListGlyphs(out);
    Strip(out, 146, 25, 25, Arrow::Left);
    Strip(out, 147, 25, 25, Arrow::Right);
    Strip(out, 148, 25, 25, Arrow::Down);
    Strip(out, 150, 25, 50, Arrow::OutV);
    Strip(out, 151, 25, 50, Arrow::InV);
    Strip(out, 152, 50, 25, Arrow::OutH);
    Strip(out, 153, 50, 25, Arrow::InH);
    {
        Canvas cv(16, 16, kDarkBlue);
        // The palette16 argument is true because Bitmap4 encodes with the standard palette only.
        SeriesMark(cv, 0, 0, 16, false, true, false);
        out.push_back({"bitmap_161.bmp", Bitmap4(cv, "161", 16)});
    }
    Strip(out, 167, 40, 40, Arrow::Down);
    Strip(out, 168, 40, 40, Arrow::Up);
    Strip(out, 169, 40, 40, Arrow::Left);
    Strip(out, 170, 40, 40, Arrow::Right);
    Signs(out, "bitmap_185.bmp", kDarkGrey);
    {
        Canvas cv(10, 13, kLightGrey);
        // The 4 x 7 triangle points right and has a three-pixel margin on all sides of the 10 x 13
        // canvas.
        cv.Art(3, 3, {"#...", "##..", "###.", "####", "###.", "##..", "#..."}, "#", {kBlack});
        out.push_back({"bitmap_187.bmp", Bitmap4(cv, "187")});
    }
    {
        Canvas cv(48, 16, kMagenta);
        Check(cv, 0, true);
        Check(cv, 16, false);
        Check(cv, 32, true);
        out.push_back({"bitmap_191.bmp", Bitmap4(cv, "191")});
    }
    {
        Canvas cv(48, 16, kMagenta);
        Radio(cv, 0, true);
        Radio(cv, 16, false);
        Radio(cv, 32, true);
        out.push_back({"bitmap_192.bmp", Bitmap4(cv, "192")});
    }
    {
        Canvas cv(48, 16, kMagenta);
        for (int i = 0; i < 3; ++i)
            WindowGlyph(cv, 16 * i);
        out.push_back({"bitmap_193.bmp", Bitmap4(cv, "193")});
    }
    {
        Canvas cv(333, 2, kBlack);
        // Only the top row is drawn; the bottom row keeps the black fill.
        cv.HLine(0, 332, 0, kLightGrey);
        out.push_back({"bitmap_7108.bmp", Bitmap4(cv, "7108", 16)});
    }
    out.push_back({"bitmap_8102.bmp", ColourMark(kSun, kBlack, "8102")});
    out.push_back({"bitmap_8103.bmp", ColourMark(kHalfDisc, kBlack, "8103")});
    out.push_back({"bitmap_8104.bmp", ColourMark(kSplitCircle, kRed, "8104")});
    out.push_back({"bitmap_8105.bmp", ColourMark(kSplitCircle, kDarkGreen, "8105")});
    out.push_back({"bitmap_8106.bmp", ColourMark(kSplitCircle, kBlue, "8106")});
}

}  // namespace art
