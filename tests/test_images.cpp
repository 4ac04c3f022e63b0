// Bitmaps, icons and the cursor: their stored formats, the pixel rules the
// components rely on, and loading them the way components do.
#include "reader/dib.h"
#include "reader/icon_group.h"
#include "support/library.h"
#include "support/printers.h"

#include "zetdisplaycomres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

using qorrcja::Colour;
using qorrcja::Dib;

// Colours are compared exactly, so kNearWhite and kWhite are two different colours here: the disc
// tests tell the two variants of a disc apart by them.
const Colour kBlack{0, 0, 0}, kWhite{255, 255, 255}, kLightGrey{192, 192, 192}, kDarkGrey{128, 128, 128},
    kMagenta{255, 0, 255}, kRed{255, 0, 0}, kDarkGreen{0, 128, 0}, kBlue{0, 0, 255}, kNavy{0, 0, 128},
    kDarkCyan{0, 128, 128}, kNearWhite{248, 252, 248};

// The order matters as much as the colours, because palettes are compared entry by entry: light
// grey stands at 7 and dark grey at 8, between the dark and the bright halves.
const Colour kStandard[16] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                              {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                              {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                              {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

// Gives a colour as decimal text, such as "192,192,192" without spaces. The arrow strip test
// compares this text with literals, so a change of format here must be made there too.
std::string Name(const Colour& c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Reads and parses one bitmap for the pixel tests. A failed load is recorded with ADD_FAILURE,
// since the ASSERT macros need a function returning void, and an empty Dib is returned; the test
// carries on, which is why several callers look at the width or the palette size before they read
// pixels.
Dib Bitmap(WORD id)
{
    auto raw = qorrcja::RawResource(qorrcja::Library(), RT_BITMAP, id, qorrcja::kNeutral);
    if (!raw) {
        ADD_FAILURE() << "bitmap " << id << " missing";
        return {};
    }
    // False stands for a plain bitmap. The icon tests pass true, for images that carry a
    // transparency mask after the colours.
    auto dib = qorrcja::ParseDib(*raw, false);
    if (!dib) {
        ADD_FAILURE() << "bitmap " << id << " malformed: " << dib.error().what();
        return {};
    }
    return *dib;
}

// The format one bitmap must have, as stored in its header and colour table.
struct BitmapCase {
    WORD id;
    int width, height, bpp;
    // Zero means the full table for the depth, so a 4-bit bitmap with 0 here still has 16 entries.
    // The table may also be shorter than the depth allows: IDB_SERIES_BANNER stores 144 of a
    // possible 256.
    uint32_t storedColours;   // biClrUsed
    // Kept apart from storedColours because a stored 0 says nothing of the table's length. It
    // feeds the size check at 4 bytes an entry, and is 0 at 24 bits, where pixels hold their
    // colour themselves.
    int entries;              // colour table entries
};

// Every bitmap of the library.
const BitmapCase kBitmaps[] = {
    {IDB_MAKER_LOGO_SMALL, 110, 37, 8, 0, 256},
    {IDB_MAKER_LOGO, 200, 41, 4, 0, 16},
    {IDB_HOURGLASS, 66, 88, 24, 0, 0},
    {IDB_SIGNS, 20, 10, 4, 0, 16},
    {IDB_ARROWS_UP, 100, 25, 4, 0, 16},
    {IDB_LIST_GLYPHS, 70, 14, 4, 0, 16},
    {IDB_ARROWS_LEFT, 100, 25, 4, 0, 16},
    {IDB_ARROWS_RIGHT, 100, 25, 4, 0, 16},
    {IDB_ARROWS_DOWN, 100, 25, 4, 0, 16},
    {IDB_ARROWS_OUT_VERTICAL, 100, 50, 4, 0, 16},
    {IDB_ARROWS_IN_VERTICAL, 100, 50, 4, 0, 16},
    {IDB_ARROWS_OUT_HORIZONTAL, 200, 25, 4, 0, 16},
    {IDB_ARROWS_IN_HORIZONTAL, 200, 25, 4, 0, 16},
    {IDB_MON_VIDEO_PLAYER_CAMCORDER, 112, 86, 8, 0, 256},
    {IDB_MON_EMPTY_PLAYER_CAMCORDER, 112, 86, 8, 0, 256},
    {IDB_SERIES_MARK_SMALL, 16, 16, 4, 16, 16},
    {IDB_SUITE_BANNER, 353, 208, 8, 0, 256},
    {IDB_LARGE_ARROWS_DOWN, 160, 40, 4, 0, 16},
    {IDB_LARGE_ARROWS_UP, 160, 40, 4, 0, 16},
    {IDB_LARGE_ARROWS_LEFT, 160, 40, 4, 0, 16},
    {IDB_LARGE_ARROWS_RIGHT, 160, 40, 4, 0, 16},
    {IDB_SERIES_BANNER, 330, 110, 8, 144, 144},
    {IDB_SIGNS_GREYED, 20, 10, 4, 0, 16},
    {IDB_POINTER_TRIANGLE, 10, 13, 4, 0, 16},
    {IDB_CHECK_BOXES, 48, 16, 4, 0, 16},
    {IDB_RADIO_BUTTONS, 48, 16, 4, 0, 16},
    {IDB_WINDOW_GLYPHS, 48, 16, 4, 0, 16},
    {IDB_SOFTWARE_PICTURE, 118, 258, 8, 0, 256},
    {IDB_MON_DARK_PANEL_VIDEO, 112, 86, 8, 0, 256},
    {IDB_MON_DESKTOP, 112, 86, 8, 0, 256},
    {IDB_MON_DARK_MON_DESKTOP, 112, 86, 8, 0, 256},
    {IDB_MON_DESKTOP_MON_DESKTOP, 112, 86, 8, 0, 256},
    {IDB_MON_VIDEO_MON_DESKTOP, 112, 86, 8, 0, 256},
    {IDB_MON_VIDEO_MON_DARK, 112, 86, 8, 0, 256},
    {IDB_TV_SNOW_MON_DESKTOP, 112, 86, 8, 0, 256},
    {IDB_TV_DESKTOP_MON_DESKTOP, 112, 86, 8, 0, 256},
    {IDB_TV_VIDEO_MON_DESKTOP, 112, 86, 8, 0, 256},
    {IDB_TV_VIDEO_MON_DARK, 112, 86, 8, 0, 256},
    {IDB_MON_DESKTOP_TV_SNOW, 112, 86, 8, 0, 256},
    {IDB_MON_DESKTOP_TV_DESKTOP, 112, 86, 8, 0, 256},
    {IDB_MON_DESKTOP_TV_VIDEO, 112, 86, 8, 0, 256},
    {IDB_MON_DARK_TV_VIDEO, 112, 86, 8, 0, 256},
    {IDB_MON_DESKTOP_PANEL_DARK, 112, 86, 8, 0, 256},
    {IDB_MON_DESKTOP_PANEL_DESKTOP, 112, 86, 8, 0, 256},
    {IDB_MON_DESKTOP_PANEL_VIDEO, 112, 86, 8, 0, 256},
    {IDB_TEST_DISC_A_NEAR_WHITE, 320, 240, 24, 0, 0},
    {IDB_RULE, 333, 2, 4, 16, 16},
    {IDB_TEST_DISC_A_WHITE, 320, 240, 24, 0, 0},
    {IDB_TEST_DISC_B_NEAR_WHITE, 320, 240, 24, 0, 0},
    {IDB_TEST_DISC_B_WHITE, 320, 240, 24, 0, 0},
    {IDB_TEST_TRIANGLE, 320, 200, 24, 0, 0},
    {IDB_COLOUR_MARK_BRIGHTNESS, 9, 9, 4, 16, 16},
    {IDB_COLOUR_MARK_CONTRAST, 9, 9, 4, 16, 16},
    {IDB_COLOUR_MARK_RED, 9, 9, 4, 16, 16},
    {IDB_COLOUR_MARK_GREEN, 9, 9, 4, 16, 16},
    {IDB_COLOUR_MARK_BLUE, 9, 9, 4, 16, 16},
};

// The 112 x 86 pictures of kBitmaps. The first one supplies the palette the others are held
// against.
const WORD kArrangements[] = {
    IDB_MON_VIDEO_PLAYER_CAMCORDER,
    IDB_MON_EMPTY_PLAYER_CAMCORDER,
    IDB_MON_DARK_PANEL_VIDEO,
    IDB_MON_DESKTOP,
    IDB_MON_DARK_MON_DESKTOP,
    IDB_MON_DESKTOP_MON_DESKTOP,
    IDB_MON_VIDEO_MON_DESKTOP,
    IDB_MON_VIDEO_MON_DARK,
    IDB_TV_SNOW_MON_DESKTOP,
    IDB_TV_DESKTOP_MON_DESKTOP,
    IDB_TV_VIDEO_MON_DESKTOP,
    IDB_TV_VIDEO_MON_DARK,
    IDB_MON_DESKTOP_TV_SNOW,
    IDB_MON_DESKTOP_TV_DESKTOP,
    IDB_MON_DESKTOP_TV_VIDEO,
    IDB_MON_DARK_TV_VIDEO,
    IDB_MON_DESKTOP_PANEL_DARK,
    IDB_MON_DESKTOP_PANEL_DESKTOP,
    IDB_MON_DESKTOP_PANEL_VIDEO,
};

// Works on the raw resource bytes instead of a loaded bitmap, because loading may convert depth
// and palette and would hide what is stored.
TEST(Bitmaps, AreUncompressedBottomUpDibsOfTheirSizeDepthAndPalette)
{
    size_t total = 0;
    for (const auto& c : kBitmaps) {
        SCOPED_TRACE("bitmap " + std::to_string(c.id));
        // Exactly one language, the neutral one, so the user's language cannot change which
        // picture is found.
        EXPECT_EQ(std::vector<WORD>{qorrcja::kNeutral}, qorrcja::ResourceLanguages(qorrcja::Library(), RT_BITMAP, c.id));
        auto raw = qorrcja::RawResource(qorrcja::Library(), RT_BITMAP, c.id, qorrcja::kNeutral);
        ASSERT_TRUE(raw);
        auto dib = qorrcja::ParseDib(*raw, false);
        ASSERT_TRUE(dib);
        EXPECT_EQ(c.width, dib->width);
        EXPECT_EQ(c.height, dib->height);   // positive: bottom-up
        EXPECT_EQ(1, dib->planes);
        EXPECT_EQ(c.bpp, dib->bpp);
        EXPECT_EQ(static_cast<uint32_t>(BI_RGB), dib->compression);
        EXPECT_EQ(c.storedColours, dib->clrUsed);
        EXPECT_EQ(static_cast<size_t>(c.entries), dib->palette.size());
        // Rows are padded to whole 32-bit units. IDB_SIGNS has 20 pixels of 4 bits, 80 bits, which
        // rounds up to 3 units or 12 bytes.
        size_t rowBytes = (c.width * c.bpp + 31) / 32 * 4;
        // A 40-byte header, the colour table and the rows, with nothing after them. For IDB_SIGNS
        // that is 40 + 64 + 12 * 10 = 224 bytes.
        EXPECT_EQ(40 + 4 * c.entries + rowBytes * c.height, raw->size());
        total += raw->size();
    }
    // The sum also guards the table itself: a row dropped from kBitmaps would change it, although
    // each remaining row still passes.
    EXPECT_EQ(1522076u, total);
}

// Compares whole lists, so both an extra bitmap in the library and an absent one fail.
TEST(Bitmaps, NoNumberOutsideTheCatalogueIsPresent)
{
    std::vector<WORD> expected;
    for (const auto& c : kBitmaps)
        expected.push_back(c.id);
    // The list is not sorted first, unlike the icon groups further down, so the rows of kBitmaps
    // must stand in the order in which ResourceIds returns the numbers.
    EXPECT_EQ(expected, qorrcja::ResourceIds(qorrcja::Library(), RT_BITMAP));
    // The locale dialog names 149, which the library does not hold.
    EXPECT_EQ(nullptr, FindResourceW(qorrcja::Library(), MAKEINTRESOURCEW(149), RT_BITMAP));
    // Asked again through LoadImage, the call by which a component would meet the gap: it gets a
    // null handle and no substitute picture.
    EXPECT_EQ(nullptr, LoadImageW(qorrcja::Library(), MAKEINTRESOURCEW(149), IMAGE_BITMAP, 0, 0, 0));
}

TEST(Bitmaps, FourBitPicturesUseTheStandardPaletteInItsOrder)
{
    for (const auto& c : kBitmaps) {
        // Pictures of other depths drop out here, and number 133 is exempt from the palette
        // comparison.
        if (c.bpp != 4 || c.id == 133)
            continue;
        SCOPED_TRACE("bitmap " + std::to_string(c.id));
        Dib d = Bitmap(c.id);
        // Must stop the test before the loop, because a bitmap that failed to load has no entries
        // to index.
        ASSERT_EQ(16u, d.palette.size());
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(kStandard[i], d.palette[i]) << "entry " << i;
    }
}

// With one palette for all, a component can swap one arrangement for another without changing
// colours.
TEST(Bitmaps, DisplayArrangementsShareOnePaletteOnMagenta)
{
    Dib first = Bitmap(kArrangements[0]);
    for (WORD id : kArrangements) {
        SCOPED_TRACE("bitmap " + std::to_string(id));
        Dib d = Bitmap(id);
        EXPECT_EQ(first.palette, d.palette);
        // After a failed load the width is 0 and the second corner would be read at x = -1.
        if (d.width == 0)
            continue;
        // Both top corners are sampled. At counts rows from the top of the picture, although the
        // rows are stored bottom-up.
        EXPECT_EQ(kMagenta, d.At(0, 0));
        EXPECT_EQ(kMagenta, d.At(d.width - 1, 0));
    }
}

// Samples one corner pixel per picture. That pixel tells which colour a component has to treat as
// the background.
TEST(Bitmaps, BackgroundColours)
{
    struct Case {
        WORD id;
        // The pixel to sample: either the top-left corner or the last pixel, such as 159,39 in a
        // strip of 160 x 40.
        int x, y;
        Colour c;
    } cases[] = {
        {IDB_MAKER_LOGO_SMALL, 0, 0, kWhite},
        {IDB_MAKER_LOGO, 0, 0, kWhite},
        {IDB_SERIES_MARK_SMALL, 0, 0, kNavy},
        {IDB_POINTER_TRIANGLE, 0, 0, kLightGrey},
        {IDB_SOFTWARE_PICTURE, 0, 0, kDarkCyan},
        {IDB_SIGNS, 0, 0, kMagenta},
        {IDB_SIGNS_GREYED, 0, 0, kMagenta},
        {IDB_LIST_GLYPHS, 0, 0, kMagenta},
        {IDB_CHECK_BOXES, 0, 0, kMagenta},
        {IDB_RADIO_BUTTONS, 0, 0, kMagenta},
        {IDB_WINDOW_GLYPHS, 0, 0, kMagenta},
        {IDB_ARROWS_UP, 0, 0, kMagenta},
        {IDB_LARGE_ARROWS_DOWN, 159, 39, kMagenta},
        {IDB_COLOUR_MARK_BRIGHTNESS, 0, 0, kWhite},
        {IDB_COLOUR_MARK_RED, 8, 8, kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("bitmap " + std::to_string(c.id));
        Dib d = Bitmap(c.id);
        if (d.width) {
            EXPECT_EQ(Name(c.c), Name(d.At(c.x, c.y)));
        }
    }
}

// Lit pixels of a test picture: every pixel is either black or `colour`.
std::set<std::pair<int, int>> Lit(const Dib& d, Colour colour)
{
    // Pixels of a third colour are reported and left out of the set, so the shape checks that
    // follow still run on the rest.
    std::set<std::pair<int, int>> lit;
    for (int y = 0; y < d.rows; ++y)
        for (int x = 0; x < d.width; ++x) {
            Colour c = d.At(x, y);
            if (c == colour)
                lit.insert({x, y});
            else if (c != kBlack)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << Name(c);
        }
    return lit;
}

// A test disc is a filled circle: its pixels lie within the circle and
// every pixel well inside it is lit (a pixel's centre within half a pixel of
// the edge may go either way), each row is one run and the disc mirrors
// about both axes through its centre. The two colours of a disc show the
// same shape.
TEST(Bitmaps, TestDiscsAreFilledCirclesOfOneShapePerPair)
{
    // The order of the cases counts: the shape of a disc is looked up among those already visited.
    struct Case {
        WORD id;
        Colour colour;
        // Must name a case higher up in the array. For a later one the map would hand back an
        // empty set and the comparison would fail.
        WORD sameShapeAs;  // 0 for none
        // Exact count of lit pixels. The area of a circle of radius 50 is about 7854, so 7884 and
        // 7796 are two roundings of the same edge.
        size_t count;
    } cases[] = {{IDB_TEST_DISC_A_NEAR_WHITE, kNearWhite, 0, 7884},
                 {IDB_TEST_DISC_A_WHITE, kWhite, IDB_TEST_DISC_A_NEAR_WHITE, 7884},
                 {IDB_TEST_DISC_B_NEAR_WHITE, kNearWhite, 0, 7796},
                 {IDB_TEST_DISC_B_WHITE, kWhite, IDB_TEST_DISC_B_NEAR_WHITE, 7796}};
    // Every disc: centre (60, 60) in pixel edges, radius 50.
    const double cx = 60, cy = 60, radius = 50;
    // Shapes by bitmap number, so that the second colour of a disc can be compared with the first.
    std::map<WORD, std::set<std::pair<int, int>>> shapes;
    for (const auto& c : cases) {
        SCOPED_TRACE("bitmap " + std::to_string(c.id));
        Dib d = Bitmap(c.id);
        auto lit = Lit(d, c.colour);
        shapes[c.id] = lit;
        EXPECT_EQ(c.count, lit.size());
        for (int y = 0; y < d.rows; ++y) {
            int runs = 0;
            for (int x = 0; x < d.width; ++x) {
                // Looking up a set also answers for places off the picture, so the mirror check
                // needs no bounds test: a lit pixel at x = 150 would look for x = -31, find
                // nothing and fail.
                bool on = lit.count({x, y}) != 0;
                // Measured from the pixel's centre, hence the 0.5. Pixel (9, 59) has its centre
                // about 50.502 from the middle, beyond 50.5, and must be dark; pixel (10, 59) lies
                // at about 49.502, inside the free band, and may be either.
                double distance = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (on && distance > radius + 0.5)
                    ADD_FAILURE() << "pixel " << x << "," << y << " lies outside the circle";
                if (!on && distance < radius - 0.5)
                    ADD_FAILURE() << "pixel " << x << "," << y << " inside the circle is not lit";
                // A run starts at a lit pixel with no lit neighbour on its left. Two starts in one
                // row mean a gap.
                if (on && (x == 0 || !lit.count({x - 1, y})))
                    ++runs;
                // Mirrored about x = 59.5 and y = 59.5.
                if (on && (!lit.count({119 - x, y}) || !lit.count({x, 119 - y})))
                    ADD_FAILURE() << "pixel " << x << "," << y << " has no mirror image";
            }
            // Zero is allowed too, for the rows above and below the disc.
            EXPECT_LE(runs, 1) << "row " << y;
        }
        if (c.sameShapeAs != 0) {
            EXPECT_EQ(shapes[c.sameShapeAs], lit) << "the same disc as bitmap " << c.sameShapeAs;
        }
    }
}

// The test triangle is a right-angled isosceles triangle: the right angle at
// the top left, legs along the top and the left side.
TEST(Bitmaps, TestTriangleIsARightAngledTriangleAtTheTopLeft)
{
    // Corner and leg length in pixels. The longest row covers x = 20 to 79.
    const int left = 20, top = 20, leg = 60;
    Dib d = Bitmap(IDB_TEST_TRIANGLE);
    auto lit = Lit(d, kNearWhite);
    std::set<std::pair<int, int>> triangle;
    for (int y = 0; y < d.rows; ++y) {
        for (int x = 0; x < d.width; ++x) {
            // Each row is one pixel shorter than the one above: row 20 has 60 pixels, row 79 just
            // the one at x = 20.
            if (x >= left && y >= top && (x - left) + (y - top) < leg)
                triangle.insert({x, y});
        }
    }
    // Unlike the discs, no edge pixel is left open here; the two sets must match exactly.
    EXPECT_EQ(triangle, lit);
    // The rows add up to 60 + 59 + ... + 1 = 1830 pixels.
    EXPECT_EQ(size_t(leg * (leg + 1) / 2), lit.size());
}

// Pixels of a picture region that are not the background.
std::set<std::pair<int, int>> Shape(const Dib& d, int x0, int y0, int w, int h, Colour background,
                                    Colour ink)
{
    // Collects positions relative to the region's corner, not to the picture, so regions at
    // different places can be compared directly.
    std::set<std::pair<int, int>> s;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Colour c = d.At(x0 + x, y0 + y);
            if (c == background)
                continue;
            // A pixel of a wrong colour is reported but still joins the shape, so a wrong ink does
            // not also show up as a wrong outline.
            EXPECT_EQ(Name(ink), Name(c)) << "at " << x0 + x << "," << y0 + y;
            s.insert({x, y});
        }
    return s;
}

// A shape moved so that its bounding box starts at (0, 0).
std::set<std::pair<int, int>> Normalised(const std::set<std::pair<int, int>>& s)
{
    // Starts larger than any coordinate in these pictures. An empty set skips both loops and comes
    // back empty.
    int x0 = 1 << 20, y0 = 1 << 20;
    for (auto& p : s) {
        x0 = std::min(x0, p.first);
        y0 = std::min(y0, p.second);
    }
    std::set<std::pair<int, int>> out;
    for (auto& p : s)
        out.insert({p.first - x0, p.second - y0});
    return out;
}

// Takes the five 9 x 9 marks apart by geometry, then uses their shapes as the model for three of
// the list glyphs. Shape drops the colour, which is what lets black, red and green drawings be
// compared.
TEST(Bitmaps, ColourMarksAndTheListGlyphsThatRepeatThem)
{
    auto sun = Shape(Bitmap(IDB_COLOUR_MARK_BRIGHTNESS), 0, 0, 9, 9, kWhite, kBlack);
    auto half = Shape(Bitmap(IDB_COLOUR_MARK_CONTRAST), 0, 0, 9, 9, kWhite, kBlack);
    auto red = Shape(Bitmap(IDB_COLOUR_MARK_RED), 0, 0, 9, 9, kWhite, kRed);
    // The three colour marks are one drawing in three inks, so the checks on red below hold for
    // green and blue as well.
    EXPECT_EQ(red, Shape(Bitmap(IDB_COLOUR_MARK_GREEN), 0, 0, 9, 9, kWhite, kDarkGreen));
    EXPECT_EQ(red, Shape(Bitmap(IDB_COLOUR_MARK_BLUE), 0, 0, 9, 9, kWhite, kBlue));

    // Sun: a ring 5 pixels across, empty inside, and twelve single rays.
    std::set<std::pair<int, int>> ring;
    // Counts lit pixels outside the middle 5 x 5 square; twelve in total makes each ray a single
    // pixel.
    int rays = 0;
    for (auto& p : sun) {
        // The square from 2 to 6 in both directions, centred on pixel (4, 4) of the 9 x 9 mark.
        bool inner = p.first >= 2 && p.first <= 6 && p.second >= 2 && p.second <= 6;
        if (inner)
            ring.insert(p);
        else
            ++rays;
        EXPECT_FALSE(p.first >= 3 && p.first <= 5 && p.second >= 3 && p.second <= 5) << "inside the ring";
    }
    EXPECT_EQ(12, rays);
    // The middle of each side must be lit. Corners are not asked for, as a round ring leaves them
    // out.
    EXPECT_TRUE(ring.count({4, 2}) && ring.count({4, 6}) && ring.count({2, 4}) && ring.count({6, 4}))
        << "the ring is 5 pixels across";

    // Circle 9 across divided by a vertical line, mirror-symmetric.
    for (int y = 0; y < 9; ++y)
        EXPECT_TRUE(red.count({4, y})) << "centre line row " << y;
    // Column x maps to 8 - x, so column 4, the dividing line, is its own mirror image.
    for (auto& p : red)
        EXPECT_TRUE(red.count({8 - p.first, p.second}));
    // The outline touches all four edges of the mark, which proves the circle is 9 across both
    // ways.
    EXPECT_TRUE(red.count({0, 4}) && red.count({8, 4}) && red.count({4, 0}) && red.count({4, 8}));
    // Contrast: the same outline on the right, filled to the centre on the left.
    for (int y = 0; y < 9; ++y) {
        // Finds the leftmost outline pixel of the row; 9 stands for a row without one.
        int first = 9;
        for (int x = 0; x < 9; ++x)
            if (red.count({x, y})) {
                first = x;
                break;
            }
        for (int x = 0; x < 9; ++x) {
            // Right of the centre the contrast mark copies the outline; left of it the row is
            // solid from the outline to column 4. In row 4 the outline starts at 0, so 0 to 4 are
            // filled. A row with no outline (first = 9) expects nothing on the left.
            bool expected = x >= 5 ? red.count({x, y}) > 0 : (x >= first && x <= 4 && first <= 4);
            EXPECT_EQ(expected, half.count({x, y}) > 0) << x << "," << y;
        }
    }

    // List glyphs: seven dark green symbols at most 9 across in 10 x 14 cells;
    // 1, 2 and 7 are the sun, the contrast and the divided circle.
    Dib glyphs = Bitmap(IDB_LIST_GLYPHS);
    std::vector<std::set<std::pair<int, int>>> cells;
    for (int i = 0; i < 7; ++i) {
        // Symbol i occupies the 10 columns from 10 * i. Shape also reports a pixel that is neither
        // magenta nor dark green.
        cells.push_back(Shape(glyphs, 10 * i, 0, 10, 14, kMagenta, kDarkGreen));
        auto n = Normalised(cells.back());
        // An empty cell would pass the width check below without testing anything.
        ASSERT_FALSE(n.empty());
        for (auto& p : n)
            EXPECT_LT(p.first, 9) << "symbol " << i + 1;
    }
    // Both sides are moved to (0, 0) first, since a glyph's place within its 10 x 14 cell differs
    // from its place in the mark.
    EXPECT_EQ(Normalised(sun), Normalised(cells[0]));
    EXPECT_EQ(Normalised(half), Normalised(cells[1]));
    EXPECT_EQ(Normalised(red), Normalised(cells[6]));
}

// Builds the two signs from bars 8 long and 2 thick, then expects exactly these shapes in both
// bitmaps, which differ in ink alone.
TEST(Bitmaps, SignGlyphsAreAMinusAndAPlusOfEqualBars)
{
    std::set<std::pair<int, int>> minus, plus;
    for (int x = 0; x < 8; ++x)
        for (int t = 0; t < 2; ++t) {
            // The minus is one bar in rows 0 and 1. The plus has its bars in rows 3 and 4 and in
            // columns 3 and 4, the middle of an 8 x 8 square.
            minus.insert({x, t});
            plus.insert({x, 3 + t});
            plus.insert({3 + t, x});
        }
    struct Case {
        WORD id;
        Colour ink;
    } cases[] = {{IDB_SIGNS, kBlack}, {IDB_SIGNS_GREYED, kDarkGrey}};
    for (const auto& c : cases) {
        SCOPED_TRACE("bitmap " + std::to_string(c.id));
        Dib d = Bitmap(c.id);
        // The minus sits in the left 10 x 10 half, the plus in the right one. Normalising leaves
        // the margin around each sign open.
        EXPECT_EQ(minus, Normalised(Shape(d, 0, 0, 10, 10, kMagenta, c.ink)));
        EXPECT_EQ(plus, Normalised(Shape(d, 10, 0, 10, 10, kMagenta, c.ink)));
    }
}

// Compares two full-height regions, w wide, starting at columns xa and xb. It looks at palette
// indices rather than colours, which is stricter: equal colours under different indices count as
// different. Both regions must lie within the picture.
bool SameRegion(const Dib& d, int xa, int xb, int w)
{
    for (int y = 0; y < d.rows; ++y)
        for (int x = 0; x < w; ++x)
            if (d.Index(xa + x, y) != d.Index(xb + x, y))
                return false;
    return true;
}

TEST(Bitmaps, IdenticalFramesOfTheListControlGlyphs)
{
    for (WORD id : {IDB_CHECK_BOXES, IDB_RADIO_BUTTONS}) {
        Dib d = Bitmap(id);
        // Frames are 16 wide, so these are the first and the third of three.
        EXPECT_TRUE(SameRegion(d, 0, 32, 16)) << id;
        EXPECT_FALSE(SameRegion(d, 0, 16, 16)) << id << ": the middle frame is the unticked one";
    }
    Dib windows = Bitmap(IDB_WINDOW_GLYPHS);
    // All three window frames are the same: two comparisons with the first frame settle it.
    EXPECT_TRUE(SameRegion(windows, 0, 16, 16));
    EXPECT_TRUE(SameRegion(windows, 0, 32, 16));
}

// Checks each strip of four button frames in two parts: the edge lines, which have their own
// colours per frame, and the face inside them, which must not change from frame to frame. A
// component can therefore switch frames without the arrow moving.
TEST(Bitmaps, ArrowStripFramesAdjoinAndDifferOnlyInTheirEdges)
{
    struct Case {
        WORD id;
        // Width and height of one frame. The double arrows are twice as long in one direction: 25
        // x 50 or 50 x 25.
        int fw, fh;
    } cases[] = {
        {IDB_ARROWS_UP, 25, 25},
        {IDB_ARROWS_LEFT, 25, 25},
        {IDB_ARROWS_RIGHT, 25, 25},
        {IDB_ARROWS_DOWN, 25, 25},
        {IDB_ARROWS_OUT_VERTICAL, 25, 50},
        {IDB_ARROWS_IN_VERTICAL, 25, 50},
        {IDB_ARROWS_OUT_HORIZONTAL, 50, 25},
        {IDB_ARROWS_IN_HORIZONTAL, 50, 25},
        {IDB_LARGE_ARROWS_DOWN, 40, 40},
        {IDB_LARGE_ARROWS_UP, 40, 40},
        {IDB_LARGE_ARROWS_LEFT, 40, 40},
        {IDB_LARGE_ARROWS_RIGHT, 40, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("bitmap " + std::to_string(c.id));
        Dib d = Bitmap(c.id);
        // Fixes the strip at four frames side by side, 4 * 25 = 100 for the small ones. The size
        // has to be settled before pixels are read, because the frame offsets rely on it.
        ASSERT_EQ(4 * c.fw, d.width);
        ASSERT_EQ(c.fh, d.height);
        // Last column and last row of a frame.
        int r = c.fw - 1, b = c.fh - 1;
        // Reads a pixel by its place within a frame: x = 3 of the third 25-wide frame is column 53
        // of the strip.
        auto at = [&](int frame, int x, int y) { return Name(d.At(frame * c.fw + x, y)); };
        for (int f = 0; f < 4; ++f) {
            // Edges, away from the corners.
            for (int x = 2; x < r - 1; ++x) {
                // The four values belong to the four frames, in order from the left. The outermost
                // line and the one inside it are checked at the top and bottom.
                const char* top[] = {"255,255,255", "0,0,0", "0,0,0", "128,128,128"};
                const char* bottom[] = {"0,0,0", "0,0,0", "0,0,0", "128,128,128"};
                const char* innerTop[] = {"192,192,192", "128,128,128", "255,255,255", "192,192,192"};
                const char* innerBottom[] = {"128,128,128", "128,128,128", "0,0,0", "192,192,192"};
                EXPECT_EQ(top[f], at(f, x, 0)) << "frame " << f + 1;
                EXPECT_EQ(bottom[f], at(f, x, b)) << "frame " << f + 1;
                EXPECT_EQ(innerTop[f], at(f, x, 1)) << "frame " << f + 1;
                EXPECT_EQ(innerBottom[f], at(f, x, b - 1)) << "frame " << f + 1;
            }
            for (int y = 2; y < b - 1; ++y) {
                // At the sides just the outermost column is checked, again with one value per
                // frame.
                const char* left[] = {"255,255,255", "0,0,0", "0,0,0", "128,128,128"};
                const char* right[] = {"0,0,0", "0,0,0", "0,0,0", "128,128,128"};
                EXPECT_EQ(left[f], at(f, 0, y)) << "frame " << f + 1;
                EXPECT_EQ(right[f], at(f, r, y)) << "frame " << f + 1;
            }
            // The face inside the edges is the same in all four frames and
            // holds a black arrow on light grey.
            int black = 0;
            // Leaves a margin of three pixels on all sides, which keeps the edge lines out of the
            // face.
            for (int y = 3; y < b - 2; ++y)
                for (int x = 3; x < r - 2; ++x) {
                    // Compared with the first frame by palette index; for f = 0 this compares the
                    // frame with itself.
                    EXPECT_EQ(d.Index(x, y), d.Index(f * c.fw + x, y));
                    std::string s = at(f, x, y);
                    EXPECT_TRUE(s == "0,0,0" || s == "192,192,192") << s;
                    black += s == "0,0,0";
                }
            // Rules out a blank face, which would pass the two checks above.
            EXPECT_GT(black, 10);
        }
    }
}

// Checks the border lines of three pictures. What the frames enclose is left open.
TEST(Bitmaps, RuleAndBannerFrames)
{
    Dib rule = Bitmap(IDB_RULE);
    for (int x = 0; x < 333; ++x) {
        EXPECT_EQ(kLightGrey, rule.At(x, 0)) << x;
        EXPECT_EQ(kBlack, rule.At(x, 1)) << x;
    }
    Dib banner = Bitmap(IDB_SUITE_BANNER);
    for (int x = 0; x < banner.width; ++x) {
        EXPECT_EQ(kBlack, banner.At(x, 0)) << x;
        EXPECT_EQ(kBlack, banner.At(x, banner.rows - 1)) << x;
    }
    for (int y = 0; y < banner.rows; ++y) {
        EXPECT_EQ(kBlack, banner.At(0, y)) << y;
        EXPECT_EQ(kBlack, banner.At(banner.width - 1, y)) << y;
    }
    // Raised frame: white two pixels wide above and at the left, black below
    // and at the right.
    Dib raised = Bitmap(IDB_SERIES_BANNER);
    // In this 330 x 110 picture the white lines end at x = 327 and y = 107, and the black ones
    // begin at 1, so the corner pixels where white and black meet are not tested.
    int w = raised.width, h = raised.rows;
    for (int x = 0; x < w - 2; ++x)
        for (int t = 0; t < 2; ++t)
            EXPECT_EQ(kWhite, raised.At(x, t)) << x;
    for (int y = 0; y < h - 2; ++y)
        for (int t = 0; t < 2; ++t)
            EXPECT_EQ(kWhite, raised.At(t, y)) << y;
    for (int x = 1; x < w; ++x)
        EXPECT_EQ(kBlack, raised.At(x, h - 1)) << x;
    for (int y = 1; y < h; ++y)
        EXPECT_EQ(kBlack, raised.At(w - 1, y)) << y;
}

// Loads each picture in the two ways components use and checks what Windows makes of it, whereas
// the earlier tests look at the stored bytes.
TEST(Bitmaps, LoadImageGivesEveryPictureAtItsSize)
{
    for (const auto& c : kBitmaps) {
        SCOPED_TRACE("bitmap " + std::to_string(c.id));
        // Width and height of 0 without LR_DEFAULTSIZE ask for the stored size.
        // LR_CREATEDIBSECTION keeps the stored depth; without it the bitmap would take on the
        // display's.
        HANDLE h = LoadImageW(qorrcja::Library(), MAKEINTRESOURCEW(c.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        ASSERT_NE(nullptr, h);
        DIBSECTION ds{};
        // GetObject fills a whole DIBSECTION just for a DIB section. For a device-dependent bitmap
        // it returns the smaller size of a BITMAP, so this also proves which kind was loaded.
        ASSERT_EQ(static_cast<int>(sizeof ds), GetObjectW(h, sizeof ds, &ds));
        EXPECT_EQ(c.width, ds.dsBm.bmWidth);
        EXPECT_EQ(c.height, ds.dsBm.bmHeight);
        EXPECT_EQ(c.bpp, ds.dsBm.bmBitsPixel);
        DeleteObject(h);
        // As a device-dependent bitmap too, as LoadBitmap gives it.
        HBITMAP ddb = LoadBitmapW(qorrcja::Library(), MAKEINTRESOURCEW(c.id));
        ASSERT_NE(nullptr, ddb);
        BITMAP bm{};
        GetObjectW(ddb, sizeof bm, &bm);
        // The depth is not compared, because here it follows the display.
        EXPECT_EQ(c.width, bm.bmWidth);
        DeleteObject(ddb);
    }
}

// Icons --------------------------------------------------------------------

struct IconEntry {
    // Number of the RT_ICON resource, the one the group's directory refers to.
    WORD image;
    // Icons here are square, so one size serves for width and height.
    int size, bpp;
};
// An icon as a component asks for it: one group number standing for several images.
struct GroupCase {
    WORD group;
    std::vector<IconEntry> entries;   // stored order
};

// The order of the entries within a group is checked, the order of the groups is not: their
// numbers are sorted before they are compared.
const GroupCase kGroups[] = {
    {IDI_COLOUR_CURVES, {{1, 32, 4}, {2, 16, 4}}},
    {IDI_APPLICATION_WINDOW, {{3, 32, 4}, {4, 16, 4}}},
    {IDI_FOLDER_SEARCH, {{10, 32, 4}, {11, 16, 8}, {12, 16, 4}}},
    {IDI_PYRAMID_MONITOR, {{13, 32, 8}}},
    {IDI_GRAPHICS_CARD, {{14, 32, 4}}},
    {IDI_INFORMATION_BALLOON, {{15, 32, 4}}},
    {IDI_SERIES_MARK, {{5, 16, 4}, {6, 16, 8}, {7, 32, 4}, {8, 32, 8}, {9, 48, 8}}},
    {IDI_QUESTION_BALLOON, {{16, 32, 4}}},
};

// Follows each group from its directory to the images it names and checks that directory, image
// header and byte count agree, since Windows picks an image by the directory alone.
TEST(Icons, GroupsListTheirImagesInOrderAndImagesHaveTheFormatTheyClaim)
{
    size_t imageTotal = 0, groupTotal = 0;
    std::vector<WORD> groups, images;
    for (const auto& g : kGroups) {
        SCOPED_TRACE("group " + std::to_string(g.group));
        groups.push_back(g.group);
        EXPECT_EQ(std::vector<WORD>{qorrcja::kNeutral}, qorrcja::ResourceLanguages(qorrcja::Library(), RT_GROUP_ICON, g.group));
        auto raw = qorrcja::RawResource(qorrcja::Library(), RT_GROUP_ICON, g.group, qorrcja::kNeutral);
        ASSERT_TRUE(raw);
        groupTotal += raw->size();
        // A 6-byte header and 14 bytes for each image: the five images of IDI_SERIES_MARK make 76.
        ASSERT_EQ(6 + 14 * g.entries.size(), raw->size());
        auto dir = qorrcja::ParseGroupDirectory(*raw, false);
        ASSERT_TRUE(dir);
        EXPECT_EQ(0, dir->reserved);
        EXPECT_EQ(1, dir->type);
        ASSERT_EQ(g.entries.size(), dir->entries.size());
        for (size_t i = 0; i < g.entries.size(); ++i) {
            const auto& e = g.entries[i];
            const auto& stored = dir->entries[i];
            SCOPED_TRACE("image " + std::to_string(e.image));
            EXPECT_EQ(e.size, stored.width);
            EXPECT_EQ(e.size, stored.height);
            // The field is one byte and cannot hold 256, so 8-bit images store 0.
            EXPECT_EQ(e.bpp == 4 ? 16 : 0, stored.colourCount);
            EXPECT_EQ(0, stored.reserved);
            EXPECT_EQ(1, stored.planes);
            EXPECT_EQ(e.bpp, stored.bitCount);
            EXPECT_EQ(e.image, stored.image);
            EXPECT_EQ(std::vector<WORD>{qorrcja::kNeutral}, qorrcja::ResourceLanguages(qorrcja::Library(), RT_ICON, e.image));
            auto image = qorrcja::RawResource(qorrcja::Library(), RT_ICON, e.image, qorrcja::kNeutral);
            ASSERT_TRUE(image);
            images.push_back(e.image);
            imageTotal += image->size();
            // Header, full colour table, colour rows and one-bit mask rows, both padded to 4
            // bytes. For 32 x 32 at 4 bits: 40 + 64 + 16 * 32 + 4 * 32 = 744.
            const size_t expectedSize = 40 + 4 * (1u << e.bpp) + (e.size * e.bpp + 31) / 32 * 4 * e.size +
                                        (e.size + 31) / 32 * 4 * e.size;
            EXPECT_EQ(expectedSize, image->size());
            EXPECT_EQ(stored.bytes, image->size());
            auto dib = qorrcja::ParseDib(*image, true);
            ASSERT_TRUE(dib);
            EXPECT_EQ(e.size, dib->width);
            // The header counts the colour rows and the mask rows together, so a 32-pixel icon
            // says 64.
            EXPECT_EQ(2 * e.size, dib->height);
            EXPECT_EQ(1, dib->planes);
            EXPECT_EQ(e.bpp, dib->bpp);
            EXPECT_EQ(static_cast<uint32_t>(BI_RGB), dib->compression);
            if (e.bpp == 4) {
                for (int k = 0; k < 16; ++k)
                    EXPECT_EQ(kStandard[k], dib->palette[k]) << "entry " << k;
            }
            // The two groups drawn edge to edge have no transparent pixels.
            if (g.group == 128 || g.group == 6003) {
                for (int y = 0; y < e.size; ++y)
                    for (int x = 0; x < e.size; ++x)
                        EXPECT_FALSE(dib->Transparent(x, y)) << x << "," << y;
            }
        }
    }
    // Bytes over the 16 images. The directories below come to 8 * 6 + 16 * 14 = 272.
    EXPECT_EQ(17344u, imageTotal);
    EXPECT_EQ(272u, groupTotal);
    // Sorting is needed because the table does not run in number order: images 5 to 9 stand after
    // 15.
    std::sort(groups.begin(), groups.end());
    std::sort(images.begin(), images.end());
    EXPECT_EQ(groups, qorrcja::ResourceIds(qorrcja::Library(), RT_GROUP_ICON));
    // Proves that each image belongs to exactly one group. A shared image would appear twice in
    // the list, and an image without a group not at all.
    EXPECT_EQ(images, qorrcja::ResourceIds(qorrcja::Library(), RT_ICON));
    EXPECT_EQ(1, images.front());
    EXPECT_EQ(16, images.back());
}

TEST(Icons, LoadAtEachSizeComponentsAsk)
{
    for (const auto& g : kGroups) {
        SCOPED_TRACE("group " + std::to_string(g.group));
        // LoadIcon returns a shared icon, which is not destroyed here, unlike the ones from
        // LoadImage below.
        EXPECT_NE(nullptr, LoadIconW(qorrcja::Library(), MAKEINTRESOURCEW(g.group)));
        // Groups without an image of the size asked for are included on purpose: Windows scales
        // one they do have, so the call still succeeds.
        for (int size : {16, 32, 48}) {
            HICON icon = static_cast<HICON>(
                LoadImageW(qorrcja::Library(), MAKEINTRESOURCEW(g.group), IMAGE_ICON, size, size, 0));
            ASSERT_NE(nullptr, icon) << "at " << size;
            ICONINFO info{};
            ASSERT_TRUE(GetIconInfo(icon, &info));
            BITMAP bm{};
            GetObjectW(info.hbmMask, sizeof bm, &bm);
            // The mask is measured because an icon has one even when it has no colour bitmap.
            EXPECT_EQ(size, bm.bmWidth);
            EXPECT_TRUE(info.fIcon);
            // GetIconInfo creates copies of the bitmaps for the caller, who has to delete them
            // apart from the icon.
            DeleteObject(info.hbmMask);
            if (info.hbmColor)
                DeleteObject(info.hbmColor);
            DestroyIcon(icon);
        }
    }
    // Number 1 does exist as an icon image, but loading goes by group number, so it is not found
    // either.
    for (WORD absent : {1, 127, 129, 191, 203, 6002, 6004, 32513, 32515})
        EXPECT_EQ(nullptr, LoadImageW(qorrcja::Library(), MAKEINTRESOURCEW(absent), IMAGE_ICON, 32, 32, 0)) << absent;
}

// Puts the stored directory before Windows' own selection and expects the image number it settles
// on.
TEST(Icons, DirectoryLookupPicksTheImageForSizeAndDepth)
{
    HDC screen = GetDC(nullptr);
    int depth = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    // With flags 0 the choice depends on the display's depth. On a 16-colour display group 6003 at
    // 16 pixels could give the 4-bit image 5 instead of the 8-bit image 6.
    ASSERT_GE(depth, 8) << "the cases assume a display of 256 colours or more";
    // The display's depth, or the fewest colours with LR_MONOCHROME.
    struct Case {
        WORD group;
        int size;
        UINT flags;
        WORD image;
    } cases[] = {{128, 16, 0, 2},   {128, 32, 0, 1},   {189, 16, 0, 4},   {189, 32, 0, 3},
                 {190, 16, 0, 11},  {190, 32, 0, 10},  {197, 32, 0, 13},  {202, 32, 0, 15},
                 {32514, 32, 0, 16}, {6003, 16, 0, 6}, {6003, 32, 0, 8},  {6003, 48, 0, 9},
                 {190, 16, LR_MONOCHROME, 12}, {6003, 16, LR_MONOCHROME, 5}, {6003, 32, LR_MONOCHROME, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.group) + " at " + std::to_string(c.size) + " flags " +
                     std::to_string(c.flags));
        auto dir = qorrcja::RawResource(qorrcja::Library(), RT_GROUP_ICON, c.group, qorrcja::kNeutral);
        ASSERT_TRUE(dir);
        // Works on the directory bytes alone and returns an image number without loading anything.
        // TRUE asks for an icon rather than a cursor.
        int id = LookupIconIdFromDirectoryEx(dir->data(), TRUE, c.size, c.size, c.flags);
        EXPECT_EQ(c.image, id);
    }
}

// The cursor ----------------------------------------------------------------

TEST(Cursor, GroupAndImageOfThePointingHand)
{
    EXPECT_EQ(std::vector<WORD>{104}, qorrcja::ResourceIds(qorrcja::Library(), RT_GROUP_CURSOR));
    EXPECT_EQ(std::vector<WORD>{17}, qorrcja::ResourceIds(qorrcja::Library(), RT_CURSOR));
    EXPECT_EQ(std::vector<WORD>{qorrcja::kNeutral}, qorrcja::ResourceLanguages(qorrcja::Library(), RT_GROUP_CURSOR, 104));
    EXPECT_EQ(std::vector<WORD>{qorrcja::kNeutral}, qorrcja::ResourceLanguages(qorrcja::Library(), RT_CURSOR, 17));
    auto raw = qorrcja::RawResource(qorrcja::Library(), RT_GROUP_CURSOR, 104, qorrcja::kNeutral);
    ASSERT_TRUE(raw);
    // One entry: 6 + 14 bytes.
    ASSERT_EQ(20u, raw->size());
    auto dir = qorrcja::ParseGroupDirectory(*raw, true);
    ASSERT_TRUE(dir);
    EXPECT_EQ(0, dir->reserved);
    // Type 2 marks a cursor directory; the icon groups have 1.
    EXPECT_EQ(2, dir->type);
    ASSERT_EQ(1u, dir->entries.size());
    const auto& entry = dir->entries[0];
    EXPECT_EQ(32, entry.width);
    EXPECT_EQ(64, entry.height);   // the picture and its mask
    EXPECT_EQ(1, entry.planes);
    EXPECT_EQ(1, entry.bitCount);
    EXPECT_EQ(308u, entry.bytes);
    EXPECT_EQ(17, entry.image);

    auto image = qorrcja::RawResource(qorrcja::Library(), RT_CURSOR, 17, qorrcja::kNeutral);
    ASSERT_TRUE(image);
    // The 4 bytes of the hot spot, a 40-byte header, two palette entries of 4 bytes, and 128 bytes
    // each for picture and mask: 4 + 40 + 8 + 128 + 128 = 308.
    ASSERT_EQ(308u, image->size());
    auto cursor = qorrcja::ParseCursorImage(*image);
    ASSERT_TRUE(cursor);
    const int hotX = cursor->hotX, hotY = cursor->hotY;
    // Points into cursor, which has to stay alive as long as dib is used.
    const Dib* dib = &cursor->dib;
    EXPECT_EQ(32, dib->width);
    EXPECT_EQ(64, dib->height);
    EXPECT_EQ(1, dib->bpp);
    ASSERT_EQ(2u, dib->palette.size());
    EXPECT_EQ(kBlack, dib->palette[0]);
    EXPECT_EQ(kWhite, dib->palette[1]);
    // The box of visible pixels starts inside out, minimum 32 and maximum -1, so the first visible
    // pixel sets all four sides.
    int x0 = 32, y0 = 32, x1 = -1, y1 = -1, black = 0, white = 0;
    std::vector<int> topRow;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (dib->Transparent(x, y)) {
                // Where the mask is set, the colour bit is combined with the screen by exclusive
                // or: 0 leaves the screen alone, 1 would invert it.
                EXPECT_EQ(0u, dib->Index(x, y)) << "transparent pixels leave the screen as it is";
                continue;
            }
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
            (dib->Index(x, y) ? white : black)++;
            // Row 1 is the top of the visible box, so this collects the fingertip.
            if (y == 1)
                topRow.push_back(x);
        }
    EXPECT_EQ(5, x0);
    EXPECT_EQ(23, x1);
    EXPECT_EQ(1, y0);
    EXPECT_EQ(22, y1);
    // The tip is two pixels wide, which is where the distance to the hot spot is counted from.
    EXPECT_EQ((std::vector<int>{12, 13}), topRow);
    EXPECT_GT(white, black / 2) << "white fill inside the black outline";
    // The hot spot is (1, 1), eleven pixels left of the fingertip.
    EXPECT_EQ(1, hotX);
    EXPECT_EQ(1, hotY);
}

// Checks the hot spot once more after loading, as Windows reports it to a component.
TEST(Cursor, LoadsWithItsHotSpotNearTheTopLeftCorner)
{
    HCURSOR cursor = LoadCursorW(qorrcja::Library(), MAKEINTRESOURCEW(104));
    ASSERT_NE(nullptr, cursor);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    // False tells a cursor from an icon; the hot spot fields below are meaningful for a cursor.
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(1u, info.xHotspot);
    EXPECT_EQ(1u, info.yHotspot);
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    EXPECT_EQ(nullptr, LoadCursorW(qorrcja::Library(), MAKEINTRESOURCEW(105)));
    EXPECT_EQ(nullptr, LoadCursorW(qorrcja::Library(), MAKEINTRESOURCEW(17))) << "17 is an image, not a group";
}

}  // namespace
