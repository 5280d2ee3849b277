// The SKU mapping dialog: the order types listed, the website connection
// chosen among the automatic imports of the type, and Find taking a map of
// another product.
#include "products/ui/SkuMappingDlg.h"

#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "database/BoundQuery.h"
#include "database/ConnectionIds.h"
#include "database/DatabaseConnection.h"
#include "database/SqlQuoting.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "database/recordsets/ProductRecordsets.h"
#include "import/WebsiteCandidates.h"
#include "products/ui/ProductDialogResources.h"
#include "products/ui/ProductManagerDlg.h"
#include "products/ui/SkuMapDialogs.h"
#include "products/ui/WebsiteProductDialogs.h"

// Edits the fields of one SKU map in public members and writes nothing to the database itself. The
// button handlers first read the controls into the members, then change them, show them with
// UpdateData(FALSE) and call UpdateControls. The connection button picks among candidates for the
// current order type; Find narrows the typed SKU to one product and then to one of its maps,
// asking the user when there are several.
BEGIN_MESSAGE_MAP(CSKUMappingDlg, CDialog)
ON_BN_CLICKED(IDC_SM_CONNECTION_BUTTON, OnWebsiteConnection)
ON_BN_CLICKED(IDC_SM_FIND, OnFind)
END_MESSAGE_MAP()

CSKUMappingDlg::CSKUMappingDlg(CWnd* parent) : CDialog(IDD_SKU_MAPPING, parent) { RegisterProductDialogResources(); }

void CSKUMappingDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SM_TYPE, m_types);
    DDX_Control(dx, IDC_PD_LABEL, m_label);
    DDX_Text(dx, IDC_SM_CONNECTION, m_strConnection);
    DDX_Text(dx, IDC_SM_COMMENT, m_strComment);
    DDX_Text(dx, IDC_SM_ITEM, m_strItem);
    DDX_Text(dx, IDC_SM_SKU, m_strSKU);
    // Index 2 means type 3. The guard keeps the previous type when nothing is selected, as
    // GetCurSel then gives -1 and the sum would be 0.
    if (dx->m_bSaveAndValidate && m_types.GetCurSel() >= 0) m_nType = m_types.GetCurSel() + 1;
}

BOOL CSKUMappingDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_label.SetBackgroundColour(RGB(255, 255, 151), true);
    // Types 1, 2, 3, ... up to the first without a name: list position = type - 1.
    for (int type = 1;; ++type) {
        const CString name = ReadImportTypes(type);
        if (name.IsEmpty()) break;
        // The list must not be sorted: AddString would then place names alphabetically and
        // position would no longer equal type - 1.
        m_types.AddString(name);
    }
    // A type outside the list selects the first entry; with 6 names, type 9 gives index 0, and the
    // UpdateData(TRUE) in UpdateControls then makes m_nType 1.
    m_types.SetCurSel(m_nType >= 1 && m_nType <= m_types.GetCount() ? m_nType - 1 : 0);
    UpdateControls();
    return TRUE;
}

// Starts by reading the controls, so members changed in code must be shown with UpdateData(FALSE)
// first, or the old screen text would overwrite them.
void CSKUMappingDlg::UpdateControls() {
    UpdateData(TRUE);
    SetDlgItemText(IDC_SM_CONNECTION_BUTTON,
                   m_strConnection.IsEmpty() ? "Add &Website Connection" : "Amend &Website Connection");
}

void CSKUMappingDlg::OnWebsiteConnection() {
    try {
        g_nErrorCode = -29301;
        UpdateData(TRUE);
        const std::vector<WebsiteCandidate> candidates =
            SkuMapConnectionCandidates(m_nType, m_strConnection, m_strComment);
        if (candidates.empty()) {
            AfxMessageBox("Automatic imports have not been setup for this order type", MB_OK);
            return;
        }
        CString connection = candidates.front().connection, name = candidates.front().name;
        // A single candidate is taken without asking when no connection is set; an existing one is
        // replaced only through the chooser.
        if (candidates.size() > 1 || !m_strConnection.IsEmpty()) {
            CSelectImportTypeDlg chooser(candidates, m_strConnection, this);
            if (chooser.DoModal() != IDOK || chooser.m_strConnection.IsEmpty()) return;
            connection = chooser.m_strConnection;
            name = chooser.m_strName;
        }
        m_strConnection = connection;
        if (m_strComment.IsEmpty()) m_strComment = name;
        UpdateData(FALSE);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CSKUMappingDlg::OnFind() {
    try {
        g_nErrorCode = -29302;
        UpdateData(TRUE);
        // Declared before the recordsets that use it, so it is destroyed after them.
        CDatabaseConnection conn;
        if (!conn.IsOpen()) return;
        CDBProductDetails products(&conn.m_database);
        products.m_strFilter = "[TProductMain].[sSKU] LIKE ? ESCAPE '!' AND [TProductMain].[nState] = 0";
        products.m_params = {BoundText(ContainsLikePattern(m_strSKU).c_str())};
        if (!products.Open()) return;
        int rows = 0;
        // Stops at two, because the code needs to tell only none, one and several apart.
        for (; !products.IsEOF() && rows < 2; products.MoveNext()) ++rows;
        if (rows == 0) {
            AfxMessageBox("No matching products found", MB_OK);
            return;
        }
        products.MoveFirst();
        if (rows > 1) {
            // The manager works on this same recordset, and the row it is on afterwards counts as
            // the pick; products.m_nID below relies on that.
            CProductManagerDlg manager(products, conn, kProductPickMode, this);
            if (manager.DoModal() != IDOK || products.IsEOF()) {
                AfxMessageBox("No matching products found", MB_OK);
                return;
            }
        }
        CDBProductMapping maps(&conn.m_database);
        maps.m_strFilter = "nProductID = ?";
        maps.m_params = {BoundLong(products.m_nID)};
        maps.m_strSort = "nID";
        if (!maps.Open() || maps.IsEOF()) return;
        // One step forward shows whether there is a second map; MoveFirst then returns to the
        // first.
        maps.MoveNext();
        const bool several = !maps.IsEOF();
        maps.MoveFirst();
        if (several) {
            CProductSKUsDlg chooser("Select the SKU to add to this product", products.m_nID, &conn, true, this);
            if (chooser.DoModal() != IDOK || chooser.m_nChosenMapID == -1) return;
            // Narrows the same recordset to the chosen map, so the copying below serves both
            // paths.
            maps.m_strFilter = "nID = ?";
            maps.m_params = {BoundLong(chooser.m_nChosenMapID)};
            if (!maps.Requery() || maps.IsEOF()) return;
        }
        m_strSKU = maps.m_sSKU;
        m_strComment = maps.m_sName;
        m_strItem = maps.m_sItem;
        // A map without a connection clears the field, so the earlier connection doesn't stay
        // beside the new SKU. The order type is left unchanged.
        m_strConnection = maps.m_nConnectID >= 0 ? GetConnectionText(maps.m_nConnectID) : CString();
        UpdateData(FALSE);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CSKUMappingDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}
