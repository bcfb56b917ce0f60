/*
 * Keeps one row per robot account with its level, so a user id without a row belongs to a person.
 * The table is made on construction, apart from the versioned schema steps.
 */
#include "sandbox/rules/Robots.h"

#include <stdexcept>

#include "sandbox/Database.h"

namespace sandbox {

namespace {
constexpr const char* kTable =
    "CREATE TABLE IF NOT EXISTS robots (user_id TEXT PRIMARY KEY REFERENCES users(id), ai_difficulty INTEGER NOT "
    "NULL)";
}  // namespace

Robots::Robots(const RulesContext& context) : _context(context) { _context.Db().Execute(kTable); }

void Robots::Mark(const std::string& userId, int aiDifficulty) const {
    // Checked before the database is touched; 0 is a valid level, so it cannot stand for "not a
    // robot".
    if (aiDifficulty < 0 || aiDifficulty > MaxLevel) {
        throw std::invalid_argument("A robot's level is 0 to 5, not " + std::to_string(aiDifficulty));
    }
    Database& db = _context.Db();
    if (db.Query("SELECT 1 FROM users WHERE id = ?", {userId}).empty()) {
        throw std::invalid_argument("No account to make a robot of");
    }
    // Marking again overwrites the level, since user_id is the primary key.
    db.Execute(
        "INSERT INTO robots (user_id, ai_difficulty) VALUES (?, ?) "
        "ON CONFLICT(user_id) DO UPDATE SET ai_difficulty = excluded.ai_difficulty",
        {userId, std::int64_t{aiDifficulty}});
}

std::optional<int> Robots::LevelOf(const std::string& userId) const {
    const auto rows = _context.Db().Query("SELECT ai_difficulty FROM robots WHERE user_id = ?", {userId});
    if (rows.empty()) return std::nullopt;
    return static_cast<int>(AsInt(rows[0][0]));
}

}  // namespace sandbox
