// SHA-256 through OpenSSL's one-shot digest.
#include "tools/dump/sha256.h"

#include <openssl/sha.h>

namespace qorrcja::dump {

std::string Sha256Hex(const uint8_t* data, size_t size)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(data, size, digest);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : digest) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

}  // namespace qorrcja::dump
