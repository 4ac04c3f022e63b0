// The version block as a tree of nodes.
#include "reader/version_tree.h"

#include <cstring>

namespace qorrcja {

namespace {

size_t Align(size_t n) { return (n + 3) & ~size_t(3); }

uint16_t Word(const std::vector<uint8_t>& b, size_t at)
{
    uint16_t w;
    std::memcpy(&w, b.data() + at, 2);
    return w;
}

// A zero-terminated UTF-16 string at `at` that ends before `limit`.
std::optional<std::wstring> Text(const std::vector<uint8_t>& b, size_t at, size_t limit)
{
    std::wstring s;
    for (size_t p = at; p + 2 <= limit; p += 2) {
        uint16_t c = Word(b, p);
        if (c == 0)
            return s;
        s += static_cast<wchar_t>(c);
    }
    return std::nullopt;
}

bool Parse(const std::vector<uint8_t>& b, size_t at, size_t limit, VersionNode& node)
{
    if (at + 6 > limit)
        return false;
    node.length = Word(b, at);
    node.valueLength = Word(b, at + 2);
    node.type = Word(b, at + 4);
    const size_t end = at + node.length;
    if (node.length < 6 || end > limit)
        return false;
    auto key = Text(b, at + 6, end);
    if (!key)
        return false;
    node.key = *key;
    size_t pos = Align(at + 6 + 2 * (node.key.size() + 1));
    // Text values count characters, the terminating zero included.
    const size_t valueBytes = node.type == 1 ? 2 * size_t(node.valueLength) : node.valueLength;
    if (pos + valueBytes > end)
        return false;
    if (node.type == 1) {
        for (size_t i = 0; i < node.valueLength; ++i) {
            uint16_t c = Word(b, pos + 2 * i);
            if (c == 0)
                break;
            node.text += static_cast<wchar_t>(c);
        }
    } else {
        node.value.assign(b.begin() + pos, b.begin() + pos + valueBytes);
    }
    pos = Align(pos + valueBytes);
    while (pos < end) {
        VersionNode child;
        if (!Parse(b, pos, end, child))
            return false;
        pos = Align(pos + child.length);
        node.children.push_back(std::move(child));
    }
    return true;
}

}  // namespace

const VersionNode* VersionNode::Child(const std::wstring& name) const
{
    for (const auto& c : children)
        if (c.key == name)
            return &c;
    return nullptr;
}

std::optional<VersionNode> ParseVersionTree(const std::vector<uint8_t>& bytes)
{
    VersionNode root;
    if (!Parse(bytes, 0, bytes.size(), root))
        return std::nullopt;
    return root;
}

std::optional<VS_FIXEDFILEINFO> FixedFileInfo(const VersionNode& root)
{
    if (root.value.size() != sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, root.value.data(), sizeof fixed);
    return fixed;
}

std::vector<std::pair<WORD, WORD>> Translations(const VersionNode& root)
{
    std::vector<std::pair<WORD, WORD>> out;
    for (const auto& info : root.children)
        if (info.key == L"VarFileInfo")
            for (const auto& var : info.children)
                if (var.key == L"Translation")
                    for (size_t i = 0; i + 4 <= var.value.size(); i += 4)
                        out.push_back({Word(var.value, i), Word(var.value, i + 2)});
    return out;
}

std::vector<StringTable> StringTables(const VersionNode& root)
{
    std::vector<StringTable> out;
    for (const auto& info : root.children)
        if (info.key == L"StringFileInfo")
            for (const auto& t : info.children) {
                StringTable table{t.key, {}};
                for (const auto& v : t.children)
                    table.values.push_back({v.key, v.text});
                out.push_back(std::move(table));
            }
    return out;
}

std::optional<std::wstring> TableValue(const VersionNode& root, const std::wstring& table, const std::wstring& name)
{
    for (const auto& t : StringTables(root))
        if (t.key == table)
            for (const auto& [key, value] : t.values)
                if (key == name)
                    return value;
    return std::nullopt;
}

std::vector<uint8_t> ModuleVersionBlock(HMODULE module)
{
    wchar_t path[MAX_PATH] = {};
    if (GetModuleFileNameW(module, path, MAX_PATH) == 0)
        return {};
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(path, &handle);
    std::vector<uint8_t> block(size);
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, block.data()))
        block.clear();
    return block;
}

}  // namespace qorrcja
