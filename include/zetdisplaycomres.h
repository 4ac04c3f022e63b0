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

/* The resource version tag this release of the library carries, as string
   IDS_RESOURCE_VERSION and as the version block's ResourceVersion value. */
#define ZETDISPLAYCOMRES_VERSION_TAG "Base3.2Res1"

/* The library's identity: the tag's string (language 0x0409, the only
   string outside Japanese) and the version block. */
#define IDS_RESOURCE_VERSION 9999
#define IDV_VERSION_INFO     1

#include "zetdisplaycomres/ids_common.h"    /* shared controls and strings, locale dialog */
#include "zetdisplaycomres/ids_display.h"   /* screen page and its dialogs */
#include "zetdisplaycomres/ids_tv_lcd.h"    /* TV, video and LCD pages, country names */
#include "zetdisplaycomres/ids_opt3d.h"     /* 3D optimisation */
#include "zetdisplaycomres/ids_support.h"   /* Support Centre, integrity check */
#include "zetdisplaycomres/ids_setup.h"     /* shortcuts, uninstall, migration */
#include "zetdisplaycomres/ids_images.h"    /* bitmaps, icon groups, cursor */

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

/* Shows a message box (no owner, MB_OK) that tells the user a resource
   library cannot be used, unless the per-user registry value NoLoadErrors
   under HKEY_CURRENT_USER\"Software/Tessaril/Resources/Options" switches it
   off. Texts come from resourceModule's string table, with English built-ins
   where resourceModule is null or lacks a text. requestingModule,
   requestedVersion and foundVersion are used by ComResErrBadVersion only.
   Null strings are taken as empty. Blocks until the box is closed. */
#ifndef QORRCJA_BUILDING
__declspec(dllimport)
#endif
void WINAPI ZetDisplayComResLoadError(HMODULE resourceModule,
                                      HMODULE requestingModule,
                                      LPCSTR caption,
                                      int kind,
                                      LPCSTR requestedVersion,
                                      LPCSTR foundVersion);

#ifdef __cplusplus
}
#endif

#endif /* RC_INVOKED */

#endif /* ZETDISPLAYCOMRES_H */
