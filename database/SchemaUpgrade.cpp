// The schema upgrade: brings the current site database to version 65, step
// by step, each step recorded as it finishes.
#include "database/SchemaUpgrade.h"

#include <algorithm>
#include <memory>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ProgramProfile.h"
#include "core/ProgramState.h"
#include "core/WaitWindow.h"
#include "database/SchemaUpgradeLock.h"
#include "database/SchemaUpgradeRun.h"
#include "database/SchemaUpgradeSteps.h"
#include "database/SchemaVersion.h"
#include "database/SiteSchema.h"
#include "database/SiteSetup.h"
#include "database/UpgradeIniDefaults.h"
#include "platform/File.h"
#include "platform/Window.h"
#include "resources/tvlo/ViewsResource.h"

namespace {

SchemaUpgradeHook g_pUpgradeHook = nullptr;
bool g_bUpgradeWaits = true;

void ResetSchemaUpgradeState() {
    g_pUpgradeHook = nullptr;
    g_bUpgradeWaits = true;
}
const bool kStateResetRegistered = RegisterProgramStateReset(ResetSchemaUpgradeState);

const char* kCaption = "Tarvello Order Processing";
// How long a program waits for another's upgrade of the same site.
const DWORD kUpgradeLockWaitMs = 5 * 60 * 1000;

// A copy of the SQLite file as it is before the first step, so an upgrade
// that goes wrong can be undone by hand.
bool BackUpSiteFile(CSchemaUpgradeRun& run, int version) {
    CString file = run.Database().GetDatabaseName();
    if (!PathFileExists(file)) file += ".mdb";
    CString target = GetUpgradeBackupPath(file, version);
    CString temp = target + ".tmp";
    DeleteFile(temp);
    try {
        run.Database().ExecuteSQL("VACUUM INTO " + run.Database().QuoteText(temp));
    } catch (CDBException* e) {
        run.Connection().ShowDatabaseError("Unable to back up the site database to " + temp, e);
        e->Delete();
        DeleteFile(temp);
        return false;
    }
    if (!MoveFileEx(temp, target, MOVEFILE_REPLACE_EXISTING)) {
        run.Fail("Unable to back up the site database to " + target);
        DeleteFile(temp);
        return false;
    }
    return true;
}

// One step with its settings-file writes, the check of what it made and its
// version: all or nothing on SQLite; on a server each statement stands alone
// and the step is safe to repeat.
bool RunStep(CSchemaUpgradeRun& run, const SchemaUpgradeStep& step) {
    run.BeginStep(step.number);
    std::unique_ptr<CWaitWindow> wait;
    // The automation program shows no window for the long steps.
    if (step.waitText && GetProgramProfile() != ProgramProfile::Automation)
        wait = std::make_unique<CWaitWindow>(GetActiveWindow(), IDD_MESSAGE_WINDOW, step.waitText, FALSE, kCaption);
    bool transaction = run.IsSqlite() && run.Database().BeginTrans();
    for (const char* sql : step.statements) run.Run(sql);
    if (step.action && !run.Failed()) step.action(run);
    if (!run.Failed()) WriteStepIniDefaults(step.number);
    if (!run.Failed()) {
        CString names;
        for (const auto& [name, objectStep] : run.FindMissing(step.number, false))
            names += (names.IsEmpty() ? "" : ", ") + name;
        if (!names.IsEmpty()) run.Fail("The site database still lacks " + names);
    }
    if (!run.Failed()) run.WriteVersion(step.number);
    if (transaction) {
        if (run.Failed()) run.Database().Rollback();
        else run.Database().CommitTrans();
    }
    if (run.Failed()) return false;
    CallSchemaUpgradeHook(step.number, -2);
    return true;
}

// After the steps (or the set-up script): every object of the schema up to
// the version, those of earlier runs included. What is missing is named, and
// the version goes back to before the first step that makes it, so the next
// run makes it again; false then.
bool CheckWholeSchema(CSchemaUpgradeRun& run, int version) {
    auto missing = run.FindMissing(version, true);
    if (missing.empty()) return true;
    CString names;
    int first = version;
    for (const auto& [name, step] : missing) {
        names += (names.IsEmpty() ? "" : ", ") + name;
        first = std::min(first, step);
    }
    run.Fail("The site database lacks " + names);
    CSchemaUpgradeRun again(run.Connection());
    again.ReadVersion();
    again.WriteVersion(std::max(first - 1, 0));
    return false;
}

}  // namespace

void CallSchemaUpgradeHook(int step, long item) {
    if (g_pUpgradeHook) g_pUpgradeHook(step, item);
}

void SetSchemaUpgradeHook(SchemaUpgradeHook hook) { g_pUpgradeHook = hook; }
void SetSchemaUpgradeWaits(bool on) { g_bUpgradeWaits = on; }
bool SchemaUpgradeWaitsOn() { return g_bUpgradeWaits; }

CString GetUpgradeBackupPath(const CString& databaseFile, int version) {
    CString base = databaseFile;
    if (base.Right(4).CompareNoCase(".mdb") == 0) base = base.Left(base.GetLength() - 4);
    CString path;
    path.Format("%s_Backup_V%d.mdb", base.GetString(), std::max(version, 0));
    return path;
}

void UpgradeDatabase() {
    std::unique_ptr<CDatabaseConnection> conn;
    try {
        g_nErrorCode = -1359;
        // The version is read from the database: a default that another
        // caller left in the cache must not skip a step.
        ResetDatabaseModeFlags();
        int version;
        {
            CSchemaVersion schemaVersion;
            version = schemaVersion.GetVersion(UPGRADE_PRODUCT, -1);
        }
        ResetDatabaseModeFlags();
        if (version >= CURRENT_SCHEMA_VERSION) {
            WriteIniDefaultBlocks();
            return;
        }
        g_nErrorCode = -1359;
        conn = std::make_unique<CDatabaseConnection>(FALSE, "", TRUE);
        if (!conn->IsOpen()) return;  // reported by the connection; the next run starts again
        CSchemaUpgradeRun run(*conn);
        // Programs that open the site together: one upgrades it, the others wait and find it done.
        auto lock = std::make_unique<CSchemaUpgradeLock>(run, kUpgradeLockWaitMs);
        if (!lock->Held()) {
            run.Fail(
                "The site database is being upgraded by another program. Please open it again when that has "
                "finished");
            return;
        }
        version = run.ReadVersion();
        if (version >= CURRENT_SCHEMA_VERSION) {
            lock.reset();
            conn.reset();
            ResetDatabaseModeFlags();
            WriteIniDefaultBlocks();
            return;
        }
        if (run.IsMySql() && version < MYSQL_SETUP_SCRIPT_VERSION) {
            // An older server site without a version row gets one first, so the
            // script's version row cannot stand for steps that never ran.
            CString probe;
            bool older = conn->QueryString("SELECT * FROM TOrder WHERE 1 = 0", probe, TRUE);
            if (older && version < 0) run.WriteVersion(0);
            if (run.Failed()) return;
            // On an older site the script's index statements meet tables that still lack their
            // columns; the numbered steps that follow make them, so there it runs quietly.
            SetupMySqlSite(older);
            version = run.ReadVersion();
            // What the script alone makes must be there (on a new site all of it, on an older one
            // its base tables, which no step makes), though its version row was written: a site
            // whose script stopped part-way is not one of the script's version.
            if (!CheckWholeSchema(run, older ? 0 : MYSQL_SETUP_SCRIPT_VERSION)) return;
        }
        if (run.IsSqlite() && !BackUpSiteFile(run, version)) return;
        bool complete = true;
        for (const SchemaUpgradeStep& step : GetSchemaUpgradeSteps()) {
            if (step.number <= version) continue;
            if (!RunStep(run, step)) {
                complete = false;
                break;
            }
        }
        if (complete) CheckWholeSchema(run, CURRENT_SCHEMA_VERSION);
        lock.reset();
        conn.reset();
        ResetDatabaseModeFlags();
        if (g_bUpgradeWaits) Sleep(2000);
        if (complete) WriteIniDefaultBlocks();
    } catch (...) {
        ReportCurrentException();
        conn.reset();  // an open step's transaction is rolled back
        ResetDatabaseModeFlags();
    }
}
