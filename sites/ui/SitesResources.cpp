// The dialog table of the site windows.
#include "sites/ui/SitesResources.h"

#include <iterator>
#include <mutex>

#include "database/ui/MySqlDetailsDlg.h"
#include "platform/ui/DialogTemplate.h"
#include "sites/ui/CopySiteDlg.h"
#include "sites/ui/SiteNameDlg.h"

namespace {
#include "resources/tvlo/SitesDialogs.inc"

// Leaves name untouched unless the prompt ends with IDOK, so a cancel can't overwrite the caller's
// value.
bool AskNewSiteName(CWnd* parent, CString& name) {
    CNewSiteDlg dialog(parent);
    if (dialog.DoModal() != IDOK) return false;
    name = dialog.m_strName;
    return true;
}

void RunCopySite(CWnd* parent) {
    CCopySiteDlg dialog(parent);
    dialog.DoModal();
}

const MySqlSiteWindows kSiteWindows = {AskNewSiteName, RunCopySite};
}  // namespace

void RegisterSitesResources() {
    static std::once_flag once;
    std::call_once(once, [] { RegisterResourceTables(kSitesDialogs, std::size(kSitesDialogs)); });
    // Unlike the table registration this runs on every call; kSiteWindows has static storage, so
    // the pointer stays valid after the dialog is gone.
    SetMySqlSiteWindows(&kSiteWindows);
}
