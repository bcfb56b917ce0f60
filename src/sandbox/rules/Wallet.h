#pragma once

#include <string>

#include "sandbox/Money.h"
#include "sandbox/rules/RulesContext.h"
#include "sandbox/wire/LobbyMessages.h"

namespace sandbox {

// A user's real money: what is available, and what is held in games that have not been
// settled. Every change is one statement that refuses to leave either below zero, so money is
// never spent twice.
class Wallet {
public:
    explicit Wallet(const RulesContext& context) : _context(context) {}

    struct Balance {
        Cents available = 0;
        Cents inPlay = 0;
    };
    // Throws std::runtime_error for an unknown user.
    Balance Of(const std::string& userId) const;
    wire::MoneyStatusData Status(const std::string& userId) const;

    // Adds the deltas (either may be negative); false, and nothing changed, when a balance
    // would go below zero.
    bool Move(const std::string& userId, Cents availableDelta, Cents inPlayDelta) const;

    // The registration gift the user may still claim with a verification code.
    Cents RemainingGift(const std::string& userId) const;
    // A deposit bonus is offered until the first deposit has gone through.
    bool DepositGiftAllowed(const std::string& userId) const;

private:
    const RulesContext& _context;
};

}  // namespace sandbox
