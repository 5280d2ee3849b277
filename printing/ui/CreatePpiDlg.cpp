// CCreatePPIDlg: the Create PPI dialog (253).
#include "printing/ui/CreatePpiDlg.h"

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "printing/ui/ImageMakerResources.h"
#include "printing/ui/PrintImageFiles.h"

// Asks for a PPI class and number, starting from the ones last stored, and stores them again when
// OK accepts the number. The constructor loads the members, DoDataExchange moves them to and from
// the controls, and OnOK checks them before writing.
BEGIN_MESSAGE_MAP(CCreatePPIDlg, CDialog)
END_MESSAGE_MAP()

CCreatePPIDlg::CCreatePPIDlg(CWnd* parent) : CDialog(IDD_CREATE_PPI, parent) {
    RegisterImageMakerResources();
    CRegistryKey reg;
    m_nClass = reg.ReadInt(REG_PRODUCT_TVLO, "\\PPI", "PPIClass", 0);
    m_strNumber = reg.ReadString(REG_PRODUCT_TVLO, "\\PPI", "PPICode", "");
}

void CCreatePPIDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // The class is the position of the ticked button in the group that starts at this control: 0
    // for the first button, 1 for the next, -1 when none is ticked.
    DDX_Radio(dx, IDC_CP_CLASS_1ST, m_nClass);
    DDX_Text(dx, IDC_CP_NUMBER, m_strNumber);
}

void CCreatePPIDlg::OnOK() {
    try {
        if (!UpdateData(TRUE)) return;
        // Emptiness is tested before the characters so that a blank field gets its own message.
        if (m_strNumber.IsEmpty()) {
            AfxMessageBox("You need to enter a PPI number, e.g. CR1234", MB_OK);
            return;
        }
        // The number becomes part of a file name.
        if (!IsPpiNumberText(m_strNumber)) {
            AfxMessageBox(TVLO_PPI_NUMBER_CHARACTERS_TEXT, MB_OK);
            return;
        }
        CRegistryKey reg;
        reg.WriteInt(REG_PRODUCT_TVLO, "\\PPI", "PPIClass", m_nClass);
        reg.WriteString(REG_PRODUCT_TVLO, "\\PPI", "PPICode", m_strNumber);
    } catch (...) {
        ReportCurrentException();
        return;
    }
    CDialog::OnOK();
}
