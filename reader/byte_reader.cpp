// The bounds-checked byte reader and the error it throws.
#include "reader/byte_reader.h"

#include <cstdio>

namespace qorrcja {

// Turns a failed bounds check into a ParseError whose offset is the position in the buffer plus
// base_, so readers nested through Sub still report file offsets. Reads at a given position check
// with Need before touching data_, and Skip moves pos only once its check has passed.
std::string HexOffset(uint64_t offset)
{
    char s[24];
    std::snprintf(s, sizeof s, "0x%llX", static_cast<unsigned long long>(offset));
    return s;
}

// The base class is initialised first, so the message is built before structure and problem are
// moved from.
ParseError::ParseError(std::string structure, uint64_t offset, std::string problem)
    : std::runtime_error(structure + " at " + HexOffset(offset) + ": " + problem),
      structure_(std::move(structure)), offset_(offset), problem_(std::move(problem))
{
}

void ByteReader::Fail(uint64_t at, const std::string& problem) const
{
    throw ParseError(structure_, base_ + at, problem);
}

void ByteReader::Need(uint64_t at, uint64_t count, const char* what) const
{
    if (Holds(at, count))
        return;
    std::string field = what ? std::string(what) + ": " : std::string();
    // Must come before the subtraction below, which would wrap for a position past the end. Four
    // bytes at 6 of 8 give "needs 4 bytes, 2 left".
    if (at > size_)
        Fail(at, field + "starts past the end (" + std::to_string(size_) + " bytes)");
    Fail(at, field + "needs " + std::to_string(count) + " bytes, " + std::to_string(size_ - at) + " left");
}

uint8_t ByteReader::U8(uint64_t at) const
{
    Need(at, 1);
    return data_[at];
}

uint16_t ByteReader::U16(uint64_t at) const
{
    Need(at, 2);
    return static_cast<uint16_t>(data_[at] | data_[at + 1] << 8);
}

uint32_t ByteReader::U32(uint64_t at) const
{
    Need(at, 4);
    return uint32_t(data_[at]) | uint32_t(data_[at + 1]) << 8 | uint32_t(data_[at + 2]) << 16 |
           uint32_t(data_[at + 3]) << 24;
}

std::vector<uint8_t> ByteReader::Bytes(uint64_t at, uint64_t count) const
{
    Need(at, count);
    return std::vector<uint8_t>(data_ + at, data_ + at + count);
}

ByteReader ByteReader::Sub(uint64_t at, uint64_t count, std::string structure) const
{
    Need(at, count, structure.c_str());
    // Shares the parent's memory without copying, so the owner of the bytes must outlive both
    // readers.
    return ByteReader(data_ + at, static_cast<size_t>(count), std::move(structure), base_ + at);
}

void ByteReader::Skip(uint64_t count, const char* what)
{
    Need(pos, count, what);
    pos += count;
}

std::wstring ByteReader::TakeString(const char* what)
{
    std::wstring s;
    const uint64_t start = pos;
    for (;;) {
        // Reports where the string starts, not where the bytes ran out; pos has already moved by
        // then.
        if (!Holds(pos, 2))
            Fail(start, std::string(what) + ": no terminating zero before the end");
        uint16_t c = U16(pos);
        pos += 2;
        if (c == 0)
            return s;
        s += static_cast<wchar_t>(c);
    }
}

}  // namespace qorrcja
