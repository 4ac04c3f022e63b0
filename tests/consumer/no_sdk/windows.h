/* The few Win32 declarations the consumer and the library's public header
 * use, for the MSVC-ABI build of the consumer, which has no Windows SDK: it
 * stands in for <windows.h> on that build's include path only. Types and
 * values are those of 32-bit Windows.
 */
#ifndef QORRCJA_CONSUMER_NO_SDK_WINDOWS_H
#define QORRCJA_CONSUMER_NO_SDK_WINDOWS_H

/* Gives C code the calling conventions, 32-bit types, constants and imported functions with which
   the consumer loads libraries, watches their message boxes and writes its results. The functions
   are only declared, so the link takes each from an import library. On x86 a __stdcall name
   carries its argument bytes: WriteFile, with five 4-byte parameters, links as _WriteFile@20, so a
   parameter of another size no longer matches. */
#define WINAPI __stdcall
#define CALLBACK __stdcall
#define WINBASEAPI __declspec(dllimport)
#define WINUSERAPI __declspec(dllimport)
#ifndef NULL
#define NULL ((void*)0)
#endif

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef unsigned long DWORD;
typedef unsigned int UINT;
typedef long LONG;
typedef char CHAR;
typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef void* HANDLE;
/* Separate incomplete structs let the compiler diagnose a window handle passed as a hook or
   module. */
typedef struct HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef struct HWND__* HWND;
typedef struct HHOOK__* HHOOK;
typedef unsigned int WPARAM;
/* WatchBoxes casts this to a CWPRETSTRUCT pointer, which fits because long and pointers are both 4
   bytes here. */
typedef long LPARAM;
typedef long LRESULT;
typedef LRESULT(CALLBACK* HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);

/* Windows fills this in, so field order and sizes must stay: message lies at offset 12, hwnd at
   16. */
typedef struct tagCWPRETSTRUCT {
    LRESULT lResult;
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
} CWPRETSTRUCT;

/* Wraps to 0xFFFFFFF5, as DWORD is unsigned. */
#define STD_OUTPUT_HANDLE ((DWORD)-11)
#define HC_ACTION 0
#define WH_CALLWNDPROCRET 12
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define IDOK 1

WINBASEAPI HMODULE WINAPI GetModuleHandleA(LPCSTR name);
WINBASEAPI HANDLE WINAPI GetStdHandle(DWORD which);
WINBASEAPI BOOL WINAPI WriteFile(HANDLE file, const void* data, DWORD size, DWORD* written, void* overlapped);
WINBASEAPI DWORD WINAPI GetCurrentThreadId(void);
WINBASEAPI int WINAPI lstrcmpA(LPCSTR a, LPCSTR b);
WINBASEAPI void WINAPI ExitProcess(UINT code);
WINBASEAPI HMODULE WINAPI LoadLibraryA(LPCSTR fileName);
WINBASEAPI BOOL WINAPI FreeLibrary(HMODULE module);

WINUSERAPI int WINAPI LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size);
WINUSERAPI int WINAPI GetClassNameA(HWND window, LPSTR buffer, int size);
WINUSERAPI HWND WINAPI GetDlgItem(HWND dialog, int id);
WINUSERAPI int WINAPI GetWindowTextA(HWND window, LPSTR buffer, int size);
WINUSERAPI UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size);
WINUSERAPI BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WINUSERAPI HHOOK WINAPI SetWindowsHookExA(int kind, HOOKPROC proc, HINSTANCE module, DWORD thread);
WINUSERAPI BOOL WINAPI UnhookWindowsHookEx(HHOOK hook);
/* The hook argument is ignored by Windows, so WatchBoxes can pass NULL. */
WINUSERAPI LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

#endif
