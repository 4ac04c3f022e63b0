// The library as a module: how it loads, what it exports and imports, and
// which resource types it carries.
#include "reader/pe_image.h"
#include "support/library.h"

#include "zetdisplaycomres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

namespace {

// The library's file as the PE reader sees it.
qorrcja::PeImage Image()
{
    // ADD_FAILURE records the problem and lets the function return, where an ASSERT macro would
    // not compile because it needs a void function. The caller then goes on with a default
    // PeImage, so its own checks fail as well.
    auto bytes = qorrcja::ReadFileBytes(qorrcja::BuildPath(L"qorrcja_.dll"));
    if (!bytes) {
        ADD_FAILURE() << "the library's file cannot be read";
        return {};
    }
    auto image = qorrcja::ParsePe(*bytes);
    if (!image) {
        ADD_FAILURE() << "the library's file cannot be read as a PE image: " << image.error().what();
        return {};
    }
    return *image;
}

TEST(Module, LoadsAsA32BitDllThatOptsIntoAslrAndDep)
{
    HMODULE lib = qorrcja::Library();
    ASSERT_NE(nullptr, lib) << "LoadLibrary failed: " << GetLastError();
    const qorrcja::PeImage image = Image();
    EXPECT_EQ(IMAGE_FILE_MACHINE_I386, image.machine);
    EXPECT_EQ(IMAGE_NT_OPTIONAL_HDR32_MAGIC, image.magic);
    EXPECT_TRUE(image.characteristics & IMAGE_FILE_DLL);
    EXPECT_TRUE(image.dllCharacteristics & IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE);
    EXPECT_TRUE(image.dllCharacteristics & IMAGE_DLLCHARACTERISTICS_NX_COMPAT);
    // Relocations make the dynamic base usable.
    ASSERT_GT(image.directories.size(), size_t(IMAGE_DIRECTORY_ENTRY_BASERELOC));
    // The index is in range only because of the ASSERT before it: base relocations are entry 5, so
    // the image must list at least six directories.
    EXPECT_NE(0u, image.directories[IMAGE_DIRECTORY_ENTRY_BASERELOC].size);
}

DWORD WINAPI DoNothing(LPVOID)
{
    return 0;
}

TEST(Module, LoadsAndUnloadsRepeatedlyAndFromOtherThreads)
{
    std::wstring path = qorrcja::BuildPath(L"qorrcja_.dll");
    for (int i = 0; i < 20; ++i) {
        // Flags of 0 make this behave like LoadLibraryW. Each load is paired with one free, so a
        // pass leaves the module's reference count where it found it.
        HMODULE h = LoadLibraryExW(path.c_str(), nullptr, 0);
        ASSERT_NE(nullptr, h);
        EXPECT_TRUE(FreeLibrary(h));
    }
    // Thread attach and detach notifications while the library is loaded.
    HMODULE h = LoadLibraryW(path.c_str());
    ASSERT_NE(nullptr, h);
    HANDLE threads[8];
    for (auto& t : threads)
        t = CreateThread(nullptr, 0, DoNothing, nullptr, 0, nullptr);
    // TRUE waits for all eight threads, for at most ten seconds, so that they can finish while the
    // library is still held by h.
    WaitForMultipleObjects(8, threads, TRUE, 10000);
    for (auto t : threads)
        CloseHandle(t);
    EXPECT_TRUE(FreeLibrary(h));
}

TEST(Module, LoadsAsDataFileForResourcesOnly)
{
    // A data file mapping runs no DllMain and resolves no imports, so the handle serves resource
    // calls alone.
    HMODULE h = LoadLibraryExW(qorrcja::BuildPath(L"qorrcja_.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(qorrcja::Wide(ZETDISPLAYCOMRES_VERSION_TAG), qorrcja::LoadText(h, IDS_RESOURCE_VERSION, 64));
    FreeLibrary(h);
}

TEST(Module, ExportsOnlyTheReporterByPlainNameAtOrdinalOne)
{
    HMODULE lib = qorrcja::Library();
    const qorrcja::PeImage image = Image();
    EXPECT_EQ("qorrcja_.dll", image.exportName);
    ASSERT_EQ(1u, image.exports.size());
    EXPECT_EQ(1u, image.exports[0].ordinal);
    EXPECT_EQ("ZetDisplayComResLoadError", image.exports[0].name);
    EXPECT_EQ("", image.exports[0].forwarder);

    FARPROC byName = GetProcAddress(lib, "ZetDisplayComResLoadError");
    // GetProcAddress takes a pointer whose high word is zero as an ordinal, which is what
    // MAKEINTRESOURCEA builds.
    FARPROC byOrdinal = GetProcAddress(lib, MAKEINTRESOURCEA(1));
    ASSERT_NE(nullptr, byName);
    EXPECT_EQ(byName, byOrdinal);
    // A 32-bit stdcall function taking 24 bytes of arguments is decorated with "@24", so finding
    // either form would mean the plain name had been lost.
    EXPECT_EQ(nullptr, GetProcAddress(lib, "ZetDisplayComResLoadError@24"));
    EXPECT_EQ(nullptr, GetProcAddress(lib, "_ZetDisplayComResLoadError@24"));
    EXPECT_EQ(nullptr, GetProcAddress(lib, MAKEINTRESOURCEA(2)));
}

TEST(Module, ImportsOnlyFromKernel32User32AndAdvapi32)
{
    std::set<std::string> dlls;
    std::set<std::string> functions;
    // Binding the loop to a data member of the temporary keeps the whole PeImage alive until the
    // loop ends.
    for (const qorrcja::PeImport& dll : Image().imports) {
        std::string name = dll.dll;
        // Module names are not case-sensitive on Windows, so they are raised to capitals before
        // the exact comparison below.
        std::transform(name.begin(), name.end(), name.begin(), [](char c) { return static_cast<char>(toupper(c)); });
        dlls.insert(name);
        functions.insert(dll.names.begin(), dll.names.end());
    }
    // Set equality works both ways: an import that disappears fails the test just like a new one.
    EXPECT_EQ((std::set<std::string>{"ADVAPI32.DLL", "KERNEL32.DLL", "USER32.DLL"}), dlls);
    // The reporter's platform calls, and the code page query for cutting texts.
    EXPECT_EQ((std::set<std::string>{"RegOpenKeyA", "RegQueryValueExA", "RegCloseKey", "GetModuleFileNameA",
                                     "IsDBCSLeadByte", "LoadStringA", "wsprintfA", "MessageBoxA"}), functions);
}

TEST(Module, CarriesNoResourceTypeBeyondTheCatalogue)
{
    const std::vector<ULONG_PTR> found = qorrcja::ResourceTypes(qorrcja::Library());
    const std::set<ULONG_PTR> types(found.begin(), found.end());
    auto number = [](LPCWSTR type) { return reinterpret_cast<ULONG_PTR>(type); };
    const std::set<ULONG_PTR> allowed{number(RT_CURSOR),       number(RT_BITMAP), number(RT_ICON),
                                      number(RT_DIALOG),       number(RT_STRING), number(RT_GROUP_CURSOR),
                                      number(RT_GROUP_ICON),   number(RT_VERSION)};
    // The check runs one way. A type outside the list fails, but an allowed type that the library
    // lacks does not.
    for (ULONG_PTR t : types)
        EXPECT_EQ(1u, allowed.count(t)) << "unexpected resource type " << t;
    // RT_MANIFEST is not in the allowed set either, so a manifest also fails the loop above; this
    // line gives it a message of its own.
    EXPECT_EQ(0u, types.count(number(RT_MANIFEST))) << "the library carries a manifest";
}

}  // namespace
