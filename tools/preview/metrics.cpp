// Prints the size in pixels that a dialog template asks for with its font,
// worked out from the font's metrics the way Windows turns dialog units into
// pixels, for checking the preview's pictures:
//
//   metrics.exe LIBRARY ID...
//
// One line per dialog: ID, client width and height, then the width and
// height of the whole window for the template's styles.
#include "reader/dialog_template.h"
#include "components/module_resources.h"

#include <windows.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

std::vector<uint8_t> Template(HMODULE lib, WORD id)
{
    auto bytes = qorrcja::RawResource(lib, RT_DIALOG, id);
    if (!bytes)
        throw std::runtime_error("no dialog " + std::to_string(id));
    return *bytes;
}

// Horizontal and vertical base units of a template's font: the average width
// of the Latin letters, rounded, and the font's height.
SIZE BaseUnits(const qorrcja::DialogTemplate& t)
{
    HDC dc = GetDC(nullptr);
    LOGFONTW lf{};
    lf.lfHeight = -MulDiv(t.pointSize, GetDeviceCaps(dc, LOGPIXELSY), 72);
    lf.lfWeight = t.extended ? t.weight : FW_DONTCARE;
    lf.lfItalic = t.extended ? t.italic : 0;
    lf.lfCharSet = t.extended ? t.charset : DEFAULT_CHARSET;
    wcsncpy(lf.lfFaceName, t.face.c_str(), LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    static const wchar_t letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE extent{};
    GetTextExtentPoint32W(dc, letters, 52, &extent);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    return {(extent.cx / 26 + 1) / 2, tm.tmHeight};
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: metrics.exe LIBRARY ID...\n");
        return 2;
    }
    HMODULE lib = LoadLibraryExW(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (lib == nullptr) {
        fprintf(stderr, "cannot load the library (error %lu)\n", GetLastError());
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        WORD id = WORD(_wtoi(argv[i]));
        qorrcja::DialogTemplate t = qorrcja::ParseDialog(Template(lib, id)).value();
        SIZE units = BaseUnits(t);
        int w = MulDiv(t.cx, units.cx, 4), h = MulDiv(t.cy, units.cy, 8);
        DWORD ex = t.exStyle;
        if (t.style & DS_MODALFRAME)
            ex |= WS_EX_DLGMODALFRAME;
        if ((t.style & WS_CAPTION) == WS_CAPTION || (t.style & WS_THICKFRAME) || (ex & WS_EX_DLGMODALFRAME))
            ex |= WS_EX_WINDOWEDGE;
        RECT r{0, 0, w, h};
        AdjustWindowRectEx(&r, t.style, FALSE, ex);
        printf("%u %d %d %ld %ld\n", id, w, h, r.right - r.left, r.bottom - r.top);
    }
    return 0;
}
