#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "sandbox/Database.h"

namespace {

using sandbox::Database;
using sandbox::DatabaseError;
using sandbox::Value;

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::path(::testing::TempDir()) / ("velmora-db-" + std::to_string(getpid())) / "nested";
        std::filesystem::remove_all(folder.parent_path());
        db = std::make_unique<Database>(folder);
        db->Execute("CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT, score REAL, pic BLOB)");
    }

    void TearDown() override {
        db.reset();
        std::filesystem::remove_all(folder.parent_path());
    }

    std::filesystem::path folder;
    std::unique_ptr<Database> db;
};

TEST_F(DatabaseTest, ValuesTravelOnlyAsBoundParameters) {
    const std::string hostile = "x'); DROP TABLE users; --";
    const auto outcome =
        db->Execute("INSERT INTO users (name, score, pic) VALUES (?, ?, ?)", {hostile, 2.5, sandbox::Blob{0, 255, 7}});
    EXPECT_EQ(outcome.changes, 1);
    db->Execute("INSERT INTO users (name, score, pic) VALUES (?, ?, ?)", {"plain", nullptr, nullptr});

    const auto rows = db->Query("SELECT id, name, score, pic FROM users WHERE name = ?", {hostile});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(rows[0][0]), outcome.lastInsertId);
    EXPECT_EQ(std::get<std::string>(rows[0][1]), hostile);
    EXPECT_EQ(std::get<double>(rows[0][2]), 2.5);
    EXPECT_EQ(std::get<sandbox::Blob>(rows[0][3]), (sandbox::Blob{0, 255, 7}));

    const auto nulls = db->Query("SELECT score FROM users WHERE name = ?", {"plain"});
    ASSERT_EQ(nulls.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(nulls[0][0]));
}

TEST_F(DatabaseTest, MisusedStatementsAreErrorsNotSurprises) {
    struct Case {
        const char* name;
        const char* sql;
        std::vector<Value> params;
    };
    const std::vector<Case> cases = {
        {"two statements", "SELECT 1; DROP TABLE users", {}},
        {"too few values", "SELECT * FROM users WHERE id = ? AND name = ?", {std::int64_t{1}}},
        {"too many values", "SELECT * FROM users", {std::int64_t{1}}},
        {"syntax", "SELEC nothing", {}},
        {"empty", "   ", {}},
        {"constraint", "INSERT INTO users (id) VALUES (1), (1)", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(db->Query(c.sql, c.params), DatabaseError);
    }
    EXPECT_TRUE(db->Query("SELECT * FROM users").empty());  // the table is still there
    EXPECT_NO_THROW(db->Query("SELECT 1;  \n"));
}

TEST_F(DatabaseTest, SchemaVersionStartsAtZeroAndPersists) {
    EXPECT_TRUE(std::filesystem::exists(folder / Database::kFileName));
    EXPECT_EQ(db->SchemaVersion(), 0);
    db->SetSchemaVersion(2);
    db.reset();
    Database reopened(folder);
    EXPECT_EQ(reopened.SchemaVersion(), 2);
}

TEST(DatabaseOpen, UnusableFolderIsAClearError) {
    const auto file =
        std::filesystem::path(::testing::TempDir()) / ("velmora-db-not-a-folder-" + std::to_string(getpid()));
    std::filesystem::remove_all(file);
    { std::ofstream(file) << "x"; }
    try {
        Database db(file / "data");
        ADD_FAILURE() << "opened under a file";
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("velmora-db-not-a-folder"), std::string::npos) << e.what();
    }
    std::filesystem::remove(file);
}

}  // namespace
