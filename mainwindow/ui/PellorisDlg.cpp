// The main window of QW_TVLO: construction, start-up, the order list, its
// search, keys and button states, the timer and the close path.
#include "mainwindow/ui/PellorisDlg.h"
#include "mainwindow/ui/FastPickDlg.h"

#include "mainwindow/OrderCountText.h"

#include <algorithm>
#include <vector>

#include "commands/UpdateCheck.h"
#include "core/AppBase.h"
#include "core/AssistantMessage.h"
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/MainWindowGlobals.h"
#include "core/MutexLock.h"
#include "core/ProgramProfile.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "couriers/webservices/ClickAndDropThread.h"
#include "database/DataView.h"
#include "database/OrderRowData.h"
#include "database/SchemaUpgrade.h"
#include "database/ViewField.h"
#include "database/ui/DatabaseInfoDlg.h"
#include "database/ui/NotifyStatic.h"
#include "database/ui/OrderListFiller.h"
#include "import/ImportOrders.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/IdList.h"
#include "mainwindow/OrderListSql.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/SiteLoggedOnRegister.h"
#include "mainwindow/StartupTips.h"
#include "mainwindow/StatusChoice.h"
#include "mainwindow/ViewColumnOrder.h"
#include "mainwindow/ui/CurrentSiteOpening.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "platform/WaitCursor.h"
#include "platform/ui/KeyPreTranslation.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/SessionEnd.h"
#include "products/ProductWindows.h"
#include "views/FieldValueListStore.h"
#include "views/ui/OrderItemEdit.h"
#include "views/ui/SelectedOrders.h"

namespace {

// The status combo's items and their codes.
struct StatusChoice {
    const char* text;
    int code;
};
const StatusChoice kStatusChoices[] = {
    {"Not Shipped", 5}, {"Paid & Not Shipped", 9},      {"Paid & Shipped", 2},
    {"Shipped", 4},     {"Not Paid or Not Shipped", 1}, {"Not Paid", 7},
    {"All", 0},         {"Cancelled or On Hold", 8},
};

// Anchors of the controls as the window grows.
const UINT kAnchors[][2] = {
    {IDC_VIEW_COMBO, 133},       {IDC_VIEW_SETUP, 9},         {IDC_VIEW_LABEL, 0},
    {IDC_NEW_ORDERS_LABEL, 9},   {IDC_VIEW_LINK, 0},          {IDC_CHANGED_ORDERS_LABEL, 9},
    {IDC_SEARCH_TEXT, 128},      {IDC_FILTER_LIST, 128},      {IDC_LOGGED_ON_USERS, 9},
    {IDC_SHARED_CC, 9},          {IDC_ORDER_LIST, 384},       {IDC_ORDERS_GROUP, 384},
    {IDC_UNTICK_CHECK, 6},       {IDC_ORDER_COUNT, 6},        {IDC_INFO_BAR, 134},
    {IDC_STATUS_TEXT, 10},       {IDC_BANNER_TEXT, 0},        {IDC_STATUS_TEXT2, 10},
    {IDC_STATUS_MORE, 10},       {IDC_PROCESSING_GROUP, 134}, {IDC_PRINT_INVOICE, 6},
    {IDC_PRINT_PACKING_LIST, 6}, {IDC_SEND_TO_COURIER, 6},    {IDC_PRINT_LABELS, 6},
    {IDC_SHIP_ORDERS, 6},        {IDC_USE_SHIP_DATE, 6},      {IDC_SHIP_DATE, 6},
    {IDC_MARK_PAID, 6},          {IDC_USE_PAID_DATE, 6},      {IDC_PAID_DATE, 6},
    {IDC_DELETE_ORDERS, 6},      {IDC_FORMAT_ADDRESSES, 6},   {IDC_ADVANCED, 6},
    {IDC_ADVANCED_SETUP, 6},     {IDC_PRINT_PICKING_LIST, 6}, {IDC_EMAIL_TEMPLATE_COMBO, 6},
    {IDC_SEND_EMAIL, 6},         {IDC_DATA_GROUP, 10},        {ID_DATABASE_INFO, 10},
    {ID_BACKUP_SITE, 10},        {ID_BACKUP_OPTIONS, 10},
};

// Controls of the template that the window keeps out of sight.
const int kHiddenControls[] = {IDC_TOOLBAR_FRAME, IDC_NEW_ORDERS_LABEL, IDC_CHANGED_ORDERS_LABEL,
                               IDCANCEL,          IDC_WINDOW_LOG,       IDC_RESET_COUNT,
                               IDC_SHARED_CC,     IDC_UNTICK_CHECK};

// Buttons of commands that work on ticked orders and are not built yet.
const int kProcessingButtons[] = {IDC_PRINT_INVOICE, IDC_PRINT_PACKING_LIST, IDC_SEND_TO_COURIER,
                                  IDC_PRINT_LABELS,  IDC_DELETE_ORDERS,      IDC_FORMAT_ADDRESSES,
                                  IDC_ADVANCED,      IDC_PRINT_PICKING_LIST, IDC_SEND_EMAIL};

bool IsMenuCommand(const CMenu& menu, UINT id) {
    for (const CMenu::Item& item : menu.m_items) {
        if (item.popup ? IsMenuCommand(*item.popup, id) : (item.id == id && !(item.flags & MF_SEPARATOR))) return true;
    }
    return false;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPellorisDlg, CDialogBase)
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_SIZE()
ON_WM_CONTEXTMENU()
ON_MESSAGE(WM_TVLO_ORDER_CHANGE_FINDINGS, OnOrderChangeFindings)
ON_MESSAGE(WM_ENDSESSION, OnEndSession)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_ORDER_LIST, OnOrderListColumnClick)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_ORDER_LIST, OnOrderListItemChanged)
ON_NOTIFY(LVN_HEADERRCLICK, IDC_ORDER_LIST, OnRightClickHeader)
ON_NOTIFY(NM_RCLICK, IDC_ORDER_LIST, OnRightClickOrderList)
ON_NOTIFY(NM_RCLICK, IDC_FILTER_LIST, OnRightClickFilterList)
ON_NOTIFY(NM_DBLCLK, IDC_ORDER_LIST, OnOrderListDoubleClick)
ON_NOTIFY(NM_CLICK, IDC_ORDER_LIST, OnOrderListClick)
ON_CBN_SELCHANGE(IDC_STATUS_COMBO, OnStatusChange)
ON_CBN_SELCHANGE(IDC_HIGHLIGHT_COMBO, OnHighlightChange)
ON_CBN_SELCHANGE(IDC_DATE_CHOICE_COMBO, OnCreationDateChange)
ON_CBN_SELCHANGE(IDC_SHOP_COMBO, OnShopTypeChange)
ON_CBN_SELCHANGE(IDC_EMAIL_TEMPLATE_COMBO, OnEmailTemplateChange)
ON_CBN_SELCHANGE(IDC_STORED_FILTER_COMBO, OnStoredFilterChange)
ON_CBN_SELCHANGE(IDC_VIEW_COMBO, OnViewChange)
ON_BN_CLICKED(IDC_SEARCH, OnSearch)
ON_EN_CHANGE(IDC_SEARCH_TEXT, OnSearchTextChange)
ON_COMMAND(IDC_REFRESH_ORDERS, OnRefreshOrders)
ON_COMMAND(ID_VIEW_REFRESH, OnRefreshOrders)
END_MESSAGE_MAP()

CPellorisDlg::CPellorisDlg(CWnd* parent) : CDialogBase(IDD_TVLO_DIALOG, parent) {
    RegisterMainWindowResources();
    m_hIcon = LoadIcon(IDR_MAINFRAME);
}

CPellorisDlg::~CPellorisDlg() {
    StopClickAndDropThread();
    // An unseen window has no modal loop that ends it.
    if (m_bUnseen && m_hWnd) DestroyWindow();
    WaitForOrderChangeWatchers();
    SetKeyPreTranslator(this, nullptr);
    delete m_pDataView;
    DestroyIcon(m_hIcon);
}

void CPellorisDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_ORDER_LIST, m_lstOrders);
    DDX_Control(dx, IDC_FILTER_LIST, m_lstFilters);
    DDX_Control(dx, IDC_STATUS_COMBO, m_cmbStatus);
    DDX_Control(dx, IDC_VIEW_COMBO, m_cmbView);
    DDX_Control(dx, IDC_HIGHLIGHT_COMBO, m_cmbHighlight);
    DDX_Control(dx, IDC_DATE_CHOICE_COMBO, m_cmbDateChoice);
    DDX_Control(dx, IDC_SHOP_COMBO, m_cmbShop);
    DDX_Control(dx, IDC_EMAIL_TEMPLATE_COMBO, m_cmbEmailTemplate);
    DDX_Control(dx, IDC_VIEW_LINK, m_lnkViewInfo);
}

BOOL CPellorisDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    try {
        g_hMainWindow = m_hWnd;
        SetInfoBarWindow(m_hWnd);
        BeginSettingsWait();
        SetWindowIcon(this, m_hIcon, TRUE);
        SetWindowIcon(this, m_hIcon, FALSE);
        CreateToolBar();
        m_menu.LoadMenu(IDR_MAIN_MENU);
        SetWindowMenuBar(this, &m_menu, [this](UINT id) { return IsCommandEnabled(id); });
        SetMenuBarItemUpdater(this, [this](MenuItemUpdate& item) { UpdateMenuItem(item); });
        LoadSettings(this, 0);
        SetAssistantBatchMode(RunOptions.bBatch);
        EnableToolbarFeatures();
        SetSiteLocations(GetProgramFilePath(""), m_strRemotePath);
        ReadSiteServerChoice();
        if (!RunOptions.strSite.IsEmpty()) SetCurrentSiteName(RunOptions.strSite);
        // Switch C names no site: the user chooses one before anything opens.
        if (RunOptions.bChooseSite || !OpenCurrentSiteDataSource()) {
            if (RunOptions.bBatch) {
                CString line;
                line.Format("The site %s can't be opened", GetCurrentSiteName().GetString());
                theLog.AppendLogLine(line, false, true);
                exit(-1);
            }
            if (!RunOptions.bChooseSite) {
                CString text;
                text.Format("A %s site can't be accessed, please create a new site or select another",
                            GetUseLocalSites() ? "Local" : "Remote");
                AfxMessageBox(text, MB_OK);
            }
            OnSite();
        } else {
            // Switch R: the repair of the database info dialog, unseen, on the site just opened.
            if (RunOptions.bRepairAtStart) {
                CDatabaseInfoDlg repair(TRUE, this);
                repair.OnRepair();
                ShowLastCompactedTip();
            }
            if (!RunOptions.bFastPick) UpgradeSiteDatabase();
        }
        PrepareFilterRow();
        m_lstOrders.SetExtendedStyle(LVS_EX_CHECKBOXES | (m_bShowGrid ? LVS_EX_GRIDLINES : 0) | LVS_EX_FULLROWSELECT);
        if (m_rowImages.Create(IDB_ORDER_ROW_IMAGES, 16, 9, RGB(255, 0, 255)))
            m_lstOrders.SetImageList(&m_rowImages, LVSIL_SMALL);
        if (g_nItemSelectionColour) m_lstOrders.SetSelectionColor(static_cast<COLORREF>(g_nItemSelectionColour));
        FillStatusCombo();
        // The field value lists, for the order list's value editor and the field dialogs.
        GetFieldValueListStore();
        LoadViews();
        // The saved views were put back for a fault in these: the window ends without saving its settings.
        if (m_pViews && m_pViews->m_bRestoredSavedViews) CloseWithoutSaving();
        FillViewCombo();
        BuildColumns();
        SettingsWaitDone();
        LoadStoredFilters();
        ShowFilterHint(m_nUseStoredFilters != 0);
        HideUnbuiltControls();
        ShowDateBoxes();
        PrepareNoticeLabels();
        InstallWebsiteUpdateWindow();
        theLog.SetMaxLines(5000);
        InitLayout(kAnchors, static_cast<UINT>(std::size(kAnchors)));
        ApplyListFont();
        m_commands.Install(IDC_REFRESH_ORDERS, [this] { OnRefreshOrders(); });
        m_commands.Install(IDC_SEARCH, [this] { OnSearch(); });
        m_commands.Install(32879, [this] { OnSite(); });
        m_commands.Install(32794, [this] { OnOptions(); });
        InstallPrintCommands();
        InstallCourierLabelCommands();
        InstallEmailCommand();
        InstallTrackCommand();
        InstallStatusCommands();
        InstallBackupCommands();
        InstallOrderRemovalCommands();
        InstallHoldCommands();
        InstallBatchCancelCommand();
        InstallAutoArchiveCommand();
        InstallSmallWindowCommands();
        InstallNewSiteCommand();
        InstallAutomationStartCommands();
        InstallFastPickCommand();
        m_commands.Install(32787, [this] { OnPrintOrderView(); });
        m_commands.Install(IDC_FORMAT_ADDRESSES, [this] { OnFormatAddresses(); });
        m_commands.Install(32821, [this] { OnQuickSetupWizard(); });
        InstallSettingsFileCommands();
        InstallHelpAndLifecycleCommands();
        // The end of the desktop session and SIGTERM close the window through its close handler.
        if (!m_bUnseen) SetEndSessionWindow(this), m_bEndSessionTarget = true;
        InstallCustomerCommands();
        InstallProductCommands();
        InstallCombineCommands();
        InstallExportCommands();
        InstallCourierCommands();
        InstallCourierSetupCommand();
        InstallCourierRulesCommand();
        InstallAdvancedCommands();
        InstallSmallCommands();
        InstallClickAndDropCommands();
        InstallViewPresetCommands();
        m_commands.Install(ID_OPEN_ORDER, [this] { OpenOrderDetails(); });
        SetOrderDetailsOpener([this](long orderSeq, CWnd* parent) { OpenOrderDetailsOf(orderSeq, -1, parent); });
        // An order line's Find picks among several products in the product manager of the product windows' table.
        SetOrderItemProductPicker(PickProduct);
        m_commands.Install(32782, [this] { OnImportOrders(); });
        m_commands.Install(32778, [this] { AddNewOrder(-1); });
        InstallOrderEntryCommands();
        m_commands.Install(ID_VIEW_CUSTOMISE, [this] { OnCustomizeView(); });
        m_commands.Install(IDC_VIEW_SETUP, [this] { OnViewMenuButton(); });
        m_pDataView = new CDataView();
        SetOptionPagesSite(m_pDataView);
        LoadFilterChoices();
        if (RunOptions.bBatch || (m_bSettingsShowOnStartup && !RunOptions.bNoRefresh)) QueryOrderList();
        EndSettingsWait();
        m_nTimerId = SetTimer(IDT_MAIN_TIMER, 2000);
        AddButtonTips();
        ShowBackupStatus();
        SetKeyPreTranslator(this, [this](const KeyDownMessage& key) { return PreTranslateKey(key); });
        const bool batch = RunOptions.bBatch;
        if (batch) RunBatch();
        if (!RunOptions.bFastPick && !batch) OfferStartupTips(!FirstRunPrompts());
        if (!RunOptions.bFastPick && !batch && IsAutostartAutomation()) OnAutomaticallyImportAndProcessOrders();
        if (!batch && IsStartupUpdateCheckDue()) PostMessage(WM_COMMAND, 32798, 0);
        UpdateButtonTexts();
        BuildThemeMenu();
        if (RunOptions.bFastPick && !batch) PostMessage(WM_COMMAND, 32990);
        if (!m_bUnseen) StartClickAndDropThread();
    } catch (...) {
        ReportCurrentException();
    }
    EndSettingsWait();
    return TRUE;
}

void CPellorisDlg::CreateToolBar() {
    struct Button {
        UINT command;
        const char* text;
    };
    static const Button buttons[] = {
        {32778, "New"},      {32879, "Site"},   {0, ""},
        {32782, "Import"},   {32783, "Export"}, {0, ""},
        {32794, "Options"},  {32793, "View"},   {32862, "Customers"},
        {32842, "Products"}, {0, ""},           {IDC_REFRESH_ORDERS, "Refresh"},
    };
    CWnd* frame = GetDlgItem(IDC_TOOLBAR_FRAME);
    if (!frame) return;
    CRect place;
    frame->GetWindowRect(&place);
    ScreenToClient(&place);
    if (!m_toolBar.Create(this, IDR_MAIN_TOOLBAR, place)) return;
    for (const Button& b : buttons) m_toolBar.AddButton(b.command, b.text, nullptr);
    // Without its pictures the bar shows the buttons' texts.
    if (m_toolImages.Create(IDB_TOOLBAR_IMAGES, 32, 25, RGB(255, 0, 255))) {
        m_toolDisabledImages.Create(IDB_TOOLBAR_DISABLED_IMAGES, 32, 25, RGB(255, 0, 255));
        m_toolBar.SetButtonImages(m_toolImages, m_toolDisabledImages.IsCreated() ? &m_toolDisabledImages : nullptr);
    }
    // The tips come from the commands' strings; a string without its tip part gives none.
    for (const Button& b : buttons) {
        if (b.command == 0) continue;
        CString text;
        m_toolBar.SetButtonTip(b.command, LoadResourceString(b.command, text) ? CommandTipText(text) : CString());
    }
}

void CPellorisDlg::HideUnbuiltControls() {
    for (int id : kHiddenControls)
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
}

void CPellorisDlg::FillStatusCombo() {
    for (const StatusChoice& c : kStatusChoices) {
        int at = m_cmbStatus.AddString(c.text);
        m_cmbStatus.SetItemData(at, static_cast<DWORD_PTR>(c.code));
    }
    m_cmbStatus.SetCurSel(ReadStartStatusChoice(m_cmbStatus.GetCount()));
}

void CPellorisDlg::KeepColumnWidths() {
    if (!m_pViews) return;
    for (int c = 0; c < m_lstOrders.GetColumnCount() && c < m_arrDisplayOrder.GetSize(); ++c) {
        const int width = m_lstOrders.GetColumnWidth(c);
        CViewField* field = m_pViews->m_arrFields[static_cast<int>(m_arrDisplayOrder[c])];
        if (width <= 0 || width == field->m_nWidth) continue;
        field->m_nWidth = width;
        m_pViews->m_bViewsChanged = true;
    }
}

void CPellorisDlg::BuildColumns() {
    KeepColumnWidths();
    while (m_lstOrders.GetColumnCount() > 0) m_lstOrders.DeleteColumn(0);
    m_arrDisplayOrder.RemoveAll();
    if (!m_pViews) return;
    const int view = m_nCurrentView;
    // The map only: Reopen and the loading of the views do the check that can close the window.
    CheckViewColumnOrder(*m_pViews, view, false);
    m_pViews->UpdateClassFlags(view);
    const int shown = CountShownColumns(*m_pViews, view);
    for (int p = 0; p < shown; ++p) {
        const UINT index = m_pViews->m_arrColumnOrder[p];
        const CViewField* field = m_pViews->m_arrFields[static_cast<int>(index)];
        m_arrDisplayOrder.Add(index);
        CString heading = field->m_sCaption[view];
        if (field->m_bInlineFilterOn[view]) heading = "* " + heading;
        m_lstOrders.InsertColumn(p, heading, LVCFMT_LEFT, field->m_nWidth);
    }
    UpdateSortImages();
    TakeViewColumnColours();
    ApplyColumnColours();
}

void CPellorisDlg::UpdateSortImages() { m_lstOrders.SetSortArrow(m_nSortColumn, m_bSortAscending); }

void CPellorisDlg::RemakeColumns() {
    m_strTicksKeptByOrder = TickedRowIds(m_lstOrders, false);
    m_strTicksKeptByLine = TickedRowIds(m_lstOrders, true);
    m_bTicksKept = true;
    ClearOrderList(m_lstOrders);
    BuildColumns();
}

// The view's information link, shown only for a view that has one.
void CPellorisDlg::ShowViewInfoLink() {
    CString link;
    if (m_pViews && m_nCurrentView >= 0 && m_nCurrentView < m_pViews->GetViewCount())
        link = m_pViews->m_list.m_views[static_cast<size_t>(m_nCurrentView)].GetOption("HelpLink");
    link.Trim();
    m_lnkViewInfo.SetLink(link);
    m_lnkViewInfo.ShowWindow(link.IsEmpty() ? SW_HIDE : SW_SHOW);
}

// Each step does nothing where its control is missing; the unseen window keeps its column widths, and the
// archive check it is posted does nothing there, so nothing stored changes.
void CPellorisDlg::QueryOrderListWindowSteps() {
    CBusyScope busy;
    CWaitCursor waitCursor;
    const bool listShown = m_lstOrders.GetSafeHwnd() != nullptr;
    const bool lockDrawing = listShown && !m_bQuickExportTicked;
    if (lockDrawing) m_lstOrders.SetRedraw(FALSE);
    try {
        g_nErrorCode = -1412;
        m_bQuerying = true;
        const int columns = listShown ? m_lstOrders.GetColumnCount() : 0;
        if (listShown && m_nSortColumn >= 0 && m_nSortColumn >= columns) m_nSortColumn = columns - 1;
        if (m_lnkViewInfo.GetSafeHwnd()) ShowViewInfoLink();
        if (listShown && !m_bUnseen) KeepColumnWidths();
        m_bQuerying = false;
        PostArchiveCheck();
        if (GetSafeHwnd()) UpdateButtonTexts();
    } catch (...) {
        m_bQuerying = false;
        ReportCurrentException();
    }
    if (lockDrawing) m_lstOrders.SetRedraw(TRUE);
}

void CPellorisDlg::QueryOrderList() {
    if (GetProgramProfile() == ProgramProfile::Automation) return QueryOrderListWindowSteps();
    // The ticks a column rebuild kept serve this query only.
    const bool ticksKept = m_bTicksKept;
    m_bTicksKept = false;
    if (!m_pDataView || m_bQuerying) return;
    if (!m_pDataView->IsOpen()) return ReportSiteNotValid();
    ShowViewInfoLink();
    if (!SignOnForQuery()) return;
    SetLoggedOnUsersText();
    m_bQuerying = true;
    try {
        COrderListQueryInput in;
        const int sel = m_cmbStatus.GetCurSel();
        in.statusItemData = sel < 0 ? -1 : static_cast<int>(m_cmbStatus.GetItemData(sel));
        in.displayDeletedOptions = m_nDisplayDeletedOptions;
        in.displayOrderRefunds = m_bDisplayOrderRefunds;
        in.dateFormatToUse = m_nDateFormatToUse;
        in.useStoredFilter = RunOptions.bBatch || m_nUseStoredFilters;
        in.storedFilterCondition = RunOptions.strStoredFilterCondition;
        in.sortValue = m_nSortColumn < 0 ? -99 : (m_bSortAscending ? m_nSortColumn + 1 : -(m_nSortColumn + 1));
        in.showTopOrdersOn = m_bDisplayOptionsShowTopOrdersOn;
        in.showTopOrders = m_nDisplayOptionsShowTopOrders;
        in.showAll = m_bShowAllOrders;
        in.keptOrderIds = m_strKeptOrderIds;
        ApplyFilterChoices(in);
        COrderListSql query;
        // Stored filters and view fields come from files users exchange: one SELECT, nothing that writes.
        if (!m_pViews || !BuildOrderListSql(*m_pViews, m_nCurrentView, in, query)) {
            ClearOrderList(m_lstOrders);
            m_bQuerying = false;
            UpdateButtonTexts();
            return;
        }
        COrderListFill fill;
        fill.sql = query.sql;
        fill.sortColumn = query.sortColumn;
        fill.sortDirection = query.sortDirection;
        // The fill sorts in SQL only under a row limit: a sorted list gets one no list reaches.
        fill.rowLimit = query.limit != 0 || query.sortColumn.IsEmpty() ? query.limit : 0x7FFFFFFF;
        fill.layout = m_nCurrentView;
        fill.fields = &m_pViews->m_arrFields;
        fill.displayOrder = &m_arrDisplayOrder;
        fill.currencySymbol = "£";
        fill.extraMask = LVIF_IMAGE;
        // The list shows the same place again: its top row and its selected row, at most the last row.
        const int top = m_lstOrders.GetTopIndex();
        const int selected = m_lstOrders.GetNextItem(-1, LVNI_SELECTED);
        // Without a colour filter the rows listed are the rows the colour counts count.
        std::unordered_map<long, long> colourCounts;
        if (!in.colourFilter) fill.colourCounts = &colourCounts;
        // The rows ticked stay ticked where the new rows show them again (by line where lines are ticked).
        const bool byLine = m_bDisplayOnlyIncludeSelectedLines && m_pViews->HasLineColumns();
        fill.checkByLineId = byLine;
        fill.tickIds = !ticksKept ? TickedRowIds(m_lstOrders, byLine)
                       : byLine   ? m_strTicksKeptByLine
                                  : m_strTicksKeptByOrder;
        ClearOrderListForRefill(m_lstOrders);
        const bool cut = FillOrderList(*m_pDataView, m_lstOrders, fill) == 2;
        const int rows = m_lstOrders.GetItemCount();
        if (rows > 0) {
            m_lstOrders.SetTopIndex(std::min(top, rows - 1));
            if (selected >= 0) m_lstOrders.SetItemState(std::min(selected, rows - 1), LVIS_SELECTED, LVIS_SELECTED);
        }
        m_bListCut = cut;
        SetOrderCountText(rows == 0 ? "No orders were found" : "");
        FillColourFilter(true, &in, fill.colourCounts && !cut ? &colourCounts : nullptr);
        if (!RunOptions.bBatch) StartOrderChangeWatcher(true);
        if (!m_bUnseen) StartClickAndDropThread();
    } catch (...) {
        ReportCurrentException();
    }
    m_bQuerying = false;
    PostArchiveCheck();
    // The rows, the ticks and the current row may all have changed.
    UpdateButtonTexts();
}

void CPellorisDlg::OnRefreshOrders() {
    m_lstOrders.SetFocus();
    QueryOrderList();
}

bool CPellorisDlg::GetTickedOrderIds(CString* ids, bool allRows) {
    const int count = m_lstOrders.GetItemCount();
    if (count == 0) return false;
    if (!ids) return allRows || m_lstOrders.GetCheckedCount() > 0;
    bool any = false;
    for (int i = 0; i < count; ++i) {
        if (!allRows && !m_lstOrders.GetCheck(i)) continue;
        any = true;
        auto* row = reinterpret_cast<COrderRowData*>(m_lstOrders.GetItemData(i));
        long id = row ? row->m_nOrderSeq : -1;
        if (id == -1) continue;
        AppendUniqueId(*ids, id);
    }
    return any;
}

bool CPellorisDlg::CheckSelectionLimit() {
    const long limit = 10000;
    long ticked = 0;
    for (int i = 0; i < m_lstOrders.GetItemCount(); ++i)
        if (m_lstOrders.GetCheck(i)) ++ticked;
    if (ticked <= limit) return false;
    CString text;
    text.Format("You have too many orders selected. The maximum that can be processed at once is %ld", limit);
    AfxMessageBox(text, MB_OK);
    return true;
}

void CPellorisDlg::PrepareFilterRow() {
    if (!m_lstFilters.GetSafeHwnd()) return;
    CRect client;
    m_lstFilters.GetClientRect(&client);
    m_lstFilters.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_lstFilters.InsertColumn(0, "", LVCFMT_LEFT, client.Width());
    m_lstFilters.InsertItem(0, "");
    m_lstFilters.SetRowColor(0, CLR_NONE, RGB(255, 255, 151), TRUE);
}

void CPellorisDlg::UpdateFilterRow() {
    if (!m_lstFilters.GetSafeHwnd() || m_lstFilters.GetItemCount() == 0) return;
    const bool standard = !m_nUseStoredFilters;
    m_lstFilters.ShowWindow(standard ? SW_SHOW : SW_HIDE);
    m_lstFilters.EnableWindow(standard && !m_strFilterDescription.IsEmpty());
    m_lstFilters.SetItemText(
        0, 0, m_strFilterDescription.IsEmpty() ? CString() : CString("Filtered by : ") + m_strFilterDescription);
    m_lstFilters.SetItemState(0, 0, LVIS_SELECTED);
}

void CPellorisDlg::TickAllOrders() {
    m_bTicking = true;
    for (int i = 0; i < m_lstOrders.GetItemCount(); ++i) m_lstOrders.SetCheck(i, TRUE);
    m_bTicking = false;
    UpdateButtonTexts();
}

void CPellorisDlg::UntickAllOrders() {
    m_bTicking = true;
    for (int i = 0; i < m_lstOrders.GetItemCount(); ++i) m_lstOrders.SetCheck(i, FALSE);
    m_bTicking = false;
    UpdateButtonTexts();
}

void CPellorisDlg::OnSearch() {
    CString text = GetDlgItemTextString(IDC_SEARCH_TEXT);
    if (m_bUntickOnSearch) UntickAllOrders();
    if (text.IsEmpty()) return;
    // "!!" and a file name: the file's content is the text searched for.
    if (text.Left(2) == "!!") text = ReadFileText(text.Mid(2));
    if (text.IsEmpty()) return;
    text.MakeUpper();
    const int count = m_lstOrders.GetItemCount();
    const int columns = m_lstOrders.GetColumnCount();
    const int focused = m_lstOrders.GetNextItem(-1, LVNI_SELECTED);
    const int start = focused < 0 || focused >= count - 1 ? 0 : focused + 1;
    for (int n = 0; n < count; ++n) {
        const int row = (start + n) % count;
        for (int c = 0; c < columns; ++c) {
            CString cell = m_lstOrders.GetItemText(row, c);
            cell.MakeUpper();
            if (cell.Find(text) < 0) continue;
            if (focused >= 0) m_lstOrders.SetItemState(focused, 0, LVIS_SELECTED);
            m_lstOrders.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
            m_lstOrders.SetCheck(row, TRUE);
            m_lstOrders.EnsureVisible(row, FALSE);
            if (row == focused) ShowInfoBarText("Only 1 order found", 3);
            UpdateButtonTexts();
            return;
        }
    }
    ShowInfoBarText("No orders were found", 3);
}

bool CPellorisDlg::PreTranslateKey(const KeyDownMessage& key) {
    CWnd* search = GetDlgItem(IDC_SEARCH_TEXT);
    const bool inSearch = search && key.focus == search->m_hWnd;
    const bool inList = key.focus == m_lstOrders.m_hWnd;
    auto post = [this](UINT command) { PostMessage(WM_COMMAND, MAKELONG(command, 0), 0); };
    // Keys of commands on the ticked orders act only while a row is ticked.
    const bool ticked = GetTickedOrderIds(nullptr, false);
    if (key.key == VK_RETURN && inSearch) {
        OnSearch();
        return true;
    }
    if (key.key == VK_RETURN && inList) {
        post(ID_OPEN_ORDER);
        return true;
    }
    if (key.key == VK_DELETE && inList && ticked) {
        post(IDC_DELETE_ORDERS);
        return true;
    }
    if (key.control && key.key == 'A' && inList) {
        if (key.shift) UntickAllOrders();
        else TickAllOrders();
        return true;
    }
    if (key.control) {
        // Ctrl and a letter: the command, with Shift its twin.
        struct ControlKey {
            UINT key, command, withShift;
        };
        static const ControlKey controlKeys[] = {
            {'I', 32785, 32801}, {'L', 32922, 32923}, {'O', ID_OPEN_ORDER, ID_OPEN_ORDER},
            {'P', 32786, 32802}, {'W', 32787, 32787},
        };
        for (const ControlKey& k : controlKeys) {
            if (k.key != key.key) continue;
            if (!ticked) return false;
            post(key.shift ? k.withShift : k.command);
            return true;
        }
        if (!key.shift && key.key == 'N') {
            post(32778);
            return true;
        }
    }
    switch (key.key) {
    case VK_F2:
        if (!inList) return false;
        OnUpdateFieldOfSelected();
        return true;
    case VK_F3: OnSearch(); return true;
    case VK_F4:
        // From the top: the first row selected and focused, then the search.
        for (int i = m_lstOrders.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_lstOrders.GetNextItem(i, LVNI_SELECTED))
            m_lstOrders.SetItemState(i, 0, LVIS_SELECTED);
        if (m_lstOrders.GetItemCount() > 0) m_lstOrders.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        OnSearch();
        return true;
    case VK_F5: post(IDC_REFRESH_ORDERS); return true;
    case VK_F6: {
        // Every order once, past the top-orders limit.
        const bool limited = m_bDisplayOptionsShowTopOrdersOn;
        m_bDisplayOptionsShowTopOrdersOn = false;
        OnRefreshOrders();
        m_bDisplayOptionsShowTopOrdersOn = limited;
        return true;
    }
    default: break;
    }
    return false;
}

BOOL CPellorisDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (CDialogBase::OnCommand(wParam, lParam)) return TRUE;
    const UINT code = HIWORD(wParam);
    if (code != 0 && code != BN_CLICKED) return FALSE;
    return RunCommand(LOWORD(wParam)) ? TRUE : FALSE;
}

bool CPellorisDlg::RunCommand(UINT commandId) {
    if (commandId == ID_FILE_EXIT) {
        SendMessage(WM_CLOSE);
        return true;
    }
    if (RunRowMenuCommand(commandId)) return true;
    if (CMainWindowCommands::IsKnownCommand(commandId)) return m_commands.RunCommand(commandId) != FALSE;
    if (RunHeaderMenuCommand(commandId) || RunViewsCommand(commandId) || RunInterfaceCommand(commandId)) return true;
    if (commandId == IDC_DATE_SETUP) return OnDateCriteria(), true;
    if (commandId == IDC_SHOP_SETUP) return OnShopTypeCriteria(), true;
    if (commandId == IDC_STATUS_MORE) return OnStatusMore(), true;
    if (IsThemeCommand(commandId)) return OnThemeCommand(commandId), true;
    if (commandId == 32991) return OnCopySite(), true;
    if (commandId == IDC_RESET_COUNT) return OnButton1156(), true;
    if (commandId == IDC_LOGGED_ON_USERS) return OnLoggedOnUsers(), true;
    // The date boxes: the setting follows the box, the picker is usable while it is ticked.
    if (commandId == IDC_USE_PAID_DATE || commandId == IDC_USE_SHIP_DATE) return TakeDateBoxes(), true;
    // Menu commands and buttons that are no command of the dispatcher, not built yet.
    bool known = IsMenuCommand(m_menu, commandId);
    for (int id : {IDC_ADVANCED_SETUP, ID_BACKUP_OPTIONS}) known = known || static_cast<int>(commandId) == id;
    for (int id : kProcessingButtons) known = known || static_cast<int>(commandId) == id;
    if (!known) return false;
    ReportCommandNotAvailable();
    return true;
}

void CPellorisDlg::OnOrderListColumnClick(NMHDR* header, LRESULT* result) {
    auto* nm = reinterpret_cast<NMLISTVIEW*>(header);
    if (nm->iSubItem == m_nSortColumn) m_bSortAscending = !m_bSortAscending;
    else m_nSortColumn = nm->iSubItem, m_bSortAscending = true;
    // The columns are made again, at the widths the user gave them, the sort arrow on the sorted one.
    RemakeColumns();
    QueryOrderList();
    *result = 0;
}

void CPellorisDlg::OnOrderListItemChanged(NMHDR* header, LRESULT* result) {
    if (m_bQuerying) return void(*result = 0);
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(header);
    if (nm->iItem >= 0) m_nCurrentRow = nm->iItem;
    if (!m_bTicking) UpdateButtonTexts();
    *result = 0;
}

void CPellorisDlg::OnStatusChange() { QueryOrderList(); }

void CPellorisDlg::OnOK() {
    // Enter where no control takes it: nothing to end; the view settings stay as they are.
}

void CPellorisDlg::OnCancel() {
    if (m_bClosing) EndDialog(IDCANCEL);
}

void CPellorisDlg::OnClose() {
    if (RunOptions.bFastPick) {
        m_bClosing = true;
        OnCancel();
        return;
    }
    m_bClosing = true;
    try {
        // Cancel at the backup check of the close leaves the saving work undone.
        if (RunExitBackupCheck()) {
            if (!m_bDoNotSave) SaveViewSettings();
            SaveSettings(FALSE);
        }
    } catch (...) {
        ReportCurrentException();
    }
    OnCancel();
}

void CPellorisDlg::OnDestroy() {
    StopClickAndDropThread();
    if (m_pFastPick && m_pFastPick->m_hWnd) m_pFastPick->DestroyWindow();
    if (m_nTimerId) KillTimer(m_nTimerId), m_nTimerId = 0;
    if (m_bEndSessionTarget) SetEndSessionWindow(nullptr);
    m_toolBar.DestroyWindow();
    ClearOrderList(m_lstOrders);
    if (g_hMainWindow == m_hWnd) g_hMainWindow = nullptr;
    if (GetInfoBarWindow() == m_hWnd) SetInfoBarWindow(nullptr);
    ReleaseCourierPrompts();
    // An unseen window set no opener and never signed on: the shown window's stay.
    if (m_bUnseen) return;
    SetOrderDetailsOpener(nullptr);
    // Whichever way the window ends, this computer leaves the register.
    SignOffSiteRegister();
}

void CPellorisDlg::SetOrderCountText(const CString& text) {
    CString shown = text;
    if (shown.IsEmpty()) {
        const int rows = m_lstOrders.GetItemCount();
        if (rows == 0) {
            shown = "No orders were found";
        } else {
            // Line rows: the orders are told apart by their numbers.
            const bool lines = m_pViews && m_pViews->HasLineColumns();
            long orders = rows;
            if (lines) {
                std::vector<long> seqs;
                seqs.reserve(rows);
                for (int i = 0; i < rows; ++i)
                    if (const auto* row = reinterpret_cast<const COrderRowData*>(m_lstOrders.GetItemData(i)))
                        seqs.push_back(row->m_nOrderSeq);
                std::sort(seqs.begin(), seqs.end());
                orders = static_cast<long>(std::unique(seqs.begin(), seqs.end()) - seqs.begin());
            }
            shown = OrderCountText(orders, rows, lines, m_bListCut, m_lstOrders.GetCheckedCount());
        }
    }
    SetDlgItemText(IDC_ORDER_COUNT, shown);
}

void CPellorisDlg::OnButton1156() {
    SetOrderCountText("");
    UpdateButtonTexts();
}
