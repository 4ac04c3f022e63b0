// Times the export's own cost where the user has switched the reports off:
// ZetDisplayComResLoadError with NoLoadErrors set (it reads the setting and
// returns without a box), against a bare LoadStringA of one of the library's
// strings, as a component calls both:
//
//   bench_export.exe LIBRARY [CALLS]
//
// Sets NoLoadErrors to "1" for the run and puts back what was there before.
// Prints the median over rounds of CALLS calls (default 20000) of each, in
// microseconds a call, and their ratio.
#include "zetdisplaycomres.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double Seconds()
{
    static LARGE_INTEGER frequency = [] { LARGE_INTEGER f; QueryPerformanceFrequency(&f); return f; }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) / double(frequency.QuadPart);
}

template <typename Call>
double MicrosecondsPerCall(int calls, Call call)
{
    std::vector<double> rounds;
    for (int round = 0; round < 11; ++round) {
        double start = Seconds();
        for (int i = 0; i < calls; ++i)
            call();
        rounds.push_back((Seconds() - start) * 1e6 / calls);
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2 || argc > 3) {
        fprintf(stderr, "usage: bench_export.exe LIBRARY [CALLS]\n");
        return 2;
    }
    const int calls = argc == 3 ? _wtoi(argv[2]) : 20000;
    // Found by name, as the loader resolves a component's import of it.
    HMODULE library = LoadLibraryW(argv[1]);
    auto report = library ? reinterpret_cast<decltype(&ZetDisplayComResLoadError)>(
                                reinterpret_cast<void*>(GetProcAddress(library, "ZetDisplayComResLoadError")))
                          : nullptr;
    if (report == nullptr || calls < 1) {
        fprintf(stderr, "bench_export.exe: cannot load the library and its export, or no calls to make\n");
        return 1;
    }
    HKEY key;
    if (RegCreateKeyA(HKEY_CURRENT_USER, ZETDISPLAYCOMRES_OPTIONS_KEY, &key) != ERROR_SUCCESS) {
        fprintf(stderr, "bench_export.exe: cannot open the options key\n");
        return 1;
    }
    char before[256];
    DWORD type = 0, size = sizeof before;
    bool had = RegQueryValueExA(key, ZETDISPLAYCOMRES_NO_LOAD_ERRORS, nullptr, &type, reinterpret_cast<BYTE*>(before),
                                &size) == ERROR_SUCCESS;
    RegSetValueExA(key, ZETDISPLAYCOMRES_NO_LOAD_ERRORS, 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2);

    char text[256];
    double load = MicrosecondsPerCall(calls, [&] { LoadStringA(library, IDS_RESOURCE_VERSION, text, sizeof text); });
    double reported = MicrosecondsPerCall(calls, [&] {
        report(library, nullptr, "bench", ComResErrBadVersion, "requested", "found");
    });

    if (had)
        RegSetValueExA(key, ZETDISPLAYCOMRES_NO_LOAD_ERRORS, 0, type, reinterpret_cast<const BYTE*>(before), size);
    else
        RegDeleteValueA(key, ZETDISPLAYCOMRES_NO_LOAD_ERRORS);
    RegCloseKey(key);
    printf("  %-48s %9.3f us\n", "LoadStringA", load);
    printf("  %-48s %9.3f us\n", "ZetDisplayComResLoadError, NoLoadErrors set", reported);
    printf("  %-48s %9.2f\n", "ratio", reported / load);
    return 0;
}
