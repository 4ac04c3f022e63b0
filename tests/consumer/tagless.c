/* A DLL with no resources at all, so no resource version tag: the consumer
 * loads it as a resource library to see the helper report kind 1. */
#include <windows.h>

BOOL WINAPI TaglessEntry(HINSTANCE module, DWORD reason, void* reserved);

BOOL WINAPI TaglessEntry(HINSTANCE module, DWORD reason, void* reserved)
{
    (void)module;
    (void)reason;
    (void)reserved;
    return 1;
}
