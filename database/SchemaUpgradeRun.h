// One run of the schema upgrade: its connection, how a step's statements run
// and fail, the check of what the steps made, and the version it records.
#pragma once

#include <vector>

#include "database/DatabaseConnection.h"

#define UPGRADE_PRODUCT "TVLO"

class CSchemaUpgradeRun {
public:
    explicit CSchemaUpgradeRun(CDatabaseConnection& connection);
    CSchemaUpgradeRun(const CSchemaUpgradeRun&) = delete;
    CSchemaUpgradeRun& operator=(const CSchemaUpgradeRun&) = delete;

    CDatabaseConnection& Connection() { return m_conn; }
    CDatabase& Database() { return m_conn.m_database; }
    bool IsSqlite() const { return m_conn.m_database.GetSqlTarget() == SqlTarget::Sqlite; }
    bool IsMySql() const { return m_conn.m_database.GetSqlTarget() == SqlTarget::MySql; }

    // The step that runs, for the hook and the messages.
    void BeginStep(int step);
    int Step() const { return m_nStep; }
    bool Failed() const { return m_bFailed; }
    // Ends the step as failed, with a message for the user (the log when the
    // connection is log-only); its version is not recorded.
    void Fail(const CString& text);

    // Runs one Access statement of the step. A statement that fails because
    // what it adds is there already has done its work; any other failure is
    // shown with the database error report and fails the step. Nothing runs
    // once the step has failed. True when the statement did its work.
    bool Run(const char* sql);
    bool Run(const char* sql, const CDBParams& params);
    // The first column of the first row as a whole number (-1 when there is
    // none) or as text; a failing query fails the step.
    long QueryLong(const char* sql, const CDBParams& params = CDBParams());
    bool QueryText(const char* sql, CString& value, const CDBParams& params = CDBParams());

    // Migrations over many rows: engines without a transaction per step
    // commit every few hundred items, so a run stopped half-way keeps whole
    // items only. Item passes the upgrade hook.
    void BeginItems();
    void ItemDone(long item);
    void EndItems();

    // The recorded version: -1 when VN_PROD_VER or its row is missing (and a
    // failing read counts as missing).
    int ReadVersion();
    bool HasVersionTable() const { return m_bVersionTable; }
    // Records the version, creating VN_PROD_VER or its row when missing.
    void WriteVersion(int version);

    // The tables, columns and indexes that the steps up to a version make
    // (only those of that step when whole is false) and the database lacks,
    // by name ("TOrder.bPII", "index IDXTOrdersSalesNum"), with their steps.
    std::vector<std::pair<CString, int>> FindMissing(int step, bool whole);

private:
    bool Probe(const CString& sql);
    CDatabaseConnection& m_conn;
    int m_nStep = 0;
    bool m_bFailed = false;
    bool m_bVersionTable = false;
    bool m_bVersionRow = false;
    bool m_bItemsInTransaction = false;
};

// The upgrade hook of the tests: called as each step begins (item -1), for
// each product or order of the migrations of steps 30 and 45 (item from 0),
// and once a step's version is recorded (item -2).
void CallSchemaUpgradeHook(int step, long item);
