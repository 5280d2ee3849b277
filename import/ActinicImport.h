// CActinicImport: the import of SellerDeck orders straight from each shop's
// catalog database (an Access file or, for "Enterprise" rows, SQL Server),
// opened read-only, into the current site.
#pragma once

#include <map>
#include <set>
#include <string>

#include "connectors/shopfiles/ActinicOptionsSettings.h"
#include "import/OrderConverter.h"
#include "platform/Time.h"

class CActinicData;

// The date range of "ActinicOrdersToImport" on a day: its logged name, and for
// a range the start and end stamps ("%Y/%m/%d %H:%M") and whether the end is
// included. false: every order.
struct CActinicDateRange {
    CString name;
    CString start;
    CString end;
    bool endIncluded = false;
};
bool GetActinicDateRange(int choice, const CTime& today, CActinicDateRange& range);

// A catalog date ("YYYY-MM-DD HH:MM:SS", "YYYY/MM/DD HH:MM", a server's with
// fractions) as the site keeps it, "YYYY/MM/DD HH:MM"; other texts unchanged.
CString ActinicSiteDate(const CString& text);

// The connect string of an "Enterprise" row: the data source, then the login
// given at connect time (braced where needed); none for Windows authorisation.
CString ActinicServerConnectString(const CActinicSiteRow& row);

class CActinicImport : public COrderConverter {
public:
    explicit CActinicImport(CImportSettingsRecord settings);

    bool ProcessFile() override;
    long GetOrderCount() const { return m_nOrderCount; }
    // The day the date range is taken from (tests fix it).
    void SetToday(const CTime& today) { m_today = today; }

private:
    enum class RowResult { Done, Skipped, Failed };
    RowResult ImportSiteRow(int row);
    // The rows of one order from the current row on; false ends the import.
    bool ImportOrder(CActinicData& rs, CDatabase& lookups, const CString& siteName, long& errors, long& ignored);
    bool WriteOrderLines(CActinicData& rs, CDatabase& lookups, long orderSeq, double& subtotal, long long& items,
                         long& lines);
    void SkipOrderRows(CActinicData& rs);
    CString QueryCatalogText(CDatabase& db, const char* sql, const CDBParams& params, bool& failed);
    bool ReadExistingOrders();

    CActinicOptionsSettings m_options;
    CTime m_today;
    long m_nVersion = 9;
    bool m_bServer = false;
    long m_nOrderCount = 0;
    long m_nNotImported = 0;
    std::set<std::string> m_existing;
    // The catalog's status messages and cost prices read so far (the catalog does not change while it is read).
    std::map<long, CString> m_statusMessages;
    std::map<std::string, double> m_costPrices;
    bool m_bExistingRead = false;
    CString m_strTypeName;
};
