// The Stock page: the stock values loaded or defaulted, which controls the
// stock settings enable, the supplier look-up, and the reorder level worked
// out at once.
#include "products/ui/ProductStockPage.h"

#include <cstdlib>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "core/WaitWindow.h"
#include "core/ui/ViewsResources.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/SqlQuoting.h"
#include "database/recordsets/CustomerAddressRecordset.h"
#include "orders/ui/CustomerManager.h"
#include "products/ProductColumns.h"
#include "products/ProductRecord.h"
#include "products/RemoteProcess.h"
#include "products/StockDefaults.h"
#include "products/ui/ProductSheetResources.h"
#include "products/ui/StockLogDlg.h"

namespace V = ProductValue;

namespace {
// Keeps the stock values in the page's members, which all the methods here share. The constructor
// fills them from the stock defaults and then from the product row; Save copies them into the
// record as text. Handlers that need what the user typed call UpdateData(TRUE) first, and
// UpdateData(FALSE) to show what they changed. UpdateControls works out from the same members
// which controls are enabled. The supplier search and the calculation change only members and
// controls, while the website update saves the whole sheet first.
CString Money(double value) {
    CString text;
    text.Format("%.02f", value);
    return text;
}
// Takes a long to match %ld; the int flags and the mode that Save passes are widened by the call.
CString Whole(long value) {
    CString text;
    text.Format("%ld", value);
    return text;
}
}  // namespace

// The settings that decide what is enabled share one handler. IDC_PS_ADD_LEAD_TIME has no entry
// because no other control depends on it.
BEGIN_MESSAGE_MAP(CProductStockPage, CProductPage)
ON_BN_CLICKED(IDC_PS_USE_STOCK, OnUseStockControl)
ON_BN_CLICKED(IDC_PS_LOG_STOCK, OnUseStockControl)
ON_BN_CLICKED(IDC_PS_FROM_COMPONENTS, OnUseStockControl)
ON_BN_CLICKED(IDC_PS_AUTO_REORDER, OnUseStockControl)
ON_BN_CLICKED(IDC_PS_MODE_DAYS, OnUseStockControl)
ON_BN_CLICKED(IDC_PS_MODE_AVERAGE, OnUseStockControl)
ON_BN_CLICKED(IDC_PS_MODE_MINIMUM, OnUseStockControl)
ON_BN_CLICKED(IDC_PS_FIND1, OnFind1)
ON_BN_CLICKED(IDC_PS_FIND2, OnFind2)
ON_BN_CLICKED(IDC_PS_FIND3, OnFind3)
ON_BN_CLICKED(IDC_PS_CALCULATE, OnCalculateNow)
ON_BN_CLICKED(IDC_PS_VIEW_LOG, OnViewStockLog)
ON_BN_CLICKED(IDC_PP_ACTION, OnUpdateWebsitesWithProductStockLevel)
END_MESSAGE_MAP()

CProductStockPage::CProductStockPage(COurPages& sheet) : CProductPage(IDD_PRODUCT_STOCK, sheet, COurPages::Stock) {
    try {
        g_nErrorCode = -22401;
        auto text = [](const char* name) { return ReadStockDefaultText(name); };
        // Text that does not start with a number reads as 0, so such a flag is off and such a mode
        // selects the first radio button.
        auto flag = [](const char* name) { return std::atoi(ReadStockDefaultText(name)); };
        // The defaults come first so that a new product, for which Product() is null, starts with
        // them. For a loaded product the block below replaces every one of them.
        m_strPackSize = text("StockSellPackSize");
        m_bUseStockControl = flag("StockUseStockControl");
        m_bFromComponents = flag("StockUpdateFromComponents");
        m_strReorder = text("StockReorderLevel");
        m_strMinimum = text("StockMinReorderAmount");
        m_strOutOfStock = text("StockOutOfStock");
        m_strLeadTime = text("StockLeadTime");
        m_strPackReorder = text("StockPackSize");
        m_strDisplayMax = text("StockDisplayMax");
        m_bAutoReorder = flag("StockUseDays");
        m_strReorderDays = text("StockReorderDays");
        m_nCalcMode = flag("StockCalcMode");
        m_strCalcDays = text("StockCalcDays");
        m_bAddLeadTime = flag("StockAddLeadTime");
        m_bLogStock = flag("StockLogChanges");
        if (const CDBProductDetails* p = Product()) {
            // The costs, bin, suppliers, current stock and allocated stock have no default, so
            // they stay empty for a new product.
            m_strCost = Money(p->m_dCostPrice);
            m_strShipCost = Money(p->m_dShipCostPrice);
            m_strPackSize = Whole(p->m_nSellPackSize);
            m_strBin = p->m_sBinLocation;
            m_strSupplier[0] = p->m_sSupplier;
            m_strSupplier[1] = p->m_sSupplier2;
            m_strSupplier[2] = p->m_sSupplier3;
            // Comparing with 0 turns any stored non-zero value into 1, the checked state of a
            // check box: a stored -1 becomes 1.
            m_bUseStockControl = p->m_bUseStockControl != 0;
            m_bFromComponents = p->m_bUpdateFromComponents != 0;
            m_strCurrent = Whole(p->m_nCurrentStock);
            m_strReorder = Whole(p->m_nReorderStockLvl);
            m_strMinimum = Whole(p->m_nMinimumLevel);
            m_strOutOfStock = Whole(p->m_nOutOfStockLvl);
            m_strAllocated = Whole(p->m_nSiteStock);
            m_strLeadTime = Whole(p->m_nLeadTimeDays);
            m_strPackReorder = Whole(p->m_nStockPackSize);
            m_strDisplayMax = Whole(p->m_nDisplayStockLevel);
            m_bAutoReorder = p->m_bUseStockDays != 0;
            m_strReorderDays = Whole(p->m_nReorderDays);
            m_nCalcMode = static_cast<int>(p->m_nStockCalcMode);
            m_strCalcDays = Whole(p->m_nStockCalcDays);
            m_bAddLeadTime = p->m_bAddLeadTime != 0;
            m_bLogStock = p->m_bLogStock != 0;
        }
        // The radio group has three buttons, 0 to 2. A mode outside that range, from the defaults
        // or the row, would select none of them, so 7 becomes 0.
        if (m_nCalcMode < 0 || m_nCalcMode > 2) m_nCalcMode = 0;
    } catch (...) {
        // The exception ends here, so the page is still constructed, with the members filled
        // before the failure.
        ReportCurrentException();
    }
}

// Runs in both directions, as dx decides. Numbers are exchanged as plain text, so nothing is
// parsed here: OnCalculateNow converts what it needs and Save passes the text on as typed.
void CProductStockPage::DoDataExchange(CDataExchange* dx) {
    CProductPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_PS_COST, m_strCost);
    DDX_Text(dx, IDC_PS_SHIP_COST, m_strShipCost);
    DDX_Text(dx, IDC_PS_PACK_SIZE, m_strPackSize);
    DDX_Text(dx, IDC_PS_BIN, m_strBin);
    DDX_Text(dx, IDC_PS_SUPPLIER1, m_strSupplier[0]);
    DDX_Text(dx, IDC_PS_SUPPLIER2, m_strSupplier[1]);
    DDX_Text(dx, IDC_PS_SUPPLIER3, m_strSupplier[2]);
    DDX_Check(dx, IDC_PS_USE_STOCK, m_bUseStockControl);
    DDX_Check(dx, IDC_PS_FROM_COMPONENTS, m_bFromComponents);
    DDX_Text(dx, IDC_PS_CURRENT, m_strCurrent);
    DDX_Text(dx, IDC_PS_REORDER, m_strReorder);
    DDX_Text(dx, IDC_PS_MINIMUM, m_strMinimum);
    DDX_Text(dx, IDC_PS_OUT_OF_STOCK, m_strOutOfStock);
    DDX_Text(dx, IDC_PS_ALLOCATED, m_strAllocated);
    DDX_Text(dx, IDC_PS_LEAD_TIME, m_strLeadTime);
    DDX_Text(dx, IDC_PS_PACK_REORDER, m_strPackReorder);
    DDX_Text(dx, IDC_PS_DISPLAY_MAX, m_strDisplayMax);
    DDX_Check(dx, IDC_PS_AUTO_REORDER, m_bAutoReorder);
    DDX_Text(dx, IDC_PS_REORDER_DAYS, m_strReorderDays);
    // Names the first button of the group; the member holds the zero-based position of the chosen
    // one. The order of the buttons in the dialog therefore fixes what 0, 1 and 2 mean to
    // UpdateControls and the calculation.
    DDX_Radio(dx, IDC_PS_MODE_DAYS, m_nCalcMode);
    DDX_Text(dx, IDC_PS_CALC_DAYS, m_strCalcDays);
    DDX_Check(dx, IDC_PS_ADD_LEAD_TIME, m_bAddLeadTime);
    DDX_Check(dx, IDC_PS_LOG_STOCK, m_bLogStock);
}

BOOL CProductStockPage::OnInitDialog() {
    CProductPage::OnInitDialog();
    UpdateControls();
    return TRUE;
}

// Reads the members and not the controls, so after a click the members must be brought up to date
// with UpdateData(TRUE) before this is called.
void CProductStockPage::UpdateControls() {
    const bool s = m_bUseStockControl != 0, c = m_bFromComponents != 0, a = m_bAutoReorder != 0;
    auto enable = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
    };
    // Allocated stock can't be edited here; Save writes back the figure that was loaded.
    enable(IDC_PS_ALLOCATED, false);
    // These depend on stock control alone. If the from-components box were disabled by its own
    // tick, the user could not clear it again.
    for (int id : {IDC_PS_FROM_COMPONENTS, IDC_PS_LOG_STOCK}) enable(id, s);
    // Ticking from-components disables the levels kept here: with s and c both true, s && !c is
    // false. The auto-reorder box belongs to this group, not the next one, so that it can be
    // switched on.
    for (int id : {IDC_PS_CURRENT, IDC_PS_DISPLAY_MAX, IDC_PS_REORDER, IDC_PS_OUT_OF_STOCK, IDC_PS_LEAD_TIME,
                   IDC_PS_AUTO_REORDER, IDC_PS_PACK_REORDER})
        enable(id, s && !c);
    for (int id : {IDC_PS_REORDER_DAYS, IDC_PS_REORDER_DAYS_LABEL, IDC_PS_MODE_DAYS, IDC_PS_MODE_AVERAGE,
                   IDC_PS_MODE_MINIMUM, IDC_PS_DAYS_LABEL, IDC_PS_CALCULATE, IDC_PS_MINIMUM})
        enable(id, s && !c && a);
    // Modes 1 and 0 each have one input of their own; mode 2 leaves both disabled.
    enable(IDC_PS_CALC_DAYS, s && !c && a && m_nCalcMode == 1);
    enable(IDC_PS_ADD_LEAD_TIME, s && !c && a && m_nCalcMode == 0);
    // Matches the check in OnViewStockLog, which does nothing for an id of 0 or below.
    enable(IDC_PS_VIEW_LOG, s && m_bLogStock && m_nProductID > 0);
    enable(IDC_PP_ACTION, s && m_nProductID != -1);
}

void CProductStockPage::OnUseStockControl() {
    // The members still hold the state before the click; without this the controls would follow
    // the old setting.
    UpdateData(TRUE);
    UpdateControls();
}

// The argument is one of the m_strSupplier members, by reference. UpdateData(TRUE) therefore
// refreshes the search text too, and assigning the result changes the field that UpdateData(FALSE)
// then shows.
void CProductStockPage::FindSupplier(CString& supplier) {
    try {
        g_nErrorCode = -22402;
        UpdateData(TRUE);
        // Declared before the recordset that uses its database, so it is destroyed after it.
        CDatabaseConnection conn;
        if (!conn.IsOpen()) return;
        CTVLOAddress suppliers(&conn.m_database);
        // The typed text is bound to the ? and never becomes part of the SQL. The pattern must use
        // the same escape character, !, for a % or _ that is to match itself.
        suppliers.m_strFilter = "[nType] = 2 AND [sBuyerID] LIKE ? ESCAPE '!' AND [nState] = 0";
        suppliers.m_params = {BoundText(ContainsLikePattern(supplier).c_str())};
        if (!suppliers.Open()) return;
        // Returns whether a supplier was taken. Counting stops at two because only none, one or
        // several matters: one match is taken at once, while five count as 2 and open the manager.
        // With forced set, the manager opens whatever the count.
        auto choose = [&](bool forced) {
            int rows = 0;
            for (; !suppliers.IsEOF() && rows < 2; suppliers.MoveNext()) ++rows;
            if (rows == 0 && !forced) return false;
            // Counting has moved past the rows, and a single match would leave the recordset at
            // its end, which the IsEOF test below rejects. An empty set has no first row to move
            // to.
            if (rows > 0) suppliers.MoveFirst();
            if (rows == 1 && !forced) return true;
            return SelectSupplierInManager(nullptr, suppliers, conn) != FALSE;
        };
        bool taken = choose(false);
        if (!taken &&
            AfxMessageBox("No matching suppliers found.\n\nDo you want to create a new supplier?", MB_YESNO) == IDYES) {
            suppliers.m_strFilter = "[nType] = 2 AND [nState] = 0";
            // The new filter has no ? left, so the old parameter must go before the requery.
            suppliers.m_params.clear();
            suppliers.Requery();
            taken = choose(true);
        }
        if (taken && !suppliers.IsEOF()) {
            supplier = suppliers.m_sBuyerID;
            UpdateData(FALSE);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

// Calculates from the figures now on the page, saved or not. The results go back to the page, and
// reach the record when the sheet is saved.
void CProductStockPage::OnCalculateNow() {
    UpdateData(TRUE);
    ShowAssistantMessage("All the Stock Reorder Levels are automatically recalculated whenever you import any orders");
    try {
        g_nErrorCode = -22403;
        // Destroyed at the end of the try block, also when the calculation throws.
        CWaitWindow wait(m_hWnd, IDD_MESSAGE_WINDOW, "Please wait while the stock details are calculated", FALSE,
                         "Tarvello Order Processing");
        CProductRecord record(nullptr, m_pConnection, FALSE, FALSE);
        // Goes in as the typed figure and may come back changed through the pointer. atol reads
        // "12" as 12 and empty text as 0, so an empty field can come back as "0".
        long outOfStock = std::atol(m_strOutOfStock);
        const long level =
            record.CalculateReorderLevel(m_nCalcMode, std::atol(m_strReorderDays), std::atol(m_strCalcDays),
                                         std::atol(m_strPackReorder), m_bAddLeadTime, std::atol(m_strLeadTime),
                                         m_nProductID, std::atol(m_strMinimum), &outOfStock, std::atol(m_strCurrent));
        m_strReorder = Whole(level);
        m_strOutOfStock = Whole(outOfStock);
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CProductStockPage::OnViewStockLog() {
    // A new product has the id -1 and so no log to show; the connection is dereferenced just
    // below.
    if (m_nProductID <= 0 || !m_pConnection) return;
    CStockLogDlg dialog(*m_pConnection, m_nProductID, this);
    dialog.DoModal();
}

void CProductStockPage::OnUpdateWebsitesWithProductStockLevel() {
    UpdateData(TRUE);
    // No and Cancel both leave without saving or updating.
    if (AfxMessageBox("The product details have changed.\nTo update the stock these will need to be saved.\nDo you "
                      "want to save the details and update the websites?",
                      MB_YESNOCANCEL) != IDYES)
        return;
    // Saves every page of the sheet, as a new product only when the id is still -1.
    const ProductSheetSaveResult saved = m_sheet.SaveProduct(m_nProductID == -1);
    if (!saved.saved) return;
    // The product joins the kits in one comma-separated list: "12,15" and product 7 give
    // "12,15,7", and no kits give "7". The id comes from the save result because a new product has
    // none before it.
    CString ids = saved.kitsToCheck;
    ids.AppendFormat("%s%ld", ids.IsEmpty() ? "" : ",", saved.productId);
    UpdateWebsiteStockLevels(m_pConnection, ids, m_hWnd, TRUE, TRUE, -1);
}

// Writes all the fields, including those whose controls are disabled, so switching stock control
// off does not clear the levels.
void CProductStockPage::Save(CProductRecord& record) {
    CStringArray& v = record.m_astrValues;
    // The header must be a name FindProductColumn knows, as its result is used directly as the
    // index.
    auto set = [&](const char* header, const CString& value) { v[FindProductColumn(header)] = value; };
    auto flag = [](int on) { return Whole(on ? 1 : 0); };
    set("CostPrice", m_strCost);
    set("ShipCostPrice", m_strShipCost);
    set("nSellPackSize", m_strPackSize);
    set("BinLocation", m_strBin);
    set("Supplier", m_strSupplier[0]);
    set("sSupplier2", m_strSupplier[1]);
    set("sSupplier3", m_strSupplier[2]);
    set("UseStockControl", flag(m_bUseStockControl));
    set("bUpdateFromComponents", flag(m_bFromComponents));
    set("CurrentStock", m_strCurrent);
    set("ReorderStockLvl", m_strReorder);
    set("nMinimumLevel", m_strMinimum);
    set("OutOfStockLvl", m_strOutOfStock);
    set("SiteStock", m_strAllocated);
    set("nLeadTimeDays", m_strLeadTime);
    set("nStockPackSize", m_strPackReorder);
    set("MaxDisplayStockLvl", m_strDisplayMax);
    set("bUseStockDays", flag(m_bAutoReorder));
    set("nReorderDays", m_strReorderDays);
    set("nStockCalcMode", Whole(m_nCalcMode));
    set("nStockCalcDays", m_strCalcDays);
    set("bAddLeadTime", flag(m_bAddLeadTime));
    set("bLogStock", flag(m_bLogStock));
}
