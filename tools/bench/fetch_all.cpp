// Times what a component pays for the resource library:
//
//   bench_fetch.exe LIBRARY EMPTY_LIBRARY [ROUNDS]
//
// Each round loads and frees the empty library, loads and frees LIBRARY, and
// then loads LIBRARY, fetches every resource once by number and frees it:
// every string through LoadStringW, every dialog created (pages inside a
// hidden parent window) and destroyed, every bitmap loaded and deleted, every
// icon image created from its group entry and destroyed, and the cursor.
// Prints the median and the minimum of each step over the rounds, after one
// round that is not counted.
#include "reader/dialog_template.h"
#include "components/hosting.h"
#include "reader/icon_group.h"
#include "components/module_resources.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Measures how long it takes to load a resource library, fetch its contents and free it, compared
// with an empty library. Survey lists the resource numbers once, before timing, in a Catalogue
// that the rounds only read. OneRound then loads everything in that list and returns a Round of
// step times and a failure count. wmain discards a first round, collects the others and passes
// them to Print, which reduces a step to its median and minimum. The library must not stay loaded
// between rounds, or the load step would measure almost nothing.
struct IconImage {
    WORD group;
    WORD id;
    int width, height;
};

struct Dialog {
    WORD id;
    bool page;  // created inside the hidden parent
};

// Holds numbers and sizes but no handles or pointers into the library, so it stays valid after the
// surveyed copy is freed.
struct Catalogue {
    std::vector<UINT> strings;
    std::vector<Dialog> dialogs;
    std::vector<WORD> bitmaps;
    std::vector<IconImage> icons;
    size_t iconGroups = 0;
    std::vector<WORD> cursors;
};

// Where the loader keeps a resource; null when it is absent.
const BYTE* Data(HMODULE lib, LPCWSTR type, WORD id, DWORD* size)
{
    // The size is written only when the resource is found, so callers set it to 0 beforehand.
    auto view = qorrcja::FindView(lib, type, id);
    if (!view)
        return nullptr;
    *size = view->size;
    return view->data;
}

// What the library holds, found once before the timing.
Catalogue Survey(HMODULE lib)
{
    Catalogue c;
    for (const qorrcja::StringEntry& s : qorrcja::StoredStrings(lib))
        c.strings.push_back(s.id);
    // A dialog whose bytes cannot be read is still listed, as one without a parent, so the rounds
    // try to create it.
    for (WORD id : qorrcja::ResourceIds(lib, RT_DIALOG)) {
        auto bytes = qorrcja::RawResource(lib, RT_DIALOG, id);
        c.dialogs.push_back({id, bytes && qorrcja::IsPage(qorrcja::ParseDialog(*bytes).value())});
    }
    c.bitmaps = qorrcja::ResourceIds(lib, RT_BITMAP);
    for (WORD group : qorrcja::ResourceIds(lib, RT_GROUP_ICON)) {
        // Counted before the checks below, so a group that cannot be read or parsed is included in
        // the count but contributes no images.
        ++c.iconGroups;
        auto bytes = qorrcja::RawResource(lib, RT_GROUP_ICON, group);
        if (!bytes)
            continue;
        auto directory = qorrcja::ParseGroupDirectory(*bytes, false);
        if (!directory)
            continue;
        // A width or height of 0 in an icon group stands for 256.
        for (const qorrcja::GroupEntry& e : directory->entries)
            c.icons.push_back({group, e.image, e.width ? e.width : 256, e.height ? e.height : 256});
    }
    c.cursors = qorrcja::ResourceIds(lib, RT_GROUP_CURSOR);
    return c;
}

// Returns milliseconds. The counter frequency is queried on the first call only and then reused.
double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// These values index Round::ms, and kSteps, being last, is the array length, so new steps go
// before it. kAll spans kLoad to kFree; kEmpty and kLoadFree are measured separately.
enum Step { kEmpty, kLoadFree, kLoad, kStrings, kDialogs, kBitmaps, kIcons, kCursor, kFree, kAll, kSteps };

struct Round {
    double ms[kSteps] = {};
    std::vector<double> dialogMs;  // per dialog, in catalogue order
    int failures = 0;
};

// Takes its argument by value, so sorting leaves the caller's order alone. It needs at least one
// element. An even count averages the middle two: 1, 2, 4, 9 gives 3.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Does all the work of one round. Failures are counted rather than ending the round, so later
// steps still run and their times are still filled in.
Round OneRound(const std::wstring& library, const std::wstring& empty, const Catalogue& c, HWND parent)
{
    Round r;
    double t = Now();
    HMODULE e = LoadLibraryW(empty.c_str());
    FreeLibrary(e);
    r.ms[kEmpty] = Now() - t;
    // The handle is only compared with null here, after the clock has been read; the module itself
    // has already been released.
    r.failures += e == nullptr;

    t = Now();
    HMODULE plain = LoadLibraryW(library.c_str());
    FreeLibrary(plain);
    r.ms[kLoadFree] = Now() - t;

    // start stays fixed until the end for the kAll total, while mark is reset after each step so
    // that a step's time begins where the previous one ended.
    double start = Now();
    HMODULE lib = LoadLibraryW(library.c_str());
    double mark = Now();
    r.ms[kLoad] = mark - start;

    wchar_t text[1024];
    // LoadStringW returns the number of characters copied, and 0 when it finds nothing, so a
    // result of 0 counts as a failure.
    for (UINT id : c.strings)
        r.failures += LoadStringW(lib, id, text, 1024) <= 0;
    r.ms[kStrings] = Now() - mark;
    mark = Now();

    for (const Dialog& d : c.dialogs) {
        double began = Now();
        qorrcja::Hosting how;
        // Pages get the hidden window as parent; other dialogs are created without one.
        how.parent = d.page ? parent : nullptr;
        try {
            // The object lives only inside the try block, so its destructor has run before the
            // time is taken below.
            qorrcja::CreatedDialog dialog(lib, d.id, how);
            r.failures += dialog.Window() == nullptr;
        } catch (const std::exception&) {
            ++r.failures;
        }
        // Reached after an exception too, so dialogMs has one entry per catalogue dialog and index
        // i means the same dialog in every round.
        r.dialogMs.push_back(Now() - began);
    }
    r.ms[kDialogs] = Now() - mark;
    mark = Now();

    for (WORD id : c.bitmaps) {
        HANDLE bitmap = LoadImageW(lib, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR);
        r.failures += bitmap == nullptr;
        if (bitmap != nullptr)
            DeleteObject(bitmap);
    }
    r.ms[kBitmaps] = Now() - mark;
    mark = Now();

    for (const IconImage& image : c.icons) {
        DWORD groupSize = 0, size = 0;
        // The group's bytes are not used, only the fact that it was found; looking it up makes the
        // timing include that step. Without the group, the image is not looked up and the icon
        // counts as failed.
        const BYTE* group = Data(lib, RT_GROUP_ICON, image.group, &groupSize);
        const BYTE* bits = group != nullptr ? Data(lib, RT_ICON, image.id, &size) : nullptr;
        HICON icon = bits != nullptr ? CreateIconFromResourceEx(const_cast<BYTE*>(bits), size, TRUE, 0x00030000,
                                                                image.width, image.height, LR_DEFAULTCOLOR)
                                     : nullptr;
        r.failures += icon == nullptr;
        // The icon was created for this call and belongs to it, so it is destroyed here, inside
        // the timed step.
        if (icon != nullptr)
            DestroyIcon(icon);
    }
    r.ms[kIcons] = Now() - mark;
    mark = Now();

    for (WORD id : c.cursors) {
        HANDLE cursor = LoadImageW(lib, MAKEINTRESOURCEW(id), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE);
        r.failures += cursor == nullptr;
        if (cursor != nullptr)
            DestroyCursor(static_cast<HCURSOR>(cursor));
    }
    r.ms[kCursor] = Now() - mark;
    mark = Now();

    FreeLibrary(lib);
    double end = Now();
    r.ms[kFree] = end - mark;
    // Measured from start, so it also contains the small gaps between steps and can slightly
    // exceed their sum.
    r.ms[kAll] = end - start;
    return r;
}

// Gathers one step's time from every round. There must be at least one round, which wmain ensures.
void Print(const char* what, std::vector<Round>& rounds, Step step)
{
    std::vector<double> v;
    for (const Round& r : rounds)
        v.push_back(r.ms[step]);
    double median = Median(v);
    std::printf("  %-48s %9.3f ms  (min %.3f)\n", what, median, *std::min_element(v.begin(), v.end()));
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_fetch LIBRARY EMPTY_LIBRARY [ROUNDS]\n");
        return 2;
    }
    std::wstring library = argv[1];
    std::wstring empty = argv[2];
    int count = argc > 3 ? _wtoi(argv[3]) : 20;
    // _wtoi yields 0 for text that is not a number, so such an argument, like a negative one,
    // leads to a single round.
    if (count < 1)
        count = 1;

    qorrcja::InitCommonControlsOnce();
    // Created without WS_VISIBLE, so it never appears on screen. The rounds share it, and it is
    // destroyed after the last one.
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);

    HMODULE lib = LoadLibraryW(library.c_str());
    if (lib == nullptr) {
        std::fprintf(stderr, "cannot load the library: error %lu\n", GetLastError());
        return 1;
    }
    Catalogue c = Survey(lib);
    // Freed before the rounds start; otherwise LoadLibraryW would only raise the reference count
    // of a module already in memory.
    FreeLibrary(lib);

    // The result is dropped, failures included, so first-use costs do not affect the figures.
    OneRound(library, empty, c, parent);
    std::vector<Round> rounds;
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        rounds.push_back(OneRound(library, empty, c, parent));
        failures += rounds.back().failures;
    }
    DestroyWindow(parent);

    char line[128];
    std::printf("Wine, per round, median of %d rounds:\n", count);
    Print("empty DLL: load + free", rounds, kEmpty);
    Print("qorrcja_.dll: load + free", rounds, kLoadFree);
    Print("qorrcja_.dll: load, fetch everything, free", rounds, kAll);
    Print("  load", rounds, kLoad);
    // The buffer is reused for each label; that works because Print writes it out before
    // returning.
    std::snprintf(line, sizeof line, "  %zu strings (LoadStringW)", c.strings.size());
    Print(line, rounds, kStrings);
    std::snprintf(line, sizeof line, "  %zu dialogs created and destroyed", c.dialogs.size());
    Print(line, rounds, kDialogs);
    std::snprintf(line, sizeof line, "  %zu bitmaps loaded and deleted", c.bitmaps.size());
    Print(line, rounds, kBitmaps);
    std::snprintf(line, sizeof line, "  %zu icon images of %zu groups", c.icons.size(), c.iconGroups);
    Print(line, rounds, kIcons);
    std::snprintf(line, sizeof line, "  %zu cursor", c.cursors.size());
    Print(line, rounds, kCursor);
    Print("  free", rounds, kFree);
    // Where the dialog time goes: the three slowest templates.
    std::vector<std::pair<double, WORD>> perDialog;
    // Regroups the times by dialog, taking entry i from each round, and keeps the median with the
    // dialog's number.
    for (size_t i = 0; i < c.dialogs.size(); ++i) {
        std::vector<double> v;
        for (const Round& r : rounds)
            v.push_back(r.dialogMs[i]);
        perDialog.push_back({Median(v), c.dialogs[i].id});
    }
    // Sorting through reverse iterators puts the largest median first; equal medians are ordered
    // by the higher number.
    std::sort(perDialog.rbegin(), perDialog.rend());
    for (size_t i = 0; i < perDialog.size() && i < 3; ++i)
        std::printf("  %-48s %9.3f ms\n", ("      dialog " + std::to_string(perDialog[i].second)).c_str(),
                    perDialog[i].first);
    if (failures != 0)
        std::printf("  %d fetches failed over all rounds\n", failures);
    // Failed fetches still let the whole report print, but the exit code becomes 1.
    return failures == 0 ? 0 : 1;
}
