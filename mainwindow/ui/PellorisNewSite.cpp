// The main window's "&Site" of the New menu (32779): a local site from the
// master database, or a database on the MySQL server of the change-site
// options, then made the current site.
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/ProductGeneration.h"
#include "core/RunOptions.h"
#include "database/SiteNames.h"
#include "database/SiteServers.h"
#include "database/SqlDialect.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "database/DatabaseConnection.h"
#include "database/SiteServerOptions.h"
#include "sites/SiteFolders.h"
#include "sites/ui/CopySiteDlg.h"
#include "sites/ui/SiteNameDlg.h"

namespace {

constexpr UINT kNewSite = 32779;

}  // namespace

void CPellorisDlg::InstallNewSiteCommand() { m_commands.Install(kNewSite, [this] { CreateSite(false); }); }

void CPellorisDlg::CreateSite(bool keepCurrent) {
    CBusyScope busy;
    try {
        g_nErrorCode = -1441;
        CNewSiteDlg dialog(this);
        if (dialog.DoModal() != IDOK) return;
        const CString name = dialog.m_strName;
        // The name becomes a folder, a data source and a database: checked before any of them is made.
        CString message;
        if (!CheckSiteName(name, message)) return ShowOrLog(message);
        if (IsMySqlMode()) {
            const SiteServerOptions server = ReadSiteServerOptions();
            if (CreateMySqlSiteDatabase(server, name) != CreateSiteDatabaseResult::Created) return;
            SetUseLocalSites(false);
            SetCurrentSiteName(name);
            SetSiteDatabase(true, server.port, server.server);
            g_strDbUser = server.user;
            g_strDbPassword = server.password;
            if (!CreateSiteDsn(name, GetSiteDatabaseLocation(false), GetProductGeneration(), "")) {
                // Not switched to: every later connection would fail.
                ShowOrLog("The data source of the site " + name + " could not be made");
                return;
            }
            MakeSiteDatabaseName(name, GetSiteDatabaseLocation(false), "VN", GetProductGeneration());
            CCopySiteDlg copy(this);
            copy.DoModal();
        } else {
            if (!CreateLocalSite(GetWebsitesFolder(""), name, message)) return ShowOrLog(message);
            SetUseLocalSites(true);
        }
        if (keepCurrent) return;
        SetCurrentSiteName(name);
        OpenSiteNowCurrent();
        // The timed personal-data clean-up and the first-run questions start over for the new site.
        m_gdprCleanup.Restart();
        FirstRunPrompts();
    } catch (...) {
        ReportCurrentException();
    }
}
