#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "sandbox/RouteTable.h"

namespace sandbox {

// A few users in memory, enough to answer "Authenticate" by name and password or by an
// earlier session id. Passwords are kept only as salted PBKDF2 hashes.
class MemoryAccounts {
public:
    struct User {
        std::string id;
        std::string name;
        std::string email;
        std::string country;
        std::string salt;
        std::string passwordHash;
    };

    // Returns the new user's id.
    std::string AddUser(const std::string& name, const std::string& password,
                        const std::string& email = "", const std::string& country = "");

    // Handler of "UserAcountsServices.svc/Authenticate".
    Reply Authenticate(const Call& call);

private:
    Reply LoggedIn(const User& user);

    std::mutex _mutex;
    std::vector<User> _users;
    std::map<std::string, std::string> _sessions; // session id -> user id
};

} // namespace sandbox
