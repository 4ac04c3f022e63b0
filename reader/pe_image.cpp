// The PE image of a DLL read from its file bytes. Every offset is checked
// against the file, so a damaged file gives an error naming the structure
// rather than a crash.
#include "reader/pe_image.h"

#include <algorithm>
#include <map>

namespace qorrcja {

namespace {

// File bytes of a 32-bit image are read into a PeImage in a fixed order: DOS header, file header,
// optional header, section table, then exports and imports. The last two depend on the section
// table, because the directories hold RVAs that FileOffset must turn into file offsets. Damage
// that makes a structure unreadable ends the parse with an error, while contradictions that leave
// the rest readable are collected as sentences in pe.faults.
constexpr uint16_t kDosSignature = 0x5A4D;       // "MZ"
constexpr uint32_t kNtSignature = 0x00004550;    // "PE\0\0"
constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint32_t kOrdinalFlag = 0x80000000u;
// The directories start 96 bytes into the optional header, after its fixed fields, so 96 is also
// the smallest optional header size ReadPe accepts.
constexpr size_t kFileHeader = 20, kDirectoriesAt = 96, kSectionHeader = 40, kImportDescriptor = 20;
constexpr size_t kDirectoryCount = 16;

// A zero-terminated string of at most `max` characters.
std::string Cstr(const ByteReader& r, uint64_t at, const char* what, size_t max = 512)
{
    std::string s;
    for (uint64_t p = at; s.size() < max; ++p) {
        // Asked before the read, so that the error gives the start of the string and what it is
        // rather than the byte where the data ran out.
        if (!r.Holds(p, 1))
            r.Fail(at, std::string(what) + ": no terminating zero before the end of the file");
        uint8_t c = r.U8(p);
        if (c == 0)
            return s;
        s += static_cast<char>(c);
    }
    r.Fail(at, std::string(what) + ": longer than " + std::to_string(max) + " characters");
}

// Wraps FileOffset for structures that must exist: a missing mapping becomes a failure. `from` is
// the file offset of the field that held the RVA, so the error points at the reference and not at
// the place it fails to reach.
uint64_t Offset(const ByteReader& r, const PeImage& pe, uint32_t rva, uint64_t size, uint64_t from,
                const char* what)
{
    auto at = FileOffset(pe, rva, size);
    if (!at)
        r.Fail(from, std::string(what) + " at RVA " + HexOffset(rva) + " lies in no section's file bytes");
    return *at;
}

// Walks the address table by index and, for an index in use, searches the ordinal table for a
// name. The ordinal table holds unbiased indexes: with a base of 5, index 2 is exported as ordinal
// 7 but is matched by an entry of 2.
void ReadExports(const ByteReader& file, PeImage& pe)
{
    // The list holds only the directories the optional header has room for, so its size is tested
    // before it is indexed. An RVA of 0 means the image has no such directory.
    if (pe.directories.size() <= kExportDirectory || pe.directories[kExportDirectory].rva == 0)
        return;
    const auto dir = pe.directories[kExportDirectory];
    // A reader of its own over the same bytes, so that errors name the export directory.
    ByteReader r(file.data(), file.size(), "export directory");
    const uint64_t at = Offset(r, pe, dir.rva, 40, 0, "the export directory");
    const uint32_t nameRva = r.U32(at + 12), base = r.U32(at + 16), functionCount = r.U32(at + 20),
                   nameCount = r.U32(at + 24), functionsRva = r.U32(at + 28), namesRva = r.U32(at + 32),
                   ordinalsRva = r.U32(at + 36);
    if (nameRva)
        pe.exportName = Cstr(r, Offset(r, pe, nameRva, 1, at + 12, "the DLL name"), "the DLL name");
    // The ordinal table stores 16-bit indexes, so functions past 65536 could have no name there;
    // the limit also bounds the loops below.
    if (functionCount > 0x10000)
        r.Fail(at + 20, std::to_string(functionCount) + " functions");
    if (nameCount > functionCount)
        r.Fail(at + 24, std::to_string(nameCount) + " names for " + std::to_string(functionCount) + " functions");
    // The tables are mapped as a whole, so the loops can index them without mapping again. An
    // empty table is not looked up, since its RVA may be 0. The 4ull makes the product 64 bits
    // wide.
    const uint64_t functions = functionCount ? Offset(r, pe, functionsRva, 4ull * functionCount, at + 28, "the address table") : 0;
    const uint64_t names = nameCount ? Offset(r, pe, namesRva, 4ull * nameCount, at + 32, "the name table") : 0;
    const uint64_t ordinals = nameCount ? Offset(r, pe, ordinalsRva, 2ull * nameCount, at + 36, "the ordinal table") : 0;
    for (uint32_t i = 0; i < functionCount; ++i) {
        PeExport e;
        e.ordinal = base + i;
        e.rva = r.U32(functions + 4 * i);
        // An address of 0 marks an unused ordinal. Skipping it leaves gaps, so a position in
        // pe.exports is not an index into the address table; use the ordinal field.
        if (e.rva == 0)
            continue;
        for (uint32_t n = 0; n < nameCount; ++n)
            if (r.U16(ordinals + 2 * n) == i) {
                const uint32_t rva = r.U32(names + 4 * n);
                e.name = Cstr(r, Offset(r, pe, rva, 1, names + 4 * n, "an export name"), "an export name");
            }
        // An address inside the export directory is a forwarder string.
        if (e.rva >= dir.rva && e.rva - dir.rva < dir.size)
            e.forwarder = Cstr(r, Offset(r, pe, e.rva, 1, functions + 4 * i, "a forwarder"), "a forwarder");
        pe.exports.push_back(e);
    }
}

// Walks the 20-byte descriptors, one per DLL, and the table of four-byte thunks that each points
// to. Only the descriptor whose table has not been met before lists names; a later one with the
// same table records the index of the first. Reaching the overall limit on names ends the walk
// without an error and leaves a note in importsCut.
void ReadImports(const ByteReader& file, PeImage& pe)
{
    if (pe.directories.size() <= kImportDirectory || pe.directories[kImportDirectory].rva == 0)
        return;
    ByteReader r(file.data(), file.size(), "import directory");
    const uint64_t at = Offset(r, pe, pe.directories[kImportDirectory].rva, kImportDescriptor, 0, "the import directory");
    // A table that several descriptors share is read once; the work of all
    // the tables together is capped, so a crafted file cannot make the
    // reader list the same names millions of times.
    std::map<uint64_t, size_t> tablesRead;
    size_t total = 0;
    for (uint64_t d = at;; d += kImportDescriptor) {
        const uint32_t lookup = r.U32(d), nameRva = r.U32(d + 12), first = r.U32(d + 16);
        // The descriptors have no count: one with neither a name nor an address table ends them.
        if (nameRva == 0 && first == 0)
            break;
        if (pe.imports.size() >= 0x1000)
            r.Fail(d, "more than 4096 imported DLLs");
        PeImport imp;
        imp.dll = Cstr(r, Offset(r, pe, nameRva, 1, d + 12, "a DLL name"), "a DLL name");
        imp.lookupRva = lookup;
        imp.addressRva = first;
        imp.nameRva = nameRva;
        // The lookup table, or the address table when the linker left none.
        const uint32_t table = lookup ? lookup : first;
        // The key is the file offset and not the RVA, so tables reached through different RVAs
        // still count as one when they start at the same byte.
        const uint64_t thunks = Offset(r, pe, table, 4, d, "a lookup table");
        const auto shared = tablesRead.find(thunks);
        if (shared != tablesRead.end()) {
            // The index leads to an import that read the table itself and never to another sharer,
            // because only readers are entered in tablesRead.
            imp.sharesTableOf = shared->second;
            pe.imports.push_back(std::move(imp));
            continue;
        }
        // The import is not yet pushed, so the current size is the index it will get.
        tablesRead[thunks] = pe.imports.size();
        for (uint64_t t = thunks;; t += 4) {
            const uint32_t thunk = r.U32(t);
            if (thunk == 0)
                break;
            if (imp.names.size() >= 0x10000)
                r.Fail(thunks, "more than 65536 imports from " + imp.dll);
            // Tested after the zero that ends a table, so a table that ends exactly at the limit
            // is still complete. The names read so far are kept with their DLL, and pe stays
            // usable.
            if (total >= kMaxImportNames) {
                pe.importsCut = "more than " + std::to_string(kMaxImportNames) + " imported names in all: " +
                                imp.dll + " and the DLLs after it from the lookup table at " + HexOffset(t) +
                                " on are not read";
                pe.imports.push_back(std::move(imp));
                return;
            }
            ++total;
            // The top bit marks an import by ordinal, held in the low 16 bits: 0x80000011 becomes
            // "#17". The 0 pushed beside it keeps names and hintNameRvas the same length, so one
            // index serves both.
            if (thunk & kOrdinalFlag) {
                imp.names.push_back("#" + std::to_string(thunk & 0xFFFF));
                imp.hintNameRvas.push_back(0);
            } else {
                imp.hintNameRvas.push_back(thunk);
                // The thunk points to a two-byte hint and then the name, so three bytes are the
                // least that can be there: the hint and a terminating zero.
                const uint64_t hint = Offset(r, pe, thunk, 3, t, "an import name");
                imp.names.push_back(Cstr(r, hint + 2, "an import name"));
            }
        }
        pe.imports.push_back(std::move(imp));
    }
}

// Header values that contradict the image's form or one another: what the
// linker never writes, so the file is damaged or crafted.
void CheckHeaders(uint64_t opt, PeImage& pe)
{
    const uint64_t fh = pe.ntHeaders + 4;
    struct Wide { uint16_t machine; const char* name; };
    static const Wide wide[] = {{0x8664, "x64"}, {0xAA64, "ARM64"}, {0x0200, "Itanium"}};
    // ReadPe has already refused a magic other than 0x10B, so a 64-bit machine here contradicts
    // the optional header.
    for (const auto& w : wide)
        if (pe.machine == w.machine)
            pe.faults.push_back("file header at " + HexOffset(fh) + ": machine " + HexOffset(w.machine) + " (" +
                                w.name + ") is a 64-bit one, in a 32-bit optional header (magic 0x10B)");
    // v & (v - 1) clears the lowest set bit, which leaves 0 only for a power of two: 0x200 & 0x1FF
    // is 0, but 0x300 & 0x2FF is 0x200. Zero would pass that test and is ruled out first.
    auto power = [](uint32_t v) { return v != 0 && (v & (v - 1)) == 0; };
    if (!power(pe.fileAlignment))
        pe.faults.push_back("optional header at " + HexOffset(opt + 36) + ": file alignment " +
                            std::to_string(pe.fileAlignment) + ", not a power of two");
    // The two alignments are compared only when both are powers of two, so a bad value is reported
    // once and not again as a wrong order.
    if (!power(pe.sectionAlignment))
        pe.faults.push_back("optional header at " + HexOffset(opt + 32) + ": section alignment " +
                            std::to_string(pe.sectionAlignment) + ", not a power of two");
    else if (power(pe.fileAlignment) && pe.sectionAlignment < pe.fileAlignment)
        pe.faults.push_back("optional header at " + HexOffset(opt + 32) + ": section alignment " +
                            std::to_string(pe.sectionAlignment) + " is less than the file alignment " +
                            std::to_string(pe.fileAlignment));
}

// Faults of the headers that the loader would not pass over silently and
// that make the resources read here differ from what it maps.
void CheckLayout(const ByteReader& oh, uint64_t opt, uint32_t stated, size_t room, PeImage& pe)
{
    if (stated <= kResourceDirectory && room > kResourceDirectory) {
        // Read straight from the header, because pe.directories stops at the stated count. With 2
        // stated and room for 16, the slot at 96 + 8 * 2 = 112 lies inside the header but not in
        // the list.
        const uint32_t rva = oh.U32(opt + kDirectoriesAt + 8 * kResourceDirectory);
        if (rva != 0)
            pe.faults.push_back("the optional header counts " + std::to_string(stated) +
                                " directories, so the resource directory its slot holds (RVA " + HexOffset(rva) +
                                ") is left out, as the loader leaves it out");
    }
    // A pair is visited once, with b the later section in the table, the one FileOffset tries
    // first.
    for (size_t i = 0; i < pe.sections.size(); ++i)
        for (size_t k = i + 1; k < pe.sections.size(); ++k) {
            const PeSection& a = pe.sections[i];
            const PeSection& b = pe.sections[k];
            // The loader maps a section's virtual size, or its file bytes without one.
            const uint64_t aEnd = uint64_t(a.virtualAddress) + (a.virtualSize ? a.virtualSize : a.rawSize);
            const uint64_t bEnd = uint64_t(b.virtualAddress) + (b.virtualSize ? b.virtualSize : b.rawSize);
            // The ends are exclusive: a section at 0x1000 of size 0x1000 ends at 0x2000 and does
            // not overlap one that starts there. They are 64 bits wide so that a range near the
            // top of the address space does not wrap.
            if (a.virtualAddress < bEnd && b.virtualAddress < aEnd)
                pe.faults.push_back("sections " + std::to_string(i + 1) + " " + a.name + " and " +
                                    std::to_string(k + 1) + " " + b.name + " overlap at RVA " +
                                    HexOffset(std::max(a.virtualAddress, b.virtualAddress)) +
                                    ", which the loader refuses; RVAs there are read through the later one");
        }
}

}  // namespace

// The offset is the distance into the section added to its raw pointer: with a section at RVA
// 0x1000 and raw pointer 0x400, RVA 0x1010 is at 0x410. A section that does not hold the whole
// range is passed over and an earlier one may still match; a range is never pieced together from
// two.
std::optional<uint64_t> FileOffset(const PeImage& pe, uint32_t rva, uint64_t size)
{
    // Where sections overlap (a damaged file), the later one is the one a
    // loader that maps them in order leaves in place.
    for (auto it = pe.sections.rbegin(); it != pe.sections.rend(); ++it) {
        const PeSection& s = *it;
        if (rva < s.virtualAddress)
            continue;
        const uint64_t into = rva - s.virtualAddress;
        const uint64_t span = std::max(s.virtualSize, s.rawSize);
        // fileBytes is the limit that counts: a section may be larger in memory than in the file,
        // and an RVA in that extra part has no offset. With 0x200 bytes in the file, 0x10 bytes at
        // 0x1F0 fit and 0x11 do not.
        if (into < span && into + size <= s.fileBytes)
            return uint64_t(s.rawPointer) + into;
    }
    return std::nullopt;
}

// Fills a PeImage from the front of the file to the back, checking a structure's extent before
// reading its fields. The readers differ only in the name they give to errors. Anything that uses
// FileOffset has to come after the section loops.
static PeImage ReadPe(ByteView file)
{
    ByteReader dos(file, "DOS header");
    dos.Need(0, 0x40);
    if (dos.U16(0) != kDosSignature)
        dos.Fail(0, "no MZ signature");
    // The word at 0x3C holds the offset of the PE signature; the 0x40 bytes checked above include
    // it.
    const uint64_t nt = dos.U32(0x3C);
    ByteReader r(file, "PE header");
    r.Need(nt, 4 + kFileHeader, "signature and file header");
    if (r.U32(nt) != kNtSignature)
        r.Fail(nt, "no PE signature");
    PeImage pe;
    const uint64_t fh = nt + 4;
    pe.machine = r.U16(fh);
    const uint16_t sectionCount = r.U16(fh + 2);
    pe.timeDateStamp = r.U32(fh + 4);
    const uint16_t optionalSize = r.U16(fh + 16);
    pe.ntHeaders = static_cast<uint32_t>(nt);
    pe.optionalHeaderSize = optionalSize;
    pe.characteristics = r.U16(fh + 18);
    const uint64_t opt = fh + kFileHeader;
    ByteReader oh(file, "optional header");
    // Only the magic is required at first, so an image of another format is refused for its magic
    // and not for its size.
    oh.Need(opt, 2, "magic");
    pe.magic = oh.U16(opt);
    if (pe.magic != kPe32Magic)
        oh.Fail(opt, "magic " + HexOffset(pe.magic) + ", not a 32-bit image (0x10B)");
    // Besides covering the fields read below, this keeps the subtraction that computes `room` from
    // wrapping.
    if (optionalSize < kDirectoriesAt)
        oh.Fail(fh + 16, "size " + std::to_string(optionalSize) + " leaves no room for its fields");
    oh.Need(opt, optionalSize, "its stated size");
    pe.linkerMajor = oh.U8(opt + 2);
    pe.linkerMinor = oh.U8(opt + 3);
    pe.entryPoint = oh.U32(opt + 16);
    pe.imageBase = oh.U32(opt + 28);
    pe.sectionAlignment = oh.U32(opt + 32);
    pe.fileAlignment = oh.U32(opt + 36);
    pe.osMajor = oh.U16(opt + 40);
    pe.osMinor = oh.U16(opt + 42);
    pe.imageMajor = oh.U16(opt + 44);
    pe.imageMinor = oh.U16(opt + 46);
    pe.subsystemMajor = oh.U16(opt + 48);
    pe.subsystemMinor = oh.U16(opt + 50);
    pe.sizeOfHeaders = oh.U32(opt + 60);
    pe.checksum = oh.U32(opt + 64);
    pe.subsystem = oh.U16(opt + 68);
    pe.dllCharacteristics = oh.U16(opt + 70);
    // Only the directories the optional header has room for are real.
    const uint32_t stated = oh.U32(opt + 92);
    const size_t room = (optionalSize - kDirectoriesAt) / 8;
    // The smallest of three limits: an optional header of 120 bytes has room for (120 - 96) / 8 =
    // 3 directories, even if it states 16.
    const size_t count = std::min<size_t>({stated, kDirectoryCount, room});
    for (size_t i = 0; i < count; ++i)
        pe.directories.push_back({oh.U32(opt + kDirectoriesAt + 8 * i), oh.U32(opt + kDirectoriesAt + 8 * i + 4)});
    ByteReader st(file, "section table");
    // The section table follows the optional header's stated size, not the last directory read.
    const uint64_t sections = opt + optionalSize;
    st.Need(sections, kSectionHeader * uint64_t(sectionCount),
            (std::to_string(sectionCount) + " section headers").c_str());
    for (uint64_t i = 0; i < sectionCount; ++i) {
        const uint64_t at = sections + i * kSectionHeader;
        PeSection s;
        // A name that fills its eight bytes has no terminating zero, hence both conditions.
        for (uint64_t k = 0; k < 8 && st.U8(at + k); ++k)
            s.name += static_cast<char>(st.U8(at + k));
        s.virtualSize = st.U32(at + 8);
        s.virtualAddress = st.U32(at + 12);
        s.rawSize = st.U32(at + 16);
        s.rawPointer = st.U32(at + 20);
        s.characteristics = st.U32(at + 36);
        s.fileBytes = s.rawSize;
        pe.sections.push_back(s);
    }
    // The section whose bytes come last in the file may be cut short by its
    // end (a file cut by a byte loses the tail of its debug section): it is
    // read as far as it goes. Any other section cut short means the file
    // lacks more than its tail.
    const PeSection* last = nullptr;
    // Sections without raw bytes do not count, and of two with the same raw pointer the later in
    // the table wins. `last` points into pe.sections, so nothing may be added to that vector until
    // the loop below is done.
    for (const auto& s : pe.sections)
        if (s.rawSize && (!last || s.rawPointer >= last->rawPointer))
            last = &s;
    for (size_t i = 0; i < pe.sections.size(); ++i) {
        PeSection& s = pe.sections[i];
        if (!s.rawSize || st.Holds(s.rawPointer, s.rawSize))
            continue;
        const std::string what = "section " + s.name + ": " + std::to_string(s.rawSize) + " bytes at " +
                                 HexOffset(s.rawPointer) + " run past the end of the file (" +
                                 std::to_string(file.size) + " bytes)";
        // Even the last section is an error when it starts at or past the end of the file, as none
        // of its bytes are there. Past this test the subtraction below cannot wrap.
        if (&s != last || s.rawPointer >= file.size)
            st.Fail(sections + i * kSectionHeader + 16, what);
        // In a file of 0x1000 bytes, a section of 0x400 bytes at 0xE00 keeps 0x200. FileOffset
        // goes by this number, so an RVA in the lost tail has no offset.
        s.fileBytes = static_cast<uint32_t>(file.size - s.rawPointer);
        pe.faults.push_back(what + ": the file holds the first " + std::to_string(s.fileBytes) +
                            ", and the rest is not read");
    }
    CheckHeaders(opt, pe);
    CheckLayout(oh, opt, stated, room, pe);
    // Exports and imports come last because they map RVAs through the sections and their final
    // fileBytes.
    ReadExports(r, pe);
    ReadImports(r, pe);
    return pe;
}

Parsed<PeImage> ParsePe(ByteView file)
{
    return Catch([&] { return ReadPe(file); });
}

}  // namespace qorrcja
