// The stock log window: the product's newest log rows, newest first, as many
// as the settings show; the rows below zero drawn black on red.
#include "products/ui/StockLogDlg.h"

#include <algorithm>
#include <vector>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/RegistryKey.h"
#include "core/ui/OrderListFont.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/recordsets/ProductDetailsRecordset.h"
#include "database/recordsets/ProductRecordsets.h"
#include "products/ui/ProductDialogResources.h"

namespace {
// Shows one product's stock history and can copy it to the clipboard as aligned text. OnInitDialog
// fills the product fields, adds the columns with their stored widths and then calls FillList,
// which reads the log. BuildText works from the list's own cells and not from the database, so the
// copy matches the rows on screen. OnClose saves the column widths under the names they were read
// with.
const char* const kHeadings[] = {"Date/Time", "Event", "Adjustment", "Stock Level", "Comment"};
const int kWidths[] = {116, 60, 100, 100, 213};
const UINT kAnchors[][2] = {
    {IDC_SLW_STOCK_LABEL, ANCHOR_DOWNWARDS | ANCHOR_MOVE_RIGHT},
    {IDC_SLW_STOCK, ANCHOR_DOWNWARDS | ANCHOR_MOVE_RIGHT},
    {IDC_SLW_SKU_LABEL, ANCHOR_DOWNWARDS | ANCHOR_RIGHTWARDS},
    {IDC_SLW_TITLE_LABEL, ANCHOR_DOWNWARDS | ANCHOR_RIGHTWARDS},
    {IDC_SLW_SKU, ANCHOR_STRETCH_RIGHT | ANCHOR_RIGHTWARDS | ANCHOR_DOWNWARDS},
    {IDC_SLW_TITLE, ANCHOR_STRETCH_RIGHT | ANCHOR_RIGHTWARDS | ANCHOR_DOWNWARDS},
    {IDC_SLW_LIST, ANCHOR_STRETCH_DOWN | ANCHOR_STRETCH_RIGHT | ANCHOR_RIGHTWARDS | ANCHOR_DOWNWARDS},
    {IDC_SLW_COPY, ANCHOR_MOVE_DOWN | ANCHOR_RIGHTWARDS},
    {IDC_SLW_CLOSE, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
};
CString ColumnName(int column) {
    CString name;
    name.Format("%s%d", "ColDefStockLog", column);
    return name;
}
}  // namespace

// Codes are compared as whole values, not tested as bits: a combined value such as 3 matches no
// case and gives an empty text, as does 0.
CString StockLogEventText(long changeCode) {
    switch (changeCode) {
    case 1: return "Changed";
    case 2: return "Increased";
    case 4: return "Decreased";
    case 8: return "Website Updated";
    default: return CString();
    }
}

BEGIN_MESSAGE_MAP(CStockLogDlg, CDialogBase)
ON_BN_CLICKED(IDC_SLW_COPY, OnCopyInformationToClipboard)
ON_BN_CLICKED(IDC_SLW_CLOSE, OnClose)
END_MESSAGE_MAP()

CStockLogDlg::CStockLogDlg(CDatabaseConnection& connection, long productId, CWnd* parent)
    : CDialogBase(IDD_STOCK_LOG, parent), m_conn(connection), m_nProductID(productId) {
    RegisterProductDialogResources();
}

void CStockLogDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_SLW_LIST, m_list);
}

BOOL CStockLogDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    try {
        g_nErrorCode = -63001;
        InitLayout(kAnchors, static_cast<UINT>(std::size(kAnchors)));
        ApplyOrderListFont(m_list);
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        CDBProductDetails product(&m_conn.m_database);
        // A product in another state finds no row here and its fields stay unfilled, yet its log
        // still appears, since FillList goes by the id alone.
        product.m_strFilter = "[TProductMain].[nID] = ? AND [TProductMain].[nState] = 0";
        product.m_params = {BoundLong(m_nProductID)};
        if (product.Open() && !product.IsEOF()) {
            SetDlgItemText(IDC_SLW_SKU, product.m_sSKU);
            CString stock;
            stock.Format("%ld", product.m_nCurrentStock);
            SetDlgItemText(IDC_SLW_STOCK, stock);
            SetDlgItemText(IDC_SLW_TITLE, product.m_sTitle);
        }
        CRegistryKey reg;
        // The columns must exist before FillList adds rows. The 5 is the length of both arrays,
        // and the texts in FillList follow the same order.
        for (int c = 0; c < 5; ++c)
            m_list.InsertColumn(c, kHeadings[c], LVCFMT_LEFT,
                                reg.ReadInt(REG_PRODUCT_TVLO, "\\StockLog", ColumnName(c), kWidths[c]));
        FillList();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Expects an empty list: it removes no earlier rows, so a second call would add the same ones
// again. Painting is off during the load and comes back after the catch, so an error can't leave
// the list frozen.
void CStockLogDlg::FillList() {
    m_list.SetRedraw(FALSE);
    try {
        g_nErrorCode = -63002;
        const long shown = CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "", "StockLogShowAmount", 400);
        CDBStockLog log(&m_conn.m_database);
        // The limit relies on the descending sort below: with 1000 log rows and a setting of 400,
        // the newest 400 are read and the older ones are left out.
        log.m_lRowLimit = shown;
        // nID is the product's id here, so many log rows share it.
        log.m_strFilter = "nID = ?";
        log.m_params = {BoundLong(m_nProductID)};
        log.m_strSort = "dtDateTime DESC";
        if (log.Open()) {
            // The count is checked again in the loop, so the setting holds whatever the recordset
            // returns; a setting of 0 or less shows no rows.
            for (long n = 0; !log.IsEOF() && n < shown; log.MoveNext(), ++n) {
                CString change, stock;
                change.Format("%ld", log.m_nStockChange);
                stock.Format("%ld", log.m_nCurrentStock);
                const int at =
                    m_list.InsertItemWithTexts(LVIF_TEXT | LVIF_PARAM, m_list.GetItemCount(),
                                               {log.m_dtDateTime.Format("%d %b %Y %H:%M:%S"),
                                                StockLogEventText(log.m_nChangeCode), change, stock, log.m_sMsg},
                                               0, 0, 0, static_cast<LPARAM>(log.m_nCurrentStock));
                // Below zero: black on red.
                if (log.m_nCurrentStock < 0) m_list.SetRowColor(at, RGB(0, 0, 0), RGB(255, 0, 0), FALSE);
            }
        }
    } catch (...) {
        ReportCurrentException();
    }
    m_list.SetRedraw(TRUE);
}

// Takes two passes over the list: the first finds the longest text of each column, the second pads
// the cells to it. Headings are not part of the text, and an empty list gives an empty string.
// Widths are counted in characters, so the columns line up in a fixed-pitch font.
CString CStockLogDlg::BuildText() const {
    const int rows = m_list.GetItemCount(), columns = m_list.GetColumnCount();
    std::vector<int> widths(static_cast<size_t>(columns), 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            widths[static_cast<size_t>(c)] =
                std::max(widths[static_cast<size_t>(c)], m_list.GetItemText(r, c).GetLength());
    CString text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            CString cell = m_list.GetItemText(r, c);
            if (c + 1 < columns) {
                // Two extra blanks keep neighbouring columns apart. If "Website Updated" with its
                // 15 characters is the longest event, each event cell becomes 17 wide, and
                // "Changed" gets 10 blanks. The last column is left unpadded.
                const int width = widths[static_cast<size_t>(c)] + 2;
                while (cell.GetLength() < width) cell += ' ';
                cell = cell.Left(width);
            }
            text += cell;
        }
        // Each row ends in a Windows line break, the last one too.
        text += "\r\n";
    }
    return text;
}

void CStockLogDlg::OnCopyInformationToClipboard() { CopyTextToClipboard(BuildText()); }

// Reads the widths while the list still exists, so EndDialog comes last. The IDOK carries no
// choice by the user, as this window changes no data.
void CStockLogDlg::OnClose() {
    CRegistryKey reg;
    for (int c = 0; c < m_list.GetColumnCount(); ++c)
        reg.WriteInt(REG_PRODUCT_TVLO, "\\StockLog", ColumnName(c), m_list.GetColumnWidth(c));
    EndDialog(IDOK);
}
