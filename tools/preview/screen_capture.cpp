// The preview's screen capture; see screen_capture.h.
#include "tools/preview/screen_capture.h"

#include "components/hosting.h"
#include "reader/dib.h"
#include "tools/artwork/image_files.h"

#include <cstring>
#include <optional>
#include <stdexcept>

namespace qorrcja {

namespace {

// The pixels of a rectangle of the screen, bottom-up, 24 bits per pixel.
std::vector<uint8_t> ScreenPixels(const RECT& r, BITMAPINFOHEADER& header)
{
    int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        throw std::runtime_error("empty window rectangle");
    int stride = (w * 3 + 3) & ~3;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = stride * h;
    header = info.bmiHeader;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY | CAPTUREBLT);
    GdiFlush();
    std::vector<uint8_t> pixels(static_cast<uint8_t*>(bits), static_cast<uint8_t*>(bits) + stride * h);
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

}  // namespace

// Once two captures with the messages between them handled agree: the
// display server may still be catching up with the painting.
std::vector<uint8_t> CaptureScreenBmp(const RECT& r)
{
    BITMAPINFOHEADER header;
    std::vector<uint8_t> pixels = ScreenPixels(r, header);
    for (int tries = 0; tries < 50; ++tries) {
        PumpUntilIdle();
        std::vector<uint8_t> again = ScreenPixels(r, header);
        bool same = again == pixels;
        pixels.swap(again);
        if (same)
            break;
    }
    // The capture as a packed bitmap, written as the library's bitmaps are.
    std::vector<uint8_t> packed(sizeof header);
    memcpy(packed.data(), &header, sizeof header);
    packed.insert(packed.end(), pixels.begin(), pixels.end());
    auto dib = ParseDib(packed, false);
    if (!dib)
        throw std::runtime_error("the screen capture is no bitmap");
    return BitmapFile(dib->bytes, uint32_t(dib->pixels));
}


}  // namespace qorrcja
