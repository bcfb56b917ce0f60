#include "sandbox/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

#include "engine/Hex.h"

namespace sandbox::secrets {

namespace {

constexpr int kHashIterations = 100000;
constexpr std::size_t kHashSize = 32;
constexpr std::size_t kSaltSize = 16;

}  // namespace

Blob RandomBytes(std::size_t count) {
    Blob bytes(count);
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        throw std::runtime_error("no random bytes");
    }
    return bytes;
}

std::string RandomToken(std::size_t count) {
    const Blob bytes = RandomBytes(count);
    return engine::Hex::Encode(bytes, engine::Hex::Case::Upper);
}

std::uint32_t RandomBelow(std::uint32_t bound) {
    if (bound == 0) {
        throw std::invalid_argument("empty range");
    }
    // Draws above the last whole multiple of bound are redrawn, so every value is as likely.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    while (true) {
        const Blob bytes = RandomBytes(4);
        const std::uint32_t value = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                                    std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
        if (value < limit) {
            return value % bound;
        }
    }
}

std::string RandomDigits(std::size_t count) {
    std::string digits;
    for (std::size_t i = 0; i < count; ++i) {
        digits.push_back(static_cast<char>('0' + RandomBelow(10)));
    }
    return digits;
}

Blob NewSalt() { return RandomBytes(kSaltSize); }

Blob HashPassword(std::string_view password, const Blob& salt) {
    Blob hash(kHashSize);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), kHashIterations, EVP_sha256(), static_cast<int>(hash.size()),
                          hash.data()) != 1) {
        throw std::runtime_error("cannot hash a password");
    }
    return hash;
}

Blob Digest(std::string_view token) {
    Blob digest(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (EVP_Digest(token.data(), token.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("cannot digest a token");
    }
    digest.resize(size);
    return digest;
}

bool SameBytes(const Blob& a, const Blob& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace sandbox::secrets
