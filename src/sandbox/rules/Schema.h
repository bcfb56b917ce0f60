#pragma once

#include "sandbox/Database.h"

namespace sandbox {

inline constexpr int kSchemaVersion = 3;

// Brings the database to kSchemaVersion. Throws DatabaseError for a file of a newer version.
void MigrateSchema(Database& db);

}  // namespace sandbox
