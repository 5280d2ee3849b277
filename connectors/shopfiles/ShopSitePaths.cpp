// Where an installed shop program keeps its sites, and the data source of a site's shop catalog.
#include "connectors/shopfiles/ShopSitePaths.h"

#include <cstdlib>

#include "core/FileHelpers.h"
#include "core/IniFile.h"
#include "core/ProductGeneration.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/OdbcDataSources.h"
#include "database/SqlDialect.h"
#include "platform/File.h"
#include "platform/Registry.h"

namespace {

// Finds the folder of a shop's sites by asking one source after another until one gives a folder:
// Config.ini, the machine's registry, then the installation root. An empty text from a helper
// means "not found here" and lets the search go on. CreateCatalogDsn builds the catalog's path on
// that result and leaves the data source name in g_strSiteDsnName. Which Config.ini is read
// depends on the current product generation, which GetSellerDeckSitesFolder switches while it
// works and then puts back.
CString IniValue(const CString& path, const char* section, const char* key) {
    CString file = path;
    file.Replace('\\', '/');
    if (!PathFileExists(file)) return CString();
    CIniCache ini(file, false, false);
    CString value;
    ini.GetString(section, key, value, "");
    return value;
}

// The first variable that is set and not empty wins, so the later names count only where the
// earlier ones are missing. Without any of them the result is empty.
CString SharedDataFolder() {
    for (const char* name : {"ProgramData", "ALLUSERSPROFILE", "USERPROFILE"}) {
        const char* v = getenv(name);
        if (v && *v) return v;
    }
    return CString();
}

// The flag picks between two folder patterns. With the generation text "18", the older pattern
// gives a folder named "Sellerdeck 2018". No separator is put between the data folder and the
// subkey, so the subkey has to bring its own.
CString ConfigFile(bool afterV17) {
    CString file;
    file.Format(afterV17 ? "%s%s\\Sellerdeck v%s\\Config.ini" : "%s%s\\Sellerdeck 20%s\\Config.ini", SharedDataFolder(),
                GetSellerDeckSubkey(), GetProductGenerationText());
    return file;
}

// The installation folder of a SellerDeck version (-1: the current one).
CString InstallRoot(int version) {
    // The default registry root is asked first, and the machine's root only when that gives
    // nothing.
    CString root = CRegistryKey().ReadString(REG_PRODUCT_SELLERDECK, "\\Original\\InstallRoot", "", "", version);
    if (root.IsEmpty())
        root = CRegistryKey("", "", HKEY_LOCAL_MACHINE)
                   .ReadString(REG_PRODUCT_SELLERDECK, "\\Original\\InstallRoot", "", "", version);
    return root;
}

}  // namespace

CString GetSellerDeckSitePath(const CString& siteName, const CString& startFolder, const CString& startSubFolder,
                              int version) {
    CString site =
        siteName.IsEmpty() ? CRegistryKey().ReadString(REG_PRODUCT_SELLERDECK, "", "Site", "", version) : siteName;
    CString folder = startFolder, subFolder = startSubFolder;
    CRegistryKey machine("", "", HKEY_LOCAL_MACHINE);
    // For these generations the folder passed in is dropped even when Config.ini has no entry. The
    // registry is asked next in that case.
    if (IsSellerDeckAfterV13()) {
        folder = IniValue(ConfigFile(IsSellerDeckAfterV17()), "Installation", "SitesFolder");
        subFolder.Empty();
    }
    if (folder.IsEmpty()) {
        folder = machine.ReadString(REG_PRODUCT_SELLERDECK, "\\Sites", "SitesFolder", "", version);
        if (!folder.IsEmpty()) {
            // A configured sites folder already holds the sites themselves, so the caller's
            // subfolder must not be added to it.
            subFolder.Empty();
        } else {
            CString dataRoot =
                machine.ReadString(REG_PRODUCT_SELLERDECK, "\\Original\\LocalDataRoot", "ProgramData", "", version);
            if (!dataRoot.IsEmpty()) {
                folder = IniValue(dataRoot + "\\Config.ini", "Installation", "SitesFolder");
                subFolder.Empty();
            }
        }
    }
    // Last resort for older generations, where the subfolder is still set: root "C:\Shop",
    // subfolder "\Sites" and site "Site1" give "C:\Shop\Sites\Site1".
    if (folder.IsEmpty()) folder = InstallRoot(version);
    return folder + subFolder + "\\" + site;
}

CString GetSellerDeckSitesFolder(CString& siteName, int version) {
    int previous = GetProductGeneration();
    // The reads below name no version and go by the current generation, so it has to be switched
    // before the first of them. It is put back before returning.
    if (version != -1) SetProductGeneration(version, true);
    siteName = CRegistryKey().ReadString(REG_PRODUCT_SELLERDECK, "", "Site", "");
    CString folder;
    if (IsSellerDeckAfterV13()) folder = IniValue(ConfigFile(false), "Installation", "SitesFolder");
    if (folder.IsEmpty())
        folder =
            CRegistryKey("", "", HKEY_LOCAL_MACHINE).ReadString(REG_PRODUCT_SELLERDECK, "\\Sites", "SitesFolder", "");
    if (folder.IsEmpty()) folder = InstallRoot(-1);  // the version is the current one here
    CString sites = folder;
    // Adds a separator only when there is none, so "C:\Shop" and "C:\Shop\" both give
    // "C:\Shop\Sites".
    if (sites.Right(1) != "\\" && sites.Right(1) != "/") sites += "\\";
    sites += "Sites";
    CString check = sites;
    check.Replace('\\', '/');
    // The "Sites" subfolder is returned only when it exists. Otherwise the folder found is taken
    // to be the sites folder itself.
    CString result = !folder.IsEmpty() && PathIsDirectory(check) ? sites : folder;
    if (version != -1) SetProductGeneration(previous, true);
    return result;
}

BOOL CreateCatalogDsn(const CString& siteName, const CString& location, int catalogVersion,
                      const CString& shopVersionText, const CString& prefix) {
    int version = shopVersionText.IsEmpty() ? -1 : atoi(shopVersionText);
    CString file = GetSellerDeckSitePath(siteName, location, "\\Sites", version) + "\\ActinicCatalog.mdb";
    CString check = file;
    check.Replace('\\', '/');
    // A server site has no file: its catalog is the site's database on the server.
    const bool mySqlServer = IsMySqlMode() && g_bRemoteDatabase;
    // Leaves before g_strSiteDsnName is set, so a missing file does not change the name in use.
    if (!mySqlServer && !WaitForFile(check, 1, 1000)) return FALSE;
    g_strSiteDsnName = MakeSiteDsnName(siteName, location, catalogVersion, TRUE, prefix);
    CString description;
    description.Format("Vantorel Database Connection for %s Version %d (%s)", siteName, catalogVersion,
                       location.IsEmpty() ? "" : "Remote");
    // A data source that passes the test is kept as it is. Only one that fails it is created.
    if (!TestDsnConnection(g_strSiteDsnName)) {
        if (mySqlServer)
            CreateMySqlDsn(g_strSiteDsnName, g_strDbServer, siteName, g_nDbPort, g_strDbUser, g_strDbPassword);
        else CreateAccessDsn(g_strSiteDsnName, check, description);
    }
    return TRUE;
}
