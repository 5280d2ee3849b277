// Dialog 340, "Application to use for printing", over the "PDFWriter" setting.
#include "core/ui/PrintApplicationDlg.h"

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "core/SharedConstants.h"
#include "core/ui/PrintResources.h"

CPrintApplicationDlg::CPrintApplicationDlg(CWnd* parent) : CDialogBase(IDD_PRINT_APPLICATION, parent) {
    RegisterPrintResources();
    m_strCommandLine =
        CRegistryKey().ReadString(REG_PRODUCT_TVLO, EMAIL_TEMPLATES_SECTION, TEMPLATE_PDF_WRITER, DEFAULT_PDF_WRITER);
}

BOOL CPrintApplicationDlg::OnInitDialog() {
    try {
        CDialogBase::OnInitDialog();
        static const UINT kLayout[][2] = {{IDC_PRINT_APPLICATION_TEXT, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN},
                                          {IDC_PRINT_APPLICATION_COMMAND, ANCHOR_STRETCH_RIGHT | ANCHOR_MOVE_DOWN},
                                          {IDOK, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
                                          {IDCANCEL, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN}};
        InitLayout(kLayout, std::size(kLayout));
        m_label.SetBackgroundColour(RGB(255, 255, 255), false);
        m_label.m_nOffsetX = 4;
        m_label.m_nOffsetY = 4;
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CPrintApplicationDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_PRINT_APPLICATION_TEXT, m_label);
    DDX_Text(dx, IDC_PRINT_APPLICATION_COMMAND, m_strCommandLine);
}

void CPrintApplicationDlg::OnOK() {
    try {
        g_nErrorCode = 112009;
        if (!UpdateData(TRUE)) return;
        CRegistryKey().WriteString(REG_PRODUCT_TVLO, EMAIL_TEMPLATES_SECTION, TEMPLATE_PDF_WRITER, m_strCommandLine);
    } catch (...) {
        ReportCurrentException();
    }
    CDialogBase::OnOK();
}
