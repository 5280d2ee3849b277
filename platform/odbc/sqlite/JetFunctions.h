// The Jet functions of Access SQL (Nz, IIf, Mid, DateAdd, Format, Jet's LIKE,
// ...) for an SQLite connection.
#pragma once

struct sqlite3;

// Registers every Jet function on the connection; an SQLite result code.
int RegisterJetFunctions(sqlite3* db);
