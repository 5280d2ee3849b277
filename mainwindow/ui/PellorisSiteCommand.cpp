// The main window's site command: the Change Site dialog, then the chosen site opened, upgraded and listed.
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "database/ConnectionIds.h"
#include "database/DataView.h"
#include "database/DatabaseConnection.h"
#include "database/SchemaUpgrade.h"
#include "database/SchemaVersion.h"
#include "database/SiteServerOptions.h"
#include "database/SqlDialect.h"
#include "mainwindow/ui/CurrentSiteOpening.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "sites/ui/ChangeSiteDlg.h"

void CPellorisDlg::OnSite() {
    // The timer's periodic work waits while the site changes.
    const bool timerSteps = m_bTimerStepsEnabled;
    m_bTimerStepsEnabled = false;
    try {
        g_nErrorCode = -1440;
        CChangeSiteDlg dialog(this);
        dialog.m_strCurrentLocalSite = GetLocalSiteName();
        dialog.m_strCurrentRemoteSite = GetRemoteSiteName();
        dialog.m_nKind = GetUseLocalSites() ? 0 : 1;
        dialog.m_strSharedFolder = m_strRemoteDriveName;
        dialog.m_strLocation = m_strRemotePath;
        if (dialog.DoModal() != IDOK) {
            QueryOrderList();
        } else {
            SetLocalSiteName(dialog.m_strCurrentLocalSite);
            SetRemoteSiteName(dialog.m_strCurrentRemoteSite);
            SetUseLocalSites(dialog.m_nKind == 0);
            m_strRemoteDriveName = dialog.m_strSharedFolder;
            m_strRemotePath = dialog.m_strLocation;
            SetRemoteSiteLocation(m_strRemotePath);
            if (IsMySqlMode()) {
                const SiteServerOptions server = ReadSiteServerOptions();
                SetSiteDatabase(true, server.port, server.server);
                g_strDbUser = server.user;
                g_strDbPassword = server.password;
            }
            // A site that does not open is reported by the list query below.
            OpenCurrentSiteDataSource();
            ResetDatabaseModeFlags();
            UpgradeDatabase();
            ResetDatabaseModeFlags();
            ClearConnectionCache();
            if (m_pDataView) {
                delete m_pDataView;
                m_pDataView = new CDataView();
            }
            QueryOrderList();
            UntickAllOrders();
        }
    } catch (...) {
        ReportCurrentException();
    }
    m_bTimerStepsEnabled = timerSteps;
}
