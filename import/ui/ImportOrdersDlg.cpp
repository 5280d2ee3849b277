// The Import Orders dialog: its controls and their rules, the import type list,
// the check-box handlers and the ways of closing.
#include "import/ui/ImportOrdersDlg.h"

#include <iterator>

#include "connectors/amazon/ui/AmazonShippedReportDlg.h"
#include "connectors/shopify_magento/AmazonStockFeeds.h"
#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/MainWindowGlobals.h"
#include "core/AutomationProgram.h"
#include "core/ui/FolderBrowser.h"
#include "import/ui/ImportOrdersResources.h"
#include "platform/ui/FolderChooser.h"
#include "platform/ui/Gdi.h"

namespace {

const char kPurgeNotice[] =
    "If you delete orders or products you will have to purge them to completely remove them\n(in the HouseKeeping "
    "menu option). Alternatively you can automatically purge orders or products when deleted (on the Other Options "
    "page)";
const char kSeparateNotice[] =
    "If you want to use different order import options for each order type tick the box under the import types box";
const char kAmazonOrdersFile[] = "AmazonOrdersSC.txt";

// The question how to use a Seller Central report without item prices.
int AskAmazonShippedReport() {
    // This is a plain function with no dialog of its own to refer to, so whichever window is
    // active becomes the parent.
    CAmazonShippedReportDlg dialog(CWnd::FromHandle(GetActiveWindow()));
    // Leaving the box by anything but OK counts as cancelling the report; the choice in
    // m_bUnshippedList is looked at only after OK.
    if (dialog.DoModal() != IDOK) return kAmazonCancelReport;
    return dialog.m_bUnshippedList ? kAmazonUnshippedList : kAmazonOrdinaryReport;
}

// OnInitDialog hands the whole table to InitLayout and takes the row count from std::size, so a
// row can be added or removed here without changing a count elsewhere.
const UINT kLayout[][2] = {
    {1399, 0x485}, {1403, 0x485}, {1401, 0x49}, {1400, 0x49}, {4, 0x49},    {1392, 0x49}, {1395, 0x49}, {1398, 0x4c6},
    {1, 0xa},      {1347, 0xc5},  {1353, 0x6},  {1446, 0x6},  {1569, 0x45}, {1570, 0x45}, {1574, 0x45}, {1575, 0x45},
    {1054, 0x86},  {1578, 0x6},   {1577, 0x6},  {1409, 0xc5}, {1410, 0x49}, {1396, 0x49}, {1529, 0x45}, {1580, 0x45},
    {1026, 0x45},  {1350, 0x20a}, {1652, 0x49}, {2648, 0x49}, {1977, 0x49}, {1807, 0x49}, {1654, 0xc5}, {1648, 0x49},
    {1655, 0x49},  {1976, 0x49},  {1649, 0x49}, {1653, 0x49}, {1750, 0xc5}, {1671, 0x49}, {1582, 0x6},  {1752, 0x6},
    {1656, 0x86},  {1493, 0x45},  {1393, 0x45}, {1157, 0x45}, {1746, 0x45}, {1158, 0x45}, {1411, 0x45}, {1412, 0x45},
    {1748, 0x45},  {1842, 0x45},  {1831, 0x45}, {1528, 0x45}, {1882, 0x45}, {1751, 0x45}, {1749, 0x45}, {1394, 0x45},
    {1408, 0x45},  {1647, 0x45},  {1650, 0x45}, {1995, 0x46}, {1579, 0xa},
};

struct ListColumn {
    const char* title;
    int format;
};
// The position in this table is the column number used as a literal elsewhere: 0 name, 2 file, 3
// date, 4 count, 5 prompt. Reordering it means changing InsertTypeRow, CollectListEdits,
// ColourHiddenCells and the import command as well. m_aColumnWidths is indexed the same way.
const ListColumn kColumns[kImportListColumns] = {
    {"Name", LVCFMT_LEFT},        {"Order type", LVCFMT_LEFT},       {"Import file", LVCFMT_LEFT},
    {"Import date", LVCFMT_LEFT}, {"Orders imported", LVCFMT_RIGHT}, {"Prompt for file?", LVCFMT_LEFT}};

// DDX_Check works on an int, so the bool passes through a local. When saving, the local receives
// the box's state and is copied back; when loading, the value comes back unchanged.
void DDX_Bool(CDataExchange* dx, int id, bool& value) {
    int checked = value ? 1 : 0;
    DDX_Check(dx, id, checked);
    value = checked != 0;
}

bool HasOrderType(int orderType, std::initializer_list<int> types) {
    for (int t : types)
        if (t == orderType) return true;
    return false;
}

}  // namespace

// Check boxes that merely switch other controls on or off share OnUpdateControlsCheck. Update
// orders and Overwrite have handlers of their own because each clears the other, and OnTaskCheck
// also rewrites the task status line. OK and Cancel have no entry, as they arrive through the
// virtual OnOK and OnCancel.
BEGIN_MESSAGE_MAP(CImportOrdersDlg, CDialogBase)
ON_BN_CLICKED(IDC_IO_IMPORT, OnImportOrders)
ON_BN_CLICKED(IDC_IO_ADD, OnAddType)
ON_BN_CLICKED(IDC_IO_EDIT, OnEditType)
ON_BN_CLICKED(IDC_IO_DELETE, OnDeleteType)
ON_BN_CLICKED(IDC_IO_OPTIONS, OnOptions)
ON_BN_CLICKED(IDC_IO_TASKS, OnEditTasks)
ON_BN_CLICKED(IDC_IO_AUTOMATION, OnSetupAutomation)
ON_BN_CLICKED(IDC_IO_PRODUCT_DETAILS, OnWebsiteProductDetails)
ON_BN_CLICKED(IDC_IO_CANCEL_DOWNLOAD, OnCancelDownload)
ON_BN_CLICKED(IDC_IO_UPDATE_STOCK_REMOTE, OnUpdateWebsiteStockClicked)
ON_BN_CLICKED(IDC_IO_CENTRAL_INVOICE, OnCentralisedInvoiceNumbers)
ON_BN_CLICKED(IDC_IO_COPY_LOG, OnCopyProcessingInformation)
ON_BN_CLICKED(IDC_IO_BACKUP_BROWSE, OnBrowseBackupFolder)
ON_BN_CLICKED(IDC_IO_BACKUP_ON, OnUpdateControlsCheck)
ON_BN_CLICKED(IDC_IO_SPLIT_TAX, OnUpdateControlsCheck)
ON_BN_CLICKED(IDC_IO_USE_INVOICE, OnUpdateControlsCheck)
ON_BN_CLICKED(IDC_IO_ADD_PRODUCTS, OnUpdateControlsCheck)
ON_BN_CLICKED(IDC_IO_SKU_AUTO, OnUpdateControlsCheck)
ON_BN_CLICKED(IDC_IO_UPDATE_ORDERS, OnUpdateOrders)
ON_BN_CLICKED(IDC_IO_OVERWRITE, OnOverwrite)
ON_BN_CLICKED(IDC_IO_UPDATE_STOCK, OnTaskCheck)
ON_BN_CLICKED(IDC_IO_PROCESS_SELECT, OnTaskCheck)
ON_BN_CLICKED(IDC_IO_CLOSE_PROCESS, OnCloseAndProcess)
ON_BN_CLICKED(IDC_IO_SEPARATE_SETTINGS, OnSeparateSettings)
ON_WM_CLOSE()
ON_WM_TIMER()
ON_NOTIFY(LVN_ITEMCHANGED, IDC_IO_TYPE_LIST, OnTypeChanged)
ON_NOTIFY(NM_DBLCLK, IDC_IO_TYPE_LIST, OnTypeDoubleClick)
END_MESSAGE_MAP()

CImportOrdersDlg::CImportOrdersDlg(bool engineFlag, HWND mainWindow, const CString& siteName, bool productsAllowed,
                                   bool centralInvoiceNumbers, const CString& centralDatabase, bool settingsEditable,
                                   CWnd* parent)
    : CDialogBase(IDD_IMPORT_ORDERS, parent),
      m_import(engineFlag, mainWindow, siteName, productsAllowed, centralInvoiceNumbers, centralDatabase,
               settingsEditable),
      // The main window's selection colour, else the system's.
      m_highlight(g_nItemSelectionColour ? static_cast<COLORREF>(g_nItemSelectionColour)
                                         : GetSysColor(COLOR_HIGHLIGHT)) {
    RegisterImportOrdersResources();
    // The question is installed as a callback, so the code that reads the report can ask it
    // without knowing this dialog.
    SetAmazonShippedReportPrompt(AskAmazonShippedReport);
}

// The controls are bound straight to the fields of m_import; there is no separate copy in the
// dialog. UpdateData(TRUE) overwrites those fields with what the controls show, so code that
// changes a field must call UpdateData(FALSE) before the next UpdateData(TRUE), or its change is
// lost.
void CImportOrdersDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_IO_TYPE_LIST, m_typeList);
    DDX_Control(dx, IDC_IO_LOG, m_log);
    DDX_Control(dx, IDC_IO_SITE_LABEL, m_siteLabel);
    DDX_Control(dx, IDC_IO_RESULT, m_resultLabel);
    DDX_Control(dx, IDC_IO_IMPORT, m_importButton);
    DDX_Control(dx, IDC_IO_CANCEL_DOWNLOAD, m_cancelDownload);
    DDX_Control(dx, IDC_IO_CLOSE_PROCESS, m_closeProcess);
    DDX_Control(dx, IDC_IO_AUTOMATION, m_automation);
    DDX_Control(dx, IDOK, m_closeButton);
    DDX_Control(dx, IDC_IO_UPDATE_STOCK, m_updateStock);
    DDX_Control(dx, IDC_IO_ADD_PRODUCTS, m_addProducts);
    DDX_Control(dx, IDC_IO_TAX_MODEL, m_taxModel);
    ImportTypeOptions& o = m_import.m_options;
    DDX_Bool(dx, IDC_IO_SEPARATE_SETTINGS, m_import.m_bSeparateSettings);
    DDX_Bool(dx, IDC_IO_OVERWRITE, o.bOverwrite);
    DDX_Bool(dx, IDC_IO_CONFIRM_PAID, o.bConfirmEachOrder);
    DDX_Bool(dx, IDC_IO_UPDATE_ORDERS, o.bUpdateOrders);
    DDX_Bool(dx, IDC_IO_UPDATE_COLOURS, o.bUpdateColours);
    DDX_Text(dx, IDC_IO_CURRENCY, o.strDefaultCurrency);
    DDX_Bool(dx, IDC_IO_SPLIT_TAX, o.bAdjustForVat);
    DDX_Text(dx, IDC_IO_VAT_PERCENT, o.dVatPercentage);
    DDX_Bool(dx, IDC_IO_SHIP_VAT, o.bAdjustShipVat);
    DDX_Bool(dx, IDC_IO_PRODUCT_VAT, o.bUseProductVat);
    // DDX_CBIndex needs an int to refer to, hence the detour through m_nTaxModel.
    m_nTaxModel = static_cast<int>(o.nTaxModel);
    DDX_CBIndex(dx, IDC_IO_TAX_MODEL, m_nTaxModel);
    // A combo box with no selection gives -1. The stored model is then kept, so an exchange with
    // nothing chosen can't replace a valid index.
    if (m_nTaxModel >= 0) o.nTaxModel = m_nTaxModel;
    DDX_Bool(dx, IDC_IO_USE_INVOICE, m_import.m_bUseInvoiceNumber);
    DDX_Bool(dx, IDC_IO_CENTRAL_INVOICE, m_import.m_bCentralInvoiceNumbers);
    DDX_Text(dx, IDC_IO_INVOICE_START, m_import.m_strLastInvoiceNumber);
    DDX_Text(dx, IDC_IO_THEN_ADD, m_import.m_nInvoiceSeqInc);
    DDX_Bool(dx, IDC_IO_BACKUP_ON, o.bBackupOn);
    DDX_Text(dx, IDC_IO_BACKUP_DIR, o.strBackupDir);
    DDX_Bool(dx, IDC_IO_RENAME_ON, o.bRenameOn);
    DDX_Bool(dx, IDC_IO_UPDATE_STOCK, m_import.m_bUpdateStock);
    DDX_Bool(dx, IDC_IO_UPDATE_STOCK_REMOTE, m_import.m_bUpdateStockRemote);
    DDX_Bool(dx, IDC_IO_ADD_PRODUCTS, m_import.m_bImportProductDetails);
    DDX_Text(dx, IDC_IO_PRODUCT_SECTION, m_import.m_strProductSection);
    DDX_Bool(dx, IDC_IO_OVERWRITE_PRODUCT, m_import.m_bOverwriteProduct);
    DDX_Bool(dx, IDC_IO_ADD_DETAILS, m_import.m_bAddProductDetails);
    DDX_Bool(dx, IDC_IO_SKU_AUTO, m_import.m_bProductSkuAuto);
    DDX_Text(dx, IDC_IO_SKU_VALUE, m_import.m_strProductSkuValue);
    DDX_Bool(dx, IDC_IO_VERBOSE, m_import.m_bVerbose);
    DDX_Bool(dx, IDC_IO_PROCESS_SELECT, m_import.m_bProcessSelect);
    DDX_Text(dx, IDC_IO_TASK_STATUS, m_strTaskStatus);
    DDX_Bool(dx, IDC_IO_AUTOSTART, m_import.m_bAutostartAutomation);
}

// The order matters: the base call attaches the control members, the list must have rows before
// one can be selected, and the options are loaded for that row before UpdateData(FALSE) shows
// them. An exception is reported and the dialog still opens with whatever was set up by then.
BOOL CImportOrdersDlg::OnInitDialog() {
    try {
        g_nErrorCode = 111101;
        CDialogBase::OnInitDialog();
        m_import.m_hParent = m_hWnd;
        InitLayout(kLayout, static_cast<UINT>(std::size(kLayout)));
        m_typeList.SetExtendedStyle(m_typeList.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
        for (int c = 0; c < kImportListColumns; ++c)
            m_typeList.InsertColumn(c, kColumns[c].title, kColumns[c].format, m_import.m_aColumnWidths[c]);
        FillTypeList();
        ShowAssistantMessage(kPurgeNotice);
        const int row = m_import.m_nSelectedRow;
        // The remembered row may no longer exist. With three rows in the list a remembered 4 is
        // reset to -1, which CurrentOrderType treats as order type 1.
        if (row >= 0 && row < m_typeList.GetItemCount()) {
            // Selecting the row sends a change notification, but OnTypeChanged ignores it until
            // m_bInitialised is set. That is why the cells are coloured by hand here and the
            // options loaded further down.
            m_typeList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            m_typeList.EnsureVisible(row, FALSE);
            ColourHiddenCells();
        } else {
            m_import.m_nSelectedRow = -1;
        }
        // The position of these strings is the value kept in nTaxModel: 0 for "Order Total", 1 for
        // "Total Tax". They must be in the box before UpdateData(FALSE) below, which selects by
        // index.
        m_taxModel.AddString("Order Total");
        m_taxModel.AddString("Total Tax");
        // This comes before UpdateData(FALSE) because the exchange also writes m_strTaskStatus
        // into its control.
        ShowTaskStatus();
        m_import.LoadTypeOptions();
        UpdateData(FALSE);
        m_siteLabel.SetBackgroundColour(RGB(255, 255, 151), false);
        m_siteLabel.SetBold(true, true);
        m_resultLabel.SetTextColour(RGB(255, 0, 0), false);
        m_resultLabel.SetBold(true, true);
        UpdateControls();
        ShowAssistantMessage(kSeparateNotice);
        // From here on, selection changes and double clicks in the list are acted upon.
        m_bInitialised = true;
        // Log lines now appear in the dialog's list box. Each way of closing passes nullptr again,
        // so that the log doesn't keep the handle of a destroyed window.
        theLog.SetListBox(m_log.m_hWnd);
        const CString amazon = GetProgramFilePath(kAmazonOrdersFile);
        // This step just announces a report file that is already in the program folder; it doesn't
        // import it.
        if (WaitForFile(amazon, 1, 0)) {
            CString line;
            line.Format("AmazonSC: You can now import order information (from orders file %s)", amazon.GetString());
            theLog.AppendLogLine(line, false, false);
        }
        OnCentralisedInvoiceNumbers();
        UpdateControls();
        // Timer 1 imports a finished Seller Central download.
        SetTimer(1, 5000);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Entries not in use get no row, so row numbers and entry indexes can differ: with entries 0 and 2
// in use and 1 free, row 1 shows entry 2. Go through EntryOfRow before indexing m_aTypes with a
// row.
void CImportOrdersDlg::FillTypeList() {
    m_typeList.DeleteAllItems();
    for (int i = 0; i < m_import.m_nTypeCount; ++i)
        if (m_import.m_aTypes[i].inUse) InsertTypeRow(i);
    ColourHiddenCells();
}

void CImportOrdersDlg::InsertTypeRow(int entryIndex) {
    const ImportTypeEntry& e = m_import.m_aTypes[entryIndex];
    const int row = m_typeList.InsertItem(m_typeList.GetItemCount(), e.name);
    m_typeList.SetItemText(row, 1, ListTypeName(e));
    // A definition holds secrets: the list shows only its "#".
    m_typeList.SetItemText(row, 2, ListFileText(e.file));
    // One sentinel, compared in the time base it was made in.
    m_typeList.SetItemText(
        row, 3, e.lastImport.GetTime() == NeverImportedTime().GetTime() ? CString("Never") : e.lastImport.Format("%c"));
    CString count;
    count.Format("%ld", e.ordersImported);
    m_typeList.SetItemText(row, 4, count);
    // CollectListEdits and the import command compare this cell with "Y", so the letter has to
    // stay the same in all three places.
    m_typeList.SetItemText(row, 5, e.promptForFile ? "Y" : "N");
    m_typeList.SetItemData(row, static_cast<DWORD_PTR>(entryIndex));
}

// The hiding works by giving the text the colour of its background. That background depends on
// whether the row is selected, so this has to run again after each change of selection or refill
// of the list.
void CImportOrdersDlg::ColourHiddenCells() {
    // A web source's definition stays in its cell, drawn in the cell's own background.
    const int selected = GetSelectedIndex();
    for (int row = 0; row < m_typeList.GetItemCount(); ++row) {
        if (row == selected) m_typeList.SetRowColor(row, RGB(255, 255, 255), m_highlight, FALSE);
        else m_typeList.SetRowColor(row, RGB(0, 0, 0), RGB(255, 255, 255), FALSE);
        const bool hidden = m_typeList.GetItemText(row, 2).Left(1) == "#";
        // Passing CLR_NONE for an ordinary file takes away a colour set earlier, so a row whose
        // definition was replaced by a file becomes readable again.
        m_typeList.SetCellColor(row, 2, hidden ? (row == selected ? m_highlight : RGB(255, 255, 255)) : CLR_NONE);
    }
}

// The closing handlers call this before SaveSettings, so that what the list shows goes into the
// types that are saved.
void CImportOrdersDlg::CollectListEdits() {
    for (int row = 0; row < m_typeList.GetItemCount(); ++row) {
        const int entry = m_import.EntryOfRow(row);
        if (entry < 0) continue;
        ImportTypeEntry& e = m_import.m_aTypes[entry];
        e.name = m_typeList.GetItemText(row, 0);
        // The cell can't be read directly here: for a definition it holds just "#", and storing
        // that would overwrite the definition itself.
        e.file = RowFileText(row);
        e.promptForFile = m_typeList.GetItemText(row, 5) == "Y";
    }
    for (int c = 0; c < kImportListColumns; ++c) m_import.m_aColumnWidths[c] = m_typeList.GetColumnWidth(c);
}

// Starting at -1 makes the search include row 0; the result is also -1 when no row is selected.
int CImportOrdersDlg::GetSelectedIndex() const { return m_typeList.GetNextItem(-1, LVNI_SELECTED); }

// This goes by the remembered row, not the list's live selection, so OnTypeChanged has to update
// m_nSelectedRow before it calls UpdateControls.
int CImportOrdersDlg::CurrentOrderType() const {
    const int entry = m_import.EntryOfRow(m_import.m_nSelectedRow);
    return entry < 0 ? 1 : m_import.m_aTypes[entry].orderType;
}

// Works out the state of the controls afresh from the settings, the selected type and a running
// download, so it can be called at any time. It starts by reading the controls into the fields, so
// a field changed in code must be shown with UpdateData(FALSE) first.
void CImportOrdersDlg::UpdateControls() {
    try {
        g_nErrorCode = 111102;
        UpdateData(TRUE);
        // A Seller Central download on its worker thread: its flag is set, and its completion not yet
        // signalled, for as long as the thread runs.
        const bool download = IsAmazonDownloadRunning(), pending = download;
        const bool locked = !m_import.m_bSettingsEditable;
        // Option controls need both editable settings and no running download. The import button
        // further down doesn't test the lock, so orders can still be imported when the settings
        // are read-only.
        const bool free = !download && !pending && !locked;
        // Both helpers skip an id for which the dialog has no control.
        auto enable = [this](int id, bool on) {
            if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
        };
        auto show = [this](int id, bool on) {
            if (CWnd* w = GetDlgItem(id)) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
        };
        for (int id :
             {IDC_IO_ADD, IDC_IO_EDIT, IDC_IO_DELETE, IDC_IO_OPTIONS, IDC_IO_SEPARATE_SETTINGS, IDC_IO_OVERWRITE,
              IDC_IO_CONFIRM_PAID, IDC_IO_SPLIT_TAX, IDC_IO_USE_INVOICE, IDC_IO_BACKUP_ON, IDC_IO_RENAME_ON,
              IDC_IO_CURRENCY, IDC_IO_PROCESS_SELECT, IDC_IO_UPDATE_ORDERS, IDC_IO_UPDATE_COLOURS, IDC_IO_UPDATE_STOCK})
            enable(id, free);
        const ImportTypeOptions& o = m_import.m_options;
        const bool products = m_import.m_bProductsAllowed;
        // Product details count only where products are allowed at all, so a stored tick has no
        // effect on the controls below when they are not.
        const bool details = m_import.m_bImportProductDetails && products;
        const int type = CurrentOrderType();
        for (int id : {IDC_IO_BACKUP_DIR, IDC_IO_BACKUP_TO, IDC_IO_BACKUP_BROWSE}) enable(id, free && o.bBackupOn);
        for (int id : {IDC_IO_VAT_PERCENT, IDC_IO_PERCENT_SIGN, IDC_IO_SHIP_VAT, IDC_IO_TAX_MODEL, IDC_IO_PRODUCT_VAT})
            enable(id, free && o.bAdjustForVat);
        for (int id : {IDC_IO_INVOICE_START, IDC_IO_THEN_ADD_LABEL, IDC_IO_THEN_ADD, IDC_IO_CENTRAL_INVOICE})
            enable(id, free && m_import.m_bUseInvoiceNumber);
        for (int id : {IDC_IO_ADD_PRODUCTS, IDC_IO_SKU_AUTO}) enable(id, free && products);
        for (int id : {IDC_IO_PRODUCT_SECTION, IDC_IO_OVERWRITE_PRODUCT, IDC_IO_PRODUCT_DETAILS, IDC_IO_GROUP_LABEL})
            enable(id, free && details);
        enable(IDC_IO_ADD_DETAILS, free && details && type == 1);
        enable(IDC_IO_SKU_VALUE, free && m_import.m_bProductSkuAuto && products);
        enable(IDC_IO_UPDATE_STOCK_REMOTE, free && m_import.m_bUpdateStock);
        enable(IDC_IO_TASKS, free && m_import.m_bProcessSelect);
        const int row = GetSelectedIndex();
        const int entry = m_import.EntryOfRow(row);
        // A type with a negative order type can't be imported. With no row selected the button
        // stays enabled, and OnImportOrders itself returns when it finds no entry.
        const bool negative = entry >= 0 && m_import.m_aTypes[entry].orderType < 0;
        enable(IDC_IO_IMPORT, !download && !pending && !negative);
        enable(IDC_IO_TYPE_LIST, !download && !pending);
        enable(IDC_IO_CLOSE_PROCESS, !download && !pending);
        enable(IDOK, !download);
        show(IDC_IO_CANCEL_DOWNLOAD, pending);
        show(IDC_IO_AUTOMATION, !pending && !locked);
        show(IDC_IO_AUTOSTART, !pending && !locked);
        enable(IDC_IO_AUTOSTART, true);
        enable(IDC_IO_AUTOMATION, !IsAutomationProgramRunning());
        // For type 5 the percentage box is hidden just below, so the caption drops the "at" that
        // would lead to it.
        SetDlgItemText(IDC_IO_SPLIT_TAX, type == 5 ? "Split TAX out &" : "Split TAX out at &");
        show(IDC_IO_VAT_PERCENT, type != 5 && type != 9);
        show(IDC_IO_PERCENT_SIGN, type != 5 && type != 9);
        show(IDC_IO_SPLIT_TAX, type != 9);
        show(IDC_IO_TAX_GROUP, type != 9);
        for (int id : {IDC_IO_SHIP_VAT, IDC_IO_ROUNDING_LABEL, IDC_IO_TAX_MODEL}) show(id, type != 9 && type != 13);
        show(IDC_IO_PRODUCT_VAT, HasOrderType(type, {0, 1, 3, 6}));
        // Types above 15 have options as well as the listed ones. Type 12 is neither listed nor
        // above 15, so its button is hidden; type 16 passes the second test and shows it.
        show(IDC_IO_OPTIONS, HasOrderType(type, {0, 1, 3, 4, 5, 6, 8, 10, 11, 13}) || type > 15);
        show(IDC_IO_UPDATE_ORDERS, type == 0 || type == 6);
        show(IDC_IO_UPDATE_COLOURS, o.bOverwrite);
        const long typeId = entry >= 0 ? m_import.m_aTypes[entry].typeId : -1;
        const CString typeName = ReadImportTypes(type, static_cast<int>(typeId), -1);
        CString caption;
        caption.Format("&Import %s orders", typeName.GetString());
        m_importButton.SetWindowText(caption);
        caption.Format("Importing %s orders into %s", typeName.GetString(), m_import.m_strSiteName.GetString());
        m_siteLabel.SetWindowText(caption);
        m_siteLabel.Invalidate();
    } catch (...) {
        ReportCurrentException();
    }
}

// Reads the settings, not the check boxes, so a handler has to call UpdateData(TRUE) first, as
// OnTaskCheck does.
void CImportOrdersDlg::ShowTaskStatus() {
    const CImportOrders& s = m_import;
    CString text;
    if (!s.m_bProcessSelect) {
        text = "Not processing orders";
    } else {
        // The order here is the order of the text.
        const std::pair<bool, const char*> tasks[] = {
            {s.m_bProcessFormatAddress, "Formatting Addresses"},
            {s.m_bProcessShip, "Shipping Orders"},
            {s.m_bProcessUnship, "Unshipping Orders"},
            {s.m_bProcessPaid, "Marking Orders as Paid"},
            {s.m_bProcessPackingList, "Printing Packing Lists"},
            {s.m_bProcessPickingList, "Printing Picking Lists"},
            {s.m_bProcessInvoice, "Printing Invoices"},
            {s.m_bProcessCourierLabel, "Creating Courier Labels"},
            {s.m_bCancelOption, "Set orders to on hold or cancelled"},
            {s.m_bAutoCombine, "Autocombine orders"},
            {s.m_nUnpaidColour != -1, "Highlighting unpaid orders"},
        };
        for (const auto& [on, name] : tasks) {
            if (!on) continue;
            // The separator goes in front of every name but the first: shipping and paid give
            // "Shipping Orders | Marking Orders as Paid". With processing on and no task chosen
            // the text stays empty.
            if (!text.IsEmpty()) text += " | ";
            text += name;
        }
    }
    // The member is kept in step with the control, since the next UpdateData(FALSE) writes it
    // there and would otherwise bring back the old text.
    m_strTaskStatus = text;
    if (m_hWnd) SetDlgItemText(IDC_IO_TASK_STATUS, text);
}

void CImportOrdersDlg::OnUpdateControlsCheck() { UpdateControls(); }

// Updating existing orders and overwriting them exclude each other, so using this box clears
// Overwrite.
void CImportOrdersDlg::OnUpdateOrders() {
    UpdateData(TRUE);
    if (m_import.m_options.bOverwrite) {
        m_import.m_options.bOverwrite = false;
        // The cleared box must be shown before UpdateControls runs, because that reads the
        // controls back and would set bOverwrite again from the box still ticked.
        UpdateData(FALSE);
    }
    UpdateControls();
}

void CImportOrdersDlg::OnOverwrite() {
    UpdateData(TRUE);
    m_import.m_options.bUpdateOrders = false;
    // Updating colours is an option of overwriting, offered only while Overwrite is ticked, so it
    // is cleared along with it.
    if (!m_import.m_options.bOverwrite) m_import.m_options.bUpdateColours = false;
    UpdateData(FALSE);
    UpdateControls();
}

void CImportOrdersDlg::OnTaskCheck() {
    UpdateData(TRUE);
    ShowTaskStatus();
    UpdateControls();
}

// By the time the options are saved and loaded again, m_bSeparateSettings already holds the box's
// new state. The loaded options are shown before UpdateControls reads the controls back.
void CImportOrdersDlg::OnSeparateSettings() {
    try {
        g_nErrorCode = 111103;
        UpdateData(TRUE);
        m_import.SaveTypeOptions();
        UpdateData(TRUE);
        m_import.LoadTypeOptions();
        UpdateData(FALSE);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CImportOrdersDlg::OnTypeChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    // Selecting the remembered row during OnInitDialog also comes through here; going on would
    // exchange options before they have been loaded.
    if (!m_bInitialised) return;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // The list also notifies about focus and other item changes. The XOR leaves the bits that
    // changed: from 0 to LVIS_FOCUSED (1) the selection bit (2) is unchanged and the call ends,
    // while from 0 to 3 it goes on.
    if (!((change->uNewState ^ change->uOldState) & LVIS_SELECTED)) return;
    const int selected = GetSelectedIndex();
    if (selected == m_import.m_nSelectedRow) return;
    try {
        g_nErrorCode = 111104;
        // The options shown belong to the row left; they are stored before the new row's appear.
        UpdateData(TRUE);
        // A move from row 2 to row 5 can arrive as two notifications. If row 2 is deselected
        // first, its options are saved and the remembered row becomes -1; the selection of row 5
        // then has nothing to save and loads its options.
        if (m_import.m_nSelectedRow >= 0) m_import.SaveTypeOptions();
        m_import.m_nSelectedRow = selected;
        m_import.LoadTypeOptions();
        UpdateData(FALSE);
        ColourHiddenCells();
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CImportOrdersDlg::OnTypeDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    if (m_bInitialised) OnEditType();
}

void CImportOrdersDlg::OnCopyProcessingInformation() {
    CString text, line;
    for (int i = 0; i < m_log.GetCount(); ++i) {
        m_log.GetText(i, line);
        text += line + "\r\n";
    }
    CopyTextToClipboard(text);
}

void CImportOrdersDlg::OnBrowseBackupFolder() {
    // Edits not yet read must be taken over first, since UpdateData(FALSE) at the end rewrites all
    // bound controls, not just the folder.
    UpdateData(TRUE);
    CFolderBrowser browser(m_import.m_options.strBackupDir, BIF_RETURNONLYFSDIRS, this);
    if (browser.Browse() != IDOK) return;
    m_import.m_options.strBackupDir = browser.GetPath();
    UpdateData(FALSE);
}

// Saving goes from the controls to the settings, then the shown type's options, then the list's
// texts, and last SaveSettings, which needs the results of the steps before it. If one of them
// throws, the error is reported and the dialog closes all the same.
void CImportOrdersDlg::OnOK() {
    try {
        g_nErrorCode = 111105;
        UpdateData(TRUE);
        m_import.SaveTypeOptions();
        CollectListEdits();
        m_import.SaveSettings();
    } catch (...) {
        ReportCurrentException();
    }
    m_import.m_strRunOrders.Empty();
    theLog.SetListBox(nullptr);
    EndDialog(IDOK);
}

void CImportOrdersDlg::OnCloseAndProcess() {
    try {
        g_nErrorCode = 111106;
        UpdateData(TRUE);
        m_import.SaveTypeOptions();
        CollectListEdits();
        m_import.SaveSettings();
    } catch (...) {
        ReportCurrentException();
    }
    // Both this and OnOK end with IDOK; this flag is what tells the caller that the orders are to
    // be processed. Unlike OnOK, this handler leaves m_strRunOrders as it is.
    m_bProcessAfterClose = true;
    theLog.SetListBox(nullptr);
    EndDialog(IDOK);
}

void CImportOrdersDlg::OnTimer(UINT_PTR id) {
    // A tick that comes while the last one still runs (a box it shows) does nothing.
    if (id != 1 || m_bInTimer) return;
    m_bInTimer = true;
    bool refresh = false;
    m_import.ImportDownloadedAmazonReport(&refresh);
    // The controls are worked out again only when the import call asks for it through the flag.
    if (refresh) UpdateControls();
    // Every sixth tick the Amazon stock feeds' messages go to the log.
    if (++m_nTimerTicks > 5) {
        m_nTimerTicks = 0;
        try {
            g_nErrorCode = 112304;
            // The feeds are polled only while one is pending. The messages are cleared once
            // logged, so the next poll doesn't repeat them.
            if (IsAmazonStockFeedPending() && PollAmazonStockFeeds()) {
                for (const CString& line : GetStockMessages()) theLog.AppendLogLine(line, false, false);
                ClearStockMessages();
            }
        } catch (...) {
            ReportCurrentException();
        }
    }
    m_bInTimer = false;
}

void CImportOrdersDlg::OnCancelDownload() { m_import.CancelAmazonDownload(); }

// Also reached through OnCancel. Cancel in the question keeps the dialog open, No closes it
// without saving, and read-only settings close it without asking.
void CImportOrdersDlg::OnClose() {
    if (m_import.m_bSettingsEditable) {
        const int answer = AfxMessageBox("Do you want to save the Import Orders settings?", MB_YESNOCANCEL);
        if (answer == IDCANCEL) return;
        if (answer == IDYES) {
            try {
                g_nErrorCode = 111107;
                UpdateData(TRUE);
                m_import.SaveTypeOptions();
                CollectListEdits();
                m_import.SaveSettings();
            } catch (...) {
                ReportCurrentException();
            }
        }
    }
    theLog.SetListBox(nullptr);
    // The result is IDCANCEL even after the settings were saved with Yes, so the caller can't tell
    // from it whether they were.
    EndDialog(IDCANCEL);
}
