// CAddStock: the "Add Stock" dialog that adds stock to (or takes it from) one
// product found by its SKU or EAN, shows its level and finds it.
#include "orders/ui/AddStockDlg.h"

#include <cstdlib>
#include <iterator>

#include "connectors/shopify_magento/RemoteProcess.h"
#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "orders/ui/AddStockResources.h"
#include "products/ProductRecord.h"
#include "products/ProductWindows.h"
#include "views/ui/OrderItemEdit.h"

namespace {
// Finds one live product by SKU or EAN, passes a typed quantity to its product record and, if
// ticked, sends the new levels to the websites. The product is held in m_nProductId, set from the
// opener's row or by OnFind; at -1 the typed identifier decides. LookUpProduct turns either into a
// column value. OnCodeKillFocus is the common refresh of level and buttons after a find, an add or
// leaving the identifier box, and it begins by reading the controls, so members changed in code
// must be written to them first.
const char* kSection = "\\AddStock";

// The first product, the only one, or the one the product manager leaves current; false for none.
bool ChooseProduct(CWnd* parent, CDBProductDetails& products, CDatabaseConnection& connection) {
    if (!products.IsOpen() || products.IsEOF()) return false;
    // Steps past the first row to learn whether there is a second, then goes back so that the
    // caller finds a row current. A single match is taken without opening the picker.
    products.MoveNext();
    const bool several = !products.IsEOF();
    products.MoveFirst();
    if (!several) return true;
    const OrderItemProductPicker& picker = GetOrderItemProductPicker();
    if (!picker) {
        AfxMessageBox("The product manager is not available yet.", MB_OK);
        return false;
    }
    return picker(parent, products, connection) != FALSE;
}
}  // namespace

BEGIN_MESSAGE_MAP(CAddStock, CDialogBase)
ON_EN_KILLFOCUS(IDC_AS_IDENTIFIER, OnCodeKillFocus)
ON_BN_CLICKED(IDC_AS_SHOW_LEVEL, OnShowCurrentStock)
ON_BN_CLICKED(IDC_AS_FIND, OnFind)
ON_BN_CLICKED(IDC_AS_ADD_STOCK, OnAddStock)
ON_BN_CLICKED(IDC_AS_PRODUCT_DETAILS, OnUpdateProductDetails)
END_MESSAGE_MAP()

CAddStock::CAddStock(const CDBProductDetails* product, CWnd* parent) : CDialogBase(IDD_ADD_STOCK, parent, 1, 0, 0) {
    RegisterAddStockResources();
    CRegistryKey reg;
    // Any stored value other than 1 becomes 0, because m_nType is also the index of the radio
    // button to select.
    m_nType = reg.ReadInt(REG_PRODUCT_TVLO, kSection, "Type", 0) == 1 ? 1 : 0;
    m_bShowLevel = reg.ReadBool(REG_PRODUCT_TVLO, kSection, "ShowLevel", false) ? 1 : 0;
    m_bUpdateWebsites = reg.ReadBool(REG_PRODUCT_TVLO, kSection, "UpdateWebsites", false) ? 1 : 0;
    if (product) {
        // The values are copied, so the opener's row is not needed after the constructor.
        m_nOpenerProductId = product->m_nID;
        m_strOpenerSku = product->m_sSKU;
        m_strOpenerEan = product->m_sEAN;
    }
}

void CAddStock::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_AS_HINT, m_hint);
    // The value is the position within the radio group: 0 for SKU, 1 for EAN.
    DDX_Radio(dx, IDC_AS_USE_SKU, m_nType);
    DDX_Text(dx, IDC_AS_IDENTIFIER, m_strIdentifier);
    DDX_Text(dx, IDC_AS_PRODUCT_NAME, m_strProductName);
    DDX_Text(dx, IDC_AS_STOCK_TO_ADD, m_strStockToAdd);
    DDX_Check(dx, IDC_AS_SHOW_LEVEL, m_bShowLevel);
    DDX_Text(dx, IDC_AS_CURRENT_STOCK, m_strCurrentStock);
    DDX_Check(dx, IDC_AS_UPDATE_WEBSITES, m_bUpdateWebsites);
}

BOOL CAddStock::OnInitDialog() {
    CDialogBase::OnInitDialog();
    const UINT layout[][2] = {{IDC_AS_USE_SKU, 9},      {IDC_AS_USE_EAN, 9},      {IDC_AS_IDENTIFIER, 9},
                              {IDC_AS_PRODUCT_NAME, 9}, {IDC_AS_STOCK_TO_ADD, 9}, {IDC_AS_ADD_STOCK, 9},
                              {IDC_AS_FIND, 9},         {IDC_AS_HINT, 9}};
    InitLayout(layout, std::size(layout));
    m_hint.SetBackgroundColour(RGB(255, 255, 151), true);
    if (m_nOpenerProductId != -1) {
        m_strIdentifier = m_nType == 1 ? m_strOpenerEan : m_strOpenerSku;
        m_nProductId = m_nOpenerProductId;
        // The boxes must be filled before OnCodeKillFocus, whose UpdateData(TRUE) would otherwise
        // replace the opener's identifier with the still empty box.
        UpdateData(FALSE);
        OnCodeKillFocus();
    }
    UpdateButtons();
    return TRUE;
}

// The column name is pasted into the SQL text, so callers must pass a fixed name and never typed
// text; the id and the identifier are bound. With m_nProductId 42, the column nCurrentStock gives
// "SELECT nCurrentStock FROM TProductMain WHERE nID = ? AND nState = 0" with 42 bound.
long CAddStock::LookUpProduct(const char* column) {
    const CString select = CString("SELECT ") + column + " FROM TProductMain WHERE ";
    if (m_nProductId != -1)
        return QueryBoundLong(m_connection, select + "nID = ? AND nState = 0", {BoundLong(m_nProductId)});
    if (m_strIdentifier.IsEmpty()) return -1;
    return QueryBoundLong(m_connection, select + (m_nType == 1 ? "sEAN" : "sSKU") + " = ? AND nState = 0",
                          {BoundText(m_strIdentifier)});
}

// Works from the members, so they must be up to date with the controls. Adding stock needs
// identifier text and a live product, which costs a query here; the product details need a chosen
// id, and a typed match is not enough.
void CAddStock::UpdateButtons() {
    if (!m_hWnd) return;
    GetDlgItem(IDC_AS_CURRENT_STOCK)->EnableWindow(m_bShowLevel != 0);
    GetDlgItem(IDC_AS_ADD_STOCK)->EnableWindow(!m_strIdentifier.IsEmpty() && LookUpProduct() >= 0);
    GetDlgItem(IDC_AS_PRODUCT_DETAILS)->EnableWindow(m_nProductId != -1);
    GetDlgItem(IDC_AS_UPDATE_WEBSITES)->EnableWindow(TRUE);
}

void CAddStock::OnCodeKillFocus() {
    try {
        g_nErrorCode = -1180;
        if (!UpdateData(TRUE)) return;
        if (m_bShowLevel) {
            // Emptied first, so an unknown product leaves the box blank instead of showing the
            // previous product's level.
            m_strCurrentStock.Empty();
            // The id is asked for first because a stock level can itself be negative, so the level
            // alone could not tell -1 in stock from no product.
            if (LookUpProduct() >= 0) m_strCurrentStock.Format("%ld", LookUpProduct("nCurrentStock"));
        }
        UpdateData(FALSE);
        UpdateButtons();
    } catch (...) {
        ReportCurrentException();
    }
}

void CAddStock::OnShowCurrentStock() {
    if (!UpdateData(TRUE)) return;
    UpdateButtons();
}

void CAddStock::OnFind() {
    try {
        g_nErrorCode = -1181;
        if (!UpdateData(TRUE)) return;
        CDBProductDetails products(&m_connection.m_database);
        // The typed text matches as it stands, "%", "_" and "[" included.
        products.m_strFilter =
            CString(
                "[TProductMain].[nState] = 0 AND [TProductMain].[bUseStockControl] <> 0 AND InStr(1, "
                "[TProductMain].[") +
            (m_nType == 1 ? "sEAN" : "sSKU") + "], ?) > 0";
        products.m_params = {BoundText(m_strIdentifier)};
        products.Open(CRecordset::snapshot);
        bool chosen = ChooseProduct(this, products, m_connection);
        if (!chosen &&
            AfxMessageBox("No matching products found.\n\nDo you want to create a new product?", MB_YESNO) == IDYES) {
            products.m_strFilter = "[TProductMain].[nState] = 0";
            // The widened filter has no placeholder left, so the bound text has to go before the
            // requery.
            products.m_params.clear();
            chosen = products.Requery() && ChooseProduct(this, products, m_connection);
        }
        // A find that ends without a choice also drops the earlier product, and lookups go by the
        // typed identifier again.
        m_nProductId = -1;
        if (chosen) {
            m_strIdentifier = m_nType == 1 ? products.m_sEAN : products.m_sSKU;
            m_nProductId = products.m_nID;
            m_strProductName = products.m_sTitle;
        }
        UpdateData(FALSE);
        OnCodeKillFocus();
    } catch (...) {
        ReportCurrentException();
    }
}

void CAddStock::OnAddStock() {
    try {
        g_nErrorCode = -1182;
        if (!UpdateData(TRUE)) return;
        CProductRecord product(nullptr, &m_connection, FALSE, FALSE);
        // Only the text of the selected kind is passed, the other stays empty. atol reads the
        // leading number: "-3" gives -3 and takes stock away, "12abc" gives 12, and an empty box
        // gives 0.
        product.FindOrAskStockControl(m_nType == 0 ? m_strIdentifier : CString(),
                                      m_nType == 1 ? m_strIdentifier : CString(), std::atol(m_strStockToAdd),
                                      m_nProductId);
        // Runs after the stock change so that the level shown is the new one.
        OnCodeKillFocus();
        m_bChanged = true;
        ShowAssistantMessage("Stock Added");
        const long id = m_nProductId != -1 ? m_nProductId : LookUpProduct();
        CString ids, own;
        own.Format("%ld", id);
        ids = product.CheckComponentStock(own, "", FALSE);
        // The comma is added only after a non-empty list: "7,9" with product 42 becomes "7,9,42",
        // and an empty list becomes "42".
        ids += (ids.IsEmpty() ? "" : ",") + own;
        if (m_bUpdateWebsites) {
            CRemoteProcess remote(false);
            remote.UpdateWebsiteStockLevels(m_connection, ids, nullptr, false, true, -1);
        }
        if (CWnd* identifier = GetDlgItem(IDC_AS_IDENTIFIER)) identifier->SetFocus();
    } catch (...) {
        ReportCurrentException();
    }
}

void CAddStock::OnUpdateProductDetails() {
    if (m_nProductId == -1) return;
    ShowProductSheet(m_nProductId, 0, &m_connection, false, false);
}

// Stores only the three options. Stock was already written by each press of Add Stock, so closing
// the dialog another way loses the options but not the stock.
void CAddStock::OnOK() {
    if (!UpdateData(TRUE)) return;
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, kSection, "Type", m_nType);
    reg.WriteBool(REG_PRODUCT_TVLO, kSection, "ShowLevel", m_bShowLevel != 0);
    reg.WriteBool(REG_PRODUCT_TVLO, kSection, "UpdateWebsites", m_bUpdateWebsites != 0);
    EndDialog(IDOK);
}
