/* A library with nothing in it but an entry that returns TRUE: the
   yardstick against which loading the resource library is timed. */
#include <windows.h>

BOOL WINAPI BenchEmptyEntry(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)instance;
    (void)reason;
    (void)reserved;
    return TRUE;
}
