/* A DLL with no resources at all, so no resource version tag, which the
 * consumer loads as a resource library: built twice, as tagless.dll, whose
 * one export is qorrcja_.dll's ZetDisplayComResLoadError, forwarded (the
 * helper reports kind 1 through it), and as noexport.dll, without exports
 * (the helper reports kind 3 itself). */
#include <windows.h>

BOOL WINAPI TaglessEntry(HINSTANCE module, DWORD reason, void* reserved);

BOOL WINAPI TaglessEntry(HINSTANCE module, DWORD reason, void* reserved)
{
    (void)module;
    (void)reason;
    (void)reserved;
    return 1;
}
