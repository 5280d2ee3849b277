// The Export Products dialog.
#include "products/ui/ExportProductsDlg.h"

#include "core/ErrorReport.h"
#include "database/DatabaseConnection.h"
#include "platform/ui/FileDialog.h"
#include "printing/OrderLineTokens.h"
#include "products/ProductExportWriter.h"
#include "products/ProductFields.h"
#include "products/ui/ProductDialogResources.h"

namespace {

// The position in this list is the type number. OnInitDialog adds the names in this order, the
// data exchange turns the selected position into m_nType, and the code tests 1 and 3 directly. A
// name put in the middle would shift the types after it, and the constructor's upper limit of 3
// has to grow with the list.
const char* const kTypeNames[] = {"TVLO", "Amazon Stock Update / Listing Revision",
                                  "Ebay Stock Update / Listing Revision (File Exchange Format)",
                                  "CSV Stock Update / Listing Revision"};
// For this type the additional header and template are tab-separated; for the other three they use
// commas.
constexpr int kTabbedType = 1;

const UINT kAnchors[][2] = {
    {IDC_PX_TYPE, ANCHOR_STRETCH_RIGHT | ANCHOR_RIGHTWARDS | ANCHOR_DOWNWARDS},
    {IDC_PX_FILE, ANCHOR_STRETCH_RIGHT | ANCHOR_RIGHTWARDS | ANCHOR_DOWNWARDS},
    {IDC_PX_BROWSE, ANCHOR_MOVE_RIGHT | ANCHOR_DOWNWARDS},
    {IDC_PX_STOCK_LEVELS, ANCHOR_RIGHTWARDS | ANCHOR_DOWNWARDS},
    {IDC_PX_PRICE, ANCHOR_RIGHTWARDS | ANCHOR_DOWNWARDS},
    {IDC_PX_ADDITIONAL, ANCHOR_RIGHTWARDS | ANCHOR_DOWNWARDS},
    {IDC_PX_ROW_PER_SKU, ANCHOR_RIGHTWARDS | ANCHOR_DOWNWARDS},
    {IDC_PX_FIELDS_LABEL, ANCHOR_RIGHTWARDS | ANCHOR_MOVE_DOWN},
    {IDC_PX_HEADER_LABEL, ANCHOR_RIGHTWARDS | ANCHOR_MOVE_DOWN},
    {IDC_PX_HEADER, ANCHOR_RIGHTWARDS | ANCHOR_MOVE_DOWN},
    {IDC_PX_FIELDS, ANCHOR_RIGHTWARDS | ANCHOR_MOVE_DOWN},
    {IDC_PX_ADD_MACRO, ANCHOR_RIGHTWARDS | ANCHOR_MOVE_DOWN},
    {IDC_PX_MACRO, ANCHOR_RIGHTWARDS | ANCHOR_MOVE_DOWN},
    {IDOK, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
    {IDCANCEL, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
    {IDC_PX_LABEL, ANCHOR_STRETCH_RIGHT | ANCHOR_MOVE_DOWN},
};

}  // namespace

// Picking a type runs the separator conversion, while typing in the type box only refreshes which
// controls are enabled. The stock, price and row-per-SKU ticks need no handler because no other
// control depends on them.
BEGIN_MESSAGE_MAP(CExportProducts, CDialogBase)
ON_BN_CLICKED(IDC_PX_BROWSE, OnBrowse)
ON_BN_CLICKED(IDC_PX_ADDITIONAL, OnAdditionalFields)
ON_CBN_SELCHANGE(IDC_PX_TYPE, OnTypeChanged)
ON_CBN_EDITCHANGE(IDC_PX_TYPE, OnTypeEdit)
ON_BN_CLICKED(IDC_PX_ADD_MACRO, OnAddMacro)
END_MESSAGE_MAP()

CExportProducts::CExportProducts(const ProductExportChoices& c, CWnd* parent)
    : CDialogBase(IDD_EXPORT_PRODUCTS, parent),
      m_nType(c.nType >= 0 && c.nType <= 3 ? c.nType : 0),
      m_strFile(c.strFile),
      m_bStockLevels(c.bStockLevels),
      m_bPrice(c.bPrice),
      m_bAdditionalFields(c.bAdditionalFields),
      m_bOneRowPerSku(c.bOneRowPerSku),
      m_strHeader(c.strAdditionalHeader),
      m_strFields(c.strAdditionalTemplate) {
    // Done in the constructor, so it comes before DoModal builds the window from its template.
    RegisterProductDialogResources();
}

void CExportProducts::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_PX_MACRO, m_macro);
    DDX_Control(dx, IDC_PX_TYPE, m_type);
    DDX_Text(dx, IDC_PX_FILE, m_strFile);
    DDX_CBIndex(dx, IDC_PX_TYPE, m_nType);
    DDX_Check(dx, IDC_PX_STOCK_LEVELS, m_bStockLevels);
    DDX_Check(dx, IDC_PX_PRICE, m_bPrice);
    DDX_Check(dx, IDC_PX_ADDITIONAL, m_bAdditionalFields);
    DDX_Check(dx, IDC_PX_ROW_PER_SKU, m_bOneRowPerSku);
    DDX_Text(dx, IDC_PX_HEADER, m_strHeader);
    DDX_Text(dx, IDC_PX_FIELDS, m_strFields);
}

BOOL CExportProducts::OnInitDialog() {
    CDialogBase::OnInitDialog();
    try {
        g_nErrorCode = -22980;
        for (int i = 0; i < static_cast<int>(std::size(kTypeNames)); ++i) {
            const int at = m_type.AddString(kTypeNames[i]);
            m_type.SetItemData(at, static_cast<DWORD_PTR>(i));
        }
        // The base class ran the first data exchange while the list was still empty, so the type
        // is selected again here. UpdateControls reads the selection straight back, and without
        // this line m_nType would become -1.
        m_type.SetCurSel(m_nType);
        // The table ends at its first empty caption or after kProductFieldRows rows. The row
        // number travels as item data, so OnAddMacro finds the right field without relying on the
        // position in the box.
        for (int i = 0; i < kProductFieldRows && !g_productFieldMacros[i].m_strCaption.IsEmpty(); ++i) {
            const int at = m_macro.AddString(g_productFieldMacros[i].m_strCaption);
            m_macro.SetItemData(at, static_cast<DWORD_PTR>(i));
        }
        m_macro.SetCurSel(0);
        InitLayout(kAnchors, static_cast<UINT>(std::size(kAnchors)));
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Starts by reading the window into the members. A caller that has changed members must therefore
// show them with UpdateData(FALSE) first, or the old control contents overwrite the change.
void CExportProducts::UpdateControls() {
    try {
        UpdateData(TRUE);
        // Type 0 and a type box with no selection (-1) both fall outside the range and grey the
        // options out. Greying does not clear a tick: Choices still returns it as set.
        const bool layoutOptions = m_nType >= 1 && m_nType <= 3;
        for (int id : {IDC_PX_STOCK_LEVELS, IDC_PX_PRICE, IDC_PX_ADDITIONAL})
            GetDlgItem(id)->EnableWindow(layoutOptions);
        GetDlgItem(IDC_PX_ROW_PER_SKU)->EnableWindow(m_nType == 3);
        // The header, template and macro controls need both a type from 1 to 3 and the additional
        // fields tick.
        const bool additional = layoutOptions && m_bAdditionalFields;
        for (int id :
             {IDC_PX_HEADER, IDC_PX_FIELDS, IDC_PX_MACRO, IDC_PX_ADD_MACRO, IDC_PX_HEADER_LABEL, IDC_PX_FIELDS_LABEL})
            GetDlgItem(id)->EnableWindow(additional);
    } catch (...) {
        ReportCurrentException();
    }
}

void CExportProducts::OnAdditionalFields() { UpdateControls(); }

void CExportProducts::OnTypeEdit() { UpdateControls(); }

void CExportProducts::OnTypeChanged() {
    try {
        g_nErrorCode = -22981;
        // Kept before UpdateData replaces m_nType, since the text is converted only when the
        // change enters or leaves the tabbed type. Going from 1 to 3 converts it; going from 2 to
        // 3 leaves it alone.
        const int old = m_nType;
        UpdateData(TRUE);
        if (old != m_nType && (old == kTabbedType || m_nType == kTabbedType)) {
            // The new type decides the direction: on a change to type 1 the header "SKU,Title"
            // gets a tab in place of its comma, and on leaving type 1 the tab becomes a comma
            // again.
            const char* from = m_nType == kTabbedType ? "," : "\t";
            const char* to = m_nType == kTabbedType ? "\t" : ",";
            m_strHeader.Replace(from, to);
            m_strFields.Replace(from, to);
        }
        // Has to come before UpdateControls, which would otherwise read the unconverted texts back
        // over the members.
        UpdateData(FALSE);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CExportProducts::OnAddMacro() {
    try {
        g_nErrorCode = -22982;
        // Takes in what was typed in the header and template, so that the field is added to the
        // current text and the later UpdateData(FALSE) loses no edits.
        UpdateData(TRUE);
        const int at = m_macro.GetCurSel();
        if (at < 0) return;
        // The separator follows the same rule as in OnTypeChanged, so the added field matches the
        // text already there.
        AppendProductField(static_cast<int>(m_macro.GetItemData(at)), m_strFields, m_strHeader,
                           m_nType == kTabbedType ? '\t' : ',');
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CExportProducts::OnBrowse() {
    try {
        g_nErrorCode = -22983;
        // Gets the current type for the filter, and keeps unsaved edits in the other controls from
        // being undone when the chosen path is shown.
        UpdateData(TRUE);
        const bool csv = m_nType == 3;
        // FALSE makes this a save dialog, and OFN_OVERWRITEPROMPT asks before an existing file is
        // accepted.
        CFileDialog dlg(
            FALSE, csv ? "*.csv, *.*" : "*.txt, *.*", m_strFile, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
            csv ? "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*|" : "TXT Files (*.txt)|*.txt|All Files (*.*)|*.*|",
            this);
        if (dlg.DoModal() != IDOK) return;
        m_strFile = dlg.GetPathName();
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CExportProducts::OnOK() {
    try {
        if (!UpdateData(TRUE)) return;
        // Only an empty name is refused here. A path that cannot be written shows up later, in
        // WriteChosenProductExport.
        if (m_strFile.IsEmpty()) {
            AfxMessageBox("You must enter a filename to export products to", MB_OK);
            return;
        }
    } catch (...) {
        ReportCurrentException();
        return;
    }
    // Reached only when the checks passed; an empty name or an exception leaves the dialog open.
    EndDialog(IDOK);
}

// Uses only the members, which OnOK has filled from the window, so it can be called after DoModal
// has returned.
ProductExportChoices CExportProducts::Choices() const {
    ProductExportChoices c;
    c.nType = m_nType;
    c.strFile = m_strFile;
    c.bStockLevels = m_bStockLevels != 0;
    c.bPrice = m_bPrice != 0;
    c.bAdditionalFields = m_bAdditionalFields != 0;
    c.bOneRowPerSku = m_bOneRowPerSku != 0;
    c.strAdditionalHeader = m_strHeader;
    c.strAdditionalTemplate = m_strFields;
    return c;
}

bool WriteChosenProductExport(CDatabaseConnection& connection, const std::vector<long>& productIds,
                              const ProductExportChoices& choices, ProductExportCounts& counts,
                              const std::function<void(long)>& progress) {
    // A type that yields no layout skips the writing and ends in the same message as a failed
    // write.
    const auto layout = MakeProductExportFormat(choices);
    if (layout && WriteProductExport(connection, productIds, *layout, choices.strFile, FillProductPlaceholders, counts,
                                     progress))
        return true;
    AfxMessageBox("The products could not be exported to " + choices.strFile, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool ExportProductsWithDialog(CWnd* parent, CDatabaseConnection& connection, const std::vector<long>& productIds,
                              ProductExportChoices& choices) {
    CExportProducts dialog(choices, parent);
    if (dialog.DoModal() != IDOK) return false;
    // Copied after OK but before the export runs, so the caller keeps the confirmed choices even
    // when the export fails; Cancel leaves them untouched.
    choices = dialog.Choices();
    ProductExportCounts counts;
    if (!WriteChosenProductExport(connection, productIds, choices, counts)) return false;
    CString text;
    text.Format("%ld products (%ld lines) were exported to %s", counts.products, counts.lines,
                choices.strFile.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    return true;
}
