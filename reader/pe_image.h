// The PE image of a DLL read from its file bytes: header fields and flags,
// the section table, and the export and import lists.
#pragma once

#include "reader/byte_reader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qorrcja {

struct PeSection {
    std::string name;
    uint32_t virtualAddress = 0, virtualSize = 0, rawPointer = 0, rawSize = 0;
    // The raw bytes the file holds: rawSize, or fewer for the section last
    // in a file that was cut short (a fault).
    uint32_t fileBytes = 0;
    uint32_t characteristics = 0;
};

struct PeExport {
    uint32_t ordinal = 0;   // biased by the directory's base
    std::string name;       // empty when exported by ordinal only
    uint32_t rva = 0;
    std::string forwarder;  // "DLL.Name" when the entry forwards
};

struct PeImport {
    std::string dll;
    std::vector<std::string> names;   // "#N" for imports by ordinal
    // The lookup table is one an earlier descriptor reads too: the index of
    // that import, whose names these are; names is then left empty.
    std::optional<size_t> sharesTableOf;
    // Where the descriptor's tables and names lie, for a map of the file:
    // the lookup and address tables (0 when absent), the DLL name, and each
    // import's hint and name (0 for one by ordinal).
    uint32_t lookupRva = 0, addressRva = 0, nameRva = 0;
    std::vector<uint32_t> hintNameRvas;
};

struct PeImage {
    uint16_t machine = 0, characteristics = 0;
    uint32_t timeDateStamp = 0;
    uint32_t ntHeaders = 0;           // file offset of the PE signature (e_lfanew)
    uint16_t optionalHeaderSize = 0;
    uint32_t sizeOfHeaders = 0;
    uint16_t magic = 0;               // 0x10B for 32-bit images
    uint8_t linkerMajor = 0, linkerMinor = 0;
    uint32_t entryPoint = 0, imageBase = 0, sectionAlignment = 0, fileAlignment = 0;
    uint16_t osMajor = 0, osMinor = 0, imageMajor = 0, imageMinor = 0, subsystemMajor = 0, subsystemMinor = 0;
    uint32_t checksum = 0;
    uint16_t subsystem = 0, dllCharacteristics = 0;
    struct Directory { uint32_t rva = 0, size = 0; };
    std::vector<Directory> directories;   // IMAGE_DIRECTORY_ENTRY_* order
    std::vector<PeSection> sections;
    std::string exportName;               // the DLL name the export directory gives
    std::vector<PeExport> exports;        // ordinal order
    std::vector<PeImport> imports;        // stored order
    // Where the imports were cut short, because they name more than any
    // image does in all: what was left unread.
    std::string importsCut;
    // Header faults that hide or misplace what the image holds (a directory
    // count that leaves the resource directory out, sections whose ranges
    // overlap, a last section cut short by the end of the file) or that
    // contradict one another (a 64-bit machine in a 32-bit header, an
    // alignment of 0): one sentence each.
    std::vector<std::string> faults;
};

// Directory indexes of the optional header.
enum : size_t { kExportDirectory = 0, kImportDirectory = 1, kResourceDirectory = 2 };

// Imports read in all, across every descriptor, before the rest is cut.
constexpr size_t kMaxImportNames = 0x20000;

// Parses a 32-bit image; the error names the header or table that runs past
// the bytes or points where no section is, or the section other than the
// last in the file whose bytes run past its end.
Parsed<PeImage> ParsePe(ByteView file);

// File offset of `size` bytes at `rva`, through the section that holds
// them (the later one where sections overlap); nullopt when no section's
// file bytes hold them all.
std::optional<uint64_t> FileOffset(const PeImage& pe, uint32_t rva, uint64_t size = 1);

}  // namespace qorrcja
