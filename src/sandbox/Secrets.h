#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sandbox/Database.h"

// Secrets of the peer never rest in the clear: passwords as salted PBKDF2, and the bearer
// tokens (session ids, payment and reset links, gift codes) as SHA-256 digests.
namespace sandbox::secrets {

Blob RandomBytes(std::size_t count);
// Upper-case hex of count random bytes.
std::string RandomToken(std::size_t count = 32);
// count decimal digits, each uniform.
std::string RandomDigits(std::size_t count);
// Uniform in [0, bound); bound > 0.
std::uint32_t RandomBelow(std::uint32_t bound);

Blob NewSalt();
Blob HashPassword(std::string_view password, const Blob& salt);
Blob Digest(std::string_view token);
// Compares in time that does not depend on where the bytes differ.
bool SameBytes(const Blob& a, const Blob& b);

}  // namespace sandbox::secrets
