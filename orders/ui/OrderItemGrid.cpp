// COrderItemGrid: the "Order Item" dialog of ten rows behind "Add items in
// Bulk", each row filled from a product through its "Find..." button.
#include "orders/ui/OrderItemGrid.h"

#include <iterator>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "orders/ui/OrderLinesResources.h"
#include "views/OrderItemProduct.h"
#include "views/ui/OrderItemEdit.h"

namespace {
const char* kLastLine = "\\LastOrderLine";
const char* kInclusive = "UseVATInclusivePrices";

UINT CodeId(int row) { return row == kOrderItemGridRows - 1 ? IDC_GRID_CODE_LAST : IDC_GRID_CODE_FIRST + row; }
}  // namespace

#define GRID_ROW_RANGE(code, first, fn)                                               \
    {WM_COMMAND, (UINT)(code), (UINT)(first), (UINT)(first + kOrderItemGridRows - 1), \
     [](CCmdTarget* t, WPARAM w, LPARAM) -> LRESULT {                                 \
         TVLO_THIS(t)->fn(LOWORD(w));                                                 \
         return 0;                                                                    \
     }},

BEGIN_MESSAGE_MAP(COrderItemGrid, CDialogBase)
GRID_ROW_RANGE(BN_CLICKED, IDC_GRID_FIND_FIRST, OnFind)
GRID_ROW_RANGE(EN_KILLFOCUS, IDC_GRID_QTY_FIRST, OnRowKillFocus)
GRID_ROW_RANGE(EN_KILLFOCUS, IDC_GRID_PRICE_FIRST, OnRowKillFocus)
ON_BN_CLICKED(IDC_GRID_INCLUSIVE, OnInclusiveClicked)
END_MESSAGE_MAP()

COrderItemGrid::COrderItemGrid(const CString& currency, CWnd* parent)
    : CDialogBase(IDD_ORDER_ITEM_GRID, parent),
      m_rows(currency, CRegistryKey().ReadBool(REG_PRODUCT_TVLO, kLastLine, kInclusive, false)) {
    RegisterOrderLinesResources();
    m_bShowInclusive = m_rows.m_bShowInclusive ? 1 : 0;
}

void COrderItemGrid::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_GRID_HINT, m_hint);
    for (int row = 0; row < kOrderItemGridRows; ++row) {
        OrderItemGridRow& r = m_rows.m_rows[row];
        DDX_Text(dx, CodeId(row), r.m_sCode);
        DDX_Text(dx, IDC_GRID_QTY_FIRST + row, r.m_sQuantity);
        DDX_Text(dx, IDC_GRID_PRICE_FIRST + row, r.m_sPrice);
        DDX_Text(dx, IDC_GRID_PNP_FIRST + row, r.m_sPnP);
        DDX_Text(dx, IDC_GRID_DESCRIPTION_FIRST + row, r.m_sDescription);
    }
    DDX_Check(dx, IDC_GRID_INCLUSIVE, m_bShowInclusive);
}

BOOL COrderItemGrid::OnInitDialog() {
    CDialogBase::OnInitDialog();
    UINT layout[kOrderItemGridRows + 3][2];
    for (int row = 0; row < kOrderItemGridRows; ++row) {
        layout[row][0] = IDC_GRID_DESCRIPTION_FIRST + row;
        layout[row][1] = 133;
    }
    const UINT rest[][2] = {{IDC_GRID_HINT, 384}, {IDOK, 10}, {IDCANCEL, 10}};
    for (int i = 0; i < 3; ++i) {
        layout[kOrderItemGridRows + i][0] = rest[i][0];
        layout[kOrderItemGridRows + i][1] = rest[i][1];
    }
    InitLayout(layout, std::size(layout));
    m_hint.SetBackgroundColour(RGB(255, 255, 151), true);
    return TRUE;
}

void COrderItemGrid::FindProductForRow(int row) {
    if (row < 0 || row >= kOrderItemGridRows) return;
    try {
        g_nErrorCode = -1170;
        if (!UpdateData(TRUE)) return;
        CDatabaseConnection connection;
        if (!connection.IsOpen()) return;
        CDBProductDetails products(&connection.m_database);
        bool found = false;
        if (OpenProductsBySku(products, m_rows.m_rows[row].m_sCode) && !products.IsEOF()) {
            products.MoveNext();
            const bool several = !products.IsEOF();
            products.MoveFirst();
            if (!several) found = true;
            else if (const OrderItemProductPicker& picker = GetOrderItemProductPicker())
                found = picker(this, products, connection) != FALSE;
            else AfxMessageBox("The product manager is not available yet.", MB_OK);
        }
        if (found) {
            m_rows.TakeProduct(row, products.m_sSKU, products.m_sTitle, products.m_dPrice, products.m_dShipCost,
                               products.m_dVATRate, products.m_dWeight, products.m_sCurrency);
        } else {
            ShowAssistantMessage("There are no matching products found");
            m_rows.NotFound(row, products.IsOpen() && !products.IsEOF() ? products.m_sSKU : CString());
        }
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderItemGrid::OnRowKillFocus(UINT id) {
    try {
        g_nErrorCode = -1171;
        if (!UpdateData(TRUE)) return;
        const int row =
            static_cast<int>(id >= IDC_GRID_PRICE_FIRST ? id - IDC_GRID_PRICE_FIRST : id - IDC_GRID_QTY_FIRST);
        m_rows.RecalcRow(row);
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderItemGrid::OnInclusiveClicked() {
    try {
        g_nErrorCode = -1172;
        const bool wasTicked = m_bShowInclusive != 0;
        if (!UpdateData(TRUE)) return;
        m_rows.m_bShowInclusive = m_bShowInclusive != 0;
        m_rows.ToggleInclusive(wasTicked);
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderItemGrid::OnOK() {
    try {
        g_nErrorCode = -1173;
        if (!UpdateData(TRUE)) return;
        m_rows.ConvertAll(false);
        CRegistryKey().WriteBool(REG_PRODUCT_TVLO, kLastLine, kInclusive, m_bShowInclusive != 0);
        UpdateData(FALSE);
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}
