// Moving orders into the archive site.
#include "commands/ArchiveMove.h"

#include <vector>

#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/ProductGeneration.h"
#include "database/BoundQuery.h"
#include "database/ConnectionIds.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "database/PaymentMethodNames.h"
#include "database/SchemaUpgrade.h"
#include "database/SchemaVersion.h"
#include "database/SiteNames.h"
#include "database/SqlDialect.h"
#include "database/WorkTransaction.h"
#include "database/recordsets/CompanyRecordsets.h"
#include "commands/OrderRemoval.h"
#include "import/NativeOrderImport.h"
#include "printing/ReportText.h"
#include "products/SkuPatterns.h"

namespace {

// Switches the program over to an archive site, copies orders into it, and deletes from the source
// only what the copy reported as done. MoveOrdersToArchiveSite checks the request, then opens a
// CSiteSwitchScope, which changes the process-wide current site, its data source, the mode flags
// and the caches, and puts them back on destruction. Inside that scope a CNativeOrderImport reads
// from the source connection and writes to the archive connection. The removal runs after the
// scope has closed, so the order of the blocks matters as much as the calls in them.
void Log(const CString& text) { theLog.AppendLogLine(text, false, true); }

// Empty for local sites; otherwise the configured database location. NameSiteDataSource hands the
// same value to both the DSN and the database name, so the two agree.
CString SiteLocation() { return GetUseLocalSites() ? CString() : GetSiteDatabaseLocation(false); }

// The text columns of the company record, every one but its row number.
const char* const kCompanyColumns[] = {"sSellerID", "sContactName", "sCompany",  "sPhone",    "sEmail",
                                       "sWebsite",  "sVat",         "sReg",      "sAddress1", "sAddress2",
                                       "sAddress3", "sAddress4",    "sCounty",   "sPostcode", "sCountry",
                                       "sFax",      "sInvoiceID",   "sProductID"};

// Empty text becomes SQL NULL, not 0, so an unset nType or nCheckOp stays unset in the archive.
// Other text goes through atol: "12" gives 12, and text without leading digits gives 0.
CDBValue NumberOrNull(const CString& text) {
    return text.IsEmpty() ? CDBValue::FromNull() : BoundLong(atol(text));
}

}  // namespace

// Works from the current site name, so SetCurrentSiteName has to come first. The result reflects
// CreateSiteDsn alone; the database name is set even when that call failed.
bool NameSiteDataSource() {
    const CString site = GetCurrentSiteName();
    const int generation = GetProductGeneration();
    const CString location = SiteLocation();
    // A MySQL site has no database file, so the relative path is left empty in that mode.
    const CString relative = IsMySqlMode() ? CString() : GetSiteDatabasePath();
    const bool made = CreateSiteDsn(site, location, generation, relative) != FALSE;
    MakeSiteDatabaseName(site, location, "VN", generation);
    return made;
}

// Has to run after each change of current site: these caches are shared by the process, and
// whatever was cached for one site would otherwise be served for the next.
void DropSiteCaches() {
    ClearValueMap();
    ReleaseCompanyRS();
    ClearReportTextCache();
    ClearConnectionCache();
    FreeSkuPatternCache();
}

// Order matters here: the name is changed first because the data source is built from it, the
// probe needs that data source, and the schema upgrade needs a database that opens. The caches go
// last, so that nothing loaded during the switch outlives it. Even when opening fails the site
// name stays switched until the destructor runs, so callers must test Opened() before using the
// site.
CSiteSwitchScope::CSiteSwitchScope(const CString& site) {
    m_strPrevious = SetCurrentSiteName(site);
    m_bOpened = NameSiteDataSource();
    if (m_bOpened) {
        // A server database that is not there has a data source all the same.
        CDatabaseConnection probe(TRUE);
        // The probe is closed at the end of this block, before the upgrade starts.
        m_bOpened = probe.IsOpen();
    }
    // Mode flags worked out for the previous site must not steer the upgrade of this one, and the
    // second reset makes later code work them out afresh from the upgraded site.
    ResetDatabaseModeFlags();
    if (m_bOpened) UpgradeDatabase();
    ResetDatabaseModeFlags();
    DropSiteCaches();
}

// Takes the same steps back, without probe or upgrade. The catch is needed because a destructor is
// noexcept by default: an exception leaving it would end the program.
CSiteSwitchScope::~CSiteSwitchScope() {
    try {
        SetCurrentSiteName(m_strPrevious);
        NameSiteDataSource();
        ResetDatabaseModeFlags();
        DropSiteCaches();
    } catch (...) {
        ReportCurrentException();
    }
}

bool CopyPrintFieldsAndCompany(CDatabaseConnection& source, CDatabaseConnection& archive) {
    // Both tables are read from the source before the archive is touched, so a failed read returns
    // false with the archive unchanged.
    std::vector<CStringArray> texts;
    if (!QueryBoundRows(source,
                        "SELECT sField, sValue, sDesc, nType, sCheckField, sCheckValue, nCheckOp FROM TText ORDER BY ID",
                        {}, texts))
        return false;
    CString columns;
    // The column list fixes the order of the values: the SELECT, the INSERT and the UPDATE all
    // follow kCompanyColumns, so a column added there reaches all three.
    for (const char* column : kCompanyColumns) columns += CString(columns.IsEmpty() ? "" : ", ") + column;
    std::vector<CStringArray> company;
    if (!QueryBoundRows(source, "SELECT " + columns + " FROM TCompany ORDER BY ID", {}, company, 1)) return false;
    return InOneTransaction(archive, [&] {
        // The old texts are deleted before the new ones go in, inside one transaction with the
        // company record. The first statement to fail makes the lambda return false and the rest
        // are not run.
        if (!ExecuteBound(archive, "DELETE FROM TText", {})) return false;
        for (const CStringArray& row : texts)
            if (!ExecuteBound(archive,
                              "INSERT INTO TText (sField, sValue, sDesc, nType, sCheckField, sCheckValue, nCheckOp) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)",
                              {BoundText(row[0]), BoundText(row[1]), BoundText(row[2]), NumberOrNull(row[3]),
                               BoundText(row[4]), BoundText(row[5]), NumberOrNull(row[6])}))
                return false;
        // A source without a company row leaves the archive's own record as it is; the print texts
        // are still replaced.
        if (company.empty()) return true;
        CDBParams values;
        for (int i = 0; i < company[0].GetSize(); ++i) values.push_back(BoundText(company[0][i]));
        // The lowest ID is the row to overwrite. A negative result is taken as an empty table and
        // leads to an INSERT; otherwise the row keeps its ID and only its columns change.
        const long first = QueryBoundLong(archive, "SELECT min(ID) FROM TCompany", {});
        if (first < 0) {
            CString marks;
            for (size_t i = 0; i < values.size(); ++i) marks += i ? ", ?" : "?";
            return ExecuteBound(archive, "INSERT INTO TCompany (" + columns + ") VALUES (" + marks + ")", values) !=
                   FALSE;
        }
        CString sets;
        for (const char* column : kCompanyColumns) sets += CString(sets.IsEmpty() ? "" : ", ") + column + " = ?";
        // The ID is bound last because its mark stands in the WHERE clause: 18 column values, then
        // the ID as the 19th.
        values.push_back(BoundLong(first));
        return ExecuteBound(archive, "UPDATE TCompany SET " + sets + " WHERE ID = ?", values) != FALSE;
    });
}

ArchiveMoveResult MoveOrdersToArchiveSite(CDatabaseConnection& source, const ArchiveMoveRequest& request) {
    ArchiveMoveResult result;
    CString message;
    if (!CheckSiteName(request.strArchiveSite, message)) {
        Log("The archive site name is refused: " + message);
        result.bArchiveNotOpened = true;
        return result;
    }
    // Without this check the orders would be copied onto themselves and then removed from the only
    // site that holds them.
    if (request.strArchiveSite == GetCurrentSiteName()) {
        Log("Orders are not archived into the site they are in");
        result.bArchiveNotOpened = true;
        return result;
    }
    // An empty list is let through because it stands for every order. A malformed one ends the
    // call with no flag set in the result, so only the log tells why nothing was moved.
    if (!request.strOrderIds.IsEmpty() && !IsSqlIdList(request.strOrderIds)) {
        Log("Not a list of order numbers: " + request.strOrderIds);
        return result;
    }
    // Declared outside the block so that the list outlives the switch. The closing brace brings
    // the source site back before RemoveOrders runs.
    CString copied;
    {
        CSiteSwitchScope archiveSite(request.strArchiveSite);
        if (!archiveSite.Opened()) {
            Log("The archive site " + request.strArchiveSite + " could not be opened");
            result.bArchiveNotOpened = true;
            return result;
        }
        // Keeps the source line of the step last started; the catch block prints it, so set it
        // again before any new step that can throw.
        int line = __LINE__;
        try {
            g_nErrorCode = request.bAutomatic ? -1238 : -1236;
            // The copy's errors go to the log only: an order not copied stays where it is.
            CDatabaseConnection archive(TRUE);
            CImportSettingsRecord settings;
            settings.bOverwrite = request.bOverwrite;
            settings.bPaidOnlyStock = request.bUpdateStockOnPaid;
            settings.pConnection = &archive;
            line = __LINE__;
            CNativeOrderImport converter("!" + request.strOrderIds, settings, false);
            // Must be set before ProcessFile: the current site is now the archive, while the
            // orders have to be read from the site they are leaving.
            converter.m_pSourceConnection = &source;
            line = __LINE__;
            if (archive.IsOpen()) converter.ProcessFile();
            // Runs even when no order was copied. A false result is only logged and does not hold
            // back the removal of the copied orders.
            if (request.bCopyPrintFields) {
                line = __LINE__;
                if (!archive.IsOpen() || !CopyPrintFieldsAndCompany(source, archive))
                    Log("The printing fields and company information could not be copied to " +
                        request.strArchiveSite);
            }
            copied = converter.m_strCopiedOrders;
            result.nCopied = converter.GetOrderCount();
        } catch (...) {
            CString text;
            text.Format(request.bAutomatic ? "Error during autoarchive : %s (Error code: %ld at %s:%ld)"
                                           : "Error during Archive: %s (Error code: %ld at %s:%ld)",
                        "Tarvello Order Processing Error", static_cast<long>(g_nErrorCode), "ArchiveMove.cpp",
                        static_cast<long>(line));
            Log(text);
            // Clearing the list makes the function return before the removal, so orders already
            // copied when the exception came remain in the source too.
            copied.Empty();
            result.nCopied = 0;
        }
    }
    // RemoveOrders is never called with an empty list.
    if (copied.IsEmpty()) return result;
    if (!RemoveOrders(source, copied)) {
        Log("The archived orders " + copied + " could not be removed from " + GetCurrentSiteName() +
            "; they are in both sites");
        result.bRemovalFailed = true;
        return result;
    }
    result.strRemoved = copied;
    return result;
}
