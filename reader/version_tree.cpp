// The version block as a tree of nodes.
#include "reader/version_tree.h"

namespace qorrcja {

namespace {

// Reads the block recursively into nodes that hold their own keys and values, then answers queries
// by walking that tree from its root. Parsing counts offsets from the start of the block and adds
// the base only for messages and stored value offsets. Each node is confined to its parent's end,
// and a failure at any depth ends the whole parse and becomes the returned error. The queries
// match keys exactly and depend on the text or binary form chosen while parsing.
constexpr int kDeepest = 16;   // the block nests four levels; anything past this is damage

// Rounds up to a multiple of four: 38 gives 41 & ~3 = 40, and 40 stays 40.
uint64_t Align(uint64_t n) { return (n + 3) & ~uint64_t(3); }

// Reads the node at `at`, which must end by `limit`.
void Parse(const ByteReader& r, uint64_t at, uint64_t limit, int depth, VersionNode& node)
{
    if (depth > kDeepest)
        r.Fail(at, "nodes nested deeper than " + std::to_string(kDeepest));
    // The header is three 16-bit fields. The limit is the parent's end, which can lie well before
    // the end of the data, so the reader's own bounds would not be enough.
    if (at + 6 > limit)
        r.Fail(at, "node header runs past its parent's end at " + HexOffset(r.base() + limit));
    node.length = r.U16(at);
    node.valueLength = r.U16(at + 2);
    node.type = r.U16(at + 4);
    const uint64_t end = at + node.length;
    // Besides covering the header, this minimum keeps the child loop below moving: a child of
    // length 0 would leave pos where it was forever.
    if (node.length < 6)
        r.Fail(at, "node length " + std::to_string(node.length) + " is shorter than its header");
    if (end > limit)
        r.Fail(at, "node of " + std::to_string(node.length) + " bytes runs past its parent's end at " +
                       HexOffset(r.base() + limit));
    // The view starts at 0, not at the node, so positions stay relative to the block and Align
    // pads correctly. Its end keeps the key from being read out of the next node.
    ByteReader inside = r.Sub(0, end, r.structure());
    inside.pos = at + 6;
    node.key = inside.TakeString("node key");
    uint64_t pos = Align(inside.pos);
    // Text values count characters, the terminating zero included.
    const uint64_t valueBytes = node.type == 1 ? 2 * uint64_t(node.valueLength) : node.valueLength;
    if (pos + valueBytes > end)
        r.Fail(at, "value of " + std::to_string(valueBytes) + " bytes runs past the node's end");
    node.valueAt = r.base() + pos;
    if (node.type == 1) {
        // Stops at the first zero or at the stored count, so a value without a terminator is still
        // bounded; the check above already covers these units.
        for (uint64_t i = 0; i < node.valueLength; ++i) {
            uint16_t c = r.U16(pos + 2 * i);
            if (c == 0)
                break;
            node.text += static_cast<wchar_t>(c);
        }
    } else {
        node.value = r.Bytes(pos, valueBytes);
    }
    pos = Align(pos + valueBytes);
    // Children fill the rest of the node, each starting on a multiple of four: a 50-byte child at
    // 40 puts the next at Align(90) = 92. Padding after the last child may carry pos past end,
    // which simply ends the loop.
    while (pos < end) {
        VersionNode child;
        Parse(r, pos, end, depth + 1, child);
        pos = Align(pos + child.length);
        node.children.push_back(std::move(child));
    }
}

}  // namespace

// The pointer leads into children, so it is valid only while this node lives and that vector is
// not changed.
const VersionNode* VersionNode::Child(const std::wstring& name) const
{
    for (const auto& c : children)
        if (c.key == name)
            return &c;
    return nullptr;
}

Parsed<VersionNode> ParseVersionTree(ByteView bytes, uint64_t base)
{
    // The root is local to the lambda, so a failure discards the partly built tree.
    return Catch([&] {
        ByteReader r(bytes, "version block", base);
        VersionNode root;
        Parse(r, 0, bytes.size, 0, root);
        return root;
    });
}

std::optional<FixedVersion> FixedFileInfo(const VersionNode& root)
{
    // Thirteen 32-bit fields make 52 bytes. A root of text type keeps its value in text, so it
    // counts as having no fixed part.
    if (root.value.size() != 52)
        return std::nullopt;
    ByteReader r(root.value, "fixed file info");
    FixedVersion f;
    // The order here is the stored order: entry 2, fileVersionMS, is read at offset 8. Moving one
    // shifts what the others receive.
    uint32_t* fields[] = {&f.signature, &f.structVersion, &f.fileVersionMS, &f.fileVersionLS, &f.productVersionMS,
                          &f.productVersionLS, &f.flagsMask, &f.flags, &f.os, &f.type, &f.subtype, &f.dateMS,
                          &f.dateLS};
    for (size_t i = 0; i < 13; ++i)
        *fields[i] = r.U32(4 * i);
    return f;
}

std::optional<ParseError> FixedFileInfoProblem(const VersionNode& root)
{
    const auto fixed = FixedFileInfo(root);
    // FixedFileInfo checks the size alone and returns the fields even under another signature, so
    // a caller who cares must ask here too.
    if (!fixed || fixed->signature == kFixedSignature)
        return std::nullopt;
    return ParseError("version block", root.valueAt,
                      "fixed file info signature " + HexOffset(fixed->signature) + ", not " +
                          HexOffset(kFixedSignature));
}

std::vector<std::pair<uint16_t, uint16_t>> Translations(const VersionNode& root)
{
    std::vector<std::pair<uint16_t, uint16_t>> out;
    for (const auto& info : root.children)
        if (info.key == L"VarFileInfo")
            for (const auto& var : info.children)
                if (var.key == L"Translation") {
                    ByteReader r(var.value, "translation");
                    // A trailing partial pair is ignored: 10 bytes give the pairs at 0 and 4.
                    for (size_t i = 0; i + 4 <= var.value.size(); i += 4)
                        out.push_back({r.U16(i), r.U16(i + 2)});
                }
    return out;
}

std::vector<StringTable> StringTables(const VersionNode& root)
{
    std::vector<StringTable> out;
    for (const auto& info : root.children)
        if (info.key == L"StringFileInfo")
            for (const auto& t : info.children) {
                StringTable table{t.key, {}};
                // A binary value has its bytes in v.value, so it is listed here with an empty
                // text.
                for (const auto& v : t.children)
                    table.values.push_back({v.key, v.text});
                out.push_back(std::move(table));
            }
    return out;
}

std::optional<std::wstring> TableValue(const VersionNode& root, const std::wstring& table, const std::wstring& name)
{
    // Tables sharing a key are all searched, so a name lacking in the first can come from a later
    // one; among duplicates the first stored wins.
    for (const auto& t : StringTables(root))
        if (t.key == table)
            for (const auto& [key, value] : t.values)
                if (key == name)
                    return value;
    return std::nullopt;
}

}  // namespace qorrcja
