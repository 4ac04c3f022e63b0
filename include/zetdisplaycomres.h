/*
 * qorrcja_.dll: Japanese resource library of Kestrix Tools.
 *
 * The one header a component includes: the resource version tag, the
 * symbolic number of every dialog, control, string, bitmap, icon group and
 * the cursor the library holds (one header per area, included below), and
 * the exported function with the error kinds it reports. Usable from C, C++
 * and resource scripts; the parts a resource compiler cannot read are left
 * out when RC_INVOKED is defined.
 */
#ifndef ZETDISPLAYCOMRES_H
#define ZETDISPLAYCOMRES_H

/* The library is a 32-bit x86 DLL: a 64-bit process cannot load it, so a
   64-bit build is stopped here rather than at run time. */
#if defined(_WIN64) || defined(__x86_64__) || defined(_M_X64) || defined(_M_AMD64) || \
    defined(__aarch64__) || defined(_M_ARM64) || defined(__arm__) || defined(_M_ARM)
#error "qorrcja_.dll is a 32-bit x86 library: build this component for 32-bit x86 Windows (i686)"
#else

/* The resource version tag this release of the library carries, as string
   IDS_RESOURCE_VERSION and as the version block's ResourceVersion value. */
#define ZETDISPLAYCOMRES_VERSION_TAG "Base3.2Res1"

/* The library's identity: the tag's string (language 0x0409, the only
   string outside Japanese) and the version block. */
#define IDS_RESOURCE_VERSION 9999
#define IDV_VERSION_INFO     1

/* Beside each dialog (IDD_) stands how the suite shows it: page (a
   property-sheet page, CreatePropertySheetPage), modal (DialogBoxParam) or
   modeless (CreateDialogParam). share/doc/qorrcja/fill-guide.html says what
   goes into each. */
#include "zetdisplaycomres/ids_common.h"    /* shared controls and strings, locale dialog */
#include "zetdisplaycomres/ids_display.h"   /* screen page and its dialogs */
#include "zetdisplaycomres/ids_tv_lcd.h"    /* TV, video and LCD pages, country names */
#include "zetdisplaycomres/ids_opt3d.h"     /* 3D optimisation */
#include "zetdisplaycomres/ids_support.h"   /* Support Centre, integrity check */
#include "zetdisplaycomres/ids_setup.h"     /* shortcuts, uninstall, migration */
#include "zetdisplaycomres/ids_images.h"    /* bitmaps, icon groups, cursor */

/* The per-user switch of the load-error messages: the value NoLoadErrors
   under the one key HKEY_CURRENT_USER\"Software/Tessaril/Resources/Options"
   (forward slashes in its name, not a path of nested keys). */
#define ZETDISPLAYCOMRES_OPTIONS_KEY    "Software/Tessaril/Resources/Options"
#define ZETDISPLAYCOMRES_NO_LOAD_ERRORS "NoLoadErrors"

/* Kind 3's message, the same whoever shows it: this text, a line feed and
   this file name. */
#define ZETDISPLAYCOMRES_LOAD_FAILED_TEXT "Error - could not load resource DLL:"
#define ZETDISPLAYCOMRES_LOAD_FAILED_FILE "ZETRCJA_.DLL"

#ifndef RC_INVOKED

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Fourth argument of ZetDisplayComResLoadError. Values other than 0 to 3
   (negative ones included) are reported as ComResErrUnexpected. */
typedef enum ComResErrorKind {
    ComResErrNone = 0,       /* nothing to report: returns at once */
    ComResErrNoVersion = 1,  /* the library holds no resource version tag */
    ComResErrBadVersion = 2, /* the library's tag differs from the requested one */
    ComResErrLoadFailed = 3, /* the resource library could not be loaded */
    ComResErrUnexpected = 4  /* unexpected failure while loading */
} ComResErrorKind;

/* Shows a message box (no owner, MB_OK, MessageBoxA) that tells the user a
   resource library cannot be used, unless switched off by the per-user
   registry value NoLoadErrors under the one key
   HKEY_CURRENT_USER\"Software/Tessaril/Resources/Options" (forward slashes
   in its name): messages stay on only where that value is absent or
   unreadable or its data is exactly the text "0"; any other data, an empty
   text or a numeric (REG_DWORD) 0 or 1 alike, switches them off.
   Kinds 1, 2 and the unexpected kinds take their texts (Japanese) from
   resourceModule's string table, with built-in English texts where
   resourceModule is null or lacks a text, and name resourceModule's file
   (the executable's where it is null). Kind 3 always shows the built-in
   English text "Error - could not load resource DLL:" and the file name
   "ZETRCJA_.DLL", whatever handles and strings are passed.
   requestingModule, requestedVersion and foundVersion are used by
   ComResErrBadVersion only, whose text names the found tag first. Null
   strings are taken as empty. The texts are ANSI: the Japanese ones show
   only where the ANSI code page is 932. Blocks until the box is closed. */
#ifndef QORRCJA_BUILDING
__declspec(dllimport)
#endif
void WINAPI ZetDisplayComResLoadError(HMODULE resourceModule,
                                      HMODULE requestingModule,
                                      LPCSTR caption,
                                      int kind,
                                      LPCSTR requestedVersion,
                                      LPCSTR foundVersion);

typedef void(WINAPI* ZetDisplayComResLoadErrorProc)(HMODULE resourceModule,
                                                   HMODULE requestingModule,
                                                   LPCSTR caption,
                                                   int kind,
                                                   LPCSTR requestedVersion,
                                                   LPCSTR foundVersion);

#if defined(__cplusplus) || (defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L)
#define ZETDISPLAYCOMRES_INLINE inline
#elif defined(_MSC_VER)
#define ZETDISPLAYCOMRES_INLINE __inline
#elif defined(__GNUC__)
#define ZETDISPLAYCOMRES_INLINE __inline__
#else
#define ZETDISPLAYCOMRES_INLINE
#endif

/* Nonzero when the user has switched the load-error messages off: the
   value NoLoadErrors reads back as anything but the text "0" (the rule of
   ZetDisplayComResLoadError above, which uses this same function). Data
   longer than 256 bytes counts as unreadable, so it leaves them on. */
static ZETDISPLAYCOMRES_INLINE int ZetDisplayComResReportsSwitchedOff(void)
{
    HKEY key;
    BYTE data[256];
    DWORD size;
    LONG rc;
    int keepsOn;
    if (RegOpenKeyA(HKEY_CURRENT_USER, ZETDISPLAYCOMRES_OPTIONS_KEY, &key) != ERROR_SUCCESS)
        return 0;
    size = sizeof data;
    rc = RegQueryValueExA(key, ZETDISPLAYCOMRES_NO_LOAD_ERRORS, NULL, NULL, data, &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS)
        return 0; /* no such value, or more data than the buffer holds */
    if (size > sizeof data)
        size = sizeof data;
    /* The data as text ends at its first NUL or at the length returned. */
    keepsOn = size >= 1 && data[0] == '0' && (size == 1 || data[1] == '\0');
    return !keepsOn;
}

#ifndef QORRCJA_BUILDING

/* Reports through the export of `library`, resolved at run time, so that a
   component imports nothing from the resource library and starts without
   it. Where there is no library, or it lacks the export (a file that is no
   resource library of the suite), the report is kind 3's, shown here as the
   export shows it: the same text, the same switch. */
static ZETDISPLAYCOMRES_INLINE void ZetDisplayComResReport(HMODULE library, HMODULE requestingModule,
                                                           LPCSTR caption, int kind,
                                                           LPCSTR requestedVersion, LPCSTR foundVersion)
{
    ZetDisplayComResLoadErrorProc report = NULL;
    if (library != NULL) {
        /* Through void (*)(void), the type that converts to any function
           pointer without a warning. */
        report = (ZetDisplayComResLoadErrorProc)(void (*)(void))GetProcAddress(library,
                                                                            "ZetDisplayComResLoadError");
    }
    if (report != NULL) {
        report(library, requestingModule, caption, kind, requestedVersion, foundVersion);
        return;
    }
    if (ZetDisplayComResReportsSwitchedOff())
        return;
    MessageBoxA(NULL, ZETDISPLAYCOMRES_LOAD_FAILED_TEXT "\n" ZETDISPLAYCOMRES_LOAD_FAILED_FILE,
                caption != NULL ? caption : "", MB_OK);
}

/* What every component does before it takes a resource from the library:
   loads it by file name (LoadLibraryA), checks its tag, string
   IDS_RESOURCE_VERSION, against requestedVersion (pass
   ZETDISPLAYCOMRES_VERSION_TAG, the tag the component is built for), and
   returns its handle. When the library holds no tag, or another one, it
   reports through the library's own ZetDisplayComResLoadError (kind 1 or 2;
   kind 2 with requestingModule, the component's own module, and both tags),
   frees the library and returns NULL. When the file does not load, it shows
   kind 3's message itself (ZetDisplayComResReport). caption is the message
   box's title. It calls the export through GetProcAddress: a component that
   uses only this helper needs no import library and starts without the
   resource library. Free the handle with FreeLibrary. */
static ZETDISPLAYCOMRES_INLINE HMODULE ZetDisplayComResLoadLibrary(LPCSTR fileName,
                                                                   LPCSTR requestedVersion,
                                                                   HMODULE requestingModule,
                                                                   LPCSTR caption)
{
    char found[256];
    HMODULE library = LoadLibraryA(fileName);
    if (library == NULL) {
        ZetDisplayComResReport(NULL, requestingModule, caption, ComResErrLoadFailed, requestedVersion, NULL);
        return NULL;
    }
    if (LoadStringA(library, IDS_RESOURCE_VERSION, found, (int)sizeof found) <= 0) {
        ZetDisplayComResReport(library, requestingModule, caption, ComResErrNoVersion, requestedVersion, NULL);
        FreeLibrary(library);
        return NULL;
    }
    if (requestedVersion == NULL || lstrcmpA(found, requestedVersion) != 0) {
        ZetDisplayComResReport(library, requestingModule, caption, ComResErrBadVersion, requestedVersion, found);
        FreeLibrary(library);
        return NULL;
    }
    return library;
}


/* The colour a page paints behind its control `control`: the page erases
   its background (WM_ERASEBKGND) into a one-pixel bitmap placed where the
   control's top-left corner is. A themed page paints its tab body there
   (white where Wine or Windows with visual styles paint the page so), a
   classic one the face colour; a page that paints nothing leaves the face
   colour (COLOR_3DFACE). Ask once the sheet has set the page up, when it is
   first shown (PSN_SETACTIVE), not in WM_INITDIALOG. */
static ZETDISPLAYCOMRES_INLINE COLORREF ZetDisplayComResPageColour(HWND control)
{
    COLORREF colour = GetSysColor(COLOR_3DFACE);
    HWND page = GetParent(control);
    HDC screen = GetDC(NULL);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP pixel = CreateCompatibleBitmap(screen, 1, 1);
    if (memory != NULL && pixel != NULL) {
        HGDIOBJ old = SelectObject(memory, pixel);
        RECT at;
        HBRUSH face = GetSysColorBrush(COLOR_3DFACE);
        RECT one;
        one.left = 0;
        one.top = 0;
        one.right = 1;
        one.bottom = 1;
        FillRect(memory, &one, face);
        GetWindowRect(control, &at);
        MapWindowPoints(NULL, page, (POINT*)&at, 2);
        /* The page's point at the control's corner lands on the pixel. */
        SetViewportOrgEx(memory, -at.left, -at.top, NULL);
        SendMessageA(page, WM_ERASEBKGND, (WPARAM)memory, 0);
        SetViewportOrgEx(memory, 0, 0, NULL);
        colour = GetPixel(memory, 0, 0);
        SelectObject(memory, old);
    }
    if (pixel != NULL)
        DeleteObject(pixel);
    if (memory != NULL)
        DeleteDC(memory);
    ReleaseDC(NULL, screen);
    return colour;
}

/* Bitmap `id` of the library as a page shows it. The page pictures are
   drawn on magenta (255, 0, 255), which stands for the page behind them:
   where the top-left pixel's colour is magenta, that colour becomes
   `background` (pass ZetDisplayComResPageColour of the picture control);
   pictures drawn on a colour of their own (the maker's logo) come as
   stored. The bitmaps are paletted (4 or 8 bits, uncompressed), so one entry
   of a copy of the colour table changes before the bitmap is made; any
   other bitmap is loaded as it is (LoadImageA). NULL when the library lacks
   it. A picture control does not free the bitmap it is given: keep it for
   as long as the page shows it, then DeleteObject. */
static ZETDISPLAYCOMRES_INLINE HBITMAP ZetDisplayComResLoadPageBitmap(HMODULE library, UINT id, COLORREF background)
{
    HRSRC found = FindResourceA(library, MAKEINTRESOURCEA(id), (LPCSTR)RT_BITMAP);
    HGLOBAL loaded = found != NULL ? LoadResource(library, found) : NULL;
    const BYTE* bytes = loaded != NULL ? (const BYTE*)LockResource(loaded) : NULL;
    DWORD size = found != NULL ? SizeofResource(library, found) : 0;
    const BITMAPINFOHEADER* info = (const BITMAPINFOHEADER*)bytes;
    DWORD colours, stride, rows, pixels, at;
    BYTE* copy;
    BYTE* entry;
    BYTE index;
    HBITMAP bitmap;
    HDC screen;
    if (bytes == NULL || size < sizeof(BITMAPINFOHEADER) || info->biSize < sizeof(BITMAPINFOHEADER) ||
        info->biSize > size || info->biCompression != BI_RGB || (info->biBitCount != 4 && info->biBitCount != 8) ||
        info->biWidth <= 0 || info->biHeight == 0 || info->biWidth > 0x7FFF)
        return (HBITMAP)LoadImageA(library, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    colours = info->biClrUsed != 0 ? info->biClrUsed : (DWORD)1 << info->biBitCount;
    stride = (((DWORD)info->biWidth * info->biBitCount + 31) / 32) * 4;
    rows = (DWORD)(info->biHeight > 0 ? info->biHeight : -info->biHeight);
    pixels = info->biSize + 4 * colours;
    if (colours > 256 || rows > 0x7FFF || pixels > size || (size - pixels) / stride < rows)
        return NULL;
    copy = (BYTE*)HeapAlloc(GetProcessHeap(), 0, size);
    if (copy == NULL)
        return NULL;
    for (at = 0; at < size; ++at)
        copy[at] = bytes[at];
    /* The top row is the last one stored, unless the height is negative. */
    index = copy[pixels + (info->biHeight > 0 ? (rows - 1) * stride : 0)];
    if (info->biBitCount == 4)
        index = (BYTE)(index >> 4);
    entry = copy + info->biSize + 4 * (DWORD)index; /* blue, green, red, reserved */
    if (index < colours && entry[2] == 255 && entry[1] == 0 && entry[0] == 255) {
        entry[0] = GetBValue(background);
        entry[1] = GetGValue(background);
        entry[2] = GetRValue(background);
    }
    screen = GetDC(NULL);
    bitmap = CreateDIBitmap(screen, (const BITMAPINFOHEADER*)copy, CBM_INIT, copy + pixels, (const BITMAPINFO*)copy,
                            DIB_RGB_COLORS);
    ReleaseDC(NULL, screen);
    HeapFree(GetProcessHeap(), 0, copy);
    return bitmap;
}

#endif /* QORRCJA_BUILDING */

#ifdef __cplusplus
}
#endif

#endif /* RC_INVOKED */

#endif /* 32-bit x86 */

#endif /* ZETDISPLAYCOMRES_H */
