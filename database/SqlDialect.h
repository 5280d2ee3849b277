// The SQL dialect of the current site database: the program writes Access SQL,
// and these rewrites turn it into the MySQL or SQL Server forms.
#pragma once

#include "platform/CString.h"

// The site option "MySQLDatabase" as the program holds it.
void SetMySqlSetting(BOOL on);
BOOL GetMySqlSetting();
// The switch that lets an operation turn the MySQL forms off for a while;
// returns the previous value.
BOOL SetMySqlMode(BOOL on);
BOOL IsMySqlMode();
extern BYTE g_bMySqlAllowed;

void SetSqlServerMode(BOOL on);
BOOL IsSqlServerMode();
// Back to the start-up state (tests).
void ResetSqlDialectFlags();

// The rewrites; each applies outside quoted literals and bracketed names only.
CString SqlTrueValue(CString sql);
int SqlBoolValue(const int* value);
CString SqlLimitOne(CString sql);
CString SqlLengthFunction(CString sql);
CString SqlIifFunction(CString sql);
CString SqlMemoType(CString sql);
CString SqlConcatArguments(CString sql);
CString SqlStripBrackets(CString sql);

// What every query operation of the connection applies.
CString AdaptSqlDialect(const CString& sql);
CString GetDropStatement(BOOL view);
CString GetAddColumnKeyword();
