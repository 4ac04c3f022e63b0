// SHA-256 through the AES provider of the CryptoAPI: it is the one provider
// type that offers CALG_SHA_256 on every Windows since XP SP3 and on Wine.
#include "reader/sha256.h"

#include <windows.h>
#include <wincrypt.h>

#include <stdexcept>

namespace qorrcja {

std::string Sha256Hex(const uint8_t* data, size_t size)
{
    HCRYPTPROV provider = 0;
    if (!CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT | CRYPT_SILENT))
        throw std::runtime_error("no SHA-256 provider");
    HCRYPTHASH hash = 0;
    BYTE digest[32] = {};
    DWORD length = sizeof digest;
    bool ok = CryptCreateHash(provider, CALG_SHA_256, 0, 0, &hash);
    // CryptHashData takes a DWORD length: feed large inputs in pieces.
    for (size_t done = 0; ok && done < size;) {
        DWORD piece = static_cast<DWORD>(size - done > 0x40000000u ? 0x40000000u : size - done);
        ok = CryptHashData(hash, data + done, piece, 0);
        done += piece;
    }
    ok = ok && CryptGetHashParam(hash, HP_HASHVAL, digest, &length, 0) && length == sizeof digest;
    if (hash)
        CryptDestroyHash(hash);
    CryptReleaseContext(provider, 0);
    if (!ok)
        throw std::runtime_error("SHA-256 failed");
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (BYTE b : digest) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

}  // namespace qorrcja
