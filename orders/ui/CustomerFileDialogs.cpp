// The customer import and export dialogs.
#include "orders/ui/CustomerFileDialogs.h"

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "orders/ui/CustomerManagerResources.h"
#include "platform/ui/FileDialog.h"

namespace {
// The position in this table is the export type number, and OnBrowse switches on the same numbers:
// 5 is RomanCart, 6 Tarvello, 8 osCommerce/CRE and 10 CubeCart. Inserting or moving a name shifts
// those cases, so a new type belongs at the end.
const char* const kExportTypes[] = {"TVLO",
                                    "Ebay Stock Update (File Exchange Format)",
                                    "Amazon Stock Update",
                                    "Amazon SellerCentral",
                                    "Rakuten",
                                    "RomanCart",
                                    "Tarvello",
                                    "EBid",
                                    "osCommerce/CRE",
                                    "Actinic",
                                    "CubeCart",
                                    "Interspire",
                                    "Edirectory",
                                    "XCart"};
// The import names are asked for by index, 0 to 22, so this count has to stay in step with what
// ReadImportTypes can answer.
const int kImportTypeCount = 23;

// One table serves both dialogs, which share these control IDs. The two tick boxes of the import
// dialog have no entry.
const UINT kAnchors[][2] = {
    {IDC_CX_FRAME, ANCHOR_STRETCH_RIGHT},         {IDC_CX_TYPE, ANCHOR_STRETCH_RIGHT},
    {IDC_CX_FILE, ANCHOR_STRETCH_RIGHT},          {IDC_CX_BROWSE, ANCHOR_MOVE_RIGHT},
    {IDOK, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN}, {IDCANCEL, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
};

// Selects by position, so it relies on the combo keeping the order in which the types were added.
void SelectType(CComboBox& combo, int type) {
    // A type outside the list falls back to the first entry: with the 14 export types, both -1 and
    // 14 select entry 0.
    combo.SetCurSel(type >= 0 && type < combo.GetCount() ? type : 0);
    // The type is shown for information only; the caller has already decided it.
    combo.EnableWindow(FALSE);
}
}  // namespace

// The caller passes the type and a suggested file, runs the dialog and reads m_strFile after IDOK.
// m_nType keeps the constructor's value throughout, because nothing copies the combo back into it.
BEGIN_MESSAGE_MAP(CExportCustomersDlg, CDialogBase)
ON_BN_CLICKED(IDC_CX_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CExportCustomersDlg::CExportCustomersDlg(const char* typeWord, int exportType, const CString& file, CWnd* parent)
    : CDialogBase(IDD_EXPORT_CUSTOMERS, parent), m_nType(exportType), m_strFile(file), m_strTypeWord(typeWord) {
    RegisterCustomerManagerResources();
}

void CExportCustomersDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_CX_TYPE, m_type);
    DDX_Text(dx, IDC_CX_FILE, m_strFile);
}

BOOL CExportCustomersDlg::OnInitDialog() {
    // The base call has to come first: m_type is bound to its control in DoDataExchange, and
    // AddString below needs that control.
    CDialogBase::OnInitDialog();
    try {
        g_nErrorCode = -21201;
        for (int i = 0; i < static_cast<int>(std::size(kExportTypes)); ++i) {
            const int at = m_type.AddString(kExportTypes[i]);
            m_type.SetItemData(at, static_cast<DWORD_PTR>(i));
        }
        SelectType(m_type, m_nType);
        InitLayout(kAnchors, static_cast<UINT>(std::size(kAnchors)));
        // Only the exact word "Supplier" changes the texts; with any other word the template's own
        // stay.
        if (m_strTypeWord == "Supplier") {
            SetDlgItemText(IDC_CX_TYPE_LABEL, "Supplier &type:");
            SetDlgItemText(IDC_CX_FILE_LABEL, "Supplier &export file::");
            SetWindowText("Export Suppliers");
        }
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CExportCustomersDlg::OnBrowse() {
    try {
        // Fetches a path typed by hand, so that the file dialog starts from it.
        UpdateData(TRUE);
        const char* ext = "*.csv, *.*";
        const char* filter = "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*|";
        // Types without a case here keep the CSV filter set above.
        switch (m_nType) {
        case 5:
            ext = "*.txt, *.*";
            filter = "TXT Files (*.txt)|*.txt|DAT Files (*.dat)|*.dat|All Files (*.*)|*.*|";
            break;
        case 6:
            ext = "*.txt, *.*";
            filter = "TXT Files (*.txt)|*.txt|All Files (*.*)|*.*|";
            break;
        case 8:
            ext = "*.zip, *.*";
            filter = "ZIP Files (*.zip)|*.zip|All Files (*.*)|*.*|";
            break;
        case 10:
            ext = "*.tsv, *.*";
            filter = "TSV Files (*.tsv)|*.tsv|All Files (*.*)|*.*|";
            break;
        default: break;
        }
        CFileDialog dlg(FALSE, ext, m_strFile, OFN_HIDEREADONLY, filter, this);
        // Cancelling leaves both the member and the edit box as they were.
        if (dlg.DoModal() != IDOK) return;
        m_strFile = dlg.GetPathName();
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CExportCustomersDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // An empty name keeps the dialog open, so IDOK guarantees a non-empty m_strFile, though not
    // that the file can be written.
    if (m_strFile.IsEmpty()) {
        CString text;
        text.Format("You must enter a filename to export %ss to", m_strTypeWord.GetString());
        AfxMessageBox(text, MB_OK);
        return;
    }
    EndDialog(IDOK);
}

// OnInitDialog fills the locked type list, RefreshControls ties the update box to the overwrite
// box, and OnOK checks the file before closing. The caller then reads m_strFile, m_bOverwrite and
// m_bUpdate.
BEGIN_MESSAGE_MAP(CImportCustomersDlg, CDialogBase)
ON_BN_CLICKED(IDC_CX_BROWSE, OnBrowse)
ON_BN_CLICKED(IDC_CX_OVERWRITE, RefreshControls)
END_MESSAGE_MAP()

CImportCustomersDlg::CImportCustomersDlg(const char* typeWord, int importType, const CString& file, bool overwrite,
                                         bool update, CWnd* parent)
    : CDialogBase(IDD_IMPORT_CUSTOMERS, parent),
      m_nType(importType),
      m_strFile(file),
      m_bOverwrite(overwrite ? 1 : 0),
      m_bUpdate(update ? 1 : 0),
      m_strTypeWord(typeWord) {
    RegisterCustomerManagerResources();
}

void CImportCustomersDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_CX_TYPE, m_type);
    DDX_Text(dx, IDC_CX_FILE, m_strFile);
    DDX_Check(dx, IDC_CX_OVERWRITE, m_bOverwrite);
    DDX_Check(dx, IDC_CX_UPDATE, m_bUpdate);
    // Read on the saving pass only: on the first loading pass the combo is still empty, and
    // reading it would replace the constructor's type with 0 before SelectType has used it.
    // GetCurSel gives -1 for no selection, which becomes 0.
    if (dx->m_bSaveAndValidate) m_nType = std::max(0, m_type.GetCurSel());
}

BOOL CImportCustomersDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    try {
        g_nErrorCode = -21202;
        for (int i = 0; i < kImportTypeCount; ++i) {
            const int at = m_type.AddString(ReadImportTypes(i));
            m_type.SetItemData(at, static_cast<DWORD_PTR>(i));
        }
        SelectType(m_type, m_nType);
        InitLayout(kAnchors, static_cast<UINT>(std::size(kAnchors)));
        if (m_strTypeWord == "Supplier") {
            SetDlgItemText(IDC_CX_TYPE_LABEL, "Supplier &type:");
            SetDlgItemText(IDC_CX_FILE_LABEL, "Supplier &import file:");
            SetDlgItemText(IDC_CX_OVERWRITE, "Over&write suppliers with same ID");
            SetDlgItemText(IDC_CX_UPDATE, "&Update information in existing suppliers");
            SetWindowText("Import Suppliers");
        }
        // Brings the update box in line with the overwrite value passed to the constructor, before
        // the first click.
        RefreshControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Asks the control rather than m_bOverwrite, which changes only in UpdateData. Greying the update
// box does not clear its tick; OnOK deals with that.
void CImportCustomersDlg::RefreshControls() {
    m_type.EnableWindow(FALSE);
    GetDlgItem(IDC_CX_UPDATE)->EnableWindow(IsDlgButtonChecked(IDC_CX_OVERWRITE) == BST_CHECKED);
}

void CImportCustomersDlg::OnBrowse() {
    try {
        UpdateData(TRUE);
        // The must-exist flag covers only files picked here; a name typed into the edit box is
        // checked in OnOK.
        CFileDialog dlg(TRUE, "*.csv, *.*", m_strFile, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                        "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*|", this);
        if (dlg.DoModal() != IDOK) return;
        m_strFile = dlg.GetPathName();
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CImportCustomersDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // Doubles as the result of the checks: still empty after them means that the file passed.
    CString text;
    if (m_strFile.IsEmpty()) text.Format("You must enter a filename to import %s from", m_strTypeWord.GetString());
    else if (!WaitForFile(m_strFile, 1, 0)) text.Format("The %s import file does not exist", m_strTypeWord.GetString());
    if (!text.IsEmpty()) {
        AfxMessageBox(text, MB_OK);
        return;
    }
    // A box that was ticked and then greyed still reads as ticked, so update is dropped here
    // whenever overwrite is off.
    if (!m_bOverwrite) m_bUpdate = 0;
    EndDialog(IDOK);
}
