// The site copy: the thirteen tables of a local site copied into the current
// site by row copiers, one destination transaction a table.
#include "database/SiteCopy.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/ProductGeneration.h"
#include "database/DatabaseConnection.h"
#include "database/RowCopier.h"
#include "database/SchemaUpgrade.h"
#include "database/SchemaVersion.h"
#include "database/SqlDialect.h"
#include "database/recordsets/CompanyRecordsets.h"
#include "platform/File.h"
#include "platform/WaitCursor.h"

namespace {

void Log(const CString& text) { theLog.AppendLogLine(text, false, false); }
// Problems go to the log list and always to the log file.
void LogProblem(const CString& text) { theLog.AppendLogLine(text, false, true); }

// The site settings of the destination, switched to the local source site for
// the copy and put back exactly as they were on every way out.
class CSiteSwitch {
public:
    CSiteSwitch()
        : m_bUseLocal(GetUseLocalSites()),
          m_strLocal(GetLocalSiteName()),
          m_strRemote(GetRemoteSiteName()),
          m_strDsnBase(g_strDsnBaseName),
          m_strSiteDsn(g_strSiteDsnName),
          m_strServer(g_strDbServer),
          m_nPort(g_nDbPort),
          m_strUser(g_strDbUser),
          m_strPassword(g_strDbPassword),
          m_bRemote(g_bRemoteDatabase) {}
    ~CSiteSwitch() { Restore(); }
    CSiteSwitch(const CSiteSwitch&) = delete;
    CSiteSwitch& operator=(const CSiteSwitch&) = delete;

    // The source is a local file site: no server, no server login.
    void ToLocalSite(const CString& site) {
        m_bSwitched = true;
        m_bMySqlMode = SetMySqlMode(FALSE);
        g_bRemoteDatabase = 0;
        g_strDbUser.Empty();
        g_strDbPassword.Empty();
        SetUseLocalSites(true);
        SetCurrentSiteName(site);
    }
    void Restore() {
        if (!m_bSwitched) return;
        m_bSwitched = false;
        SetMySqlMode(m_bMySqlMode);
        SetUseLocalSites(m_bUseLocal);
        SetLocalSiteName(m_strLocal);
        SetRemoteSiteName(m_strRemote);
        g_strDsnBaseName = m_strDsnBase;
        g_strSiteDsnName = m_strSiteDsn;
        g_strDbServer = m_strServer;
        g_nDbPort = m_nPort;
        g_strDbUser = m_strUser;
        g_strDbPassword = m_strPassword;
        g_bRemoteDatabase = m_bRemote;
        // The cached version and company row were the source's.
        ResetDatabaseModeFlags();
        ReleaseCompanyRS();
    }

private:
    bool m_bSwitched = false;
    bool m_bUseLocal;
    CString m_strLocal, m_strRemote, m_strDsnBase, m_strSiteDsn, m_strServer;
    int m_nPort;
    CString m_strUser, m_strPassword;
    BYTE m_bRemote;
    BOOL m_bMySqlMode = TRUE;
};

// Only a folder listed under "websites" names a source; its name is one path part.
bool IsListedSite(const CString& site) {
    if (site.IsEmpty() || site.Find('/') >= 0 || site.Find('\\') >= 0) return false;
    CStringArray names;
    ListFolder(GetProgramFilePath("websites"), names, true, false, false);
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i] == site) return true;
    return false;
}

// The file of an SQLite connection (the driver names it without ".mdb").
CString DatabaseFile(CDatabase& db) {
    CString name = db.GetDatabaseName();
    return PathFileExists(name) ? name : name + ".mdb";
}

// Both connections reach one SQLite file: copying would empty the source.
bool IsSameDatabase(CDatabaseConnection& a, CDatabaseConnection& b) {
    if (a.m_database.GetSqlTarget() != SqlTarget::Sqlite || b.m_database.GetSqlTarget() != SqlTarget::Sqlite)
        return false;
    std::error_code ec;
    CString fa = DatabaseFile(a.m_database), fb = DatabaseFile(b.m_database);
    return fa == fb || std::filesystem::equivalent(fa.GetString(), fb.GetString(), ec);
}

// The source file attached to the destination connection for the length of
// the copy, when both sites are SQLite files; else no name.
class CAttachedSource {
public:
    CAttachedSource(CDatabaseConnection& destination, CDatabaseConnection& source)
        : m_database(destination.m_database) {
        if (m_database.GetSqlTarget() != SqlTarget::Sqlite || source.m_database.GetSqlTarget() != SqlTarget::Sqlite)
            return;
        try {
            // Only a file that is there: ATTACH would make a missing one.
            CString file = DatabaseFile(source.m_database);
            if (!PathFileExists(file)) return;
            m_database.ExecuteSQL("ATTACH DATABASE ? AS tvlo_copy_source", {CDBValue::FromText(file.str())});
            m_strName = "tvlo_copy_source";
        } catch (CDBException* e) {
            // The rows then come one by one.
            e->Delete();
        }
    }
    ~CAttachedSource() {
        if (m_strName.IsEmpty()) return;
        try {
            m_database.ExecuteSQL("DETACH DATABASE tvlo_copy_source");
        } catch (CDBException* e) {
            e->Delete();
        }
    }
    CAttachedSource(const CAttachedSource&) = delete;
    CAttachedSource& operator=(const CAttachedSource&) = delete;
    const CString& Name() const { return m_strName; }

private:
    CDatabase& m_database;
    CString m_strName;
};

class CTableCopy {
public:
    CTableCopy(CDatabaseConnection& destination, CDatabaseConnection& source, const CString& sourceName, long total)
        : m_destination(destination), m_source(source), m_strSourceName(sourceName), m_nTotal(total) {
        m_nStep = total / 100;
        if (m_nStep < 1) m_nStep = 1;
    }
    // Copies one table; false when the copy must not go on with the next.
    bool Copy(const SiteCopyTable& table);
    // Between two SQLite files the rows move inside the engine, from the
    // source attached to the destination under this name.
    void SetAttachedSource(const CString& name) { m_strAttached = name; }

private:
    void Progress();
    void CopyRows(CMoveBase& to, CMoveBase& from);
    bool CopyInsideEngine(const SiteTable& table);
    void RollBack(const SiteCopyTable& table);

    CDatabaseConnection& m_destination;
    CDatabaseConnection& m_source;
    CString m_strSourceName;
    long m_nTotal;
    long m_nStep;
    long m_nCopied = 0;
    long m_nSinceProgress = 0;
    CString m_strAttached;
};

void CTableCopy::Progress() {
    if (++m_nSinceProgress < m_nStep) return;
    m_nSinceProgress = 0;
    CString line;
    // No percentage of a total that the counts did not give.
    if (m_nTotal > 0) line.Format("%ld lines copied (%ld %% complete)", m_nCopied, m_nCopied * 100 / m_nTotal);
    else line.Format("%ld lines copied", m_nCopied);
    Log(line);
}

void CTableCopy::CopyRows(CMoveBase& to, CMoveBase& from) {
    for (; !from.IsEOF(); from.MoveNext()) {
        try {
            to.AddNew();
            to.CopyFrom(from);
            to.Update();
            ++m_nCopied;
            Progress();
        } catch (CDBException* e) {
            // The row is left out; the rest of the table still comes.
            to.CancelUpdate();
            CString what;
            what.Format("Problems copying record %ld", m_nCopied);
            LogProblem(CDatabaseConnection::FormatDatabaseError(what, e));
            e->Delete();
        }
    }
}

// Whether a table of the destination (main) or the attached source holds
// exactly the listed columns in their order.
// The columns of an SQLite table in their order (schema "main" or an attached
// name); none when there is no such table.
void TableColumns(CDatabase& db, const CString& schema, const SiteTable& table, CStringArray& names) {
    names.RemoveAll();
    CRecordset rs(&db);
    rs.Open(CRecordset::forwardOnly,
            "SELECT name FROM pragma_table_info(" + db.QuoteText(table.name) + ", " + db.QuoteText(schema) + ")");
    for (; !rs.IsEOF(); rs.MoveNext()) {
        CString name;
        rs.GetFieldValue(0, name);
        names.Add(name);
    }
}

bool HasColumnsInOrder(CDatabase& db, const CString& schema, const SiteTable& table) {
    CStringArray names;
    TableColumns(db, schema, table, names);
    if (names.GetSize() != static_cast<int>(table.columns.size())) return false;
    for (int i = 0; i < names.GetSize(); ++i)
        if (names[i].CompareNoCase(table.columns[static_cast<size_t>(i)].name) != 0) return false;
    return true;
}

// A listed column that an SQLite table lacks, else empty. SQLite reads a
// quoted name it does not know as a text, so the copy would fill every row
// with the column's name instead of failing.
CString MissingColumn(CDatabase& db, const SiteTable& table) {
    if (db.GetSqlTarget() != SqlTarget::Sqlite) return CString();
    CStringArray names;
    TableColumns(db, "main", table, names);
    if (names.GetSize() == 0) return CString();  // no table: its open fails
    for (const SiteColumn& c : table.columns) {
        bool found = false;
        for (int i = 0; i < names.GetSize() && !found; ++i) found = names[i].CompareNoCase(c.name) == 0;
        if (!found) return c.name;
    }
    return CString();
}

// The rows of the table with the outcome of the row copiers: every column,
// NULLs as NULLs, texts whole and an empty text as NULL. False when a
// statement failed (it left nothing behind): the rows then come one by one,
// so that the one that cannot be saved is named and left out.
bool CTableCopy::CopyInsideEngine(const SiteTable& table) {
    CDatabase& db = m_destination.m_database;
    CString columns, values, emptyTexts, emptyCondition;
    for (size_t i = 0; i < table.columns.size(); ++i) {
        CString name = CString("[") + table.columns[i].name + "]";
        bool text = CMoveBase::IsTextColumn(table.columns[i]);
        columns += (i ? ", " : "") + name;
        values += (i ? ", " : "") + (text ? "NULLIF(" + name + ", '')" : name);
        if (!text) continue;
        emptyTexts += (emptyTexts.IsEmpty() ? "" : ", ") + name + " = NULLIF(" + name + ", '')";
        emptyCondition += (emptyCondition.IsEmpty() ? "" : " OR ") + name + " = ''";
    }
    CString from = m_strAttached + ".[" + table.name + "]";
    try {
        long rows = 0;
        if (HasColumnsInOrder(db, "main", table) && HasColumnsInOrder(db, m_strAttached, table)) {
            // Tables alike column for column: the engine moves the rows whole,
            // then the rows with an empty text get their NULLs.
            db.ExecuteSQL("INSERT INTO [" + CString(table.name) + "] SELECT * FROM " + from);
            rows = db.GetRowsAffected();
            if (!emptyTexts.IsEmpty())
                db.ExecuteSQL("UPDATE [" + CString(table.name) + "] SET " + emptyTexts + " WHERE " + emptyCondition);
        } else {
            db.ExecuteSQL("INSERT INTO [" + CString(table.name) + "] (" + columns + ") SELECT " + values + " FROM " +
                          from);
            rows = db.GetRowsAffected();
        }
        // The progress lines the rows would have given, one at a time.
        for (; rows > 0; --rows) {
            ++m_nCopied;
            Progress();
        }
        return true;
    } catch (CDBException* e) {
        e->Delete();
        return false;
    }
}

void CTableCopy::RollBack(const SiteCopyTable& table) {
    try {
        m_destination.m_database.Rollback();
    } catch (CDBException* e) {
        e->Delete();
    }
    LogProblem(CString("Unable to copy ") + table.caption + ", the destination keeps its lines");
}

bool CTableCopy::Copy(const SiteCopyTable& table) {
    const SiteTable* schema = FindSiteTable(table.table);
    if (!schema) return true;
    CMoveBase to(&m_destination.m_database, *schema), from(&m_source.m_database, *schema);
    try {
        CString missing = MissingColumn(m_source.m_database, *schema);
        if (!missing.IsEmpty()) {
            LogProblem(CString("Problems copying table ") + table.table + ": the source has no column " + missing);
            LogProblem(CString("Unable to copy ") + table.caption + ", the destination keeps its lines");
            return true;
        }
        // The destination copier only adds: it opens on no rows.
        to.m_strFilter = "1 = 0";
        if (!to.Open(CRecordset::snapshot)) return true;
        if (!from.Open()) return true;
        // Both copiers are open: only now are the old rows deleted, in the
        // transaction that adds the new ones.
        if (!m_destination.m_database.BeginTrans()) return true;
        Log(CString("Removing existing lines (in destination) from ") + table.caption);
        if (!m_destination.ExecuteSQL(CString("DELETE FROM ") + table.table)) {
            RollBack(table);
            return true;
        }
        Log(CString("Copying ") + table.caption);
        {
            CLogIndentScope indent(theLog);
            try {
                if (m_strAttached.IsEmpty() || !CopyInsideEngine(*schema)) CopyRows(to, from);
            } catch (CDBException*) {
                throw;
            } catch (...) {
                CString line;
                line.Format("Warning error copying information : %s record : %ld", m_strSourceName.GetString(),
                            m_nCopied);
                LogProblem(line);
                RollBack(table);
                return true;
            }
        }
        m_destination.m_database.CommitTrans();
        Log(CString("Copied ") + table.caption);
        return true;
    } catch (CDBException* e) {
        CString what = CString("Problems copying table ") + table.table;
        LogProblem(CDatabaseConnection::FormatDatabaseError(what, e));
        e->Delete();
        RollBack(table);
        return true;
    } catch (...) {
        LogProblem("Warning error copying information : " + m_strSourceName);
        RollBack(table);
        return false;
    }
}

void CopyTables(CDatabaseConnection& destination, CDatabaseConnection& source, const CString& sourceName) {
    Log("Finding number of lines to copy");
    CStringArray tables, captions;
    for (const SiteCopyTable& t : GetSiteCopyTables()) {
        tables.Add(t.table);
        captions.Add(t.caption);
    }
    long total = 0;
    {
        CLogIndentScope indent(theLog);
        total = CountRowsToCopy(source, tables, captions);
    }
    Log("Copying lines");
    CLogIndentScope indent(theLog);
    CTableCopy copy(destination, source, sourceName, total);
    CAttachedSource attached(destination, source);
    copy.SetAttachedSource(attached.Name());
    for (const SiteCopyTable& t : GetSiteCopyTables())
        if (!copy.Copy(t)) break;
}

}  // namespace

const std::vector<SiteCopyTable>& GetSiteCopyTables() {
    static const std::vector<SiteCopyTable> tables = {
        {"Stock Log lines", "TStockLog"},
        {"Orders", "TOrder"},
        {"Order Lines", "TOrderLine"},
        {"Products", "TProductMain"},
        {"Product Details", "TProductMinor"},
        {"Printing Fields", "TText"},
        {"Database version", "VN_PROD_VER"},
        {"Companies", "TCompany"},
        {"Imports", "TConnect"},
        {"Customers", "TCustomer"},
        {"Custom Order Values", "TCustomValues"},
        {"Colours", "TColour"},
        {"Order Type SKUs", "TProductMap"},
    };
    return tables;
}

long CountRowsToCopy(CDatabaseConnection& connection, const CStringArray& tables, const CStringArray& captions) {
    CWaitCursor wait;
    g_nErrorCode = -13412;
    long total = 0;
    for (int i = 0; i < tables.GetSize(); ++i) {
        // Quietly: a table that cannot be counted shows -1 and nothing else.
        CString text;
        long n = -1;
        if (connection.QueryString("SELECT count(*) from " + tables[i], text, TRUE) && !text.IsEmpty()) n = atol(text);
        total += n;
        CString line;
        line.Format("%s found : %ld", (i < captions.GetSize() ? captions[i] : tables[i]).GetString(), n);
        Log(line);
    }
    Log("...");
    CString line;
    line.Format("Total lines to copy : %ld", total);
    Log(line);
    Log("...");
    return total;
}

void CopySiteFrom(const CString& sourceSite) {
    CWaitCursor wait;
    g_nErrorCode = -13411;
    Log("Copying site details to new site");
    std::unique_ptr<CDatabaseConnection> destination;
    {
        CLogIndentScope indent(theLog);
        CSiteSwitch site;
        try {
            Log("Validating existing site");
            ResetDatabaseModeFlags();
            UpgradeDatabase();
            destination = std::make_unique<CDatabaseConnection>();
            site.ToLocalSite(sourceSite);
            Log("Setting up new site");
            CString location = GetSiteDatabaseLocation(false);
            int generation = GetProductGeneration();
            if (!destination->IsOpen()) {
                LogProblem("The current site's database could not be opened");
            } else if (!IsListedSite(sourceSite)) {
                LogProblem("There is no site " + sourceSite + " to copy from");
            } else if (!CreateSiteDsn(sourceSite, location, generation,
                                      "websites\\" + sourceSite + "\\QW_Orders.mdb")) {
                LogProblem("The site " + sourceSite + " has no database to copy from");
            } else {
                MakeSiteDatabaseName(sourceSite, location, "VN", generation);
                CDatabaseConnection source;
                ResetDatabaseModeFlags();
                UpgradeDatabase();
                if (!source.IsOpen()) LogProblem("The database of the site " + sourceSite + " could not be opened");
                else if (IsSameDatabase(*destination, source))
                    LogProblem("The site " + sourceSite + " is the current site's own database: nothing is copied");
                else CopyTables(*destination, source, source.GetDatabaseFileName());
            }
        } catch (...) {
            ReportCurrentException();
            g_bErrorFlag = 1;
        }
        site.Restore();
    }
    Log("Copied site details to new site Complete");
    destination.reset();
}
