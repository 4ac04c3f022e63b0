// Reader of the resource directory. The tree is three levels of tables
// (types, names, languages); each table is a 16-byte header whose last two
// words count the named and the numbered entries, then 8-byte entries:
// names first in order, then ids in ascending order. An entry's second word
// points, relative to the directory's start, at a subdirectory (high bit
// set) or at a 16-byte data entry (RVA, size, code page, reserved).
#include "reader/resource_directory.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

namespace qorrcja {

namespace {

constexpr uint32_t kHighBit = 0x80000000u;

struct Walker {
    ByteView file;
    const PeImage& pe;
    ByteReader section;   // the directory's bytes to the end of its section
    ResourceDirectory out;
    std::set<uint64_t> tables, dataEntries, names;
    // Every table, data entry and name read, by its offset in the section:
    // its end and what it is, to find names that run through the others and
    // data that lies in the directory itself.
    struct Span {
        uint64_t end;
        const char* what;
    };
    std::multimap<uint64_t, Span> spans;
    // The bytes the entries point at, added up: the linker gives every
    // resource bytes of its own, so a directory whose entries claim far more
    // than the file holds is damaged, and reading all of them would take
    // ages.
    uint64_t claimed = 0;

    // A name is read as far as the section holds it and at most
    // kMaxNameUnits long; either cut is a finding.
    std::wstring Name(uint64_t at, uint64_t from)
    {
        if (!section.Holds(at, 2))
            section.Fail(from, "name at " + HexOffset(section.base() + at) + " lies outside the section");
        const uint64_t length = section.U16(at);
        const uint64_t held = std::min<uint64_t>(length, (section.size() - at - 2) / 2);
        const uint64_t kept = std::min<uint64_t>(held, kMaxNameUnits);
        if (names.insert(at).second) {
            out.ownBytes += 2 + 2 * held;
            spans.emplace(at, Span{at + 2 + 2 * length, "name"});
            const std::string where =
                "name at " + HexOffset(section.base() + at) + " of " + std::to_string(length) + " characters";
            if (held < length)
                out.findings.push_back(where + " runs past the section's end at " +
                                       HexOffset(section.base() + section.size()) + ": read as the " +
                                       std::to_string(held) + " it holds");
            if (kept < held)
                out.findings.push_back(where + " is longer than the " + std::to_string(kMaxNameUnits) +
                                       " a name may have: cut to them");
        }
        std::wstring s;
        for (uint64_t i = 0; i < kept; ++i)
            s += static_cast<wchar_t>(section.U16(at + 2 + 2 * i));
        return s;
    }

    // Names whose stated length runs through another table, entry or name.
    void NamesThroughOthers()
    {
        for (auto it = spans.begin(); it != spans.end(); ++it) {
            if (std::string(it->second.what) != "name")
                continue;
            const auto next = std::next(it);
            if (next != spans.end() && next->first < it->second.end)
                out.findings.push_back("name at " + HexOffset(section.base() + it->first) + " of " +
                                       std::to_string(section.U16(it->first)) + " characters runs through the " +
                                       next->second.what + " at " + HexOffset(section.base() + next->first));
        }
    }

    // Data that lies in the directory's own tables, entries or names is no
    // resource's: each such entry is a problem of its own.
    void DataInsideTheDirectory()
    {
        // The spans in order of their start, each with the furthest end of
        // those up to it and the span that reaches it; file offsets.
        struct Reach {
            uint64_t start, end, at;
            const char* what;
        };
        std::vector<Reach> reach;
        const uint64_t base = section.base();
        for (const auto& [at, span] : spans) {
            const uint64_t end = base + std::min<uint64_t>(span.end, section.size());
            if (reach.empty() || end > reach.back().end)
                reach.push_back({base + at, end, base + at, span.what});
            else
                reach.push_back({base + at, reach.back().end, reach.back().at, reach.back().what});
        }
        for (auto& entry : out.entries) {
            if (!entry.fileOffset || entry.size == 0)
                continue;
            const uint64_t start = *entry.fileOffset, end = start + entry.size;
            auto after = std::lower_bound(reach.begin(), reach.end(), end,
                                          [](const Reach& r, uint64_t e) { return r.start < e; });
            if (after == reach.begin() || std::prev(after)->end <= start)
                continue;
            const Reach& hit = *std::prev(after);
            entry.fileOffset.reset();
            entry.problem = "data of " + std::to_string(entry.size) + " bytes at RVA " + HexOffset(entry.rva) +
                            " lies in the resource directory's own " + hit.what + " at " + HexOffset(hit.at) +
                            " (data entry at " + HexOffset(entry.entryOffset) + ")";
        }
    }

    static std::string Describe(const ResourceKey& k)
    {
        return k.named ? "name of " + std::to_string(k.name.size()) + " characters" : "id " + std::to_string(k.id);
    }

    // Reads the table at `at` of `level` (0 types, 1 names, 2 languages).
    void Table(uint64_t at, int level, const ResourceKey& type, const ResourceKey& name, uint64_t from)
    {
        static const char* const kinds[] = {"type table", "name table", "language table"};
        if (!tables.insert(at).second)
            section.Fail(from, std::string(kinds[level]) + " at " + HexOffset(section.base() + at) +
                                   " is reached a second time: the directory loops or shares a table");
        if (!section.Holds(at, 16))
            section.Fail(from, std::string(kinds[level]) + " at " + HexOffset(section.base() + at) +
                                   " lies outside the section");
        const uint64_t named = section.U16(at + 12), numbered = section.U16(at + 14);
        const uint64_t count = named + numbered;
        if (!section.Holds(at + 16, 8 * count))
            section.Fail(at + 12, std::string(kinds[level]) + " of " + std::to_string(count) + " entries (" +
                                      std::to_string(named) + " named, " + std::to_string(numbered) +
                                      " numbered) runs past the end of the section");
        out.ownBytes += 16 + 8 * count;
        spans.emplace(at, Span{at + 16 + 8 * count, kinds[level]});
        if (level == 2 && count == 0) {
            ResourceEntry entry;
            entry.type = type;
            entry.name = name;
            entry.noLanguage = true;
            entry.entryOffset = section.base() + at;
            entry.problem = "its language table at " + HexOffset(section.base() + at) + " holds no languages";
            out.entries.push_back(std::move(entry));
            return;
        }
        std::optional<ResourceKey> previous;
        size_t namedSeen = 0;
        for (uint64_t i = 0; i < count; ++i) {
            const uint64_t e = at + 16 + 8 * i;
            const uint32_t first = section.U32(e), second = section.U32(e + 4);
            ResourceKey key;
            if (first & kHighBit) {
                key.named = true;
                key.name = Name(first & ~kHighBit, e);
                ++namedSeen;
            } else {
                if (first > 0xFFFF)
                    section.Fail(e, "entry " + std::to_string(i) + " of the " + kinds[level] + " at " +
                                        HexOffset(section.base() + at) + " (" + std::to_string(count) +
                                        " entries): id " + std::to_string(first) + " does not fit a word");
                key.id = static_cast<uint16_t>(first);
            }
            if (previous) {
                const bool ordered = previous->named != key.named
                                         ? previous->named
                                         : (key.named ? previous->name < key.name : previous->id < key.id);
                const std::string where = std::string(kinds[level]) + " at " + HexOffset(section.base() + at);
                if (*previous == key)
                    out.findings.push_back(where + ": " + Describe(key) + " appears twice");
                else if (!ordered)
                    out.findings.push_back(where + ": " + Describe(key) + " follows " + Describe(*previous) +
                                           ", out of order");
            }
            previous = key;
            if (level == 2 && key.named)
                section.Fail(e, "language table entry " + std::to_string(i) + " has a name, not a language id");
            const ResourceKey& t = level == 0 ? key : type;
            const ResourceKey& n = level == 1 ? key : name;
            const uint64_t target = second & ~kHighBit;
            if (second & kHighBit) {
                if (level == 2)
                    section.Fail(e + 4, "language table entry " + std::to_string(i) +
                                            " points at a fourth level of tables");
                Table(target, level + 1, t, n, e + 4);
            } else {
                if (level != 2)
                    section.Fail(e + 4, std::string(kinds[level]) + " entry " + std::to_string(i) +
                                            " points at data, not at a table");
                Data(target, t, n, key.id, e + 4);
            }
        }
        if (namedSeen != named)
            out.findings.push_back(std::string(kinds[level]) + " at " + HexOffset(section.base() + at) + ": " +
                                   std::to_string(named) + " named entries counted, " + std::to_string(namedSeen) +
                                   " found");
    }

    void Data(uint64_t at, const ResourceKey& type, const ResourceKey& name, uint16_t lang, uint64_t from)
    {
        if (!section.Holds(at, 16))
            section.Fail(from, "data entry at " + HexOffset(section.base() + at) + " lies outside the section");
        out.ownBytes += 16;
        if (!dataEntries.count(at))
            spans.emplace(at, Span{at + 16, "data entry"});
        ResourceEntry entry;
        entry.type = type;
        entry.name = name;
        entry.lang = lang;
        entry.rva = section.U32(at);
        entry.size = section.U32(at + 4);
        entry.codePage = section.U32(at + 8);
        entry.entryOffset = section.base() + at;
        entry.fileOffset = FileOffset(pe, entry.rva, entry.size);
        if (!dataEntries.insert(at).second) {
            entry.fileOffset.reset();
            entry.problem = "data entry at " + HexOffset(entry.entryOffset) + " is shared with another resource";
        } else if (entry.fileOffset && (claimed += entry.size) > 16 * uint64_t(file.size)) {
            entry.fileOffset.reset();
            entry.problem = "data of " + std::to_string(entry.size) + " bytes at RVA " + HexOffset(entry.rva) +
                            " takes the resources' bytes past 16 times the file's size";
        } else if (!entry.fileOffset)
            entry.problem = "data of " + std::to_string(entry.size) + " bytes at RVA " + HexOffset(entry.rva) +
                            " lies outside the file's sections (data entry at " + HexOffset(entry.entryOffset) + ")";
        out.entries.push_back(std::move(entry));
    }
};

}  // namespace

static ResourceDirectory ReadResourceDirectory(ByteView file, const PeImage& pe)
{
    if (pe.directories.size() <= kResourceDirectory || pe.directories[kResourceDirectory].rva == 0)
        return {};
    const uint32_t rva = pe.directories[kResourceDirectory].rva;
    // The directory's tables may lie anywhere in the rest of its section.
    uint64_t start = 0, length = 0;
    // The later section where sections overlap, as FileOffset takes it.
    for (auto it = pe.sections.rbegin(); it != pe.sections.rend(); ++it)
        if (const PeSection& s = *it; rva >= s.virtualAddress && uint64_t(rva) - s.virtualAddress < s.fileBytes) {
            start = uint64_t(s.rawPointer) + (rva - s.virtualAddress);
            length = s.fileBytes - (rva - s.virtualAddress);
            break;
        }
    if (length == 0)
        throw ParseError("resource directory", 0,
                         "RVA " + HexOffset(rva) + " lies in no section's file bytes");
    ByteReader whole(file, "resource directory");
    Walker w{file, pe, whole.Sub(start, length, "resource directory"), {}, {}, {}, {}, {}, 0};
    w.Table(0, 0, {}, {}, 0);
    w.NamesThroughOthers();
    w.DataInsideTheDirectory();
    return std::move(w.out);
}

Parsed<ResourceDirectory> ParseResourceDirectory(ByteView file, const PeImage& pe)
{
    return Catch([&] { return ReadResourceDirectory(file, pe); });
}

ByteView EntryView(ByteView file, const ResourceEntry& entry)
{
    ByteReader r(file, "resource data");
    const uint64_t at = entry.fileOffset.value_or(file.size + 1);
    r.Need(at, entry.size);
    return file.Slice(static_cast<size_t>(at), entry.size);
}

std::vector<uint8_t> EntryBytes(ByteView file, const ResourceEntry& entry)
{
    return EntryView(file, entry).Copy();
}

}  // namespace qorrcja
