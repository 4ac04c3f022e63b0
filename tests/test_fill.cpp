// The pictures a component puts on its pages, as the shared fill gives them:
// the magenta background of the page pictures shows as the page's face
// colour, and a picture drawn on a colour of its own keeps it.
#include "components/fill_map.h"
#include "components/hosting.h"
#include "support/library.h"

#include "zetdisplaycomres.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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

TEST(FilledPictures, MagentaBackgroundShowsAsTheFaceColour)
{
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    struct Case {
        WORD dialog;
        int control;
        COLORREF expected;
    } cases[] = {
        {IDD_LCD_PAGE, IDC_PAGE_PICTURE, face},
        {IDD_TV_PAGE, IDC_PAGE_PICTURE, face},
        {IDD_SCREEN_PAGE, IDC_PAGE_PICTURE, face},
        // The maker's logo is drawn on white, which stays.
        {IDD_SUPINFO_CONTACTS, IDC_CONTACT_PICTURE, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.dialog) + ", control " + std::to_string(c.control));
        qorrcja::HostedDialog hosted(qorrcja::Library(), c.dialog);
        qorrcja::FillDialog(hosted.Window(), qorrcja::Library(), c.dialog);
        HWND control = GetDlgItem(hosted.Window(), c.control);
        ASSERT_NE(nullptr, control);
        EXPECT_EQ(c.expected, TopLeftOfShownBitmap(control));
    }
}

}  // namespace
