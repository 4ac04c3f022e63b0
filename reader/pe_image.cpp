// The PE image of a DLL read from its file bytes. Every offset is checked
// against the file, so a damaged file gives nullopt rather than a crash.
#include "reader/pe_image.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace qorrcja {

namespace {

class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& b) : b_(b) {}

    template <class T>
    bool Get(size_t at, T& v) const
    {
        if (at > b_.size() || b_.size() - at < sizeof v) {
            ok_ = false;
            v = T{};
            return false;
        }
        std::memcpy(&v, b_.data() + at, sizeof v);
        return true;
    }
    template <class T>
    T At(size_t at) const
    {
        T v{};
        Get(at, v);
        return v;
    }
    // A zero-terminated string of at most `max` characters.
    std::string Cstr(size_t at, size_t max = 512) const
    {
        std::string s;
        for (size_t p = at; p < b_.size() && s.size() < max; ++p) {
            if (b_[p] == 0)
                return s;
            s += static_cast<char>(b_[p]);
        }
        ok_ = false;
        return s;
    }
    bool ok() const { return ok_; }
    void Fail() const { ok_ = false; }

private:
    const std::vector<uint8_t>& b_;
    mutable bool ok_ = true;
};

// File offset of an RVA, through the section that holds it.
std::optional<size_t> Offset(const PeImage& pe, uint32_t rva)
{
    for (const auto& s : pe.sections) {
        uint32_t span = std::max(s.virtualSize, s.rawSize);
        if (rva >= s.virtualAddress && rva - s.virtualAddress < span && rva - s.virtualAddress < s.rawSize)
            return size_t(s.rawPointer) + (rva - s.virtualAddress);
    }
    return std::nullopt;
}

bool ReadExports(const Reader& r, PeImage& pe)
{
    if (pe.directories.size() <= IMAGE_DIRECTORY_ENTRY_EXPORT || pe.directories[0].rva == 0)
        return true;
    const auto dir = pe.directories[IMAGE_DIRECTORY_ENTRY_EXPORT];
    auto at = Offset(pe, dir.rva);
    if (!at)
        return false;
    IMAGE_EXPORT_DIRECTORY ed{};
    if (!r.Get(*at, ed))
        return false;
    if (auto name = Offset(pe, ed.Name))
        pe.exportName = r.Cstr(*name);
    auto functions = Offset(pe, ed.AddressOfFunctions);
    auto names = Offset(pe, ed.AddressOfNames);
    auto ordinals = Offset(pe, ed.AddressOfNameOrdinals);
    if (ed.NumberOfFunctions > 0x10000 || ed.NumberOfNames > ed.NumberOfFunctions)
        return false;
    if ((ed.NumberOfFunctions && !functions) || (ed.NumberOfNames && (!names || !ordinals)))
        return false;
    for (uint32_t i = 0; i < ed.NumberOfFunctions; ++i) {
        PeExport e;
        e.ordinal = ed.Base + i;
        e.rva = r.At<uint32_t>(*functions + 4 * i);
        if (e.rva == 0)
            continue;
        for (uint32_t n = 0; n < ed.NumberOfNames; ++n)
            if (r.At<uint16_t>(*ordinals + 2 * n) == i)
                if (auto s = Offset(pe, r.At<uint32_t>(*names + 4 * n)))
                    e.name = r.Cstr(*s);
        // An address inside the export directory is a forwarder string.
        if (e.rva >= dir.rva && e.rva - dir.rva < dir.size)
            if (auto s = Offset(pe, e.rva))
                e.forwarder = r.Cstr(*s);
        pe.exports.push_back(e);
    }
    return r.ok();
}

bool ReadImports(const Reader& r, PeImage& pe)
{
    if (pe.directories.size() <= IMAGE_DIRECTORY_ENTRY_IMPORT || pe.directories[1].rva == 0)
        return true;
    auto at = Offset(pe, pe.directories[IMAGE_DIRECTORY_ENTRY_IMPORT].rva);
    if (!at)
        return false;
    for (size_t d = *at;; d += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        IMAGE_IMPORT_DESCRIPTOR desc{};
        if (!r.Get(d, desc))
            return false;
        if (desc.Name == 0 && desc.FirstThunk == 0)
            break;
        PeImport imp;
        auto name = Offset(pe, desc.Name);
        if (!name)
            return false;
        imp.dll = r.Cstr(*name);
        // The lookup table, or the address table when the linker left none.
        auto thunks = Offset(pe, desc.OriginalFirstThunk ? desc.OriginalFirstThunk : desc.FirstThunk);
        if (!thunks)
            return false;
        for (size_t t = *thunks;; t += 4) {
            uint32_t thunk = 0;
            if (!r.Get(t, thunk))
                return false;
            if (thunk == 0)
                break;
            if (thunk & IMAGE_ORDINAL_FLAG32) {
                imp.names.push_back("#" + std::to_string(thunk & 0xFFFF));
            } else {
                auto hint = Offset(pe, thunk);
                if (!hint)
                    return false;
                imp.names.push_back(r.Cstr(*hint + 2));
            }
            if (imp.names.size() > 0x10000)
                return false;
        }
        pe.imports.push_back(std::move(imp));
        if (pe.imports.size() > 0x1000)
            return false;
    }
    return r.ok();
}

}  // namespace

std::optional<PeImage> ParsePe(const std::vector<uint8_t>& file)
{
    Reader r(file);
    if (r.At<uint16_t>(0) != IMAGE_DOS_SIGNATURE)
        return std::nullopt;
    const size_t nt = r.At<uint32_t>(0x3C);
    if (r.At<uint32_t>(nt) != IMAGE_NT_SIGNATURE)
        return std::nullopt;
    IMAGE_FILE_HEADER fh{};
    if (!r.Get(nt + 4, fh))
        return std::nullopt;
    const size_t opt = nt + 4 + sizeof fh;
    IMAGE_OPTIONAL_HEADER32 oh{};
    if (fh.SizeOfOptionalHeader < offsetof(IMAGE_OPTIONAL_HEADER32, DataDirectory) || !r.Get(opt, oh) ||
        oh.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC)
        return std::nullopt;
    PeImage pe;
    pe.machine = fh.Machine;
    pe.characteristics = fh.Characteristics;
    pe.timeDateStamp = fh.TimeDateStamp;
    pe.magic = oh.Magic;
    pe.linkerMajor = oh.MajorLinkerVersion;
    pe.linkerMinor = oh.MinorLinkerVersion;
    pe.entryPoint = oh.AddressOfEntryPoint;
    pe.imageBase = oh.ImageBase;
    pe.sectionAlignment = oh.SectionAlignment;
    pe.fileAlignment = oh.FileAlignment;
    pe.osMajor = oh.MajorOperatingSystemVersion;
    pe.osMinor = oh.MinorOperatingSystemVersion;
    pe.imageMajor = oh.MajorImageVersion;
    pe.imageMinor = oh.MinorImageVersion;
    pe.subsystemMajor = oh.MajorSubsystemVersion;
    pe.subsystemMinor = oh.MinorSubsystemVersion;
    pe.checksum = oh.CheckSum;
    pe.subsystem = oh.Subsystem;
    pe.dllCharacteristics = oh.DllCharacteristics;
    // Only the directories the optional header has room for are real.
    const size_t room = (fh.SizeOfOptionalHeader - offsetof(IMAGE_OPTIONAL_HEADER32, DataDirectory)) / 8;
    const size_t count = std::min<size_t>({oh.NumberOfRvaAndSizes, IMAGE_NUMBEROF_DIRECTORY_ENTRIES, room});
    for (size_t i = 0; i < count; ++i)
        pe.directories.push_back({oh.DataDirectory[i].VirtualAddress, oh.DataDirectory[i].Size});
    const size_t sections = opt + fh.SizeOfOptionalHeader;
    for (size_t i = 0; i < fh.NumberOfSections; ++i) {
        IMAGE_SECTION_HEADER sh{};
        if (!r.Get(sections + i * sizeof sh, sh))
            return std::nullopt;
        PeSection s;
        s.name.assign(reinterpret_cast<const char*>(sh.Name), strnlen(reinterpret_cast<const char*>(sh.Name), 8));
        s.virtualAddress = sh.VirtualAddress;
        s.virtualSize = sh.Misc.VirtualSize;
        s.rawPointer = sh.PointerToRawData;
        s.rawSize = sh.SizeOfRawData;
        s.characteristics = sh.Characteristics;
        if (s.rawSize && (s.rawPointer > file.size() || file.size() - s.rawPointer < s.rawSize))
            return std::nullopt;
        pe.sections.push_back(s);
    }
    if (!ReadExports(r, pe) || !ReadImports(r, pe) || !r.ok())
        return std::nullopt;
    return pe;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::wstring& path)
{
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return std::nullopt;
    LARGE_INTEGER size{};
    std::optional<std::vector<uint8_t>> out;
    if (GetFileSizeEx(f, &size) && size.QuadPart < (1LL << 30)) {
        std::vector<uint8_t> bytes(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        if (bytes.empty() || (ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
                              got == bytes.size()))
            out = std::move(bytes);
    }
    CloseHandle(f);
    return out;
}

}  // namespace qorrcja
