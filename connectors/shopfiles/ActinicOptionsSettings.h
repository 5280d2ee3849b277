// The SellerDeck import options of an import type ("\TVLO", each name
// numbered by the type id): up to twenty SellerDeck sites with their version,
// folder or SQL Server, and site, plus the date range and the line options.
#pragma once

#include "platform/CString.h"

struct CActinicSiteRow {
    bool bInclude = false;        // "ActinicOptionsInclude" + row
    CString strVersion = "2018";  // "ActinicOptionsVersion" + row
    CString strFolder;            // "ActinicOptionsFolder" + row
    CString strSite;              // "ActinicOptionsSite" + row
    CString strSqlServer;         // "ActinicSQLServer" + row
    CString strSqlUser;           // "ActinicSQLUsername" + row
    CString strSqlPassword;       // "ActinicSQLPassword" + row, stored scrambled; plain here
    int nSqlAccess = 0;           // "ActinicSQLAccess" + row, kept as read
    int nSqlAuth = 0;             // "ActinicSQLAuth" + row: 0 SQL Server authorisation, else Windows
};

struct CActinicOptionsSettings {
    static constexpr int kRows = 20;
    CActinicSiteRow rows[kRows];
    int nOrdersToImport = 0;                 // "ActinicOrdersToImport", an index of the date ranges
    bool bUseReportDesc = false;             // "ActinicUseReportDesc"
    bool bImportPspOrders = false;           // "ActinicImportPSPOrders"
    bool bUseSameSite = false;               // "ActinicImportUseSameSite"
    bool bCreateUniqueId = false;            // "ActinicImportCreateUniqueID"
    bool bIncludeOptionNames = false;        // "ActinicImportIncludeOptionNames"
    bool bIgnoreComponentAsSepLine = false;  // "ActinicImportIgnoreComponentAsSepLine"
    CString strUniqueIdSeparator = "-";      // "ActinicImportUniqueIDSep"

    // A folder missing from the settings is defaultFolder.
    void Load(long importTypeId, const CString& defaultFolder);
    // Also marks the options as set up ("ActinicOptionsSetup") and upgraded ("SettingsUpgraded8").
    void Save(long importTypeId) const;
};

// The sites folder of the newest SellerDeck installation (versions 18 down to 4) that has a current site; empty
// when none is found.
CString FindNewestSellerDeckSitesFolder();
// Whether a version name ("2018 Enterprise") is kept in SQL Server.
bool IsEnterpriseVersion(const CString& version);
