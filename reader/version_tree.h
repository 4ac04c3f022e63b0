// The version block (VS_VERSIONINFO) as a tree of nodes: each node has a
// length, a key, a value (text or binary) and children. The library's block
// holds one VarFileInfo and one StringFileInfo node per translation, and
// VerQueryValue searches only the first of each, so readers walk the tree.
#pragma once

#include "reader/byte_reader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qorrcja {

struct VersionNode {
    uint16_t length = 0;        // bytes of the node, children included
    uint16_t valueLength = 0;   // as stored: characters for text, bytes for binary
    uint16_t type = 0;          // 1 text, 0 binary
    std::wstring key;
    std::wstring text;              // text values, without the terminating zero
    std::vector<uint8_t> value;     // binary values
    uint64_t valueAt = 0;           // file offset of the value
    std::vector<VersionNode> children;

    // The first child with this key, or nullptr.
    const VersionNode* Child(const std::wstring& name) const;
};

// Parses a block; the error when a node runs past its parent or the data,
// or nests deeper than any block does (`base` being the block's file offset).
Parsed<VersionNode> ParseVersionTree(ByteView bytes, uint64_t base = 0);

// The fixed part of the root node (VS_FIXEDFILEINFO), field by field.
struct FixedVersion {
    uint32_t signature = 0, structVersion = 0;
    uint32_t fileVersionMS = 0, fileVersionLS = 0, productVersionMS = 0, productVersionLS = 0;
    uint32_t flagsMask = 0, flags = 0, os = 0, type = 0, subtype = 0, dateMS = 0, dateLS = 0;
};
// The fixed part, when the root's value is one (52 bytes).
std::optional<FixedVersion> FixedFileInfo(const VersionNode& root);
// The signature every fixed part begins with.
constexpr uint32_t kFixedSignature = 0xFEEF04BDu;
// What is wrong with the root's fixed part (another signature), naming the
// block and the signature's offset; nullopt when it is sound or absent.
std::optional<ParseError> FixedFileInfoProblem(const VersionNode& root);

// Language and code page pairs of every VarFileInfo\Translation, in order.
std::vector<std::pair<uint16_t, uint16_t>> Translations(const VersionNode& root);

// One string table: its key (language and code page in hex) and its values.
struct StringTable {
    std::wstring key;
    std::vector<std::pair<std::wstring, std::wstring>> values;   // stored order
};

// Every table of every StringFileInfo node, in order.
std::vector<StringTable> StringTables(const VersionNode& root);

// A value of one table, looked up across every StringFileInfo node.
std::optional<std::wstring> TableValue(const VersionNode& root, const std::wstring& table, const std::wstring& name);

}  // namespace qorrcja
