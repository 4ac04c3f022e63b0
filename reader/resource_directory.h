// The resource directory of a PE image read from its file bytes: the tree
// of type, name and language tables and the data entries at its leaves,
// with every table, name and data range checked against the section.
#pragma once

#include "reader/byte_reader.h"
#include "reader/pe_image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qorrcja {

// A type or a name: a number, or a string stored in the directory.
struct ResourceKey {
    bool named = false;
    uint16_t id = 0;
    std::wstring name;
    bool operator==(const ResourceKey& o) const { return named == o.named && id == o.id && name == o.name; }
    bool operator!=(const ResourceKey& o) const { return !(*this == o); }
};

// One resource in one language: where its data entry says its bytes are.
struct ResourceEntry {
    ResourceKey type, name;
    uint16_t lang = 0;
    uint32_t rva = 0, size = 0, codePage = 0;
    uint64_t entryOffset = 0;            // file offset of the data entry
    std::optional<uint64_t> fileOffset;  // of the bytes, when the file holds them all
    std::string problem;                 // why not, when it does not
    // The name's language table holds no entries: the resource is listed,
    // with no language and no data, so that damage does not drop it unseen.
    bool noLanguage = false;
};

struct ResourceDirectory {
    std::vector<ResourceEntry> entries;  // stored order
    // Damage that loses nothing: ids out of order, duplicate entries, named
    // counts that disagree with the entries. One sentence each.
    std::vector<std::string> findings;
    // Bytes of the directory itself: tables with their entries, data
    // entries, and each name once.
    uint64_t ownBytes = 0;
};

// The UTF-16 units of a type or name that are read; a longer name is cut
// to them with a finding, so that a damaged length cannot make every line
// that names the resource carry 65,535 characters. Real names are a few
// dozen.
constexpr uint64_t kMaxNameUnits = 1024;

// Reads the resource directory of `pe` (an empty one when the image has
// none). A name that runs past the section or through other parts of the
// directory, or is longer than kMaxNameUnits, is a finding; data that lies
// in the directory itself is a problem of its entry. The error when a
// table, a name's length or a subdirectory lies outside the section, a
// table's count runs past it, a subdirectory is reached twice (a loop), or
// the tree is not three levels deep.
Parsed<ResourceDirectory> ParseResourceDirectory(ByteView file, const PeImage& pe);

// The bytes of an entry whose file offset is known: a copy, or a view into
// the file's bytes.
std::vector<uint8_t> EntryBytes(ByteView file, const ResourceEntry& entry);
ByteView EntryView(ByteView file, const ResourceEntry& entry);

}  // namespace qorrcja
