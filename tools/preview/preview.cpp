// Renders a resource library's dialogs as Windows draws them and dumps its
// strings and images, for the catalogue page; this file renders the dialogs
// and writes the manifest, the files beside it doing one job each (showing
// and capturing windows, measuring texts, filling, the manifest's names,
// the picture files):
//
//   preview.exe LIBRARY OUTDIR [--only=ID,ID,...] [--strings=ID,ID,...] [--part=K/N [--claim=DIR]]
//               --resources=FILE [--sheet-caption=TEXT] [--fonts=FILE]
//
// --resources names the resources as the native readers hold them (the
// lines of `python3 -m qorrcja.preview.resources LIBRARY`): the preview
// lists those, which the dump lists too, and only draws them through the
// platform. One the readers refuse is listed with their reason in its place
// and never loaded through the platform; the fill leaves its control empty.
// --fonts names the table of fonts and sheet captions by language that
// `python3 -m qorrcja.shared.languages fonts` writes: a dialog in a language the table
// names is drawn in that language's font (its template's face replaced in a
// copy), and a page's sheet has that language's caption (else the page's
// own caption), the sheet's buttons in the page's language where the
// platform's own sheet template has it. --sheet-caption names the caption of every page's sheet
// instead (a translated library's, in its language).
// --part=K/N renders the K-th of N shares of the dialogs (0 <= K < N, every
// N-th from the K-th on), so that N processes render a library side by
// side; only share 0 writes the strings, bitmaps, icons and the cursor.
// With --claim=DIR (the same empty or new folder for every share of a run)
// the shares take the dialogs as they come instead, the costliest first,
// each marking the one it takes with a file in DIR: they end at about the
// same time however the costs fall. Progress goes to standard output, a
// line each: "total DIALOGS PICTURES" first (share 0 counts every dialog
// when the shares take them as they come), then "picture ID" as each
// bitmap, icon or cursor is written and "dialog ID FILE..." as each dialog
// is done, with the names of its picture files, all written by then.
// Each modal dialog is created from its raw template, each property-sheet
// page (a template with WS_CHILD) inside a one-page property sheet whose tab
// shows the page's caption. Windows are captured from the screen (the window
// must be on a real display) into 24-bit BMP files:
//   dialog-ID.bmp        the dialog or sheet as the template leaves it
//   dialog-ID-all.bmp    the same with every hidden control shown
//   dialog-ID-page.bmp   a page alone, as placed in its sheet
//   dialog-ID-filled.bmp the dialog or sheet filled as its component fills
//                        it (qorrcja::FillMap), for templates the map names
//   dialog-ID-filled-CONTROL.bmp  the same with drop-down list CONTROL open,
//                        its list (a popup of its own) taken in
// Bitmaps, icon images and the cursor are written as BMP, ICO and CUR files;
// everything else goes to OUTDIR\manifest.json (UTF-8), whose members
// tools/preview/manifest.schema.json documents. A resource in several
// languages gets pictures of each, named with the language.
#include "reader/dialog_template.h"
#include "reader/icon_group.h"
#include "components/fill_map.h"
#include "components/fill_map_data.h"
#include "components/hosting.h"
#include "components/module_resources.h"
#include "text/utf.h"
#include "tools/preview/fill.h"
#include "tools/preview/manifest.h"
#include "tools/preview/measure.h"
#include "tools/preview/picture_files.h"
#include "tools/preview/script_fonts.h"
#include "tools/preview/stand_ins.h"
#include "tools/preview/window_capture.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qorrcja::preview {
namespace {

// The template's controls as the manifest lists them, with where each came
// to be and the fit of its text.
Value ControlsValue(HWND dialog, const DialogTemplate& t, const std::vector<HWND>& children)
{
    Value list = Value::List();
    for (size_t i = 0; i < t.controls.size(); ++i) {
        const ControlTemplate& c = t.controls[i];
        HWND h = i < children.size() ? children[i] : nullptr;
        int id = t.extended ? int(c.id) : short(WORD(c.id));
        std::wstring text = c.text.isOrdinal ? std::wstring() : c.text.text;
        Value control = Value::Object()
                            .Set("id", id)
                            .Set("class", Text(ClassName(c.windowClass)))
                            .Set("style", c.style)
                            .Set("exStyle", c.exStyle);
        if (!c.windowClass.isOrdinal && IsStandIn(c.windowClass.text))
            control.Set("standIn", true);
        if (c.text.isOrdinal)
            control.Set("image", c.text.ordinal);
        else
            control.Set("text", Text(text));
        control.Set("du", Value::List().Push(c.x).Push(c.y).Push(c.cx).Push(c.cy))
            .Set("hidden", !(c.style & WS_VISIBLE));
        if (h != nullptr) {
            RECT r = RectIn(dialog, h);
            control.Set("px", Value::List().Push(r.left).Push(r.top).Push(r.right - r.left).Push(r.bottom - r.top));
            SetFit(control, FitOf(h, ClassOf(h), DWORD(GetWindowLongW(h, GWL_STYLE)), text));
            std::wstring missing = MissingGlyphs(h, text);
            if (!missing.empty())
                control.Set("glyphsMissing", Text(missing));
        }
        list.Push(std::move(control));
    }
    return list;
}

// Shows every hidden control; returns whether there was one.
bool ShowHidden(const std::vector<HWND>& children)
{
    bool any = false;
    for (HWND h : children)
        if (!IsWindowVisible(h)) {
            ShowWindow(h, SW_SHOWNA);
            any = true;
        }
    return any;
}

// Whether a component shows the template at all, as the fill map says: a
// placeholder no component shows has its findings counted, not listed.
bool ShownByComponents(const Item& r)
{
    if (r.Named())
        return true;
    for (const fill_data::Template& t : fill_data::Templates())
        if (t.dialog.number == r.id)
            return t.kind != fill_data::Kind::NotShown;
    return true;
}

// " (error N)" for a Windows error code, nothing for none.
std::string ErrorNote(DWORD error)
{
    return error == 0 ? std::string() : " (error " + std::to_string(error) + ")";
}

// The face a window's font has.
std::wstring FaceOf(HWND window)
{
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
    wchar_t face[LF_FACESIZE] = L"";
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return face;
}

// One template in one language: the template that language's resource
// holds, not the one FindResource would pick for the prefix's locale.
Value DialogValue(HMODULE lib, const Item& r, const std::wstring& dir)
{
    // A template the readers refuse is never given to the dialog manager.
    if (std::optional<std::string> refused = Refusal(RT_DIALOG, r))
        throw std::runtime_error(*refused);
    auto bytes = Bytes(lib, RT_DIALOG, r);
    if (!bytes)
        throw std::runtime_error(Label("dialog", r) + " is absent");
    DialogTemplate t = ParseDialog(*bytes).value();
    std::string name = Key("dialog", r);
    std::wstring base = dir + L"\\" + Wide(name);
    // Drawn in its language's font, in a sheet that speaks its language.
    const std::wstring face = FaceFor(r.lang);
    const std::vector<uint8_t> shown = face.empty() ? *bytes : InFace(*bytes, t, face);
    const std::wstring sheetCaption = SheetCaptionFor(r.lang).value_or(t.caption);
    std::optional<CaptionFace> captions(std::in_place, r.lang);
    RegisterStandIns(lib, t);

    auto hosted = std::make_unique<HostedDialog>(lib, r.id, PreviewHosting(shown, sheetCaption));
    bool page = hosted->Sheet() != nullptr;
    HWND window = hosted->Top(), dialog = hosted->Window();
    if (dialog == nullptr)
        throw std::runtime_error("the dialog manager refuses the template" + ErrorNote(hosted->Dialog()->Error()));
    if (page)
        SpeakLanguage(window, r.lang);
    Settle(window);
    Capture(window, base + L".bmp");
    if (page)
        Capture(dialog, base + L"-page.bmp");

    std::vector<HWND> children = Children(dialog);
    RECT units{0, 0, 4, 8};
    MapDialogRect(dialog, &units);
    RECT client;
    GetClientRect(dialog, &client);
    // Where the dialog's client area starts in the window picture.
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    RECT outer;
    GetWindowRect(window, &outer);

    Value out = ItemValue("dialog", r)
                    .Set("shown", ShownByComponents(r))
                    .Set("caption", Text(t.caption))
                    .Set("kind", page ? "page" : "dialog")
                    .Set("extended", t.extended)
                    .Set("style", t.style)
                    .Set("exStyle", t.exStyle)
                    .Set("du", Value::List().Push(t.x).Push(t.y).Push(t.cx).Push(t.cy))
                    .Set("font", Text(t.face))
                    .Set("points", t.pointSize)
                    .Set("baseUnits", Value::List().Push(units.right).Push(units.bottom))
                    .Set("client", Value::List().Push(client.right).Push(client.bottom))
                    .Set("clientOrigin", Value::List().Push(origin.x - outer.left).Push(origin.y - outer.top))
                    .Set("drawnIn", Text(FaceOf(dialog)))
                    .Set("standIn", !t.windowClass.isOrdinal && IsStandIn(t.windowClass.text))
                    .Set("window", RectValue(window, nullptr))
                    .Set("picture", name + ".png");
    std::wstring captionMissing = MissingGlyphs(CaptionFont(), page ? sheetCaption : t.caption);
    if (!captionMissing.empty())
        out.Set("captionGlyphsMissing", Text(captionMissing));
    if (page)
        out.Set("tabLabel", Text(hosted->Sheet()->TabLabel()))
            .Set("pageRect", RectValue(dialog, window))
            .Set("pagePicture", name + "-page.png");
    // The controls the template lays over others on purpose.
    Value overlays = Value::List();
    for (const fill_data::Overlay& o : fill_data::Overlays())
        if (!r.Named() && o.dialog.number == r.id)
            overlays.Push(Value::List().Push(o.control.number).Push(o.under.number));
    if (!overlays.elements().empty())
        out.Set("overlays", std::move(overlays));
    out.Set("controls", ControlsValue(dialog, t, children));
    if (ShowHidden(children)) {
        Settle(window);
        Capture(window, base + L"-all.bmp");
        out.Set("pictureAll", name + "-all.png");
    }
    // The filled dialog starts again from the template, hidden controls
    // hidden, as its component creates it.
    hosted.reset();
    captions.reset();
    if (std::optional<Value> filled = FilledValue(lib, r, shown, sheetCaption, dir))
        out.Set("filled", std::move(*filled));
    return out;
}

std::set<int> ParseOnly(const std::wstring& list)
{
    std::set<int> ids;
    std::wistringstream in(list);
    std::wstring item;
    while (std::getline(in, item, L','))
        if (!item.empty())
            ids.insert(_wtoi(item.c_str()));
    return ids;
}

// Whether the fill map puts one of these strings into a template.
bool FillsWith(WORD id, const std::set<int>& strings)
{
    auto any = [&](const std::vector<UINT>& numbers) {
        for (UINT n : numbers)
            if (strings.count(int(n)))
                return true;
        return false;
    };
    for (const FillEntry& e : FillEntries(id))
        if (any(e.strings) || any(e.details) || any(e.alternatives))
            return true;
    for (const FillHeadings& h : FillHeadingsMap())
        if (h.dialog == id && any(h.strings))
            return true;
    return false;
}

// Registers what a host that may show any template registers: every
// common-control class, and the rich-edit classes of the libraries that
// hold them.
void RegisterEveryClass()
{
    InitCommonControlsOnce();
    INITCOMMONCONTROLSEX every{sizeof every, ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES |
                                                 ICC_COOL_CLASSES | ICC_INTERNET_CLASSES | ICC_PAGESCROLLER_CLASS |
                                                 ICC_NATIVEFNTCTL_CLASS | ICC_STANDARD_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&every);
    for (const wchar_t* library : {L"riched20.dll", L"riched32.dll", L"msftedit.dll"})
        LoadLibraryW(library);
}

// About how long a dialog takes to render, in milliseconds as measured
// under Wine, from its template and the fill map: each picture of it is a
// paint (a sheet's, with its tab, about four times a dialog's), and the
// filled one opens each drop-down list for a picture and its measures.
int RenderCost(HMODULE lib, const Item& r)
{
    if (lib == nullptr || Refusal(RT_DIALOG, r))
        return 1;
    auto bytes = Bytes(lib, RT_DIALOG, r);
    if (!bytes)
        return 1;
    auto t = ParseDialog(*bytes);
    if (!t)
        return 1;
    const int paint = IsPage(*t) ? 100 : 25;
    int cost = 30 + paint + (IsPage(*t) ? 15 : 0);
    for (const ControlTemplate& c : t->controls)
        if (!(c.style & WS_VISIBLE)) {
            cost += paint + 15;
            break;
        }
    if (!r.Named() && IsFilled(r.id)) {
        cost += 30 + paint;
        for (const FillEntry& e : FillEntries(r.id))
            cost += e.form == FillForm::ComboItems ? 50 : 5;
    }
    return cost;
}

// The dialogs in the order they are taken, the costliest first, so that
// shares that take them as they come end at about the same time.
std::vector<size_t> CostliestFirst(HMODULE lib, const std::vector<Item>& dialogs)
{
    std::vector<int> cost;
    std::vector<size_t> order;
    for (const Item& d : dialogs) {
        order.push_back(cost.size());
        cost.push_back(RenderCost(lib, d));
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return cost[a] > cost[b]; });
    return order;
}

// Takes a dialog for share `part` in the claims folder that every share of
// a run is given: the share that creates the dialog's file renders it. A
// share started again after it ended also takes again what it had taken
// (its number is in the file), whose pictures it never finished.
bool Claim(const std::wstring& claims, const Item& d, int part)
{
    const std::wstring path = claims + L"\\" + Wide(Key("dialog", d));
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    const std::string mine = std::to_string(part);
    if (f != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(f, mine.data(), DWORD(mine.size()), &written, nullptr);
        CloseHandle(f);
        return true;
    }
    std::optional<std::vector<uint8_t>> owner = qorrcja::ReadFileBytes(path);
    return owner && std::string(owner->begin(), owner->end()) == mine;
}

// The file name of a path, for the page's heading.
std::wstring FileName(const std::wstring& path)
{
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace
}  // namespace qorrcja::preview

int PreviewRun(int argc, wchar_t** argv)
{
    using namespace qorrcja::preview;
    using qorrcja::Utf8;
    if (argc < 3) {
        fprintf(stderr, "usage: preview.exe LIBRARY OUTDIR --resources=FILE [--only=ID,ID,...] [--strings=ID,ID,...]\n");
        return 2;
    }
    std::wstring library = argv[1], dir = argv[2];
    // --only renders the dialogs named, --strings those the fill map fills
    // with one of the strings named; with neither, every dialog.
    std::set<int> only, strings;
    int part = 0, parts = 1;
    bool resources = false;
    std::wstring claims;
    // Nothing of an earlier request's options stays (a preview that serves
    // requests runs this once for each); the fonts and resources tables each
    // request names replace the last ones.
    SheetCaption().clear();
    for (int i = 3; i < argc; ++i) {
        if (wcsncmp(argv[i], L"--part=", 7) == 0) {
            if (swscanf(argv[i] + 7, L"%d/%d", &part, &parts) != 2 || parts < 1 || part < 0 || part >= parts) {
                fprintf(stderr, "preview.exe: --part takes K/N with 0 <= K < N: %s\n", Utf8(argv[i]).c_str());
                return 2;
            }
        } else if (wcsncmp(argv[i], L"--claim=", 8) == 0) {
            claims = argv[i] + 8;
        } else if (wcsncmp(argv[i], L"--only=", 7) == 0) {
            only = ParseOnly(argv[i] + 7);
        } else if (wcsncmp(argv[i], L"--strings=", 10) == 0) {
            strings = ParseOnly(argv[i] + 10);
        } else if (wcsncmp(argv[i], L"--sheet-caption=", 16) == 0) {
            SheetCaption() = argv[i] + 16;
        } else if (wcsncmp(argv[i], L"--resources=", 12) == 0) {
            try {
                LoadResources(argv[i] + 12);
                resources = true;
            } catch (const std::exception& e) {
                fprintf(stderr, "preview.exe: %s\n", e.what());
                return 2;
            }
        } else if (wcsncmp(argv[i], L"--fonts=", 8) == 0) {
            try {
                LoadScriptFonts(argv[i] + 8);
            } catch (const std::exception& e) {
                fprintf(stderr, "preview.exe: %s\n", e.what());
                return 2;
            }
        } else {
            fprintf(stderr, "preview.exe: unknown option %s\n", Utf8(argv[i]).c_str());
            return 2;
        }
    }
    if (!resources) {
        fprintf(stderr, "preview.exe: --resources names the resources the readers hold, which the preview lists\n");
        return 2;
    }
    const bool all = only.empty() && strings.empty();

    RegisterEveryClass();
    HMODULE lib = LoadLibraryExW(library.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE);
    if (lib != nullptr) {
        // Loaded as data first, so that a file that is no library is refused
        // without running any of its code; then as the components load it.
        FreeLibrary(lib);
        lib = LoadLibraryW(library.c_str());
    }
    if (lib == nullptr) {
        DWORD error = GetLastError();
        // A library whose own code refuses to load is not previewed: its
        // components could not load it either.
        if (error == ERROR_DLL_INIT_FAILED) {
            fprintf(stderr, "preview.exe: cannot load %s: its entry point refuses to load (error %lu)\n",
                    Utf8(library).c_str(), error);
            return 1;
        }
        // The readers read the file but the loader will not map it (a
        // section header it refuses, say): the resources are listed as the
        // readers list them, none pictured, each with the loader's reason.
        RefuseAll(std::string("the platform's loader refuses the file: ") +
                  (error == ERROR_BAD_EXE_FORMAT ? "not a 32-bit Windows library" : "it cannot be loaded") +
                  ErrorNote(error));
    }
    CreateDirectoryW(dir.c_str(), nullptr);
    // The fill leaves empty what the readers refuse: a string of a refused
    // block, a refused bitmap, an icon group or any of its images refused.
    qorrcja::SetRefusedResources([lib](LPCWSTR type, WORD id) {
        if (Refused(type, id))
            return true;
        if (type != RT_GROUP_ICON)
            return false;
        auto group = qorrcja::RawResource(lib, RT_GROUP_ICON, id);
        if (!group)
            return true;
        auto directory = qorrcja::ParseGroupDirectory(*group, false);
        if (!directory)
            return true;
        for (const qorrcja::GroupEntry& e : directory->entries)
            if (Refused(RT_ICON, e.image))
                return true;
        return false;
    });

    // This share of the dialogs, and the pictures when it writes them.
    std::vector<Item> wanted, mine;
    for (const Item& d : Items(RT_DIALOG))
        if (all || (!d.Named() && (only.count(d.id) || FillsWith(d.id, strings))))
            wanted.push_back(d);
    std::vector<size_t> order;
    if (claims.empty()) {
        for (size_t i = part; i < wanted.size(); i += size_t(parts))
            mine.push_back(wanted[i]);
    } else {
        CreateDirectoryW(claims.c_str(), nullptr);
        order = CostliestFirst(lib, wanted);
    }
    size_t pictures = 0;
    if (part == 0)
        for (LPCWSTR type : {RT_BITMAP, RT_ICON, RT_CURSOR})
            pictures += Items(type).size();
    const size_t counted = claims.empty() ? mine.size() : part == 0 ? wanted.size() : 0;
    Progress("total " + std::to_string(counted) + " " + std::to_string(pictures));

    // The strings and pictures first, so that the progress counts them from
    // the start.
    Value manifest = Value::Object()
                         .Set("manifestVersion", QORRCJA_MANIFEST_VERSION)
                         .Set("library", Text(library))
                         .Set("file", Text(FileName(library)))
                         .Set("codePage", GetACP());
    Value texts = Value::List(), bitmaps = Value::List(), icons = Value::List(), cursors = Value::List();
    if (part == 0) {
        texts = StringsValue(lib);
        bitmaps = BitmapsValue(lib, dir);
        icons = IconsValue(lib, dir, false);
        cursors = IconsValue(lib, dir, true);
    }

    Value dialogs = Value::List(), failed = Value::List();
    // Taken as they come, each when this share is free for another.
    for (size_t next = 0; claims.empty() ? next < mine.size() : next < order.size(); ++next) {
        if (!claims.empty() && !Claim(claims, wanted[order[next]], part))
            continue;
        const Item& d = claims.empty() ? mine[next] : wanted[order[next]];
        std::string done = "dialog " + Key("dialog", d);
        TakeCaptured();
        try {
            dialogs.Push(DialogValue(lib, d, dir));
            for (const std::wstring& path : TakeCaptured())
                done += " " + Utf8(FileName(path));
        } catch (const std::exception& e) {
            // A template the dialog manager cannot create is a finding of
            // the catalogue, not a failure of the preview; no picture of
            // it stays.
            for (const std::wstring& path : TakeCaptured())
                DeleteFileW(path.c_str());
            failed.Push(ItemValue("dialog", d).Set("error", e.what()));
        }
        Progress(done);
    }
    manifest.Set("dialogs", std::move(dialogs))
        .Set("failed", std::move(failed))
        .Set("strings", std::move(texts))
        .Set("bitmaps", std::move(bitmaps))
        .Set("icons", std::move(icons))
        .Set("cursors", std::move(cursors));
    if (part == 0 && !RefusedValue().elements().empty())
        manifest.Set("refused", RefusedValue());
    WriteJsonFile(dir + L"\\manifest.json", manifest);
    // A preview that serves further requests loads the library again from
    // its file, which a rebuild may have changed.
    if (lib != nullptr)
        FreeLibrary(lib);
    return 0;
}
