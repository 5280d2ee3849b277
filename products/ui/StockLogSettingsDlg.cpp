// CStockLogSettingsDlg: the Stock Log Settings dialog (336).
#include "products/ui/StockLogSettingsDlg.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "database/ProductPurges.h"
#include "platform/ui/DialogTemplate.h"
#include "resources/tvlo/StockLogSettingsResource.h"

namespace {
#include "resources/tvlo/StockLogSettingsDialogs.inc"
}  // namespace

// OK needs no entry here, since OnOK is a virtual override; only the clear button is routed
// through the map.
BEGIN_MESSAGE_MAP(CStockLogSettingsDlg, CDialog)
ON_BN_CLICKED(IDC_SL_CLEAR, OnClearStockLogInformationNotRequired)
END_MESSAGE_MAP()

CStockLogSettingsDlg::CStockLogSettingsDlg(CWnd* parent) : CDialog(IDD_STOCK_LOG_SETTINGS, parent) {
    RegisterResourceTables(kStockLogSettingsDialogs, std::size(kStockLogSettingsDialogs));
    CRegistryKey reg;
    m_nKeepDays = reg.ReadInt(REG_PRODUCT_TVLO, "", "StockLogKeepTime", kDefaultStockLogKeepDays);
    m_nShowLines = reg.ReadInt(REG_PRODUCT_TVLO, "", "StockLogShowAmount", 400);
}

void CStockLogSettingsDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_SL_KEEP_DAYS, m_nKeepDays);
    // Each range check follows the DDX_Text of its own field, because a failed check returns the
    // focus to the control exchanged last. 0 or 721 days makes UpdateData(TRUE) return FALSE.
    DDV_MinMaxInt(dx, m_nKeepDays, 1, 720);
    DDX_Text(dx, IDC_SL_SHOW_LINES, m_nShowLines);
    DDV_MinMaxInt(dx, m_nShowLines, 1, 65535);
}

void CStockLogSettingsDlg::OnClearStockLogInformationNotRequired() {
    try {
        g_nErrorCode = -12460;
        // Both fields are checked, so a line count out of range also stops the purge.
        if (!UpdateData(TRUE)) return;
        // Stored before the purge, so the new days remain even if the purge throws or the dialog
        // is cancelled afterwards. A changed line count is written only by OnOK.
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "", "StockLogKeepTime", m_nKeepDays);
        PurgeStockLog(m_nKeepDays, nullptr);
    } catch (...) {
        ReportCurrentException();
    }
}

void CStockLogSettingsDlg::OnOK() {
    try {
        g_nErrorCode = -12461;
        if (!UpdateData(TRUE)) return;
        CRegistryKey reg;
        reg.WriteInt(REG_PRODUCT_TVLO, "", "StockLogKeepTime", m_nKeepDays);
        reg.WriteInt(REG_PRODUCT_TVLO, "", "StockLogShowAmount", m_nShowLines);
    } catch (...) {
        ReportCurrentException();
        // A failed write leaves the dialog open with its entries.
        return;
    }
    CDialog::OnOK();
}
