// The one bounds-checked byte reader every parser in reader/ reads through.
// Fields are little-endian whatever the host. The one rule for running past
// the end: a read that needs bytes the buffer does not hold throws
// ParseError, which names the structure being read, the file offset of the
// read and what was wrong. Offsets and sizes are 64-bit, so no field of a
// damaged file can make them wrap. The readers built on it return
// Parsed<T>: the value, or that error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qorrcja {

// What is wrong with a file or resource, and where.
class ParseError : public std::runtime_error {
public:
    ParseError(std::string structure, uint64_t offset, std::string problem);
    const std::string& structure() const { return structure_; }
    uint64_t offset() const { return offset_; }
    const std::string& problem() const { return problem_; }

private:
    std::string structure_;
    uint64_t offset_;
    std::string problem_;
};

// What every reader gives: the value read, or the ParseError that names the
// structure, the offset and what is wrong. It reads like an optional; a
// caller that lets the error travel on asks value(), which throws it.
template <typename T>
class Parsed {
public:
    Parsed(T value) : value_(std::move(value)) {}
    Parsed(ParseError error) : error_(std::move(error)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& operator*() const& { return *value_; }
    T& operator*() & { return *value_; }
    const T* operator->() const { return &*value_; }
    T* operator->() { return &*value_; }
    const T& value() const&
    {
        if (!ok())
            throw *error_;
        return *value_;
    }
    // By value, so that a member of it read from a temporary result (a
    // range-for over ParseX(...).value().entries) lives as long as it is used.
    T value() &&
    {
        if (!ok())
            throw *error_;
        return std::move(*value_);
    }
    // What is wrong; only when !ok().
    const ParseError& error() const { return *error_; }

private:
    std::optional<T> value_;
    std::optional<ParseError> error_;
};

// The result of `read`, which reads through a ByteReader and so throws
// ParseError where the bytes are wrong.
template <typename Read>
auto Catch(Read read) -> Parsed<decltype(read())>
{
    try {
        return read();
    } catch (const ParseError& e) {
        return e;
    }
}

// A view of bytes someone else owns: a mapped file, a resource inside it,
// or a vector. Readers take views so that nothing copies a file to read it.
struct ByteView {
    const uint8_t* data = nullptr;
    size_t size = 0;
    ByteView() = default;
    ByteView(const uint8_t* d, size_t n) : data(d), size(n) {}
    ByteView(const std::vector<uint8_t>& v) : data(v.data()), size(v.size()) {}
    ByteView Slice(size_t at, size_t count) const { return ByteView(data + at, count); }
    std::vector<uint8_t> Copy() const { return std::vector<uint8_t>(data, data + size); }
};

// "0x1A2B": offsets in messages.
std::string HexOffset(uint64_t offset);

class ByteReader {
public:
    // `base` is the file offset of data[0], so that errors name file offsets.
    ByteReader(const uint8_t* data, size_t size, std::string structure, uint64_t base = 0)
        : data_(data), size_(size), structure_(std::move(structure)), base_(base) {}
    ByteReader(ByteView bytes, std::string structure, uint64_t base = 0)
        : ByteReader(bytes.data, bytes.size, std::move(structure), base) {}

    size_t size() const { return size_; }
    const uint8_t* data() const { return data_; }
    ByteView View() const { return ByteView(data_, size_); }
    const std::string& structure() const { return structure_; }
    uint64_t base() const { return base_; }

    // True when `count` bytes at `at` lie inside the buffer.
    bool Holds(uint64_t at, uint64_t count) const { return at <= size_ && count <= size_ - at; }
    // Throws unless `count` bytes at `at` lie inside the buffer; `what` names the field.
    void Need(uint64_t at, uint64_t count, const char* what = nullptr) const;
    // Throws a ParseError at `at` (relative to the buffer).
    [[noreturn]] void Fail(uint64_t at, const std::string& problem) const;

    uint8_t U8(uint64_t at) const;
    uint16_t U16(uint64_t at) const;
    uint32_t U32(uint64_t at) const;
    int16_t I16(uint64_t at) const { return static_cast<int16_t>(U16(at)); }
    int32_t I32(uint64_t at) const { return static_cast<int32_t>(U32(at)); }
    std::vector<uint8_t> Bytes(uint64_t at, uint64_t count) const;

    // The bytes `count` at `at` as a reader of their own, for a structure
    // inside this one; its errors still name file offsets.
    ByteReader Sub(uint64_t at, uint64_t count, std::string structure) const;

    // Reading in sequence from a position.
    uint64_t pos = 0;
    uint8_t TakeU8() { return U8(Advance(1)); }
    uint16_t TakeU16() { return U16(Advance(2)); }
    uint32_t TakeU32() { return U32(Advance(4)); }
    int16_t TakeI16() { return I16(Advance(2)); }
    void Skip(uint64_t count, const char* what = nullptr);
    void AlignTo4() { pos = (pos + 3) & ~uint64_t(3); }
    // A zero-terminated UTF-16 string from pos, as code units.
    std::wstring TakeString(const char* what);

private:
    uint64_t Advance(uint64_t n)
    {
        uint64_t at = pos;
        Need(at, n);
        pos += n;
        return at;
    }

    const uint8_t* data_;
    size_t size_;
    std::string structure_;
    uint64_t base_;
};

}  // namespace qorrcja
