// The ODBC installer: user data sources in ~/.odbc.ini ($ODBCINI), and the
// installed drivers as the local machine's registry reports them.
#pragma once

#include <utility>
#include <vector>

#include "platform/Collections.h"
#include "platform/Types.h"

#ifndef ODBC_ADD_DSN
#define ODBC_ADD_DSN 1
#define ODBC_CONFIG_DSN 2
#define ODBC_REMOVE_DSN 3
#endif

// The Access driver's name; its data sources become SQLite3 data sources.
#define ACCESS_DRIVER_NAME "Microsoft Access Driver (*.mdb)"

// Adds, changes or removes a user data source. The attributes are "KEY=value"
// pairs, each ended by a NUL with a second NUL at the end, or separated by
// ";" in one text. A password attribute is never written. Returns TRUE on
// success. For the Access driver the compact and repair requests are
// carried out on the SQLite file, each after a backup beside it (".bak").
BOOL ConfigDataSource(HWND parent, WORD request, const char* driver, const char* attributes);
// The data source written anew with these attributes only, in one step: there is
// no moment without it (a remove and an add leave one to programs starting beside).
BOOL ReplaceDataSource(const char* driver, const char* attributes);
// The same for attributes in a text, whose end is known: one "KEY=value" part
// or several separated by ";" (or by NULs inside the text).
BOOL ConfigDataSource(HWND parent, WORD request, const char* driver, const CString& attributes);

// The errors of the last compact or repair request, from record 1; 100 when
// there is no such record.
short GetInstallerError(WORD record, DWORD* errorCode, char* message, WORD messageMax, WORD* messageLength);
// A compact or repair request of the Access driver ("REPAIR_DB=...",
// "COMPACT_DB=... ... General"): false when the attributes are none.
bool RunAccessMaintenance(const char* attributes, BOOL& result);
// Makes an SQLite site file whole on its own for file work (copy, compact,
// replace): when no other connection holds it open, its WAL is written into it
// and removed; stamp is then its change counter, which every later write
// moves. False while another connection has it open (the file is unchanged),
// or when it cannot be opened; reason says which.
bool SettleSiteDatabaseFile(const char* path, DWORD* stamp, CString* reason);
// A consistent copy of a live SQLite site file (SQLite's backup API), the
// target replaced; false with the reason when it cannot be made (no target is left).
bool BackupSiteDatabaseFile(const char* source, const char* target, CString* reason);
// Whether the file is an SQLite database that passes the integrity check and
// holds the table; the file is read without being changed or locked.
bool CheckSiteDatabaseFile(const char* path, const char* table, CString* reason);
// One entry of an SQLite file's schema: "table", "view", "index" or "trigger",
// its name, the table it belongs to and the statement that made it.
struct CSiteDatabaseObject {
    CString type;
    CString name;
    CString table;
    CString sql;
};
// The schema entries of an SQLite file, read without changing or locking it;
// false with the reason when it cannot be read.
bool ListSiteDatabaseObjects(const char* path, std::vector<CSiteDatabaseObject>& objects, CString* reason);

// The driver of a user or system data source, empty when there is none.
CString GetDataSourceDriver(const CString& dsn);
// The attributes of a user (else system) data source as its section in the
// odbc.ini file holds them: keys and values trimmed, in their order. False
// when there is no such data source.
bool GetDataSourceAttributes(const CString& dsn, std::vector<std::pair<CString, CString>>& attributes);
// One attribute of a data source.
CString GetDataSourceAttribute(const CString& dsn, const CString& key);
// The names of the installed ODBC drivers.
void GetInstalledOdbcDrivers(CStringArray& names);

// The SQLite extension of the Jet functions: beside the executables, else
// in the build folder; empty when it cannot be found.
CString GetJetExtensionPath();

// Makes HKEY_LOCAL_MACHINE "SOFTWARE\ODBC\ODBCINST.INI" answer with the
// installed drivers (idempotent).
void RegisterOdbcMachineKeys();
