#include "sandbox/MemoryAccounts.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>

#include "sandbox/Envelope.h"
#include "sandbox/Guid.h"

namespace sandbox {

namespace {

constexpr int kHashIterations = 100000;
constexpr std::size_t kHashSize = 32;

std::string HashPassword(const std::string& password, const std::string& salt) {
    std::string hash(kHashSize, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()),
                          static_cast<int>(salt.size()), kHashIterations, EVP_sha256(),
                          static_cast<int>(hash.size()),
                          reinterpret_cast<unsigned char*>(hash.data())) != 1) {
        throw std::runtime_error("cannot hash a password");
    }
    return hash;
}

std::string Text(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

std::string MemoryAccounts::AddUser(const std::string& name, const std::string& password,
                                    const std::string& email, const std::string& country) {
    User user{NewGuid(), name, email, country, std::string(16, '\0'), {}};
    if (RAND_bytes(reinterpret_cast<unsigned char*>(user.salt.data()),
                   static_cast<int>(user.salt.size())) != 1) {
        throw std::runtime_error("no random bytes for a salt");
    }
    user.passwordHash = HashPassword(password, user.salt);
    std::lock_guard lock(_mutex);
    _users.push_back(user);
    return user.id;
}

Reply MemoryAccounts::Authenticate(const Call& call) {
    const nlohmann::json request = nlohmann::json::parse(call.body, nullptr, false);
    if (request.is_discarded() || !request.is_object() || !request.contains("Data") ||
        !request["Data"].is_object()) {
        return EnvelopeReply(nullptr, kCodeInvalidInput, "Invalid request");
    }
    const nlohmann::json& data = request["Data"];
    const std::string sessionId = Text(data, "SessionId");

    std::unique_lock lock(_mutex);
    if (!sessionId.empty()) {
        auto session = _sessions.find(sessionId);
        auto user = session == _sessions.end()
                        ? _users.end()
                        : std::ranges::find(_users, session->second, &User::id);
        if (user == _users.end()) {
            return EnvelopeReply({{"Authenticated", false}}, kCodeSessionNotActive,
                                 "Session is not active");
        }
        return LoggedIn(*user);
    }

    const std::string name = Text(data, "UserName");
    auto user = std::ranges::find(_users, name, &User::name);
    if (user == _users.end()) {
        return EnvelopeReply({{"Authenticated", false}}, kCodeInvalidUserNameOrPassword,
                             "Invalid user name or password");
    }
    const User found = *user;
    lock.unlock(); // hashing is slow on purpose; other logins need not wait for it
    const std::string hash = HashPassword(Text(data, "Password"), found.salt);
    if (CRYPTO_memcmp(hash.data(), found.passwordHash.data(), hash.size()) != 0) {
        return EnvelopeReply({{"Authenticated", false}}, kCodeInvalidUserNameOrPassword,
                             "Invalid user name or password");
    }
    lock.lock();
    return LoggedIn(found);
}

Reply MemoryAccounts::LoggedIn(const User& user) {
    const std::string sessionId = NewGuid();
    _sessions[sessionId] = user.id;
    nlohmann::ordered_json userData;
    userData["CountryOfResidence"] = user.country;
    userData["Email"] = user.email;
    userData["Id"] = user.id;
    userData["Name"] = user.name;
    userData["Picture"] = nullptr;
    nlohmann::ordered_json data;
    data["Authenticated"] = true;
    data["DepositGiftAllowed"] = false;
    data["IsValidForRealMoney"] = false;
    data["LastTimeFreeChipsCollected"] = nullptr;
    data["PlayMoneyStatus"] = nullptr;
    data["RealMoneyStatus"] = nullptr;
    data["RegisteredToARealMoneyGame"] = false;
    data["RegistrationGift"] = 0;
    data["SessionId"] = sessionId;
    data["UserData"] = std::move(userData);
    return EnvelopeReply(std::move(data), kCodeOk);
}

} // namespace sandbox
