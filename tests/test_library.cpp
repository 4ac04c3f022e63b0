// The library as a module: how it loads, what it exports and imports, and
// which resource types it carries.
#include "support/import_patch.h"
#include "support/library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

const IMAGE_NT_HEADERS32* Headers(HMODULE module)
{
    auto* base = reinterpret_cast<const BYTE*>(module);
    return reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
}

TEST(Module, LoadsAsA32BitDllThatOptsIntoAslrAndDep)
{
    HMODULE lib = qorrcja::Library();
    ASSERT_NE(lib, nullptr) << "LoadLibrary failed: " << GetLastError();
    const auto* nt = Headers(lib);
    EXPECT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
    EXPECT_EQ(nt->OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR32_MAGIC);
    EXPECT_TRUE(nt->FileHeader.Characteristics & IMAGE_FILE_DLL);
    EXPECT_TRUE(nt->OptionalHeader.DllCharacteristics & IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE);
    EXPECT_TRUE(nt->OptionalHeader.DllCharacteristics & IMAGE_DLLCHARACTERISTICS_NX_COMPAT);
    // Relocations make the dynamic base usable.
    EXPECT_NE(nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_BASERELOC].Size, 0u);
}

DWORD WINAPI DoNothing(LPVOID)
{
    return 0;
}

TEST(Module, LoadsAndUnloadsRepeatedlyAndFromOtherThreads)
{
    std::wstring path = qorrcja::BuildPath(L"qorrcja_.dll");
    for (int i = 0; i < 20; ++i) {
        HMODULE h = LoadLibraryExW(path.c_str(), nullptr, 0);
        ASSERT_NE(h, nullptr);
        EXPECT_TRUE(FreeLibrary(h));
    }
    // Thread attach and detach notifications while the library is loaded.
    HMODULE h = LoadLibraryW(path.c_str());
    ASSERT_NE(h, nullptr);
    HANDLE threads[8];
    for (auto& t : threads)
        t = CreateThread(nullptr, 0, DoNothing, nullptr, 0, nullptr);
    WaitForMultipleObjects(8, threads, TRUE, 10000);
    for (auto t : threads)
        CloseHandle(t);
    EXPECT_TRUE(FreeLibrary(h));
}

TEST(Module, LoadsAsDataFileForResourcesOnly)
{
    HMODULE h = LoadLibraryExW(qorrcja::BuildPath(L"qorrcja_.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(qorrcja::LoadText(h, 9999, 64), L"Base3.2Res1");
    FreeLibrary(h);
}

TEST(Module, ExportsOnlyTheReporterByPlainNameAtOrdinalOne)
{
    HMODULE lib = qorrcja::Library();
    auto* base = reinterpret_cast<const BYTE*>(lib);
    const auto& dir = Headers(lib)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    ASSERT_NE(dir.VirtualAddress, 0u);
    auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    EXPECT_STREQ(reinterpret_cast<const char*>(base + exports->Name), "qorrcja_.dll");
    EXPECT_EQ(exports->NumberOfFunctions, 1u);
    EXPECT_EQ(exports->NumberOfNames, 1u);
    EXPECT_EQ(exports->Base, 1u);
    auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    EXPECT_STREQ(reinterpret_cast<const char*>(base + names[0]), "ZetDisplayComResLoadError");

    FARPROC byName = GetProcAddress(lib, "ZetDisplayComResLoadError");
    FARPROC byOrdinal = GetProcAddress(lib, MAKEINTRESOURCEA(1));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName, byOrdinal);
    EXPECT_EQ(GetProcAddress(lib, "ZetDisplayComResLoadError@24"), nullptr);
    EXPECT_EQ(GetProcAddress(lib, "_ZetDisplayComResLoadError@24"), nullptr);
    EXPECT_EQ(GetProcAddress(lib, MAKEINTRESOURCEA(2)), nullptr);
}

TEST(Module, ImportsOnlyFromKernel32User32AndAdvapi32)
{
    std::set<std::string> dlls;
    std::set<std::string> functions;
    for (const auto& dll : qorrcja::Imports(qorrcja::Library())) {
        std::string name = dll.name;
        std::transform(name.begin(), name.end(), name.begin(), [](char c) { return static_cast<char>(toupper(c)); });
        dlls.insert(name);
        functions.insert(dll.functions.begin(), dll.functions.end());
    }
    EXPECT_EQ(dlls, (std::set<std::string>{"ADVAPI32.DLL", "KERNEL32.DLL", "USER32.DLL"}));
    // The reporter's platform calls, and the code page query for cutting texts.
    EXPECT_EQ(functions, (std::set<std::string>{"RegOpenKeyA", "RegQueryValueExA", "RegCloseKey", "GetModuleFileNameA",
                                                "IsDBCSLeadByte", "LoadStringA", "wsprintfA", "MessageBoxA"}));
}

TEST(Module, CarriesNoResourceTypeBeyondTheCatalogue)
{
    const std::vector<ULONG_PTR> found = qorrcja::ResourceTypes(qorrcja::Library());
    const std::set<ULONG_PTR> types(found.begin(), found.end());
    const std::set<ULONG_PTR> allowed{1, 2, 3, 5, 6, 12, 14, 16};
    for (ULONG_PTR t : types)
        EXPECT_TRUE(allowed.count(t)) << "unexpected resource type " << t;
    EXPECT_FALSE(types.count(24)) << "the library carries a manifest";
}

}  // namespace
