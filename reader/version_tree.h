// The version block (VS_VERSIONINFO) as a tree of nodes: each node has a
// length, a key, a value (text or binary) and children. The library's block
// holds one VarFileInfo and one StringFileInfo node per translation, and
// VerQueryValue searches only the first of each, so readers walk the tree.
#pragma once

#include <windows.h>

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
    std::vector<VersionNode> children;

    // The first child with this key, or nullptr.
    const VersionNode* Child(const std::wstring& name) const;
};

// Parses a block; nullopt when a node runs past its parent or the data.
std::optional<VersionNode> ParseVersionTree(const std::vector<uint8_t>& bytes);

// The fixed part of the root node, when its value is one.
std::optional<VS_FIXEDFILEINFO> FixedFileInfo(const VersionNode& root);

// Language and code page pairs of every VarFileInfo\Translation, in order.
std::vector<std::pair<WORD, WORD>> Translations(const VersionNode& root);

// One string table: its key (language and code page in hex) and its values.
struct StringTable {
    std::wstring key;
    std::vector<std::pair<std::wstring, std::wstring>> values;   // stored order
};

// Every table of every StringFileInfo node, in order.
std::vector<StringTable> StringTables(const VersionNode& root);

// A value of one table, looked up across every StringFileInfo node.
std::optional<std::wstring> TableValue(const VersionNode& root, const std::wstring& table, const std::wstring& name);

// The module's version block as GetFileVersionInfo gives it; empty when it
// has none.
std::vector<uint8_t> ModuleVersionBlock(HMODULE module);

}  // namespace qorrcja
