/*
 * Keeps a row per key with the tries counted, the time of the last one and the time until which
 * further tries are refused. A try that goes ahead sets the wait for the next one.
 */
#include "sandbox/rules/Throttle.h"

#include <algorithm>

namespace sandbox {

std::int64_t Throttle::Try(std::string_view key) const {
    Database& db = _context.Db();
    const std::int64_t now = _context.Now();
    Database::Transaction transaction(db);
    const auto rows =
        db.Query("SELECT tries, last_try, blocked_until FROM throttles WHERE key = ?", {std::string(key)});
    std::int64_t tries = 0;
    if (!rows.empty()) {
        const std::int64_t blockedUntil = AsInt(rows[0][2]);
        // Leaves without writing, so a refused try neither lengthens the wait nor renews last_try.
        if (now < blockedUntil) {
            return blockedUntil - now;
        }
        tries = now - AsInt(rows[0][1]) >= _rule.forgetAfterSeconds ? 0 : AsInt(rows[0][0]);
    }
    ++tries;
    std::int64_t wait = 0;
    // With 5 free tries and a first wait of 1 s, the fifth goes ahead and sets 1 s, the sixth 2 s;
    // the fifteenth's 1024 s is cut to 900. Stopping at 30 doublings keeps the 64-bit shift from
    // overflowing.
    if (tries >= _rule.freeTries) {
        const std::int64_t doublings = std::min<std::int64_t>(tries - _rule.freeTries, 30);
        wait = std::min<std::int64_t>(std::int64_t{_rule.firstWaitSeconds} << doublings, _rule.longestWaitSeconds);
    }
    db.Execute(
        "INSERT INTO throttles (key, tries, last_try, blocked_until) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (key) DO UPDATE SET tries = excluded.tries, last_try = excluded.last_try, "
        "blocked_until = excluded.blocked_until",
        {std::string(key), tries, now, now + wait});
    transaction.Commit();
    return 0;
}

void Throttle::Forget(std::string_view key) const {
    _context.Db().Execute("DELETE FROM throttles WHERE key = ?", {std::string(key)});
}

}  // namespace sandbox
