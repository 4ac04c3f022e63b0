// The load-error reporter under Wine: what it shows, when it stays silent,
// which platform calls it makes, and that no input makes it overrun.
//
// The library's imports are redirected to recording wrappers, so every call
// the reporter makes (and its arguments) is observed; the wrappers forward to
// the real functions. Message boxes are either recorded by the MessageBoxA
// wrapper or shown for real and caught by a CBT hook.
#include "text/code_page.h"
#include "support/expected_string.h"
#include "support/import_patch.h"
#include "support/library.h"
#include "components/hosting.h"
#include "support/message_box_catcher.h"

#include "zetdisplaycomres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Reporter = void(WINAPI*)(HMODULE, HMODULE, LPCSTR, int, LPCSTR, LPCSTR);

// The forward slashes are part of the name: the registry separates keys with backslashes, so this
// whole string names one key directly under HKEY_CURRENT_USER. Reg::NestedKeyOne stores the value
// under the backslash path instead, to show that the reporter does not look there.
const char kKey[] = "Software/Tessaril/Resources/Options";
const char kValue[] = "NoLoadErrors";

// The English texts expected when the module handle is null or the module lacks the string. The
// tests compare whole messages, so these must match the reporter byte for byte. The version line
// takes the found tag first and the requested tag second.
const char kEnNoVersion[] = "Error - unable to find resource version string in DLL:";
const char kEnBadVersion[] = "Error - incorrect resource version in DLL:";
const char kEnVersionLine[] = "Found version '%s'.  Version '%s' was requested by:";
const char kEnLoadFailed[] = "Error - could not load resource DLL:";
const char kEnUnexpected[] = "Unexpected error while attempting to load resource DLL:";

// One observed platform call.
struct Call {
    // This has to stay the first member and name the second, because the wrappers fill them by
    // position, as in Call c{"RegOpenKeyA", name}.
    std::string function;
    std::string name{};   // key or value name, format string
    UINT id = 0;          // LoadStringA's identifier
    // Stays -1 for calls that have no buffer, and for a RegQueryValueExA call whose size pointer
    // is null.
    long long size = -1;  // buffer size passed
    // Set when either the type or the reserved pointer of RegQueryValueExA was not null.
    bool typeRequested = false;
    // For RegOpenKeyA this holds the root key, cast to a module handle, so one field serves both
    // sorts of handle.
    HMODULE module = nullptr;
    HWND owner = nullptr;
    UINT boxType = 0;
    std::string text{};   // MessageBoxA's text, wsprintfA's output
    std::string caption{};
};

// Per-thread recording state, so that concurrent reports stay apart.
struct Recorder {
    std::vector<Call> calls;
    bool showBoxes = false;                 // forward MessageBoxA to the real one
    // Keyed by string identifier and applied whatever module is asked. It acts on the library's
    // calls alone: the tests' own LoadStringA calls do not pass through the wrapper, so LoadA
    // still reads the stored texts.
    std::map<UINT, std::string> textsFor;   // LoadStringA results to hand out instead
};
// The recorder of the calling thread (kept by thread id under a lock).
Recorder& Rec()
{
    // The three statics are initialised once and in this order, so the lock is ready before its
    // first use. It guards the map's lookup and insertion, not the recorder itself. Handing out a
    // reference after leaving the lock works because std::map does not move its elements when
    // another thread inserts, and a thread asks for its own entry.
    static CRITICAL_SECTION lock;
    static bool ready = (InitializeCriticalSection(&lock), true);
    static std::map<DWORD, Recorder> recorders;
    (void)ready;
    EnterCriticalSection(&lock);
    Recorder& r = recorders[GetCurrentThreadId()];
    LeaveCriticalSection(&lock);
    return r;
}

// The real functions, stored by PatchReporterImports and called by the wrappers. There is none for
// wsprintfA, because WrapWsprintfA does the formatting itself through wvsprintfA.
decltype(&RegOpenKeyA) g_RegOpenKeyA;
decltype(&RegQueryValueExA) g_RegQueryValueExA;
decltype(&RegCloseKey) g_RegCloseKey;
decltype(&GetModuleFileNameA) g_GetModuleFileNameA;
decltype(&LoadStringA) g_LoadStringA;
decltype(&MessageBoxA) g_MessageBoxA;

// A null name is recorded as "(null)", since a std::string cannot be built from a null pointer.
// The call is recorded before it is forwarded, so a failing open shows up in the list too.
LONG WINAPI WrapRegOpenKeyA(HKEY root, LPCSTR name, PHKEY out)
{
    Call c{"RegOpenKeyA", name ? name : "(null)"};
    c.module = reinterpret_cast<HMODULE>(root);
    Rec().calls.push_back(c);
    return g_RegOpenKeyA(root, name, out);
}

LONG WINAPI WrapRegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size)
{
    Call c{"RegQueryValueExA", name ? name : "(null)"};
    // Read before forwarding, because the real function overwrites *size with the length of the
    // data. The recorded number is therefore the capacity the reporter offered.
    c.size = size ? static_cast<long long>(*size) : -1;
    c.typeRequested = type != nullptr || reserved != nullptr;
    Rec().calls.push_back(c);
    return g_RegQueryValueExA(key, name, reserved, type, data, size);
}

LONG WINAPI WrapRegCloseKey(HKEY key)
{
    Rec().calls.push_back({"RegCloseKey"});
    return g_RegCloseKey(key);
}

DWORD WINAPI WrapGetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size)
{
    Call c{"GetModuleFileNameA"};
    c.module = module;
    c.size = size;
    Rec().calls.push_back(c);
    return g_GetModuleFileNameA(module, buffer, size);
}

int WINAPI WrapLoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size)
{
    Call c{"LoadStringA"};
    c.module = module;
    c.id = id;
    c.size = size;
    Rec().calls.push_back(c);
    auto stand_in = Rec().textsFor.find(id);
    if (stand_in != Rec().textsFor.end()) {
        lstrcpynA(buffer, stand_in->second.c_str(), size);
        return lstrlenA(buffer);
    }
    return g_LoadStringA(module, id, buffer, size);
}

// Variadic functions need __cdecl, where the caller clears the stack, so this wrapper cannot be
// WINAPI like the others. The arguments cannot be passed on to another variadic function, hence
// wvsprintfA with a va_list. The call is recorded after formatting because the output is part of
// the record.
int __cdecl WrapWsprintfA(LPSTR out, LPCSTR format, ...)
{
    va_list args;
    va_start(args, format);
    int n = wvsprintfA(out, format, args);
    va_end(args);
    Call c{"wsprintfA", format};
    c.text = out;
    Rec().calls.push_back(c);
    return n;
}

// Answers IDOK without showing anything unless the calling thread has set showBoxes, so most tests
// run without a window. Null text and caption are recorded as "(null)", which lets a test tell a
// null pointer from an empty string.
int WINAPI WrapMessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    Call c{"MessageBoxA"};
    c.owner = owner;
    c.text = text ? text : "(null)";
    c.caption = caption ? caption : "(null)";
    c.boxType = type;
    Rec().calls.push_back(c);
    return Rec().showBoxes ? g_MessageBoxA(owner, text, caption, type) : IDOK;
}

// The lambda runs once per process and its result is kept, so later SetUp calls do not patch
// again. Patching twice would store the wrappers as the real functions and make them call
// themselves without end. A failed patch fails the assertion in each test that follows.
void PatchReporterImports()
{
    static bool done = [] {
        HMODULE lib = qorrcja::Library();
        g_RegOpenKeyA = reinterpret_cast<decltype(g_RegOpenKeyA)>(qorrcja::PatchImport(lib, "ADVAPI32.dll", "RegOpenKeyA", reinterpret_cast<void*>(WrapRegOpenKeyA)));
        g_RegQueryValueExA = reinterpret_cast<decltype(g_RegQueryValueExA)>(qorrcja::PatchImport(lib, "ADVAPI32.dll", "RegQueryValueExA", reinterpret_cast<void*>(WrapRegQueryValueExA)));
        g_RegCloseKey = reinterpret_cast<decltype(g_RegCloseKey)>(qorrcja::PatchImport(lib, "ADVAPI32.dll", "RegCloseKey", reinterpret_cast<void*>(WrapRegCloseKey)));
        g_GetModuleFileNameA = reinterpret_cast<decltype(g_GetModuleFileNameA)>(qorrcja::PatchImport(lib, "KERNEL32.dll", "GetModuleFileNameA", reinterpret_cast<void*>(WrapGetModuleFileNameA)));
        g_LoadStringA = reinterpret_cast<decltype(g_LoadStringA)>(qorrcja::PatchImport(lib, "USER32.dll", "LoadStringA", reinterpret_cast<void*>(WrapLoadStringA)));
        qorrcja::PatchImport(lib, "USER32.dll", "wsprintfA", reinterpret_cast<void*>(WrapWsprintfA));
        g_MessageBoxA = reinterpret_cast<decltype(g_MessageBoxA)>(qorrcja::PatchImport(lib, "USER32.dll", "MessageBoxA", reinterpret_cast<void*>(WrapMessageBoxA)));
        return g_RegOpenKeyA && g_RegQueryValueExA && g_RegCloseKey && g_GetModuleFileNameA && g_LoadStringA && g_MessageBoxA;
    }();
    ASSERT_TRUE(done) << "the library does not import the reporter's platform functions";
}

// Looks the export up by name at each call. Mind the argument order of the result: library,
// requester, caption, kind, requested tag, found tag. The box prints the two tags the other way
// round.
Reporter Report()
{
    // Through void*: a FARPROC is not the export's type.
    return reinterpret_cast<Reporter>(reinterpret_cast<void*>(GetProcAddress(qorrcja::Library(), "ZetDisplayComResLoadError")));
}

// The registry as the user may have left it.
enum class Reg { NoKey, NoValue, Zero, One, Empty, DwordZero, DwordOne, DwordAsciiZero, OverLong,
                 // The two binary states store data with no terminating NUL, so the reporter must
                 // end the text by the size it got back. One byte '0' counts as the text "0" and
                 // leaves reports on, while "0x" is a different text and switches them off.
                 BinaryZeroNoNul, BinaryZeroX, NestedKeyOne };

const char* RegName(Reg r)
{
    switch (r) {
    case Reg::NoKey: return "no key";
    case Reg::NoValue: return "no value";
    case Reg::Zero: return "\"0\"";
    case Reg::One: return "\"1\"";
    case Reg::Empty: return "empty text";
    case Reg::DwordZero: return "DWORD 0";
    case Reg::DwordOne: return "DWORD 1";
    case Reg::DwordAsciiZero: return "DWORD 0x30";
    case Reg::OverLong: return "300 bytes";
    case Reg::BinaryZeroNoNul: return "binary '0' without NUL";
    case Reg::BinaryZeroX: return "binary '0x' without NUL";
    case Reg::NestedKeyOne: return "\"1\" under the nested backslash key";
    }
    return "?";
}

// The result is ignored because the key may well not exist, which is just the state the caller
// wants.
void DeleteTree(const char* path)
{
    RegDeleteTreeA(HKEY_CURRENT_USER, path);
}

// Removes both possible keys before building the wanted state, so the outcome does not depend on
// which state was set before.
void SetRegistry(Reg state)
{
    DeleteTree(kKey);
    DeleteTree("Software\\Tessaril");
    if (state == Reg::NoKey)
        return;
    HKEY key;
    const char* path = state == Reg::NestedKeyOne ? "Software\\Tessaril\\Resources\\Options" : kKey;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
    // The size is the byte count to store, and for REG_SZ it includes the NUL: 2 for "0" and 1 for
    // the empty text.
    auto set = [&](DWORD type, const void* data, DWORD size) {
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(key, kValue, 0, type, static_cast<const BYTE*>(data), size));
    };
    DWORD dword;
    // 299 characters and the NUL make 300 bytes, more than the 256 the reporter offers. The query
    // then fails although the value exists, and reports stay on.
    std::string longText(299, '0');
    switch (state) {
    case Reg::Zero: set(REG_SZ, "0", 2); break;
    case Reg::One:
    case Reg::NestedKeyOne: set(REG_SZ, "1", 2); break;
    case Reg::Empty: set(REG_SZ, "", 1); break;
    // Four zero bytes read as text begin with a NUL, so they count as the empty text, which is not
    // "0" and switches reports off.
    case Reg::DwordZero: dword = 0; set(REG_DWORD, &dword, 4); break;
    case Reg::DwordOne: dword = 1; set(REG_DWORD, &dword, 4); break;
    // The character '0' is 0x30, stored little-endian as the bytes 30 00 00 00. Read as text that
    // is "0" with its NUL, so reports stay on although the type is a DWORD.
    case Reg::DwordAsciiZero: dword = '0'; set(REG_DWORD, &dword, 4); break;
    case Reg::OverLong: set(REG_SZ, longText.c_str(), 300); break;
    case Reg::BinaryZeroNoNul: set(REG_BINARY, "0", 1); break;
    case Reg::BinaryZeroX: set(REG_BINARY, "0x", 2); break;
    // Reg::NoValue lands here: the key exists but holds no value.
    default: break;
    }
    RegCloseKey(key);
}

// LoadStringA returns 0 for an identifier the module does not have, which becomes the empty
// string. Model relies on that to choose its fallback text.
std::string LoadA(HMODULE module, UINT id)
{
    char buffer[256] = {};
    return LoadStringA(module, id, buffer, sizeof buffer) > 0 ? buffer : "";
}

// A null module gives the path of the test program, which is why reports without a library are
// expected to show that path. The buffer is zeroed and one byte longer than the size passed, so
// the result ends in a NUL even when the name is cut.
std::string FileNameA(HMODULE module)
{
    char buffer[MAX_PATH + 1] = {};
    GetModuleFileNameA(module, buffer, MAX_PATH);
    return buffer;
}

// The expected version line, with a as the first tag and b as the second, so callers pass found
// before requested. 1024 bytes is the most wsprintfA writes, its NUL included.
std::string Format(const std::string& format, const std::string& a, const std::string& b)
{
    char out[1024];
    wsprintfA(out, format.c_str(), a.c_str(), b.c_str());
    return out;
}

std::vector<std::string> Functions(const std::vector<Call>& calls)
{
    std::vector<std::string> names;
    for (const auto& c : calls)
        names.push_back(c.function);
    return names;
}

class ReporterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, qorrcja::Library());
        PatchReporterImports();
        SetRegistry(Reg::NoKey);
        Rec() = Recorder();
        requester_ = GetModuleHandleW(nullptr);
        partial_ = LoadLibraryW(qorrcja::BuildPath(L"fixtures/partial_texts.dll").c_str());
        ASSERT_NE(nullptr, partial_);
    }
    void TearDown() override
    {
        SetRegistry(Reg::NoKey);
        FreeLibrary(partial_);
    }

    // Reports once and returns the text of the box, or nullopt when none.
    std::optional<Call> ReportOnce(HMODULE lib, HMODULE requester, const char* caption, int kind,
                                   const char* requested, const char* found)
    {
        Rec().calls.clear();
        Report()(lib, requester, caption, kind, requested, found);
        for (const auto& c : Rec().calls)
            if (c.function == "MessageBoxA")
                return c;
        return std::nullopt;
    }

    HMODULE lib() const { return qorrcja::Library(); }
    HMODULE requester_ = nullptr;
    HMODULE partial_ = nullptr;
};

TEST_F(ReporterTest, ProcessRunsOnTheJapaneseCodePage)
{
    // Every Japanese text the reporter reads goes through the ANSI code page.
    EXPECT_EQ(932u, GetACP());
    // Text 100 read through LoadStringA is the stored Japanese text.
    std::string a = LoadA(lib(), IDS_LOADERR_NO_VERSION);
    // The left side is the expected text from the module, the right side what LoadStringA gave,
    // decoded from code page 932. A process on another code page would fail here, before the byte
    // comparisons in the other tests become hard to read.
    EXPECT_EQ(qorrcja::Utf8(qorrcja::ExpectedString(lib(), IDS_LOADERR_NO_VERSION)),
              qorrcja::Utf8(qorrcja::FromCodePage932(a)));
}

// With a library, kind 2 is expected as text 101, the library's path, a blank line, text 102
// filled with Found1 and Wanted1, and the requester's path. With a null library the texts are
// English and the path is the test program's. Kinds without a meaning of their own (99, -1,
// INT_MIN, INT_MAX) give the unexpected-error text, and a load failure reads the same with or
// without a library.
TEST_F(ReporterTest, EachKindShowsItsTexts)
{
    const std::string libPath = FileNameA(lib());
    const std::string exePath = FileNameA(nullptr);
    const std::string reqPath = FileNameA(requester_);
    struct Case {
        int kind;
        HMODULE module;
        std::string expected;
    } cases[] = {
        {ComResErrNoVersion, lib(), LoadA(lib(), IDS_LOADERR_NO_VERSION) + "\n" + libPath},
        {ComResErrNoVersion, nullptr, kEnNoVersion + std::string("\n") + exePath},
        {ComResErrBadVersion, lib(), LoadA(lib(), IDS_LOADERR_BAD_VERSION) + "\n" + libPath + "\n\n" + Format(LoadA(lib(), IDS_LOADERR_VERSION_LINE), "Found1", "Wanted1") + "\n" + reqPath},
        {ComResErrBadVersion, nullptr, kEnBadVersion + std::string("\n") + exePath + "\n\n" + Format(kEnVersionLine, "Found1", "Wanted1") + "\n" + reqPath},
        {ComResErrLoadFailed, lib(), std::string(kEnLoadFailed) + "\nZETRCJA_.DLL"},
        {ComResErrLoadFailed, nullptr, std::string(kEnLoadFailed) + "\nZETRCJA_.DLL"},
        {ComResErrUnexpected, lib(), LoadA(lib(), IDS_LOADERR_UNEXPECTED) + "\n" + libPath},
        {99, lib(), LoadA(lib(), IDS_LOADERR_UNEXPECTED) + "\n" + libPath},
        {-1, lib(), LoadA(lib(), IDS_LOADERR_UNEXPECTED) + "\n" + libPath},
        {INT_MIN, nullptr, kEnUnexpected + std::string("\n") + exePath},
        {INT_MAX, lib(), LoadA(lib(), IDS_LOADERR_UNEXPECTED) + "\n" + libPath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + (c.module ? " with the library" : " with no library"));
        auto box = ReportOnce(c.module, requester_, "Caption", c.kind, "Wanted1", "Found1");
        ASSERT_TRUE(box);
        EXPECT_EQ(c.expected, box->text);
        EXPECT_EQ("Caption", box->caption);
        EXPECT_EQ(nullptr, box->owner);
        EXPECT_EQ(static_cast<UINT>(MB_OK), box->boxType);
    }
    // The Japanese texts really are the library's, not the English ones.
    EXPECT_NE("", LoadA(lib(), IDS_LOADERR_NO_VERSION));
    EXPECT_NE(kEnBadVersion, LoadA(lib(), IDS_LOADERR_BAD_VERSION));
}

TEST_F(ReporterTest, NothingToReportDoesNothingAtAll)
{
    // The value "0" leaves reports on, so the silence checked below comes from the kind and not
    // from the registry.
    SetRegistry(Reg::Zero);
    Rec().calls.clear();
    Report()(lib(), requester_, "Caption", ComResErrNone, "a", "b");
    // Not even the registry may be read for this kind. The streamed message is evaluated only when
    // the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(Rec().calls.empty()) << "first call: " << Rec().calls.front().function;
}

TEST_F(ReporterTest, LoadFailureIgnoresHandlesAndTags)
{
    // An address that is no module handle. The expected call list below has neither LoadStringA
    // nor GetModuleFileNameA, which shows that the handles are not used for this kind.
    HMODULE bogus = reinterpret_cast<HMODULE>(0x12340000);
    for (HMODULE module : {lib(), static_cast<HMODULE>(nullptr), bogus}) {
        SCOPED_TRACE(module);
        auto box = ReportOnce(module, bogus, nullptr, ComResErrLoadFailed, nullptr, nullptr);
        ASSERT_TRUE(box);
        EXPECT_EQ(std::string(kEnLoadFailed) + "\nZETRCJA_.DLL", box->text);
        // A null caption must reach MessageBoxA as an empty string. Passed on as null it would be
        // recorded as "(null)", and the real box would show the system's default title.
        EXPECT_EQ("", box->caption);
        // RegQueryValueExA and RegCloseKey are absent because SetUp left no key to open.
        EXPECT_EQ((std::vector<std::string>{"RegOpenKeyA", "MessageBoxA"}), Functions(Rec().calls));
    }
}

// Reports are off when the value can be read and is anything but the text "0". When the key or the
// value is absent, or the value does not fit the buffer, they stay on.
TEST_F(ReporterTest, RegistryValueSwitchesReportsOff)
{
    const struct {
        Reg state;
        bool shown;
    } cases[] = {
        {Reg::NoKey, true},          {Reg::NoValue, true},       {Reg::Zero, true},
        {Reg::One, false},           {Reg::Empty, false},        {Reg::DwordZero, false},
        {Reg::DwordOne, false},      {Reg::DwordAsciiZero, true}, {Reg::OverLong, true},
        {Reg::BinaryZeroNoNul, true}, {Reg::BinaryZeroX, false},  {Reg::NestedKeyOne, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(RegName(c.state));
        SetRegistry(c.state);
        // Kind 7 stands for the numbers without a meaning of their own, so the switch is checked
        // for the fallback kind as well.
        for (int kind : {1, 2, 3, 7}) {
            SCOPED_TRACE("kind " + std::to_string(kind));
            EXPECT_EQ(c.shown, ReportOnce(lib(), requester_, "C", kind, "r", "f").has_value());
            // The header's rule, which the loading helper follows where there
            // is no library to report, gives the same answer.
            EXPECT_EQ(!c.shown, ZetDisplayComResReportsSwitchedOff() != 0);
            // The key is opened by its one name under HKEY_CURRENT_USER, the
            // value read into 256 bytes with no type asked for, and the key
            // closed whenever it opened.
            ASSERT_FALSE(Rec().calls.empty());
            EXPECT_EQ("RegOpenKeyA", Rec().calls[0].function);
            EXPECT_EQ(kKey, Rec().calls[0].name);
            EXPECT_EQ(reinterpret_cast<HMODULE>(HKEY_CURRENT_USER), Rec().calls[0].module);
            // In these two states the open fails, so the second recorded call must already belong
            // to the report itself. Both states show a box, so there is a second call to look at.
            bool opens = c.state != Reg::NoKey && c.state != Reg::NestedKeyOne;
            if (opens) {
                ASSERT_GE(Rec().calls.size(), 3u);
                EXPECT_EQ("RegQueryValueExA", Rec().calls[1].function);
                EXPECT_EQ(kValue, Rec().calls[1].name);
                EXPECT_EQ(256, Rec().calls[1].size);
                EXPECT_FALSE(Rec().calls[1].typeRequested);
                EXPECT_EQ("RegCloseKey", Rec().calls[2].function);
            } else {
                ASSERT_GE(Rec().calls.size(), 2u);
                EXPECT_NE("RegQueryValueExA", Rec().calls[1].function);
            }
        }
    }
}

TEST_F(ReporterTest, PlatformCallsComeInOrderWithTheirBufferSizes)
{
    // With the key present and the value absent, all three registry calls are made and the report
    // is still shown, so the whole sequence can be observed.
    SetRegistry(Reg::NoValue);
    struct Case {
        int kind;
        HMODULE module;
        std::vector<std::string> after;  // calls after the registry's three
    } cases[] = {
        {1, lib(), {"LoadStringA", "GetModuleFileNameA", "MessageBoxA"}},
        {1, nullptr, {"GetModuleFileNameA", "MessageBoxA"}},
        {2, lib(), {"LoadStringA", "GetModuleFileNameA", "LoadStringA", "wsprintfA", "GetModuleFileNameA", "MessageBoxA"}},
        {2, nullptr, {"GetModuleFileNameA", "wsprintfA", "GetModuleFileNameA", "MessageBoxA"}},
        {3, lib(), {"MessageBoxA"}},
        {5, lib(), {"LoadStringA", "GetModuleFileNameA", "MessageBoxA"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        ReportOnce(c.module, requester_, "C", c.kind, "r", "f");
        std::vector<std::string> expected{"RegOpenKeyA", "RegQueryValueExA", "RegCloseKey"};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(expected, Functions(Rec().calls));
        std::vector<UINT> ids;
        std::vector<HMODULE> named;
        for (const auto& call : Rec().calls) {
            if (call.function == "LoadStringA") {
                // The size passed must match the reporter's 256-byte text buffer; the file name
                // below gets 260 bytes, which is MAX_PATH.
                EXPECT_EQ(256, call.size);
                EXPECT_EQ(c.module, call.module);
                ids.push_back(call.id);
            }
            if (call.function == "GetModuleFileNameA") {
                EXPECT_EQ(260, call.size);
                named.push_back(call.module);
            }
        }
        if (c.kind == 2) {
            // The library is named first and the requester second. A null library is still passed
            // to GetModuleFileNameA as null.
            EXPECT_EQ((std::vector<HMODULE>{c.module, requester_}), named);
            if (c.module) {
                EXPECT_EQ((std::vector<UINT>{IDS_LOADERR_BAD_VERSION, IDS_LOADERR_VERSION_LINE}), ids);
            }
        }
    }
}

TEST_F(ReporterTest, MissingTextsFallBackOneByOne)
{
    // The fixture has texts 100 and 101 but not 102 or 105.
    const std::string path = FileNameA(partial_);
    // The fallback is chosen for each text separately: the first line comes from the fixture and
    // the version line is the English one, in the same box.
    auto bad = ReportOnce(partial_, requester_, "C", ComResErrBadVersion, "Wanted", "Found");
    ASSERT_TRUE(bad);
    EXPECT_EQ(LoadA(partial_, IDS_LOADERR_BAD_VERSION) + "\n" + path + "\n\n" +
                  "Found version 'Found'.  Version 'Wanted' was requested by:\n" + FileNameA(requester_), bad->text);
    auto none = ReportOnce(partial_, requester_, "C", ComResErrNoVersion, "", "");
    ASSERT_TRUE(none);
    EXPECT_EQ(LoadA(partial_, IDS_LOADERR_NO_VERSION) + "\n" + path, none->text);
    // Kind 42 needs text 105, which the fixture does not have, so the whole text is English while
    // the path is still the fixture's.
    auto unexpected = ReportOnce(partial_, requester_, "C", 42, "", "");
    ASSERT_TRUE(unexpected);
    EXPECT_EQ(kEnUnexpected + std::string("\n") + path, unexpected->text);
}

// The export takes the requested tag before the found one, but the message names the found version
// first. Swapping the two would give a plausible but wrong message, so this is checked with the
// library's text and with the English one.
TEST_F(ReporterTest, FoundTagComesBeforeRequestedTag)
{
    for (HMODULE module : {lib(), static_cast<HMODULE>(nullptr)}) {
        SCOPED_TRACE(module);
        auto box = ReportOnce(module, requester_, "C", ComResErrBadVersion, "REQUESTED-TAG", "FOUND-TAG");
        ASSERT_TRUE(box);
        size_t found = box->text.find("FOUND-TAG");
        size_t requested = box->text.find("REQUESTED-TAG");
        ASSERT_NE(std::string::npos, found);
        ASSERT_NE(std::string::npos, requested);
        EXPECT_LT(found, requested);
    }
}

// Null tags must count as empty strings; the expected line is the library's format filled with two
// empty texts.
TEST_F(ReporterTest, NullCaptionAndTagsAreEmptyTexts)
{
    auto box = ReportOnce(lib(), requester_, nullptr, ComResErrBadVersion, nullptr, nullptr);
    ASSERT_TRUE(box);
    EXPECT_EQ("", box->caption);
    EXPECT_NE(std::string::npos, box->text.find(Format(LoadA(lib(), IDS_LOADERR_VERSION_LINE), "", "")));
}

// The format comes from a module's string table and is filled with exactly two string arguments.
// It is used when it has two plain %s and nothing else but %%; otherwise the English line replaces
// it. A third %s would read an argument nobody passed, and %d would take a pointer for a number.
// Widths, flags and a lone % at the end are refused too. For example "100%% '%s' '%s'" gives "100%
// 'FND' 'REQ'".
TEST_F(ReporterTest, VersionLineFormatOfTheLibraryIsUsedOnlyWhenSafe)
{
    const struct {
        const char* text102;
        bool used;
    } cases[] = {
        {"A '%s' B '%s' C", true},
        {"100%% '%s' '%s'", true},
        {"%s%s", true},
        {"only one '%s'", false},
        {"three '%s' '%s' '%s'", false},
        {"%d '%s' '%s'", false},
        {"'%s' '%s' %n", false},
        {"'%s' %x '%s'", false},
        {"'%5s' '%s'", false},
        {"'%-s' '%s'", false},
        {"'%S' '%s'", false},
        {"'%s' '%s' %", false},
        {"no conversions", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text102);
        Rec().textsFor[IDS_LOADERR_VERSION_LINE] = c.text102;
        auto box = ReportOnce(lib(), requester_, "C", ComResErrBadVersion, "REQ", "FND");
        ASSERT_TRUE(box);
        std::string line = c.used ? Format(c.text102, "FND", "REQ") : Format(kEnVersionLine, "FND", "REQ");
        // The line feeds around the line make this match the whole version line, so extra text
        // before or after it fails.
        EXPECT_NE(std::string::npos, box->text.find("\n\n" + line + "\n")) << box->text;
    }
}

// Relies on the conversion giving no value when the bytes are not complete characters, such as a
// lead byte without its trail byte.
bool IsWholeCp932(const std::string& s)
{
    return qorrcja::FromCodePage932(s).has_value();
}

TEST_F(ReporterTest, LongTagsAreClippedAtCharacterBoundaries)
{
    // Tags of thousands of characters, single- and double-byte, around a
    // version line that itself is at its limit.
    std::string ascii(5000, 'A');
    std::string japanese;
    for (int i = 0; i < 3000; ++i)
        japanese += "\x82\xA0";  // HIRAGANA LETTER A in code page 932
    std::string odd = "x" + japanese;  // boundaries fall between lead and trail bytes
    // 240 letters and "%s|%s" make 245 bytes, which fits the 255 usable bytes of the text buffer.
    // With two tags of 255 bytes the line is 240 + 255 + 1 + 255 = 751 bytes, still below the 1024
    // that wsprintfA can write.
    Rec().textsFor[IDS_LOADERR_VERSION_LINE] = std::string(240, 'L') + "%s|%s";
    for (const auto* tags : {&ascii, &japanese, &odd}) {
        auto box = ReportOnce(lib(), requester_, "C", ComResErrBadVersion, tags->c_str(), tags->c_str());
        ASSERT_TRUE(box);
        const std::string& text = box->text;
        EXPECT_TRUE(IsWholeCp932(text));
        // The message still ends with the requester's whole path.
        std::string tail = "\n" + FileNameA(requester_);
        ASSERT_GE(text.size(), tail.size());
        EXPECT_EQ(tail, text.substr(text.size() - tail.size()));
        // Each tag was cut to at most 255 bytes.
        size_t bar = text.find('|');
        ASSERT_NE(std::string::npos, bar);
        // The first tag lies between the run of L and the bar. At a limit of 255 bytes the ASCII
        // tag keeps 255, the Japanese one 254, since half a character must go, and the odd one
        // 255: the x and 127 characters.
        size_t start = text.find(std::string(240, 'L')) + 240;
        EXPECT_LE(bar - start, 255u);
        EXPECT_GE(bar - start, 250u);
    }
}

TEST_F(ReporterTest, LibraryOnAPathNearMaxPath)
{
    // Copies of the library whose full paths are 259 and 260 characters long.
    std::wstring dir = qorrcja::BuildPath(L"deep");
    CreateDirectoryW(dir.c_str(), nullptr);
    for (size_t target : {259u, 260u}) {
        SCOPED_TRACE(target);
        std::wstring sub = dir + L"\\";
        // The folder name is padded so that the full path has exactly the target length. The
        // separator and the file name take 13 characters, so with a prefix of 100 and a target of
        // 259 the name gets 146 letters.
        size_t fill = target - sub.size() - std::wstring(L"\\qorrcja_.dll").size();
        // A single folder name may hold at most 255 characters, so the padding must stay below
        // that for CreateDirectoryW to work.
        ASSERT_LT(fill, 250u);
        sub += std::wstring(fill, L'd');
        CreateDirectoryW(sub.c_str(), nullptr);
        std::wstring path = sub + L"\\qorrcja_.dll";
        ASSERT_EQ(target, path.size());
        ASSERT_TRUE(CopyFileW(qorrcja::BuildPath(L"qorrcja_.dll").c_str(), path.c_str(), FALSE));
        HMODULE copy = LoadLibraryW(path.c_str());
        ASSERT_NE(nullptr, copy);
        auto box = ReportOnce(copy, requester_, "C", ComResErrNoVersion, "", "");
        ASSERT_TRUE(box);
        std::string expectedPath(path.begin(), path.end());
        std::string text = box->text;
        std::string first = LoadA(copy, IDS_LOADERR_NO_VERSION) + "\n";
        ASSERT_EQ(first, text.substr(0, first.size()));
        std::string shown = text.substr(first.size());
        // MAX_PATH is 260 and includes the NUL. A path of 259 characters just fits, and one of 260
        // loses its last character.
        if (target < MAX_PATH)
            EXPECT_EQ(expectedPath, shown);
        else
            EXPECT_EQ(expectedPath.substr(0, MAX_PATH - 1), shown) << "a name that fills the buffer is cut, not overrun";
        // The order matters: the file of a loaded library cannot be deleted, and a folder must be
        // empty before it can be removed.
        FreeLibrary(copy);
        DeleteFileW(path.c_str());
        RemoveDirectoryW(sub.c_str());
    }
}

// A copy of the library in folders with Japanese names, placed so that one
// double-byte character of its path in code page 932 takes the bytes at
// offsets lead and lead + 1. The path is longer than MAX_PATH bytes but not
// than MAX_PATH characters, so the copy loads and its ANSI name is cut.
class CopyOnKanaPath {
public:
    // Builds the path by counting bytes in code page 932, where a kana takes two bytes and an
    // ASCII letter one. Failures are not reported from here: module() stays null, and the test has
    // to check it.
    explicit CopyOnKanaPath(size_t lead)
    {
        const wchar_t kKana = L'\x3042';  // HIRAGANA LETTER A, 0x82 0xA0
        std::wstring path = qorrcja::BuildPath(L"deep-kana");
        folders_.push_back(path);
        path += L"\\";
        size_t bytes = qorrcja::ToCodePage932(path).value_or("").size();
        // The build folder's own path already reaches the wanted offset, so the character cannot
        // be placed there.
        if (bytes >= lead)
            return;
        // The loop below advances two bytes at a time, so an odd distance is first made even with
        // a one-byte letter. From 51 bytes to 258 the distance is 207; after the letter 206
        // remain, which makes 103 steps: 40 kana, "\d", 40 kana, "\d" and 21 kana.
        if ((lead - bytes) % 2 == 1) {
            path += L'd';
            ++bytes;
        }
        // Two bytes at a time up to the lead byte; a folder name holds at
        // most 40 characters, and "\d" between folders also takes two bytes.
        for (int run = 0; bytes < lead; bytes += 2) {
            if (run == 40) {
                // Each parent is stored before the path grows past it, so folders_ runs from the
                // outermost folder to the innermost. The constructor creates them in that order
                // and the destructor removes them in reverse.
                folders_.push_back(path);
                path += L"\\d";
                run = 0;
            } else {
                path += kKana;
                ++run;
            }
        }
        // The first of these two is the character at offset lead. With the second one and the 13
        // bytes of the file name, the path runs 17 bytes past lead, to 275 bytes for 258, which is
        // beyond MAX_PATH.
        path += std::wstring(2, kKana);
        folders_.push_back(path);
        path_ = path + L"\\qorrcja_.dll";
        for (const auto& folder : folders_)
            CreateDirectoryW(folder.c_str(), nullptr);
        if (CopyFileW(qorrcja::BuildPath(L"qorrcja_.dll").c_str(), path_.c_str(), FALSE))
            module_ = LoadLibraryW(path_.c_str());
    }
    // Unloads the copy first, as its file cannot be deleted while loaded, then removes the folders
    // from the innermost outwards. The handle from module() is not valid after this.
    ~CopyOnKanaPath()
    {
        if (module_ != nullptr)
            FreeLibrary(module_);
        DeleteFileW(path_.c_str());
        for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder)
            RemoveDirectoryW(folder->c_str());
    }

    HMODULE module() const { return module_; }
    std::string Bytes() const { return qorrcja::ToCodePage932(path_).value_or(""); }

private:
    std::vector<std::wstring> folders_;
    std::wstring path_;
    HMODULE module_ = nullptr;
};

TEST_F(ReporterTest, NameCutInsideADoubleByteCharacterLosesItsLeadByte)
{
    // The name buffer holds 259 bytes and a NUL. With the character at bytes
    // 258 and 259 the name keeps 258 bytes; at bytes 259 and 260 it keeps 259.
    for (size_t lead : {258u, 259u}) {
        SCOPED_TRACE("double-byte character at byte offset " + std::to_string(lead));
        CopyOnKanaPath copy(lead);
        HMODULE kana = copy.module();
        ASSERT_NE(nullptr, kana);
        const std::string bytes = copy.Bytes();
        ASSERT_GT(bytes.size(), static_cast<size_t>(MAX_PATH));
        // These two checks prove that the character really sits at the offset, so that a wrong
        // path cannot make the test pass for another reason.
        ASSERT_TRUE(IsDBCSLeadByte(static_cast<BYTE>(bytes[lead])));
        ASSERT_EQ(L"\x3042", qorrcja::FromCodePage932(bytes.substr(lead, 2)).value_or(L""));
        // For 258 the buffer has room for the lead byte but not for the trail byte, so the lead
        // byte must go and 258 bytes remain. For 259 the cut falls between characters and all 259
        // bytes stay.
        const std::string cut = bytes.substr(0, lead);
        const std::string libPath = FileNameA(lib());
        const std::string reqPath = FileNameA(requester_);
        const std::string line = Format(LoadA(lib(), IDS_LOADERR_VERSION_LINE), "Found1", "Wanted1");
        struct Case {
            const char* name;
            int kind;
            HMODULE module;
            HMODULE requester;
            std::string expected;
            int lineFeeds;
        } cases[] = {
            {"kind 1, library on the path", 1, kana, requester_, LoadA(kana, IDS_LOADERR_NO_VERSION) + "\n" + cut, 1},
            {"kind 2, library on the path", 2, kana, requester_,
             LoadA(kana, IDS_LOADERR_BAD_VERSION) + "\n" + cut + "\n\n" + line + "\n" + reqPath, 4},
            {"kind 2, requester on the path", 2, lib(), kana,
             LoadA(lib(), IDS_LOADERR_BAD_VERSION) + "\n" + libPath + "\n\n" + line + "\n" + cut, 4},
            {"kind 2, both on the path", 2, kana, kana,
             LoadA(kana, IDS_LOADERR_BAD_VERSION) + "\n" + cut + "\n\n" + line + "\n" + cut, 4},
            {"kind 4, library on the path", 4, kana, requester_, LoadA(kana, IDS_LOADERR_UNEXPECTED) + "\n" + cut, 1},
            {"kind -1, library on the path", -1, kana, requester_, LoadA(kana, IDS_LOADERR_UNEXPECTED) + "\n" + cut, 1},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            auto box = ReportOnce(c.module, c.requester, "C", c.kind, "Wanted1", "Found1");
            ASSERT_TRUE(box);
            EXPECT_EQ(c.expected, box->text);
            // The message ends on a whole character, and as the box shows it
            // every line feed is its own character: none was taken into a
            // lone lead byte, so kind 2 keeps its blank line.
            EXPECT_TRUE(IsWholeCp932(box->text));
            const std::wstring shown = qorrcja::FromCodePage932(box->text).value_or(L"");
            // A lone lead byte before a line feed would swallow it as its trail byte and lower
            // this count. Kind 2 has four: one after the first text, two for the blank line and
            // one after the version line.
            EXPECT_EQ(c.lineFeeds, std::count(shown.begin(), shown.end(), L'\n'));
            if (c.kind == 2) {
                EXPECT_NE(std::wstring::npos, shown.find(L"\n\n" + qorrcja::FromCodePage932(line).value_or(L"") + L"\n"));
            }
        }
    }
}

TEST_F(ReporterTest, TextOrTagCutInsideADoubleByteCharacterLosesItsLeadByte)
{
    // Texts of the string table come in a 256-byte buffer; a conversion that
    // cuts bytes rather than characters leaves a lead byte at its end. Here
    // the stand-in texts are cut that way: 254 bytes, then a lone lead byte.
    const std::string kana = "\x82\xA0";
    // 254 letters and a two-byte character make 256 bytes. The copy into 256 bytes keeps 255, so
    // the character's lead byte is left without its trail byte.
    const std::string pad(254, 'a');
    const std::string line = Format(LoadA(lib(), IDS_LOADERR_VERSION_LINE), "Found1", "Wanted1");
    const std::string names = FileNameA(lib());
    const std::string tail = "\n" + FileNameA(requester_);
    // The two quoted conversions and the space take 9 bytes, so 245 letters bring this to the same
    // 254 as pad. It keeps its two plain %s, so the reporter must still use it once the lone byte
    // is gone.
    const std::string format = "'%s' '%s'" + std::string(245, 'b');
    struct Case {
        const char* name;
        int kind;
        UINT id;
        std::string text;
        std::string requested;
        std::string found;
        std::string expected;
    } cases[] = {
        {"text 100", 1, 100, pad + kana, "Wanted1", "Found1", pad + "\n" + names},
        {"text 101", 2, 101, pad + kana, "Wanted1", "Found1", pad + "\n" + names + "\n\n" + line + tail},
        {"text 102", 2, 102, format + kana, "Wanted1", "Found1",
         LoadA(lib(), IDS_LOADERR_BAD_VERSION) + "\n" + names + "\n\n" + Format(format, "Found1", "Wanted1") + tail},
        {"text 105", 9, 105, pad + kana, "Wanted1", "Found1", pad + "\n" + names},
        {"found tag", 2, 0, "", "Wanted1", "Found1\x82",
         LoadA(lib(), IDS_LOADERR_BAD_VERSION) + "\n" + names + "\n\n" + line + tail},
        {"requested tag", 2, 0, "", "Wanted1\x82", "Found1",
         LoadA(lib(), IDS_LOADERR_BAD_VERSION) + "\n" + names + "\n\n" + line + tail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rec().textsFor.clear();
        if (c.id != 0) {
            Rec().textsFor[c.id] = c.text;
            // The stand-in arrives as 255 bytes ending in a lone lead byte.
            char arrived[256];
            lstrcpynA(arrived, c.text.c_str(), sizeof arrived);
            ASSERT_EQ(255, lstrlenA(arrived));
            ASSERT_TRUE(IsDBCSLeadByte(static_cast<BYTE>(arrived[254])));
        }
        auto box = ReportOnce(lib(), requester_, "C", c.kind, c.requested.c_str(), c.found.c_str());
        ASSERT_TRUE(box);
        EXPECT_EQ(c.expected, box->text);
        EXPECT_TRUE(IsWholeCp932(box->text));
    }
}

TEST_F(ReporterTest, RealBoxHasNoOwnerOneOkButtonAndNoIcon)
{
    Rec().showBoxes = true;
    // Must exist before the report is made, because the real MessageBoxA does not return until its
    // box is closed.
    qorrcja::MessageBoxCatcher catcher;
    const std::wstring caption = L"ｷｬﾌﾟｼｮﾝ";
    const std::string ansi = qorrcja::ToCodePage932(caption).value_or("");
    // Calls the export directly because what matters here is the window the catcher saw, not the
    // recorded arguments.
    Report()(lib(), requester_, ansi.c_str(), ComResErrNoVersion, nullptr, nullptr);
    ASSERT_EQ(1u, catcher.Boxes().size());
    const auto& box = catcher.Boxes()[0];
    EXPECT_EQ(caption, box.caption);
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(lib(), path, MAX_PATH);
    // Compared as wide text, so this also covers the conversion from code page 932 that the system
    // does when it shows the box.
    EXPECT_EQ(qorrcja::ExpectedString(lib(), IDS_LOADERR_NO_VERSION) + L"\n" + path, box.text);
    EXPECT_EQ(nullptr, box.owner);
    EXPECT_FALSE(box.hasIcon);
    ASSERT_EQ(1u, box.buttons.size());
    EXPECT_EQ(L"OK", box.buttons[0]);
}

// Shared between the test and one thread without a lock: the test fills in the index and events
// before the thread starts, and reads boxes after the thread has ended.
struct ThreadResult {
    int index = 0;
    HANDLE ready = nullptr;  // set by the thread once it can catch its boxes
    HANDLE start = nullptr;  // set by the test once every thread is ready
    std::vector<qorrcja::CaughtBox> boxes;
};

DWORD WINAPI ReportFromThread(LPVOID param)
{
    auto* result = static_cast<ThreadResult*>(param);
    // Windows reuses thread ids, so the entry for this one may hold the state of a thread that has
    // ended.
    Rec() = Recorder();
    Rec().showBoxes = true;
    // Created on the reporting thread and before ready is set, so no box can appear on this thread
    // without its catcher.
    qorrcja::MessageBoxCatcher catcher;
    // Every thread reports at once: none starts before all are ready.
    SetEvent(result->ready);
    WaitForSingleObject(result->start, INFINITE);
    std::string caption = "thread " + std::to_string(result->index);
    std::string found = "found-" + std::to_string(result->index);
    // The requester is null here, so the last path in each box is the test program's.
    for (int i = 0; i < 3; ++i)
        Report()(qorrcja::Library(), nullptr, caption.c_str(), ComResErrBadVersion, "requested", found.c_str());
    result->boxes = catcher.Boxes();
    return 0;
}

TEST_F(ReporterTest, ThreadsReportAtOnceEachWithItsOwnBoxes)
{
    constexpr int kThreads = 8;
    ThreadResult results[kThreads];
    HANDLE threads[kThreads];
    HANDLE ready[kThreads];
    // A manual-reset event stays set and releases all the waiting threads; an auto-reset one would
    // let a single thread through.
    HANDLE start = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(nullptr, start);
    for (int i = 0; i < kThreads; ++i) {
        results[i].index = i;
        results[i].ready = ready[i] = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        results[i].start = start;
        threads[i] = CreateThread(nullptr, 0, ReportFromThread, &results[i], 0, nullptr);
        ASSERT_NE(nullptr, threads[i]);
    }
    // The bounds only turn a hang into a failure; the test waits on the events.
    ASSERT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects(kThreads, ready, TRUE, 60000));
    SetEvent(start);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects(kThreads, threads, TRUE, 60000));
    for (int i = 0; i < kThreads; ++i) {
        CloseHandle(threads[i]);
        CloseHandle(ready[i]);
    }
    CloseHandle(start);
    for (const auto& r : results) {
        SCOPED_TRACE("thread " + std::to_string(r.index));
        ASSERT_EQ(3u, r.boxes.size());
        for (const auto& box : r.boxes) {
            EXPECT_EQ(L"thread " + std::to_wstring(r.index), box.caption);
            // The quotes are part of the search, so the tag must appear whole and where the
            // version line puts it. A tag from another thread would mean that reports share a
            // buffer.
            EXPECT_NE(std::wstring::npos, box.text.find(L"'found-" + std::to_wstring(r.index) + L"'"));
            EXPECT_EQ(nullptr, box.owner);
        }
    }
}

// What a report should show, from first principles: the reporter's model.
std::optional<std::string> Model(HMODULE module, HMODULE requester, int kind, Reg reg,
                                 const std::string& requested, const std::string& found)
{
    // Checked before the registry, because kind 0 is silent even when reports are on.
    if (kind == 0)
        return std::nullopt;
    // The states in which the value is readable and is not the text "0". A new Reg state that
    // switches reports off has to be added here as well as to the table in
    // RegistryValueSwitchesReportsOff.
    bool off = reg == Reg::One || reg == Reg::Empty || reg == Reg::DwordZero || reg == Reg::DwordOne ||
               reg == Reg::BinaryZeroX;
    if (off)
        return std::nullopt;
    // Decided before any text or path is looked up, since a load failure uses neither handle.
    if (kind == 3)
        return std::string(kEnLoadFailed) + "\nZETRCJA_.DLL";
    // A null module goes straight to the fallback without a lookup, and a text the module lacks
    // arrives here as an empty string.
    auto text = [&](UINT id, const char* fallback) {
        std::string t = module ? LoadA(module, id) : "";
        return t.empty() ? std::string(fallback) : t;
    };
    std::string first = kind == 1 ? text(100, kEnNoVersion) : kind == 2 ? text(101, kEnBadVersion) : text(105, kEnUnexpected);
    std::string message = first + "\n" + FileNameA(module);
    // Cutting at 255 bytes is enough because the random tags are plain ASCII. Tags with
    // double-byte characters would also need the lead-byte rule here.
    if (kind == 2)
        message += "\n\n" + Format(text(102, kEnVersionLine), found.substr(0, 255), requested.substr(0, 255)) + "\n" +
                   FileNameA(requester);
    return message;
}

TEST_F(ReporterTest, RandomReportsMatchTheModel)
{
    // The fixed seed gives the same sequence in each run, so a failing iteration number can be
    // reproduced.
    std::mt19937 random(20011231);
    const Reg states[] = {Reg::NoKey, Reg::NoValue, Reg::Zero, Reg::One, Reg::Empty, Reg::DwordOne, Reg::OverLong, Reg::BinaryZeroX};
    // The index expressions below use 8 for states and kinds and 3 for modules, so a change to one
    // of these arrays must change its number too.
    const int kinds[] = {0, 1, 2, 3, 4, -1, 17, INT_MIN};
    const HMODULE modules[] = {lib(), nullptr, partial_};
    // Percent signs, quotes and backslashes are included because tags must be shown as they are: a
    // %s inside a tag may not be taken for a conversion.
    const char alphabet[] = "abcXYZ09 .-_'\"%\\";
    Reg current = Reg::NoKey;
    for (int i = 0; i < 3000; ++i) {
        // The registry is rewritten once in 25 iterations, 120 times in all, and current remembers
        // the state for the model in between.
        if (i % 25 == 0) {
            current = states[random() % 8];
            SetRegistry(current);
        }
        int kind = kinds[random() % 8];
        HMODULE module = modules[random() % 3];
        auto randomText = [&] {
            // Most tags have 0 to 19 characters. About one in eight is drawn from up to 599, so
            // the cut at 255 bytes is reached as well as the empty tag.
            std::string s(random() % (random() % 8 == 0 ? 600 : 20), ' ');
            for (auto& ch : s)
                ch = alphabet[random() % (sizeof alphabet - 1)];
            return s;
        };
        std::string requested = randomText();
        std::string found = randomText();
        SCOPED_TRACE("iteration " + std::to_string(i) + ", kind " + std::to_string(kind) + ", registry " + RegName(current));
        auto box = ReportOnce(module, requester_, "R", kind, requested.c_str(), found.c_str());
        auto expected = Model(module, requester_, kind, current, requested, found);
        // Whether a box appears is compared first, so both values are known to exist before they
        // are read. The assertion ends the test at the first mismatch, and the trace names its
        // iteration, kind and registry state.
        ASSERT_EQ(expected.has_value(), box.has_value());
        if (box) {
            ASSERT_EQ(*expected, box->text);
        }
    }
}

}  // namespace
