// Module entry. The library has no initialisation of its own: it only holds
// resources and the load-error reporter, so every notification succeeds.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
