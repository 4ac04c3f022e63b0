// SHA-256 through OpenSSL's digest, in pieces: the bytes of a mapped file
// that have been hashed are given back to the system as it goes, so that
// neither a resource of a gigabyte nor a library of many resources holds
// the file in memory.
#include "tools/dump/sha256.h"

#include <openssl/evp.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace qorrcja::dump {

namespace {

const uint8_t* g_mappedBegin = nullptr;
const uint8_t* g_mappedEnd = nullptr;

// Drops the whole pages of [from, to) that lie inside the mapped file; they
// are read again from the file if anything looks at them later.
void Release(const uint8_t* from, const uint8_t* to)
{
    if (from < g_mappedBegin || to > g_mappedEnd)
        return;
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (reinterpret_cast<uintptr_t>(from) + page - 1) / page * page;
    const uintptr_t last = reinterpret_cast<uintptr_t>(to) / page * page;
    if (first < last)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

}  // namespace

void SetMappedFile(const uint8_t* data, size_t size)
{
    g_mappedBegin = data;
    g_mappedEnd = data + size;
}

std::string Sha256Hex(const uint8_t* data, size_t size)
{
    constexpr size_t kPiece = size_t(16) << 20;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (ctx == nullptr || EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available");
    for (size_t at = 0; at < size; at += kPiece) {
        const size_t n = std::min(kPiece, size - at);
        EVP_DigestUpdate(ctx, data + at, n);
        // Hashing is the last look at a resource's bytes (its reader has
        // been through them already): what is hashed leaves memory.
        Release(data + at, data + at + n);
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx, digest, &length);
    EVP_MD_CTX_free(ctx);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

}  // namespace qorrcja::dump
