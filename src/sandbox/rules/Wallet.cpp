/*
 * Reads and changes a user's balances directly in the users table, keeping nothing in memory. Of
 * is the read that Status converts for the wire, and Move puts its check and its change into one
 * UPDATE.
 */
#include "sandbox/rules/Wallet.h"

#include <stdexcept>

namespace sandbox {

Wallet::Balance Wallet::Of(const std::string& userId) const {
    const auto rows = _context.Db().Query("SELECT available, in_play FROM users WHERE id = ?", {userId});
    if (rows.empty()) {
        throw std::runtime_error("no user " + userId);
    }
    return {AsInt(rows[0][0]), AsInt(rows[0][1])};
}

wire::MoneyStatusData Wallet::Status(const std::string& userId) const {
    const Balance balance = Of(userId);
    return {FromCents(balance.available), FromCents(balance.inPlay), wire::kRealMoney};
}

bool Wallet::Move(const std::string& userId, Cents availableDelta, Cents inPlayDelta) const {
    const auto outcome = _context.Db().Execute(
        "UPDATE users SET available = available + ?, in_play = in_play + ? "
        "WHERE id = ? AND available + ? >= 0 AND in_play + ? >= 0",
        {availableDelta, inPlayDelta, userId, availableDelta, inPlayDelta});
    // An unknown user and a sum below zero both match no row: with 300 available, a delta of -500
    // changes nothing and gives false.
    return outcome.changes == 1;
}

Cents Wallet::RemainingGift(const std::string& userId) const {
    const auto rows = _context.Db().Query("SELECT gift_claimed FROM users WHERE id = ?", {userId});
    // An unknown user and a gift already claimed both give 0, not an error.
    if (rows.empty() || AsInt(rows[0][0]) != 0) {
        return 0;
    }
    return ToCents(_context.Options().registrationGift).value_or(0);
}

bool Wallet::DepositGiftAllowed(const std::string& userId) const {
    return _context.Db().Query("SELECT 1 FROM deposits WHERE user_id = ? AND succeeded = 1 LIMIT 1", {userId}).empty();
}

}  // namespace sandbox
