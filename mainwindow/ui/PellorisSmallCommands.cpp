// Small commands of the main window: "&Sell Products" (32925, the mailing-list
// export as 32888), the NetDespatch end-of-day manifest page (32911), 32935,
// "G&et Support" (32918 and the support text 1080), and the company details
// page alone for the courier runs.
#include "core/RegistryKey.h"
#include "core/ui/GetSupportDlg.h"
#include "email/ui/MarketingExportDlg.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Shell.h"
#include "resources/tvlo/MainWindowResource.h"

namespace {
// NetDespatch's web portal; a setting, as every portal address.
const char* const kNetDespatchPortal = "https://www.netdespatch.com/";
}  // namespace

void CPellorisDlg::InstallSmallCommands() {
    m_commands.Install(32925, [this] { OnSellProducts(); });
    m_commands.Install(32911, [this] { OnEndOfDayManifest(); });
    m_commands.Install(32935, [] {});
    m_commands.Install(32918, [this] { OnGetSupport(); });
    m_commands.Install(IDC_STATUS_TEXT, [this] { OnGetSupport(); });
}

void CPellorisDlg::OnSellProducts() {
    CMarketingExportDlg dlg(this);
    dlg.DoModal();
}

void CPellorisDlg::OnEndOfDayManifest() {
    CRegistryKey reg;
    const CString page = reg.ReadString(REG_PRODUCT_TVLO, "", "NetDespatchPortalPage", kNetDespatchPortal);
    reg.WriteString(REG_PRODUCT_TVLO, "", "NetDespatchPortalPage", page);
    ShellOpen(page);
}

void CPellorisDlg::OnGetSupport() {
    CWnd* picture = GetDlgItem(IDC_BANNER_PICTURE);
    if (picture && picture->IsWindowVisible()) return OnBannerClick();
    CGetSupportDlg dlg(this);
    dlg.DoModal();
}

void CPellorisDlg::ShowCompanyDetailsPage() {
    if (IsFeatureOn(8)) EditCompanyDetails();
}
