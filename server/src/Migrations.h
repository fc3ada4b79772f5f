#pragma once

#include "Database.h"

namespace lumora_server {

// Brings the schema to the newest version, one numbered step at a time, each step and its
// version row in one transaction. Safe when several servers start on one database at once.
// A fresh database gets the seed content unless `seed` is false.
void migrate(Database& database, bool seed);

// The newest schema version this server knows.
int schemaVersion();

} // namespace lumora_server
