// Reading and writing the SellerDeck import options of an import type.
#include "connectors/shopfiles/ActinicOptionsSettings.h"

#include "connectors/shopfiles/ShopSitePaths.h"
#include "core/Scrambler.h"
#include "core/TextHelpers.h"
#include "core/TypeSettings.h"

// Moves the SellerDeck options of one import type between the settings store and a plain
// structure, and looks up an installed sites folder. Load and Save must use the same names, with
// the sites numbered from 0 to 19, or a value is written where it is never read. Load sets every
// field, taking a default for a missing one, so an object can be loaded again for another type.
// The password is scrambled in the store and plain in the structure.
void CActinicOptionsSettings::Load(long id, const CString& defaultFolder) {
    CTypeSettings v(id);
    for (int r = 0; r < kRows; ++r) {
        CActinicSiteRow& row = rows[r];
        row.strFolder = v.Text(AppendNumber("ActinicOptionsFolder", r), defaultFolder);
        row.strSite = v.Text(AppendNumber("ActinicOptionsSite", r), "");
        row.strVersion = v.Text(AppendNumber("ActinicOptionsVersion", r), "2018");
        row.bInclude = v.Bool(AppendNumber("ActinicOptionsInclude", r), false);
        row.strSqlServer = v.Text(AppendNumber("ActinicSQLServer", r), "");
        row.strSqlUser = v.Text(AppendNumber("ActinicSQLUsername", r), "");
        // Emptied first, so that a row without a stored password does not keep the one of an
        // earlier Load.
        row.strSqlPassword.Empty();
        const CString scrambled = v.Text(AppendNumber("ActinicSQLPassword", r), "");
        if (!scrambled.IsEmpty()) UnscrambleTextReversed(scrambled, row.strSqlPassword);
        row.nSqlAccess = v.Int(AppendNumber("ActinicSQLAccess", r), 0);
        row.nSqlAuth = v.Int(AppendNumber("ActinicSQLAuth", r), 0);
    }
    nOrdersToImport = v.Int("ActinicOrdersToImport", 0);
    bUseReportDesc = v.Bool("ActinicUseReportDesc", false);
    bImportPspOrders = v.Bool("ActinicImportPSPOrders", false);
    bUseSameSite = v.Bool("ActinicImportUseSameSite", false);
    bCreateUniqueId = v.Bool("ActinicImportCreateUniqueID", false);
    bIncludeOptionNames = v.Bool("ActinicImportIncludeOptionNames", false);
    bIgnoreComponentAsSepLine = v.Bool("ActinicImportIgnoreComponentAsSepLine", false);
    strUniqueIdSeparator = v.Text("ActinicImportUniqueIDSep", "-");
}

void CActinicOptionsSettings::Save(long id) const {
    CTypeSettings v(id);
    // All twenty rows are written, also those not included or left empty, so that a cleared row
    // replaces what was stored for it.
    for (int r = 0; r < kRows; ++r) {
        const CActinicSiteRow& row = rows[r];
        v.Put(AppendNumber("ActinicOptionsFolder", r), row.strFolder);
        v.Put(AppendNumber("ActinicOptionsSite", r), row.strSite);
        v.Put(AppendNumber("ActinicOptionsVersion", r), row.strVersion);
        v.Put(AppendNumber("ActinicOptionsInclude", r), row.bInclude);
        v.Put(AppendNumber("ActinicSQLServer", r), row.strSqlServer);
        v.Put(AppendNumber("ActinicSQLUsername", r), row.strSqlUser);
        CString scrambled;
        // An empty password is stored as an empty text without scrambling, which Load takes as no
        // password. This is also how a removed password overwrites the old one.
        if (!row.strSqlPassword.IsEmpty()) ScrambleTextReversed(row.strSqlPassword, scrambled);
        v.Put(AppendNumber("ActinicSQLPassword", r), scrambled);
        v.Put(AppendNumber("ActinicSQLAccess", r), row.nSqlAccess);
        v.Put(AppendNumber("ActinicSQLAuth", r), row.nSqlAuth);
    }
    v.Put("ActinicOrdersToImport", nOrdersToImport);
    v.Put("ActinicUseReportDesc", bUseReportDesc);
    v.Put("ActinicImportPSPOrders", bImportPspOrders);
    v.Put("ActinicImportUseSameSite", bUseSameSite);
    v.Put("ActinicImportCreateUniqueID", bCreateUniqueId);
    v.Put("ActinicImportIncludeOptionNames", bIncludeOptionNames);
    v.Put("ActinicImportIgnoreComponentAsSepLine", bIgnoreComponentAsSepLine);
    v.Put("ActinicImportUniqueIDSep", strUniqueIdSeparator);
    v.Put("ActinicOptionsSetup", true);
    // Written past v and without the type id, so this one mark is shared by all import types,
    // unlike the values above.
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\TVLO", AppendNumberToKey("SettingsUpgraded", 8), true);
}

// Tries the versions from 18 downwards and returns at the first one that fills in a site. With
// sites under 16 and 12 the folder of 16 is returned; a version that gives a folder but no site is
// passed over.
CString FindNewestSellerDeckSitesFolder() {
    for (int version = 18; version >= 4; --version) {
        CString site;
        const CString folder = GetSellerDeckSitesFolder(site, version);
        if (!site.IsEmpty()) return folder;
    }
    return "";
}

// The match is case sensitive and may lie anywhere: "2018 Enterprise" gives true, "2018" gives
// false.
bool IsEnterpriseVersion(const CString& version) { return version.Find("Enterprise") >= 0; }
