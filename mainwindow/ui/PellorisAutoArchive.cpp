// The main window's "Auto Archive Options" (32861): the current site's
// automatic archive settings, the next check due at once after OK.
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "sites/ui/AutoArchiveDlg.h"

namespace {
constexpr UINT kAutoArchiveOptions = 32861;
}  // namespace

void CPellorisDlg::InstallAutoArchiveCommand() {
    m_commands.Install(kAutoArchiveOptions, [this] { OnAutoArchiveOptions(); });
}

void CPellorisDlg::OnAutoArchiveOptions() {
    CBusyScope busy;
    try {
        g_nErrorCode = -1237;
        const CString site = GetCurrentSiteName();
        CAutoArchiveDlg dialog(GetSiteDatabaseLocation(true), site, this);
        dialog.m_strChosenSite = m_strAutoArchiveTo;
        dialog.m_nAgeCode = m_nAutoArchiveDate;
        dialog.m_nAutomatic = m_bAutoArchiveOn ? 1 : 0;
        dialog.m_nOverwrite = m_bAutoArchiveOverWrite ? 1 : 0;
        dialog.m_nNoAsk = m_bAutoArchiveNoAsk ? 1 : 0;
        dialog.m_nDays = m_nAutoArchiveDaysCheck;
        if (dialog.DoModal() != IDOK) return;
        m_strAutoArchiveTo = dialog.m_strChosenSite;
        m_nAutoArchiveDate = dialog.m_nAgeCode;
        m_bAutoArchiveOn = dialog.m_nAutomatic != 0;
        m_bAutoArchiveOverWrite = dialog.m_nOverwrite != 0;
        m_bAutoArchiveNoAsk = dialog.m_nNoAsk != 0;
        m_nAutoArchiveDaysCheck = dialog.m_nDays;
        CRegistryKey reg;
        const CString section = "\\" + site;
        reg.WriteString(REG_PRODUCT_TVLO, section, "AutoArchiveTo", m_strAutoArchiveTo);
        reg.WriteInt(REG_PRODUCT_TVLO, section, "AutoArchiveDate", m_nAutoArchiveDate);
        reg.WriteBool(REG_PRODUCT_TVLO, section, "AutoArchiveOn", m_bAutoArchiveOn);
        reg.WriteBool(REG_PRODUCT_TVLO, section, "AutoArchiveOverWrite", m_bAutoArchiveOverWrite);
        reg.WriteBool(REG_PRODUCT_TVLO, section, "AutoArchiveNoAsk", m_bAutoArchiveNoAsk);
        reg.WriteInt(REG_PRODUCT_TVLO, section, "AutoArchiveDaysCheck", m_nAutoArchiveDaysCheck);
        // The next check runs at once.
        reg.WriteString(REG_PRODUCT_TVLO, section, "CheckLastAutoArchiveDate", "");
    } catch (...) {
        ReportCurrentException();
    }
}
