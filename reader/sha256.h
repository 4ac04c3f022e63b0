// SHA-256 of a byte string, as lowercase hex, through the system's crypto
// provider (advapi32's CryptHash functions, which Wine implements).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qorrcja {

// Throws std::runtime_error when the provider cannot hash.
std::string Sha256Hex(const uint8_t* data, size_t size);
inline std::string Sha256Hex(const std::vector<uint8_t>& bytes) { return Sha256Hex(bytes.data(), bytes.size()); }

}  // namespace qorrcja
