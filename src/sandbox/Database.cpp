#include "sandbox/Database.h"

#include <sqlite3.h>

#include <memory>

namespace sandbox {

namespace {

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

void Bind(sqlite3* db, sqlite3_stmt* statement, int index, const Value& value) {
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::nullptr_t>(value)) {
        rc = sqlite3_bind_null(statement, index);
    } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
        rc = sqlite3_bind_int64(statement, index, *number);
    } else if (const auto* real = std::get_if<double>(&value)) {
        rc = sqlite3_bind_double(statement, index, *real);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        rc = sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
        const auto& blob = std::get<Blob>(value);
        rc = sqlite3_bind_blob64(statement, index, blob.data(), blob.size(), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) {
        throw DatabaseError(std::string("cannot bind a value: ") + sqlite3_errmsg(db));
    }
}

Value Column(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(statement, index));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, index);
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
            return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, index)));
        }
        case SQLITE_BLOB: {
            const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, index));
            return Blob(data, data + sqlite3_column_bytes(statement, index));
        }
        default:
            return nullptr;
    }
}

}  // namespace

Database::Database(const std::filesystem::path& dataDir) : _path(dataDir / kFileName) {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        throw DatabaseError("cannot create the data folder " + dataDir.string() + ": " + error.message());
    }
    const int rc = sqlite3_open_v2(_path.c_str(), &_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        sqlite3_close(_db);
        _db = nullptr;
        throw DatabaseError("cannot open " + _path.string() + ": " + message);
    }
    sqlite3_busy_timeout(_db, 5000);
    try {
        Execute("PRAGMA foreign_keys = ON");
        Execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        if (Query("SELECT version FROM schema_version").empty()) {
            Execute("INSERT INTO schema_version (version) VALUES (?)", {std::int64_t{0}});
        }
    } catch (...) {
        sqlite3_close(_db);
        _db = nullptr;
        throw;
    }
}

Database::~Database() { sqlite3_close(_db); }

std::vector<Row> Database::Query(std::string_view sql, const std::vector<Value>& params) {
    return Run(sql, params, nullptr);
}

Database::Outcome Database::Execute(std::string_view sql, const std::vector<Value>& params) {
    Outcome outcome;
    Run(sql, params, &outcome);
    return outcome;
}

std::vector<Row> Database::Run(std::string_view sql, const std::vector<Value>& params, Outcome* outcome) {
    std::lock_guard lock(_mutex);
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(_db, sql.data(), static_cast<int>(sql.size()), &raw, &tail) != SQLITE_OK) {
        throw DatabaseError(std::string("cannot prepare a statement: ") + sqlite3_errmsg(_db));
    }
    std::unique_ptr<sqlite3_stmt, FinalizeStatement> statement(raw);
    if (statement == nullptr) {
        throw DatabaseError("empty statement");
    }
    // A second statement in the text would run outside the bound parameters' reach.
    const std::string_view rest = sql.substr(static_cast<std::size_t>(tail - sql.data()));
    if (rest.find_first_not_of(" \t\r\n;") != std::string_view::npos) {
        throw DatabaseError("one statement at a time");
    }
    if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(statement.get())) {
        throw DatabaseError("statement takes " + std::to_string(sqlite3_bind_parameter_count(statement.get())) +
                            " values, got " + std::to_string(params.size()));
    }
    for (std::size_t i = 0; i < params.size(); ++i) {
        Bind(_db, statement.get(), static_cast<int>(i + 1), params[i]);
    }

    std::vector<Row> rows;
    while (true) {
        const int rc = sqlite3_step(statement.get());
        if (rc == SQLITE_DONE) {
            break;
        }
        if (rc != SQLITE_ROW) {
            throw DatabaseError(std::string("statement failed: ") + sqlite3_errmsg(_db));
        }
        Row row;
        const int columns = sqlite3_column_count(statement.get());
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            row.push_back(Column(statement.get(), c));
        }
        rows.push_back(std::move(row));
    }
    if (outcome != nullptr) {
        outcome->changes = sqlite3_changes64(_db);
        outcome->lastInsertId = sqlite3_last_insert_rowid(_db);
    }
    return rows;
}

int Database::SchemaVersion() {
    const auto rows = Query("SELECT version FROM schema_version LIMIT 1");
    if (rows.empty() || !std::holds_alternative<std::int64_t>(rows[0][0])) {
        throw DatabaseError("schema version missing");
    }
    return static_cast<int>(std::get<std::int64_t>(rows[0][0]));
}

void Database::SetSchemaVersion(int version) {
    Execute("UPDATE schema_version SET version = ?", {std::int64_t{version}});
}

Database::Transaction::Transaction(Database& db) : _db(db), _lock(db._mutex) {
    _outermost = _db._transactionDepth == 0;
    if (_outermost) {
        _db.Execute("BEGIN IMMEDIATE");
    }
    ++_db._transactionDepth;
}

Database::Transaction::~Transaction() {
    --_db._transactionDepth;
    if (_outermost && !_finished) {
        try {
            _db.Execute("ROLLBACK");
        } catch (const DatabaseError&) {
            // SQLite rolls back by itself after some failures; nothing is left to undo then.
        }
    }
}

void Database::Transaction::Commit() {
    if (_outermost && !_finished) {
        _db.Execute("COMMIT");
    }
    _finished = true;
}

std::int64_t AsInt(const Value& value) {
    if (IsNull(value)) {
        return 0;
    }
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return *number;
    }
    throw DatabaseError("column is not an integer");
}

double AsReal(const Value& value) {
    if (IsNull(value)) {
        return 0.0;
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return *real;
    }
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return static_cast<double>(*number);
    }
    throw DatabaseError("column is not a number");
}

std::string AsText(const Value& value) {
    if (IsNull(value)) {
        return {};
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    throw DatabaseError("column is not a text");
}

Blob AsBlob(const Value& value) {
    if (IsNull(value)) {
        return {};
    }
    if (const auto* blob = std::get_if<Blob>(&value)) {
        return *blob;
    }
    throw DatabaseError("column is not a blob");
}

bool IsNull(const Value& value) { return std::holds_alternative<std::nullptr_t>(value); }

}  // namespace sandbox
