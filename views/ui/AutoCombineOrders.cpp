// CAutoCombineOrders: "Automatic Order Combining".
#include "views/ui/AutoCombineOrders.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "views/ui/HighlightColourCombo.h"
#include "views/ui/ProcessingTasksResources.h"

namespace {
// The check boxes and their bits, in the order of m_bField.
const struct {
    int id;
    int bit;
} kFields[] = {{IDC_AC_NAME, AUTO_COMBINE_NAME},
               {IDC_AC_COMPANY, AUTO_COMBINE_COMPANY},
               {IDC_AC_ADDRESS1, AUTO_COMBINE_ADDRESS1},
               {IDC_AC_POSTCODE, AUTO_COMBINE_POSTCODE},
               {IDC_AC_COUNTRIES_ON, AUTO_COMBINE_COUNTRIES},
               {IDC_AC_ADDRESS2, AUTO_COMBINE_ADDRESS2}};
}  // namespace

BEGIN_MESSAGE_MAP(CAutoCombineOrders, CDialog)
ON_BN_CLICKED(IDC_AC_COMBINE, UpdateControls)
ON_BN_CLICKED(IDC_AC_CHANGE_COLOUR, UpdateControls)
ON_BN_CLICKED(IDC_AC_COUNTRIES_ON, UpdateControls)
END_MESSAGE_MAP()

CAutoCombineOrders::CAutoCombineOrders(const CHighlightColourTable* colours, CWnd* parent)
    : CDialog(IDD_AUTO_COMBINE_ORDERS, parent), m_pColours(colours) {
    RegisterProcessingTasksResources();
    try {
        m_bIncludeMemo = CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "\\ShowOrders", "IncludeMemoInOrders", true);
    } catch (...) {
        ReportCurrentException();
    }
}

void CAutoCombineOrders::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    for (size_t i = 0; i < std::size(kFields); ++i) DDX_Check(dx, kFields[i].id, m_bField[i]);
    DDX_Check(dx, IDC_AC_COMBINE, m_bCombine);
    DDX_Check(dx, IDC_AC_CHANGE_COLOUR, m_bChangeColour);
    DDX_Check(dx, IDC_AC_INCLUDE_MEMO, m_bIncludeMemo);
    DDX_Text(dx, IDC_AC_COUNTRIES, m_strCountries);
}

BOOL CAutoCombineOrders::OnInitDialog() {
    try {
        m_note.SubclassDlgItem(IDC_AC_NOTE, this);
        m_note.SetBackgroundColour(RGB(255, 255, 151), false);
        m_cmbColour.SubclassDlgItem(IDC_AC_COLOUR, this);
        if (m_pColours) {
            FillHighlightColourCombo(m_cmbColour, *m_pColours);
            m_cmbColour.SetCurSel(HighlightComboEntryOf(*m_pColours, m_nColour));
        }
        for (size_t i = 0; i < std::size(kFields); ++i) m_bField[i] = (m_nFieldsToCheck & kFields[i].bit) ? 1 : 0;
        CDialog::OnInitDialog();
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CAutoCombineOrders::UpdateControls() {
    try {
        UpdateData(TRUE);
        GetDlgItem(IDC_AC_COLOUR)->EnableWindow(m_bChangeColour);
        GetDlgItem(IDC_AC_COUNTRIES)->EnableWindow(IsDlgButtonChecked(IDC_AC_COUNTRIES_ON) == BST_CHECKED);
    } catch (...) {
        ReportCurrentException();
    }
}

void CAutoCombineOrders::OnOK() {
    try {
        if (!UpdateData(TRUE)) return;
        const long colour = m_pColours ? HighlightColourIdOf(*m_pColours, m_cmbColour.GetCurSel()) : -1;
        int fields = 0;
        for (size_t i = 0; i < std::size(kFields); ++i)
            if (m_bField[i]) fields |= kFields[i].bit;
        if (fields == 0) {
            AfxMessageBox("You must select at least 1 'Order Fields to Check'");
            return;
        }
        m_nColour = colour;
        m_nFieldsToCheck = fields;
        CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "\\ShowOrders", "IncludeMemoInOrders", m_bIncludeMemo != 0);
    } catch (...) {
        ReportCurrentException();
        return;
    }
    CDialog::OnOK();
}
