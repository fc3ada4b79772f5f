#pragma once

#include "Database.h"

namespace lumora_server {

// Community puzzles by a handful of fixture authors, so that random puzzles, the daily top
// five and the time challenge have levels on a fresh database. The same every time.
void insertSeedContent(DatabaseSession& session);

} // namespace lumora_server
