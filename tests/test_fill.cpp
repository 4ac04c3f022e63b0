// What the shared fill (components/fill_map.h) puts into the library's pages
// and dialogs, held against the library's own structure rather than against
// the map (tests/support/filled_lists.h): a list shows its range of strings
// in order (as the control sorts, where it sorts), a row shows a label with
// the value that belongs to it, a switch shows the label its stored text
// carries; and the pictures show their page's face colour where they were
// drawn on magenta.
#include "components/control_reader.h"
#include "components/fill_map.h"
#include "components/hosting.h"
#include "reader/dib.h"
#include "components/module_resources.h"
#include "support/expected_string.h"
#include "support/filled_lists.h"
#include "support/library.h"
#include "support/shown_order.h"
#include "support/strings.h"

#include "zetdisplaycomres.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using qorrcja::Named;
using qorrcja::Utf8;

// A template hosted as its component shows it and filled by the shared fill.
struct Filled {
    explicit Filled(WORD dialog) : hosted(qorrcja::Library(), dialog)
    {
        qorrcja::FillDialog(hosted.Window(), qorrcja::Library(), dialog);
    }
    HWND Control(int id) const { return GetDlgItem(hosted.Window(), id); }
    qorrcja::HostedDialog hosted;
};

TEST(FilledLists, ShowTheirRangeOfStringsInOrder)
{
    for (const qorrcja::ListCase& c : qorrcja::FilledLists()) {
        SCOPED_TRACE(Named(c.dialog, c.control));
        Filled filled(c.dialog);
        HWND control = filled.Control(c.control);
        ASSERT_NE(nullptr, control);
        EXPECT_EQ(Utf8(qorrcja::InShownOrder(control, qorrcja::ExpectedItems(c))),
                  Utf8(qorrcja::ShownItems(qorrcja::InProcess(), control)));
    }
}

// Every list the map fills has its expectation, so that none goes unchecked.
TEST(FilledLists, EveryFilledListHasItsRange)
{
    for (const qorrcja::FillEntry& entry : qorrcja::FillMap()) {
        if (entry.form != qorrcja::FillForm::Text) {
            EXPECT_NE(nullptr, qorrcja::FilledList(entry.dialog, entry.control)) << Named(entry.dialog, entry.control);
        }
        if (!entry.details.empty()) {
            EXPECT_NE(nullptr, qorrcja::FilledRow(entry.dialog, entry.control)) << Named(entry.dialog, entry.control);
        }
    }
}

TEST(FilledLists, SwitchesShowTheirLabelWithoutTheValueName)
{
    Filled filled(IDD_OPT3D_PAGE);
    HWND tree = filled.Control(IDC_OPT3D_SWITCH_TREE);
    ASSERT_NE(nullptr, tree);
    std::vector<std::wstring> shown = qorrcja::ShownItems(qorrcja::InProcess(), tree);
    ASSERT_FALSE(shown.empty());
    for (const std::wstring& label : shown) {
        SCOPED_TRACE(qorrcja::Utf8(label));
        EXPECT_EQ(std::wstring::npos, label.find(L'\\'));
        EXPECT_FALSE(label.empty());
    }
}

// The second column of a list: each row's value, from the same row of the
// library's tables as the row's label.
TEST(FilledLists, EachRowShowsTheValueOfItsOwnLabel)
{
    for (const qorrcja::RowsCase& c : qorrcja::FilledRows()) {
        SCOPED_TRACE(Named(c.dialog, c.control));
        Filled filled(c.dialog);
        HWND list = filled.Control(c.control);
        ASSERT_NE(nullptr, list);
        std::vector<std::wstring> labels = qorrcja::ShownItems(qorrcja::InProcess(), list, 0);
        std::vector<std::wstring> values = qorrcja::ShownItems(qorrcja::InProcess(), list, 1);
        ASSERT_EQ(c.labels.size(), labels.size());
        ASSERT_EQ(c.labels.size(), values.size());
        for (size_t row = 0; row < c.labels.size(); ++row) {
            SCOPED_TRACE("row " + std::to_string(row) + ", label " + std::to_string(c.labels[row]));
            EXPECT_EQ(qorrcja::Utf8(qorrcja::ExpectedString(c.labels[row])), qorrcja::Utf8(labels[row]));
            EXPECT_EQ(qorrcja::Utf8(qorrcja::ExpectedString(c.values[row])), qorrcja::Utf8(values[row]));
        }
    }
}

// The colour of the top-left pixel of the bitmap a picture control shows.
COLORREF TopLeftOfShownBitmap(HWND control)
{
    auto bitmap = reinterpret_cast<HBITMAP>(SendMessageW(control, STM_GETIMAGE, IMAGE_BITMAP, 0));
    if (bitmap == nullptr)
        return CLR_INVALID;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    COLORREF colour = GetPixel(memory, 0, 0);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return colour;
}

// What the page paints behind a control of it, measured apart from the
// fill: the page's own background painting (WM_PRINT with the background
// erased, no children) at the control's top-left corner.
COLORREF PaintedBehind(HWND control)
{
    HWND page = GetParent(control);
    RECT client, at;
    GetClientRect(page, &client);
    GetWindowRect(control, &at);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&at), 2);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, canvas);
    SendMessageW(page, WM_PRINT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
    COLORREF colour = GetPixel(memory, at.left, at.top);
    SelectObject(memory, old);
    DeleteObject(canvas);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return colour;
}

TEST(FilledPictures, MagentaBackgroundShowsAsThePageBehindIt)
{
    struct Case {
        WORD dialog;
        int control;
        bool onMagenta;
    } cases[] = {
        {IDD_LCD_PAGE, IDC_PAGE_PICTURE, true},
        {IDD_TV_PAGE, IDC_PAGE_PICTURE, true},
        {IDD_SCREEN_PAGE, IDC_PAGE_PICTURE, true},
        // The maker's logo is drawn on white, which stays.
        {IDD_SUPINFO_CONTACTS, IDC_CONTACT_PICTURE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Named(c.dialog, c.control));
        Filled filled(c.dialog);
        HWND control = filled.Control(c.control);
        ASSERT_NE(nullptr, control);
        EXPECT_EQ(c.onMagenta ? PaintedBehind(control) : RGB(255, 255, 255), TopLeftOfShownBitmap(control));
    }
}

// Every pixel of a bitmap as a 32-bit colour, top row first.
std::vector<COLORREF> PixelsOf(HBITMAP bitmap, int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<RGBQUAD> quads(static_cast<size_t>(width) * height);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, height, quads.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    std::vector<COLORREF> out;
    for (const RGBQUAD& q : quads)
        out.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
    return out;
}

// The header's recolouring, pixel by pixel against the stored bitmap as the
// readers parse it: the magenta background takes the colour given, every
// other pixel keeps its own, and no magenta is left; a picture drawn on
// another colour comes as stored.
TEST(FilledPictures, PageBitmapsTakeTheBackgroundInPlaceOfMagenta)
{
    const COLORREF background = RGB(1, 2, 3);
    for (const qorrcja::FillPicture& picture : qorrcja::FillPictures()) {
        if (picture.type != IMAGE_BITMAP)
            continue;
        SCOPED_TRACE("bitmap " + std::to_string(picture.image));
        std::optional<std::vector<uint8_t>> raw = qorrcja::RawResource(qorrcja::Library(), RT_BITMAP, picture.image);
        ASSERT_TRUE(raw.has_value());
        auto dib = qorrcja::ParseDib(*raw, false);
        ASSERT_TRUE(dib.ok()) << dib.error().what();
        const qorrcja::Colour magenta{255, 0, 255};
        const bool onMagenta = dib->At(0, 0) == magenta;
        HBITMAP made = ZetDisplayComResLoadPageBitmap(qorrcja::Library(), picture.image, background);
        ASSERT_NE(nullptr, made);
        std::vector<COLORREF> got = PixelsOf(made, dib->width, dib->rows);
        DeleteObject(made);
        int wrong = 0, magentaLeft = 0;
        std::string first;
        for (int y = 0; y < dib->rows; ++y) {
            for (int x = 0; x < dib->width; ++x) {
                qorrcja::Colour stored = dib->At(x, y);
                COLORREF expected = onMagenta && stored == magenta ? background : RGB(stored.r, stored.g, stored.b);
                COLORREF shown = got[static_cast<size_t>(y) * dib->width + x];
                magentaLeft += shown == RGB(255, 0, 255);
                if (shown != expected && wrong++ == 0) {
                    first = "pixel " + std::to_string(x) + "," + std::to_string(y) + ": expected " +
                            std::to_string(expected) + ", got " + std::to_string(shown);
                }
            }
        }
        EXPECT_EQ(0, wrong) << first;
        EXPECT_EQ(0, magentaLeft);
    }
}

}  // namespace
