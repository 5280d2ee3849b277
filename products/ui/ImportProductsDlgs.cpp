// The product import dialogs.
#include "products/ui/ImportProductsDlgs.h"

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/RegistryKey.h"
#include "platform/ui/FileDialog.h"
#include "products/ui/ProductDialogResources.h"

namespace {

// Limits both the list filled in OnInitDialog and the types the constructor accepts; a type of 23
// or a negative one becomes 0.
constexpr int kOrderTypeCount = 23;  // order types 0 to 22
const COLORREF kNoteColour = RGB(255, 255, 151);

const UINT kImportAnchors[][2] = {
    {IDC_PX_TYPE, ANCHOR_STRETCH_RIGHT | ANCHOR_RIGHTWARDS | ANCHOR_DOWNWARDS},
    {IDC_PX_FILE, ANCHOR_STRETCH_RIGHT | ANCHOR_RIGHTWARDS | ANCHOR_DOWNWARDS},
    {IDC_PI_HEADERS, ANCHOR_STRETCH_RIGHT | ANCHOR_RIGHTWARDS | ANCHOR_DOWNWARDS},
    {IDC_PX_BROWSE, ANCHOR_MOVE_RIGHT | ANCHOR_DOWNWARDS},
    {IDOK, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
    {IDCANCEL, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
    {IDC_PI_UPDATE, ANCHOR_RIGHTWARDS | ANCHOR_DOWNWARDS},
    {IDC_PX_LABEL, ANCHOR_STRETCH_RIGHT},
};

// Maps the caller's choice to a button that is visible. The linking variant hides the overwrite by
// ID button, so 2 becomes 1 there, while without linking 2 stays 2. A choice of 0 is kept in both.
int ShownChoice(int choice, bool linking) {
    if (choice == -1 || (linking && choice > 1)) return 1;
    return choice;
}

}  // namespace

// All three radio buttons lead to UpdateControls, because the update tick is available only for
// some of the choices.
BEGIN_MESSAGE_MAP(CImportProducts, CDialogBase)
ON_BN_CLICKED(IDC_PX_BROWSE, OnBrowse)
ON_BN_CLICKED(IDC_PI_DONT_IMPORT, OnOptionClicked)
ON_BN_CLICKED(IDC_PI_OVERWRITE_SKU, OnOptionClicked)
ON_BN_CLICKED(IDC_PI_OVERWRITE_ID, OnOptionClicked)
END_MESSAGE_MAP()

CImportProducts::CImportProducts(int orderType, const CString& file, int choice, bool updateExisting, bool linking,
                                 const CString& fileHeaders, CWnd* parent)
    : CDialogBase(linking ? IDD_IMPORT_PRODUCTS_LINKING : IDD_IMPORT_PRODUCTS, parent),
      m_nType(orderType >= 0 && orderType < kOrderTypeCount ? orderType : 0),
      m_strFile(file),
      m_strHeaders(fileHeaders),
      m_nChoice(ShownChoice(choice, linking)),
      m_bUpdate(updateExisting ? 1 : 0),
      m_bLinking(linking) {
    RegisterProductDialogResources();
}

void CImportProducts::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_PX_TYPE, m_type);
    DDX_Text(dx, IDC_PX_FILE, m_strFile);
    // m_nChoice counts the buttons from IDC_PI_DONT_IMPORT on, so their order in the template has
    // to stay 0, 1, 2 as the constructor's choice defines it.
    DDX_Radio(dx, IDC_PI_DONT_IMPORT, m_nChoice);
    DDX_CBIndex(dx, IDC_PX_TYPE, m_nType);
    DDX_Check(dx, IDC_PI_UPDATE, m_bUpdate);
    // The note is attached to its control only in the linking variant, which is why UpdateControls
    // returns before colouring it in the other one.
    if (m_bLinking) DDX_Control(dx, IDC_PI_LINK_NOTE, m_note);
    else DDX_Text(dx, IDC_PI_HEADERS, m_strHeaders);
}

BOOL CImportProducts::OnInitDialog() {
    CDialogBase::OnInitDialog();
    try {
        g_nErrorCode = -22990;
        for (int i = 0; i < kOrderTypeCount; ++i) {
            const int at = m_type.AddString(ReadImportTypes(i, -1, -1));
            m_type.SetItemData(at, static_cast<DWORD_PTR>(i));
        }
        // The entries exist only from here on, so the type is selected now; UpdateControls then
        // reads the selection back into m_nType.
        m_type.SetCurSel(m_nType);
        InitLayout(kImportAnchors, static_cast<UINT>(std::size(kImportAnchors)));
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CImportProducts::UpdateControls() {
    try {
        UpdateData(TRUE);
        // The type is set by the caller and only shown here, so the box is disabled in both
        // variants.
        m_type.EnableWindow(FALSE);
        // With choice 0 the tick is greyed but not cleared: m_bUpdate keeps its value.
        GetDlgItem(IDC_PI_UPDATE)->EnableWindow(m_nChoice != 0);
        if (!m_bLinking) return;
        // Hidden controls still take part in the data exchange. The file and type given to the
        // constructor stay in the members, and OnOK still checks that file.
        for (int id : {IDC_PI_TYPE_LABEL, IDC_PI_FILE_LABEL, IDC_PX_TYPE, IDC_PI_HEADERS, IDC_PX_FILE, IDC_PX_BROWSE,
                       IDC_PI_OVERWRITE_ID})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        m_note.SetBackgroundColour(kNoteColour, true);
    } catch (...) {
        ReportCurrentException();
    }
}

void CImportProducts::OnOptionClicked() { UpdateControls(); }

void CImportProducts::OnBrowse() {
    try {
        g_nErrorCode = -22991;
        UpdateData(TRUE);
        const char* ext = "*.csv, *.*";
        const char* filter = "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*|";
        // The order type picks the default extension and filter: type 3 offers ZIP files, type 5
        // TSV files, and a type without a case, such as 2, keeps the CSV pair set above.
        switch (m_nType) {
        case 0:
            ext = "*.txt, *.*";
            filter = "TXT Files (*.txt)|*.txt|DAT Files (*.dat)|*.dat|All Files (*.*)|*.*|";
            break;
        case 1:
            ext = "*.txt, *.*";
            filter = "TXT Files (*.txt)|*.txt|All Files (*.*)|*.*|";
            break;
        case 3:
            ext = "*.zip, *.*";
            filter = "ZIP Files (*.zip)|*.zip|All Files (*.*)|*.*|";
            break;
        case 5:
            ext = "*.tsv, *.*";
            filter = "TSV Files (*.tsv)|*.tsv|All Files (*.*)|*.*|";
            break;
        default: break;
        }
        // TRUE makes this an open dialog, and OFN_FILEMUSTEXIST refuses a name that does not
        // exist. A path typed straight into the box is checked in OnOK instead.
        CFileDialog dlg(TRUE, ext, m_strFile, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, this);
        if (dlg.DoModal() != IDOK) return;
        m_strFile = dlg.GetPathName();
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CImportProducts::OnOK() {
    try {
        if (!UpdateData(TRUE)) return;
        const char* problem = nullptr;
        // The empty name is tested first, so WaitForFile is called only with a name and the user
        // gets the message that fits.
        if (m_strFile.IsEmpty()) problem = "You must enter a filename to import products from";
        else if (!WaitForFile(m_strFile, 1, 0)) problem = "The products import file does not exist.";
        if (problem) {
            AfxMessageBox(problem, MB_OK);
            return;
        }
    } catch (...) {
        ReportCurrentException();
        return;
    }
    // Stands after the try block, so an exception during the checks leaves the dialog open.
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CImportProductsFromOrders, CDialog)
ON_BN_CLICKED(IDC_PO_ADD_TO_GROUP, OnAddToGroup)
ON_BN_CLICKED(IDC_PO_AUTO_SKU, OnAutoSku)
END_MESSAGE_MAP()

CImportProductsFromOrders::CImportProductsFromOrders(CWnd* parent) : CDialog(IDD_IMPORT_PRODUCTS_FROM_ORDERS, parent) {
    RegisterProductDialogResources();
    CRegistryKey reg;
    // The same four value names are written in OnOK and must stay in step. The last argument of
    // each read is what the dialog starts with when nothing is stored yet.
    m_bAutoSku = reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "ProductSKUAuto", false) ? 1 : 0;
    m_bAddToGroup = reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductDetails", true) ? 1 : 0;
    m_strFirstSku = reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "ProductSKUValue", "SKU00001");
    m_strGroup = reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductSection", "Products");
}

void CImportProductsFromOrders::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PX_LABEL, m_label);
    DDX_Check(dx, IDC_PO_AUTO_SKU, m_bAutoSku);
    DDX_Check(dx, IDC_PO_ADD_TO_GROUP, m_bAddToGroup);
    DDX_Text(dx, IDC_PO_FIRST_SKU, m_strFirstSku);
    DDX_Text(dx, IDC_PO_GROUP, m_strGroup);
}

BOOL CImportProductsFromOrders::OnInitDialog() {
    CDialog::OnInitDialog();
    try {
        g_nErrorCode = -22992;
        m_label.SetBackgroundColour(kNoteColour, true);
        // Needs no UpdateData before it, because the members still hold what the constructor read.
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Goes by the members, unlike CImportProducts::UpdateControls, which reads the window itself. The
// click handlers must therefore run UpdateData(TRUE) first, or the boxes would follow the previous
// state of the ticks.
void CImportProductsFromOrders::UpdateControls() {
    GetDlgItem(IDC_PO_GROUP)->EnableWindow(m_bAddToGroup != 0);
    GetDlgItem(IDC_PO_FIRST_SKU)->EnableWindow(m_bAutoSku != 0);
}

void CImportProductsFromOrders::OnAddToGroup() {
    UpdateData(TRUE);
    UpdateControls();
}

void CImportProductsFromOrders::OnAutoSku() {
    UpdateData(TRUE);
    UpdateControls();
}

void CImportProductsFromOrders::OnOK() {
    try {
        g_nErrorCode = -22993;
        if (!UpdateData(TRUE)) return;
        CRegistryKey reg;
        reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "ProductSKUAuto", m_bAutoSku != 0);
        reg.WriteBool(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductDetails", m_bAddToGroup != 0);
        // Both texts are stored even when their ticks are clear, so they reappear next time. Only
        // FirstSku and Group turn the text of a clear tick into an empty string.
        reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "ProductSKUValue", m_strFirstSku);
        reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductSection", m_strGroup);
    } catch (...) {
        ReportCurrentException();
        // Leaves the dialog open when the values could not be stored.
        return;
    }
    EndDialog(IDOK);
}
