/*
 * Builds the database's tables and indexes in numbered steps, each bringing a file from one
 * version to the next. MigrateSchema runs the steps a file still lacks, oldest first, in one
 * transaction, and records the version last. A file already at a version skips the lists up to it,
 * so an edit to an existing statement reaches new databases only; a change for existing ones needs
 * a new step and a higher kSchemaVersion.
 */
#include "sandbox/rules/Schema.h"

#include <string>

#include "sandbox/rules/UnicodeText.h"

namespace sandbox {

namespace {

// Money columns hold whole cents; times are seconds since the epoch; token columns hold
// SHA-256 digests, never the tokens.
constexpr const char* kVersion1[] = {
    R"(CREATE TABLE users (
        id TEXT PRIMARY KEY,
        name TEXT NOT NULL UNIQUE COLLATE NOCASE,
        email TEXT UNIQUE COLLATE NOCASE,
        country TEXT,
        picture BLOB,
        salt BLOB NOT NULL,
        password_hash BLOB NOT NULL,
        available INTEGER NOT NULL DEFAULT 0,
        in_play INTEGER NOT NULL DEFAULT 0,
        gift_claimed INTEGER NOT NULL DEFAULT 0,
        welcome_shown INTEGER NOT NULL DEFAULT 0,
        created INTEGER NOT NULL))",
    R"(CREATE TABLE sessions (
        token_hash BLOB PRIMARY KEY,
        user_id TEXT NOT NULL REFERENCES users(id),
        created INTEGER NOT NULL,
        ended INTEGER NOT NULL DEFAULT 0))",        "CREATE INDEX sessions_by_user ON sessions(user_id)",
    R"(CREATE TABLE outbox (
        id INTEGER PRIMARY KEY,
        kind TEXT NOT NULL,
        recipient TEXT NOT NULL,
        user_id TEXT,
        subject TEXT NOT NULL,
        body TEXT NOT NULL,
        created INTEGER NOT NULL))",
    R"(CREATE TABLE password_resets (
        token_hash BLOB PRIMARY KEY,
        user_id TEXT NOT NULL REFERENCES users(id),
        expires INTEGER NOT NULL,
        used INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE TABLE gift_codes (
        id TEXT PRIMARY KEY,
        user_id TEXT NOT NULL REFERENCES users(id),
        phone TEXT NOT NULL,
        code_hash BLOB NOT NULL,
        attempts INTEGER NOT NULL DEFAULT 0,
        used INTEGER NOT NULL DEFAULT 0,
        created INTEGER NOT NULL))",
    R"(CREATE TABLE deposits (
        id TEXT PRIMARY KEY,
        user_id TEXT NOT NULL REFERENCES users(id),
        package_id TEXT NOT NULL,
        price INTEGER NOT NULL,
        credit INTEGER NOT NULL,
        payment_method TEXT NOT NULL,
        token_hash BLOB NOT NULL UNIQUE,
        requested INTEGER NOT NULL,
        handled INTEGER,
        succeeded INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE TABLE withdrawals (
        id TEXT PRIMARY KEY,
        user_id TEXT NOT NULL REFERENCES users(id),
        amount INTEGER NOT NULL,
        full_name TEXT NOT NULL,
        id_number TEXT NOT NULL,
        email TEXT NOT NULL,
        payment_method TEXT NOT NULL,
        requested INTEGER NOT NULL,
        handled INTEGER,
        succeeded INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE TABLE groups (
        id TEXT PRIMARY KEY,
        game_id TEXT NOT NULL,
        buy_in INTEGER NOT NULL,
        prize INTEGER NOT NULL,
        room_size INTEGER NOT NULL,
        state INTEGER NOT NULL,
        ended INTEGER NOT NULL DEFAULT 0,
        room_name TEXT,
        instructions TEXT NOT NULL,
        created INTEGER NOT NULL,
        play_start INTEGER,
        deadline INTEGER,
        ended_at INTEGER))",          "CREATE INDEX groups_open ON groups(state, ended, game_id)",
    R"(CREATE TABLE players (
        id TEXT PRIMARY KEY,
        group_id TEXT NOT NULL REFERENCES groups(id),
        user_id TEXT NOT NULL REFERENCES users(id),
        idx INTEGER NOT NULL,
        score REAL NOT NULL DEFAULT 0,
        started INTEGER NOT NULL DEFAULT 0,
        ended INTEGER NOT NULL DEFAULT 0,
        abandoned INTEGER NOT NULL DEFAULT 0,
        winning_status INTEGER NOT NULL DEFAULT 0,
        message_showed INTEGER NOT NULL DEFAULT 0,
        last_update INTEGER,
        UNIQUE (group_id, user_id)))",         "CREATE INDEX players_by_user ON players(user_id)",
    R"(CREATE TABLE game_history (
        seq INTEGER PRIMARY KEY,
        user_id TEXT NOT NULL REFERENCES users(id),
        group_id TEXT NOT NULL REFERENCES groups(id),
        played INTEGER NOT NULL,
        winning_status INTEGER NOT NULL,
        buy_in INTEGER NOT NULL,
        prize INTEGER NOT NULL,
        profit INTEGER NOT NULL,
        room_size INTEGER NOT NULL,
        balance_after INTEGER NOT NULL))",    "CREATE INDEX game_history_by_user ON game_history(user_id, seq)",
};

// The rooms of practice games, so that the room server can ask who may enter them.
constexpr const char* kVersion2[] = {
    R"(CREATE TABLE practice_rooms (
        room_name TEXT PRIMARY KEY,
        user_id TEXT NOT NULL REFERENCES users(id),
        created INTEGER NOT NULL))",
    "CREATE INDEX groups_by_room ON groups(room_name)",
};

// Names are unique under simple case folding: name_key holds the folded name.
void MigrateToVersion3(Database& db) {
    // Throttle keeps one row per key here. The primary key is what its "ON CONFLICT (key)" upsert
    // relies on, and blocked_until is the time of the last counted try plus the wait it earned.
    db.Execute(R"(CREATE TABLE throttles (
        key TEXT PRIMARY KEY,
        tries INTEGER NOT NULL,
        last_try INTEGER NOT NULL,
        blocked_until INTEGER NOT NULL))");
    // Added without NOT NULL or UNIQUE: SQLite refuses a new UNIQUE column, and a NOT NULL one
    // without a default. Existing rows hold NULL until the loop below fills them.
    db.Execute("ALTER TABLE users ADD COLUMN name_key TEXT");
    // Oldest account first, with rowid settling equal times, so the earliest holder of a name gets
    // the plain folded key. NOCASE folds ASCII letters only, so "Ärger" and "ärger" could both
    // exist before this step; the older gets "ärger", the later "ärger", a line break and its user
    // id. In a new database the loop finds no users.
    for (const Row& row : db.Query("SELECT id, name FROM users ORDER BY created, rowid")) {
        std::string key = unicode::Folded(AsText(row[1]));
        // Names that were told apart before and fold alike stay apart: the later one gets a key
        // that no typed name folds to, and still logs in by its exact name.
        if (!db.Query("SELECT 1 FROM users WHERE name_key = ?", {key}).empty()) {
            // The user id is unique, so two or more later accounts with the same folded name still
            // get different keys.
            key += "\n" + AsText(row[0]);
        }
        // Written within the loop, because the lookup for the next row must see the keys given so
        // far.
        db.Execute("UPDATE users SET name_key = ? WHERE id = ?", {key, AsText(row[0])});
    }
    // Made only after every key is filled in and clashes are resolved; a duplicate key would make
    // this statement fail. SQLite lets a unique index hold many NULLs, so it does not by itself
    // force a row to have a key.
    db.Execute("CREATE UNIQUE INDEX users_by_name_key ON users(name_key)");
}

}  // namespace

// Reads the version once and lets each test below compare against that value, so the steps add up:
// version 0 runs all three, version 1 runs the second and third, and version 3 runs none and only
// writes the same number again.
void MigrateSchema(Database& db) {
    Database::Transaction transaction(db);
    const int version = db.SchemaVersion();
    // Refused before any statement changes the file, since the steps here know nothing of a newer
    // layout.
    if (version > kSchemaVersion) {
        throw DatabaseError("the database " + db.Path().string() + " has schema version " + std::to_string(version) +
                            "; this peer knows " + std::to_string(kSchemaVersion));
    }
    // The statements have no IF NOT EXISTS, so running a list twice would fail; the version test
    // is what prevents that. Order within the list counts too: an index follows its table.
    if (version < 1) {
        for (const char* statement : kVersion1) {
            db.Execute(statement);
        }
    }
    if (version < 2) {
        for (const char* statement : kVersion2) {
            db.Execute(statement);
        }
    }
    if (version < 3) {
        MigrateToVersion3(db);
    }
    // Part of the same transaction as the steps, so the recorded version and the tables are
    // committed together.
    db.SetSchemaVersion(kSchemaVersion);
    transaction.Commit();
}

}  // namespace sandbox
