// The Colour Title dialog.
#include "views/ui/ColourTitleDlg.h"

#include "views/ui/HighlightColourResources.h"

// Edits a name and a colour, both read back from the same members after OK; the name travels
// through the data exchange, the colour by hand.
BEGIN_MESSAGE_MAP(CColourTitleDlg, CDialog)
END_MESSAGE_MAP()

CColourTitleDlg::CColourTitleDlg(COLORREF colour, const CString& name, const CString& caption, CWnd* parent)
    : CDialog(IDD_COLOUR_TITLE, parent), m_strName(name), m_colour(colour), m_strCaption(caption) {
    RegisterHighlightColourResources();
}

void CColourTitleDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_COLOUR_TITLE_COLOUR, m_colourButton);
    DDX_Text(dx, IDC_COLOUR_TITLE_NAME, m_strName);
}

BOOL CColourTitleDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The exchange in the base call attaches the button, so its colour can be set only now.
    m_colourButton.SetColour(m_colour);
    SetWindowText(m_strCaption);
    return TRUE;
}

void CColourTitleDlg::OnOK() {
    m_colour = m_colourButton.GetColour();
    CDialog::OnOK();
}
