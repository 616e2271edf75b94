/*
 * Creates missing tables, and moves older SQLite document tables over.
 */
#pragma once
#include "sql.hpp"
namespace ts {
void createSchema(Sql& db);
}
