/*
 * qorrcja_.dll: Japanese resource library of Kestrix Tools.
 *
 * Public interface for the suite's components: the one exported function and
 * the error kinds it reports. Usable from C and C++.
 */
#ifndef ZETDISPLAYCOMRES_H
#define ZETDISPLAYCOMRES_H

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

/* The resource version tag this release of the library carries, as string
   9999 and as the version block's ResourceVersion value. */
#define ZETDISPLAYCOMRES_VERSION_TAG "Base3.2Res1"

#ifdef __cplusplus
}
#endif

#endif /* ZETDISPLAYCOMRES_H */
