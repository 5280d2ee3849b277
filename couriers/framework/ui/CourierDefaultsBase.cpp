// CCourierDefaultsBase: the base of every courier settings page, with the
// label printer list and the two label check boxes every courier page has.
#include "couriers/framework/ui/CourierDefaultsBase.h"

#include "core/ErrorReport.h"
#include "platform/Printers.h"
#include "resources/tvlo/CourierDefaultsResource.h"

BEGIN_MESSAGE_MAP(CCourierDefaultsBase, CPropertyPage)
END_MESSAGE_MAP()

CCourierDefaultsBase::CCourierDefaultsBase() : CPropertyPage(0) {}

CCourierDefaultsBase::CCourierDefaultsBase(UINT dialogId, int courierId)
    : CCourierCommonSettings(courierId), CPropertyPage(dialogId) {}

void CCourierDefaultsBase::DoDataExchange(CDataExchange* dx) {
    try {
        g_nErrorCode = -10130;
        CPropertyPage::DoDataExchange(dx);
        if (!m_nNoPrinter) {
            DDX_Control(dx, IDC_CD_PRINTER, m_cmbPrinter);
            if (dx->m_bSaveAndValidate) {
                int selected = m_cmbPrinter.GetCurSel();
                m_strPrinterName.Empty();
                if (selected >= 0) m_cmbPrinter.GetLBText(selected, m_strPrinterName);
            } else {
                SelectPrinter();
            }
        }
        DDX_Check(dx, IDC_CD_SHOW_LABEL_COUNT, m_nShowLabelCount);
        DDX_Check(dx, IDC_CD_AUTO_SEND, m_nAutoSend);
    } catch (...) {
        ReportCurrentException();
    }
}

BOOL CCourierDefaultsBase::OnInitDialog() {
    try {
        g_nErrorCode = -10131;
        CPropertyPage::OnInitDialog();
        if (!m_nNoPrinter) {
            FillPrinterList();
            SelectPrinter();
        }
        m_bShown = true;
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CCourierDefaultsBase::FillPrinterList() {
    m_cmbPrinter.ResetContent();
    CStringArray printers;
    if (!EnumPrinterNames(printers) || printers.GetSize() == 0) return;
    m_cmbPrinter.AddString(kNoLabelPrinter);
    for (int i = 0; i < printers.GetSize(); ++i) m_cmbPrinter.AddString(printers[i]);
}

void CCourierDefaultsBase::SelectPrinter() {
    if (!m_cmbPrinter.GetSafeHwnd() || m_cmbPrinter.GetCount() == 0) return;
    int found = 0;
    for (int i = 0; i < m_cmbPrinter.GetCount(); ++i) {
        CString text;
        m_cmbPrinter.GetLBText(i, text);
        if (text == m_strPrinterName) found = i;
    }
    m_cmbPrinter.SetCurSel(found);
}

void CCourierDefaultsBase::OnOK() {
    try {
        g_nErrorCode = -10132;
        if (m_bShown) UpdateData(TRUE);
        CPropertyPage::OnOK();
    } catch (...) {
        ReportCurrentException();
    }
}
