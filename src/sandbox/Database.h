#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace sandbox {

using Blob = std::vector<std::uint8_t>;
using Value = std::variant<std::nullptr_t, std::int64_t, double, std::string, Blob>;
using Row = std::vector<Value>;

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The peer's SQLite file "platform.sqlite" in its data folder. Statements are fixed texts with
// "?" placeholders; values only ever travel as bound parameters. Safe to share between the
// server threads.
class Database {
public:
    static constexpr const char* kFileName = "platform.sqlite";

    // Creates the folder and the file when missing, and the schema version table.
    explicit Database(const std::filesystem::path& dataDir);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    struct Outcome {
        std::int64_t changes = 0;
        std::int64_t lastInsertId = 0;
    };

    // Runs one statement with params bound to its placeholders in order. Throws DatabaseError.
    std::vector<Row> Query(std::string_view sql, const std::vector<Value>& params = {});
    Outcome Execute(std::string_view sql, const std::vector<Value>& params = {});

    int SchemaVersion();
    void SetSchemaVersion(int version);

    const std::filesystem::path& Path() const { return _path; }

    // Keeps the connection to one thread from BEGIN to COMMIT, so that the statements of one
    // operation land together or not at all. Rolls back unless committed. A transaction opened
    // while the same thread holds one joins it: only the outermost commits.
    class Transaction {
    public:
        explicit Transaction(Database& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        Database& _db;
        std::unique_lock<std::recursive_mutex> _lock;
        bool _outermost = false;
        bool _finished = false;
    };

private:
    std::vector<Row> Run(std::string_view sql, const std::vector<Value>& params, Outcome* outcome);

    std::filesystem::path _path;
    sqlite3* _db = nullptr;
    std::recursive_mutex _mutex;
    int _transactionDepth = 0;
};

// Column readers that name the type they expect; a NULL reads as 0, "" or an empty blob, and
// a value of another type throws DatabaseError.
std::int64_t AsInt(const Value& value);
double AsReal(const Value& value);
std::string AsText(const Value& value);
Blob AsBlob(const Value& value);
bool IsNull(const Value& value);

}  // namespace sandbox
