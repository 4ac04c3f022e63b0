// SHA-256 of a byte string as lowercase hex, through OpenSSL's libcrypto.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qorrcja::dump {

std::string Sha256Hex(const uint8_t* data, size_t size);

// The file the program has mapped read-only: bytes inside it that a large
// digest has passed are given back to the system (read again on use).
void SetMappedFile(const uint8_t* data, size_t size);
inline std::string Sha256Hex(const std::vector<uint8_t>& bytes) { return Sha256Hex(bytes.data(), bytes.size()); }

}  // namespace qorrcja::dump
