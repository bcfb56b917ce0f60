#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/Envelope.h"
#include "sandbox/RouteTable.h"
#include "sandbox/rules/RulesContext.h"
#include "sandbox/rules/Throttle.h"
#include "sandbox/rules/Wallet.h"

namespace sandbox {

// A message the peer "sent": it stands in for the mail and the text messages of a real
// platform, so that tests and the demo can read links and codes from it.
struct OutboxMessage {
    std::int64_t id = 0;
    std::string kind;       // "password-reset" or "gift-code"
    std::string recipient;  // the mail address or the phone number
    std::string userId;
    std::string subject;
    std::string body;
    std::int64_t created = 0;
};

// Users, their passwords and their login sessions.
class Accounts {
public:
    Accounts(const RulesContext& context, const Wallet& wallet)
        : _context(context), _wallet(wallet), _loginTries(context, context.Options().loginTries) {}

    // A user made directly (tests, the demo). Returns the new id; throws std::runtime_error
    // when the name or the mail address is taken.
    std::string AddUser(const std::string& name, const std::string& password, const std::string& email = "",
                        const std::string& country = "");

    // A session that a login opened, that nobody ended, and that is younger than the session
    // lifetime.
    struct LiveSession {
        std::string userId;
        std::int64_t expires = 0;  // epoch seconds
    };
    std::optional<LiveSession> FindLiveSession(std::string_view sessionId) const;

    // The user who logs in with this name: the one of exactly this name, else the one whose name
    // folds alike.
    std::optional<std::string> FindByName(std::string_view name) const;

    // The user the request acts for: the id headers must name a live session of that user,
    // and namedUser (the user the request names) must be that user. Empty otherwise.
    std::optional<std::string> ActingUser(const Call& call, std::string_view namedUser) const;

    // Decodes the Data of an enveloped T and runs fn(userId, request) for the user named by
    // its member `user`; refuses undecodable requests and users the caller is not logged in as.
    template <class T, class F>
    Reply ForUser(const Call& call, std::string T::*user, F&& fn) const {
        return WithRequest<T>(call, [&](const T& request) {
            const auto userId = ActingUser(call, request.*user);
            return userId ? fn(*userId, request) : NotAuthorized();
        });
    }
    static Reply NotAuthorized();

    void Send(std::string_view kind, std::string_view recipient, std::string_view userId, std::string_view subject,
              std::string_view body) const;
    // The messages sent to recipient (all when empty), oldest first.
    std::vector<OutboxMessage> Outbox(std::string_view recipient = {}) const;

    // Operations of "UserAcountsServices.svc".
    Reply Authenticate(const Call& call) const;
    Reply RegisterUser(const Call& call) const;
    Reply EndSessions(const Call& call) const;
    Reply IsUserNameAvailable(const Call& call) const;
    Reply IsMailAvailable(const Call& call) const;
    Reply SendResetPasswordMail(const Call& call) const;
    Reply UpdateShowWelcomeMessage(const Call& call) const;
    Reply UpdateUserEmail(const Call& call) const;
    Reply UpdateUserImage(const Call& call) const;
    Reply UpdateUserPassword(const Call& call) const;

    // The page the reset link opens (GET) and the form it posts (token and password).
    Reply ResetPasswordPage(std::string_view token) const;
    Reply ResetPassword(std::string_view token, std::string_view password) const;

    // The player's name, country and picture as the group messages show them.
    struct Profile {
        std::string name;
        std::string country;
        std::vector<std::uint8_t> picture;
    };
    Profile ProfileOf(const std::string& userId) const;

private:
    // The profile updates: for the user the request names, once its OldPassword is right.
    template <class F>
    Reply ProfileUpdate(const Call& call, F&& fn) const;
    Reply LoggedIn(const std::string& userId) const;
    Reply SendResetLink(const std::string& email) const;
    std::string NewSession(const std::string& userId) const;
    // Hashing is slow on purpose, so it runs outside any transaction.
    bool PasswordMatches(const std::string& userId, std::string_view password) const;
    void SetPassword(const std::string& userId, std::string_view password) const;
    std::optional<std::string> FindResetUser(std::string_view token) const;

    const RulesContext& _context;
    const Wallet& _wallet;
    Throttle _loginTries;
};

}  // namespace sandbox
