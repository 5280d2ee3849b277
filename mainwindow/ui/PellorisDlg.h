// CPellorisDlg: the main window of QW_TVLO (dialog 102): the order list with
// its filters, the processing buttons and the menu of every command.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "commands/GdprCleanup.h"
#include "core/ui/ColourLabel.h"
#include "core/ui/DialogBase.h"
#include "core/ui/HyperlinkStatic.h"
#include "email/EmailTemplateStore.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/FilterChoices.h"
#include "mainwindow/MainWindowSettings.h"
#include "mainwindow/OrderChangeNotices.h"
#include "mainwindow/StoredFilters.h"
#include "platform/ui/BitmapComboBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/ToolTipCtrl.h"
#include "views/HighlightColours.h"

class CBackupOptions;
class CCompanyDetails;
class CFormatAddressPage;
class CFastPickDlg;
class CReportOptions;
class CTrackOptions;
class CGRPROptions;
class CShippingOptions;

class CDataView;
class CProcessClickAndDrop;
class CNotifyStatic;
class CImportOrders;
class CDatabaseConnection;
class CViewField;
struct ArchiveMoveRequest;
struct MenuItemUpdate;
struct ArchiveMoveResult;
struct COrderListQueryInput;
struct CReportOutcome;
struct CReportRequest;
struct KeyDownMessage;

class CPellorisDlg : public CDialogBase, public CMainWindowSettings {
public:
    explicit CPellorisDlg(CWnd* parent = nullptr);
    ~CPellorisDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Enter where no control takes it: the view settings are kept, the window stays.
    void OnOK() override;
    // Ends the window only on the close path.
    void OnCancel() override;
    bool RunCommand(UINT commandId) override;

    // The steps of a batch start, at the end of the initialisation.
    void RunBatch();
    // Re-reads the list from the current conditions.
    void QueryOrderList();
    // The automation's list query: the window's own steps only, no data read or written.
    void QueryOrderListWindowSteps();
    void ShowViewInfoLink();
    void OnRefreshOrders();
    // Command 32879: the Change Site dialog; after OK the chosen site is opened, upgraded and listed.
    void OnSite();
    // The timed GDPR check (its ticks; the site command starts it over) and its step of each tick.
    CGdprCleanup m_gdprCleanup;
    void RemoveOldPersonalData();
    // Static 1073: the text, or when empty the count of orders (and lines), cut or whole, and ticked rows.
    void SetOrderCountText(const CString& text);
    bool m_bListCut = false;
    // Button 1075's caption: the computers signed on at the site; the command shows them (feature bit 0x40).
    void SetLoggedOnUsersText();
    void OnLoggedOnUsers();
    // Command 1156, which other code posts: the count text and the buttons again.
    void OnButton1156();
    // The schema upgrade of the current site, with the busy counter raised while it runs.
    void UpgradeSiteDatabase();
    // "&Import Orders": the Import Orders dialog over the current site, then the list again.
    void OnImportOrders();
    // Its "Close and Process Orders" part: the run's orders as the window's id list (listed beside the filter),
    // worked batch by batch with each batch ticked, then all of them ticked; false when no batch was worked.
    bool ProcessImportedOrders(CImportOrders& run);
    // "&Order\tCtrl+N" (32778): the add-order wizard for a new order (starting with a copy of
    // sourceOrder's lines when not -1), written as an imported order, then listed and selected.
    void AddNewOrder(long sourceOrder = -1);
    // The listed row of the order becomes the only selected and focused one, and the current row; false when
    // the order is not listed.
    bool SelectOrderInList(long orderSeq);
    // The current row's refund (32832, PellorisRefund.cpp), a new order on a copy of its order (35002), the
    // messages waiting from the message service, and the ticked orders' average weight (32846,
    // PellorisEditItem.cpp).
    void InstallOrderEntryCommands();
    void OnIssueRefund();
    void OnRepeatOrder();
    void ShowWaitingMessages();
    void OnAverageWeight();
    // Products: the ticked orders' lines linked again (32857), products from a file (32859), reorder levels
    // (32874), deleted products purged (32844); customers without orders removed (32864, interactive: asked,
    // the list refreshed and the other users told; the compact runs it without).
    void OnUpdateOrdersWithProductDetails();
    void OnFromFile();
    void OnRecalculateStockReorderLevels();
    void OnPurgeDeletedProducts();
    void RemoveCustomersWithoutOrders(bool interactive);
    // The first-run questions of a site met for the first time; true when they were due.
    bool FirstRunPrompts();
    // The order list query on a site that opens: the sign-on in the logged-on register; false
    // when the list must stay as it is.
    bool SignOnForQuery();
    // The query found the site's database closed: said, and the site command offered again.
    void ReportSiteNotValid();
    // The "Manage Database" button's tip with the date of the last compact.
    void ShowLastCompactedTip();
    // The "&Backup Site" button's tip: when the site was last backed up and the settings last saved.
    void ShowBackupStatus();
    // Timer steps: the row data of earlier fills freed a little at a time (true when some were freed),
    // and the "Courier Labels" count made again when labels were made since the last count.
    bool FreeOldRowData();
    void UpdateCourierLabelCount();
    long m_nCourierLabelCount = 0;
    // Around a processing command (PellorisRefresh.cpp): before it, the timer steps stopped and the processing
    // controls disabled; after it, the controls again and, with refresh, the changed orders (a list of order ids)
    // stamped unless noStamp and listed again unless noRequery, kept in the list with the ticked rows still ticked.
    void StopAutoRefresh();
    void EnableProcessingButtons(bool enable);
    void RefreshOrderList(bool refresh, const CString& orderIds, bool noStamp = false, bool noRequery = false);
    // Order ids the query lists besides the rows of its conditions.
    CString m_strKeptOrderIds;
    // While a command runs as an import step over its batch: the window's id list before the batch took its
    // place, which the refresh after the command keeps listed too.
    CString m_strStepListedOrderIds;
    // Suspends the limit to the top orders ("DisplayOptionsShowTopOrders") while set.
    bool m_bShowAllOrders = false;
    // The refresh of a command's end: the buttons again, and the list re-read.
    void UpdateButtonTexts();
    // Finds the next row whose texts hold the search text (F3, button 1033).
    void OnSearch();
    void TickAllOrders();
    void UntickAllOrders();
    // The ids of the ticked rows, comma-separated; false when none is ticked.
    bool GetTickedOrderIds(CString* ids, bool allRows);
    // True (refuse, after saying so) when more ticked orders than one command may process.
    bool CheckSelectionLimit();
    // "&Save Settings" and "R&estore Settings" (32840, 32841, PellorisSettingsFile.cpp).
    void InstallSettingsFileCommands();
    void OnSaveSettings();
    void OnRestoreSettings();
    // The Help menu, "&Send Logs to Support", "Print &Setup...", "Set Backup &Options" and "E&xit"
    // (PellorisHelpCommands.cpp; the backup options sheet in PellorisOptions.cpp).
    void InstallHelpAndLifecycleCommands();
    void OnHelpContents();
    void OnMacrosGuide();
    void OnCheckForUpdates();
    void OnSendLogsToSupport();
    void OnPrintSetup();
    void OnExit();
    void OnBackupOptions();
    // The desktop session ends or SIGTERM came: the close handler runs.
    LRESULT OnEndSession(WPARAM ending, LPARAM);
    bool m_bEndSessionTarget = false;
    // Writes the settings file; quiet: no result box (the close handler's backup). True when written.
    bool SaveAllSettings(const CString& file, bool quiet);
    // Print and preview of invoices, packing lists and the summary reports (PellorisPrintCommands.cpp).
    void InstallPrintCommands();
    // "&Run Rules to Update Order Courier" (32903, PellorisCourierRules.cpp).
    void InstallCourierRulesCommand();
    void OnRunRulesToUpdateOrderCourier();
    // The order processor and the banner (PellorisAdvanced.cpp): "&Advanced" (1011) runs it in batch over the
    // ticked orders, its lines into the log list box, its end seen by the timer (PollAdvancedRun); "..." (1811)
    // its own run over its rules, waited for a second. The banner is picture 1965 and text 1082.
    void InstallAdvancedCommands();
    void OnAdvanced();
    void OnCtl1811();
    void PollAdvancedRun();
    void ShowBanner(bool showPicture, bool showText, const char* text);
    void OnBannerClick();
    HANDLE m_hAdvancedProcess = nullptr;
    HANDLE m_hAdvancedThread = nullptr;
    bool m_bAdvancedRunning = false;
    HWND m_hAdvancedLogWindow = nullptr;
    bool m_bAdvancedLogQuiet = false;
    CString m_strAdvancedOrders;
    std::unique_ptr<CNotifyStatic> m_pBannerPicture, m_pBannerText;
    // Quiet runs for the import and courier engines (ImportStepWindows.cpp): the command over the kept orders
    // with the window's quiet flag (m_bBatchRun) set, asking nothing; the flag as it was afterwards.
    void FormatAddressesQuietly();
    void MarkAsPaidQuietly();
    void SetColourQuietly(long colour);
    void PrintPickingListQuietly();
    void PrintPackingListQuietly();
    void PrintInvoicesQuietly();
    // Small commands (PellorisSmallCommands.cpp): "&Sell Products" (32925), the NetDespatch manifest (32911),
    // 32935, "G&et Support" (32918 and the support text 1080); the company details page alone.
    void InstallSmallCommands();
    void OnSellProducts();
    void OnEndOfDayManifest();
    void OnGetSupport();
    void ShowCompanyDetailsPage();
    // Click & Drop (PellorisClickAndDrop.cpp): 32974 to 32977 and the background thread.
    void InstallClickAndDropCommands();
    void OnRetrieveTrackingForExportedOrders();
    void OnRetrieveTrackingForTickedOrders();
    void OnClickAndDropEndOfDayManifest();
    void OnDiagnose();
    CProcessClickAndDrop* StartClickAndDropThread();
    void StopClickAndDropThread();
    std::unique_ptr<CProcessClickAndDrop> m_pClickAndDropThread;
    // "&Manage..." of customers and of suppliers (PellorisCustomers.cpp).
    void InstallCustomerCommands();
    // Products > Manage..., File > New > Product, Update Product Stock Details,
    // products from the ticked orders and suppliers from the SKUs.
    void InstallProductCommands();
    void OnFromSelectedOrders();
    void OnGenerateSuppliersFromSKUs();
    void ManageCustomers(bool suppliers);
    // Combining orders (PellorisCombine.cpp): the commands, the orders of the selected or ticked
    // rows, and one combine run (main order -1: chosen by the combining; connection none: its own).
    void InstallCombineCommands();
    // Export with the current view (32784) and Change Export Options (35000).
    void InstallExportCommands();
    // The order export through the current view; the path written, or empty.
    // 32784: the export with its log captured; a failure in batch mode shows "Export Error".
    void OnExportCurrentView();
    // 32783: the export menu at the cursor.
    void OnExportOrders();
    // The menu at the cursor; the command chosen runs.
    void RunMenuAtCursor(CMenu& menu);
    // 33040 + k: the ticked orders exported with view k, the list as it was afterwards.
    void OnQuickExportCommand(int view);
    // 35001: the current view joins the quick export list.
    void OnAddViewToQuickExport();
    // The batch run passes no text callback (placeholders off).
    CString ExportOrdersThroughView(bool noConfirmation, bool exportAtOnce, bool settingsOnly, bool append = false,
                                    bool placeholders = true);
    // While a quick export runs: only the ticked orders are exported, at once.
    bool m_bQuickExportTicked = false;
    // The file the last export wrote, empty when it wrote none.
    CString m_strLastExportFile;
    CString CombineOrderList(bool ticked);
    // True when orders were changed.
    bool CombineOrders(bool showResults, long mainOrder, const CString& orders, CDatabaseConnection* connection,
                       bool addSummaryNote, bool merge, long colour);
    void CombineSelectedOrders(bool ticked);
    void AutoCombineOrders(bool ticked);
    void OnAutomaticallyCombineOrdersOptions();
    // Report runs (PellorisPrintCommands.cpp): invoices and packing lists or purchase orders; the picking list,
    // sales and profit reports; the selection and options of a request (false, after saying so, when empty).
    void PrintOrderDocuments(long kind, bool invoice, bool purchaseOrder = false);
    void PrintSummaryReport(long kind, const char* section, bool preview, const char* waitText);
    bool SelectReportOrders(CReportRequest& request, bool quiet);
    void FinishReportRun(const CReportRequest& request, const CReportOutcome& outcome);
    // Courier labels (PellorisCourierLabels.cpp): "Print &Labels" (1019, 32905, 32922) over the ticked orders, or
    // the kept orders while m_bBatchRun is set, with a label choice (-1 every label, -2 the newest, k label k);
    // the label dialog (32906, 32923) of each ticked order, its chosen label printed.
    void InstallCourierLabelCommands();
    void PrintCourierLabelsOfOrders(int labelChoice);
    void OnCourierLabelsAlt();
    // The ticked rows' order lines (nOrderLineSeq) in the list's order, each once.
    CString TickedOrderLineIds();
    // The courier commands (PellorisCourierCommands.cpp): "Send to &Courier" (1016, 32902) over the ticked
    // orders and "Send to Co&urier" (32776) over the selected rows, "Cancel Labels" (32921); a shown window also
    // puts its company details and quiet ship into the courier runs' prompt table until it ends.
    void InstallCourierCommands();
    // "Courier &Setup..." and the label count's "...".
    void InstallCourierSetupCommand();
    void OnCourierSetup();
    void OnStatusMore();
    // The window's shipping values into the shipping page, and back after OK.
    void CopyShippingIn(CShippingOptions& page) const;
    void CopyShippingOut(const CShippingOptions& page);
    void ReleaseCourierPrompts();
    void OnSendToCourier();
    void OnCommand32776();
    void OnCancelLabels();
    // Sends the orders to their couriers in passes ("LbPrintInBatchesNum" orders each when labels are printed
    // after sending), each pass's labels printed when asked; firstPass: the first pass is a new run of the
    // couriers' once-per-run questions. True when a pass sent an order.
    bool SendToCouriers(const CString& ids, bool automaticOnly = false, bool firstPass = true);
    // The "Options" sheet with the company details page, for the courier runs' company check.
    void EditCompanyDetails();
    // Ships the orders of the order selection text at once (the courier runs' ship after sending).
    void ShipOrdersQuietly(bool quiet);
    void SetOrderSelectionText(const CString& text) { m_strOrderSelectionText = text; }
    CString m_strOrderSelectionText;
    // Set while a courier send marks its orders shipped.
    bool m_bCourierShipping = false;
    // "Send Emai&l" (1014, PellorisSendEmail.cpp): the ticked orders e-mailed with combo 1086's template.
    void InstallEmailCommand();
    void OnSendEmail();
    void OnPrintOrderView();  // "Print Order &View" (PellorisPrintOrderView.cpp)
    // "&Mark as Paid" and "&Ship Orders" (PellorisStatusCommands.cpp): each way by its button's caption over the
    // ticked orders (their ticked lines in line mode), or the kept orders while m_bBatchRun is set (or in FastPick
    // for shipping), shipping then as m_bBatchShip says; the unpaid orders' colour value.
    void InstallStatusCommands();
    // A message box, or a log line in batch mode (PellorisBackup.cpp).
    void ShowOrLog(const CString& text);
    // Backup, restore and the database information dialog (PellorisBackup.cpp).
    void InstallBackupCommands();
    void OnBackupDatabase();
    void OnRestoreDatabase();
    void OnManageDatabase();
    // Asks before a restore while other computers are on the site's register; true to go on.
    bool OthersLoggedOnAllowRestore();
    // Deleting, restoring and purging orders (PellorisRemoveOrders.cpp).
    void InstallOrderRemovalCommands();
    void OnDeleteOrders();
    void OnPurgeDeletedOrders();
    // Holding and cancelling the selected orders (PellorisHoldOrders.cpp).
    void InstallHoldCommands();
    void ToggleShippedStatusBit(long bit);
    void InstallBatchCancelCommand();
    // "Auto Archive Options", "&Archive Now" and the automatic archive check 1721 (PellorisAutoArchive.cpp).
    void InstallAutoArchiveCommand();
    void OnAutoArchiveOptions();
    void OnArchiveNow();
    void OnArchiveByAge();
    // Posts the check after a list query (not in batch runs nor with switch N).
    void PostArchiveCheck();
    // Moves orders into the archive site, then lists the site again when any left it.
    ArchiveMoveResult MoveOrdersToArchive(const ArchiveMoveRequest& request);
    bool m_bArchiveCheckRunning = false;
    // The menu update handlers, for each item as its popup opens (PellorisMenuStates.cpp).
    void UpdateMenuItem(MenuItemUpdate& item);
    // The current row's state icon; -1 without a current row.
    int CurrentRowIcon();
    // Tick all, grid lines, available features, assistant messages, find (PellorisWindowToggles.cpp).
    void InstallSmallWindowCommands();
    void OnTickAll();
    void OnShowGrid();
    void OnSetupAvailableFeatures();
    // The six toolbar buttons of feature bits shown or hidden by the masks.
    void ShowToolbarFeatures();
    void OnFind();
    // "&Manage Themes" (PellorisThemes.cpp).
    void OnManageThemes();
    void OnBatchCancelHoldOrders();
    // Opens the site just made current (its data source, upgrade, caches dropped, list, archive settings); shared
    // by the site command and the new site (PellorisSiteCommand.cpp).
    void OpenSiteNowCurrent();
    // "&Site" of the New menu (32779): a site made and, unless keepCurrent, made current (PellorisNewSite.cpp).
    void InstallNewSiteCommand();
    void CreateSite(bool keepCurrent);
    // Customising the buttons: 32979, the context menu (357) with 32987 and 32992, the size handler
    // (PellorisInterface.cpp).
    bool RunInterfaceCommand(UINT commandId);
    void OnCustomiseInterface();
    void OnContextMenu(CWnd* window, POINT point);
    void OnShowButton();
    void OnRenameButton();
    void OnSize(UINT type, int cx, int cy);
    // The customisable control whose screen rectangle holds the point, 0 for none.
    int CustomisableControlAt(POINT point);
    // The control the context menu was last opened on.
    int m_nClickedControl = 0;
    // "&Fast Pick" (32990, PellorisFastPick.cpp); in FastPick mode the window is kept here.
    void InstallFastPickCommand();
    void OnFastPick();
    std::unique_ptr<CFastPickDlg> m_pFastPick;
    // Ships the orders of the selection (a comma list of nOrderSeq) as the FastPick ship task does.
    void ShipOrdersInSelection(const CString& selection);
    // 32882 starts QW_TVLA unless it runs; 32883 shows the command-line help (PellorisAutomationStart.cpp).
    void InstallAutomationStartCommands();
    void OnAutomaticallyImportAndProcessOrders();
    void OnShowCommandLineOptions();
    // How long a start of the automation is given before the buttons are refreshed.
    DWORD m_dwAutomationStartWait = 2000;
    // The backup check of the close ("DBMainMode"): the backup and the settings file when due; false for Cancel.
    bool RunExitBackupCheck();
    void OnMarkAsPaid();
    void OnShipOrders();
    void ColourUnpaidOrders(long colour);
    bool m_bBatchShip = true;
    // The date boxes 1527 and 1526 from the settings, and back.
    void ShowDateBoxes();
    void TakeDateBoxes();
    // The assistant's tip on the available features, outside batch mode and batch runs.
    void ShowFeaturesTip();
    // The start of a status command: unless listed (the orders are the window's id list) the date boxes taken and
    // the selection checked; the tip, the timer stopped. false when the command ends here.
    bool BeginStatusCommand(bool listed);
    // The window's id list when listed, else the ticked orders.
    CString StatusCommandOrders(bool listed);
    // The user ticks order lines: the view has line columns and "DisplayOnlyIncludeSelectedLines" is on.
    bool IsLineMode() const;
    // The orders not shipped yet to their selling channels; ids then holds the orders that may be shipped.
    void SendOrdersToChannels(CString& ids, time_t shipDate, bool quiet);
    // Themes (PellorisThemes.cpp): the "Theme" menu built and the window's theme applied at the start; a theme of the
    // table (0 the native look) restyles the program and is radio-checked; its command keeps it as the window's.
    static constexpr UINT kFirstThemeCommand = 36000;
    void BuildThemeMenu();
    static bool IsThemeCommand(UINT id);
    void ApplyTheme(int theme);
    void OnThemeCommand(UINT id);
    // Button 1807: "Customize" (32793) and "Change Export Options" (35000) at the cursor.
    void OnViewMenuButton();
    // 32991: the Copy Site dialog.
    void OnCopySite();
    // "&Format Addresses" (1012): the ticked orders' customers, or the kept orders' while m_bBatchRun is set.
    void OnFormatAddresses();
    // Set while a command runs as a step after an import: no selection check, the kept orders.
    bool m_bBatchRun = false;
    // The window unseen for the steps after an automatic import (ImportStepWindows.cpp): made from its template
    // without being shown, its settings and option pages for the current site, no list, no timer; every command
    // a batch run over the id list. false when the site does not open.
    bool OpenUnseen();
    // Set by OpenUnseen: the destructor ends the window, and its end leaves the program-wide hand-ins alone.
    bool m_bUnseen = false;
    CDataView* GetDataView() const { return m_pDataView; }
    // "Quick Setup &Wizard" (32821, PellorisQuickSetup.cpp).
    void OnQuickSetupWizard();
    // Shows the text in the info bar for so many timer ticks.
    void ShowInfoBarText(const char* text, int ticks);
    // Whether a menu or toolbar command is enabled: the toolbar's commands by the feature masks
    // (PellorisButtonStates.cpp), as the toolbar shows them from the start.
    bool IsCommandEnabled(UINT commandId);
    void EnableToolbarFeatures();
    bool IsFeatureOn(int bit, bool secondMask = false) const;
    // The search box's text changed: the buttons again.
    void OnSearchTextChange();
    // The order details sheet of a listed row (the selected one when -1); after
    // OK a changed order is listed again.
    void OpenOrderDetails(int row = -1);
    // The order details sheet of one order over parent; also the Selected Orders dialog's opener.
    // refund: 1 or 0, -1 when the caller does not know (read from the order then).
    void OpenOrderDetailsOf(long orderSeq, int refund, CWnd* parent);
    void OnOrderListDoubleClick(NMHDR* header, LRESULT* result);
    // The position of the page the last sheet ended on, where the next one opens.
    int m_nOrderDetailsStartPage = 0;

    void OnClose();
    void OnDestroy();
    void OnTimer(UINT_PTR id);
    // Order-change notices: one to the site's queue after a command changed orders; the
    // watcher's pass on a worker thread, its findings shown on the UI thread.
    void PostOrderChangeNotice();
    void StartOrderChangeWatcher(bool acknowledge);
    LRESULT OnOrderChangeFindings(WPARAM, LPARAM);
    void OnOrderListColumnClick(NMHDR* header, LRESULT* result);
    void OnOrderListItemChanged(NMHDR* header, LRESULT* result);
    void OnStatusChange();
    bool PreTranslateKey(const KeyDownMessage& key);

    CListCtrl m_lstOrders;
    // The "Filtered by" row (list 2266) and the text of the active column filters it shows.
    CListCtrl m_lstFilters;
    CString m_strFilterDescription;
    CComboBox m_cmbStatus;
    CComboBox m_cmbView;

    // The filter combos and the e-mail template combo (PellorisCombos.cpp).
    void LoadFilterChoices();
    void SaveFilterChoices();
    void FillDateChoiceCombo();
    void FillShopTypeCombo();
    // Index -1 keeps the current template.
    void FillEmailTemplateCombo(int index);
    // The colour table again; with counts under the given conditions (without their colour filter), taken
    // from the rows just listed when they are those rows (listed: the list's orders per colour value).
    void FillColourFilter(bool withCounts, const COrderListQueryInput* conditions,
                          const std::unordered_map<long, long>* listed = nullptr);
    // The combos' choices into the conditions of a query.
    void ApplyFilterChoices(COrderListQueryInput& in);
    void OnHighlightChange();
    void OnCreationDateChange();
    void OnShopTypeChange();
    void OnEmailTemplateChange();
    // The "..." buttons beside the date and shop combos: which date filters and date column the date combo
    // offers, and whether the shop combo lists shop types or sales names.
    void OnDateCriteria();
    void OnShopTypeCriteria();
    CBitmapComboBox m_cmbHighlight;
    CComboBox m_cmbDateChoice;
    CComboBox m_cmbShop;
    CComboBox m_cmbEmailTemplate;
    CHighlightColourTable m_colours;
    int m_nHighlightFilter = 0;
    int m_nDateChoiceFilter = 0;
    int m_nEmailTemplate = 0;
    CEmailTemplateStore m_emailTemplates;

    // The column header menu (PellorisHeaderMenu.cpp).
    void OnRightClickHeader(NMHDR* header, LRESULT* result);
    // Its commands: the column filters and the colour ranges; false for another command.
    bool RunHeaderMenuCommand(UINT id);
    // The row menu (PellorisRowMenu.cpp) and its commands; false for another command.
    void OnRightClickOrderList(NMHDR* header, LRESULT* result);
    bool RunRowMenuCommand(UINT id);
    // The menu of the "Filtered by" row: removing every column filter, or saving them as a stored filter.
    void OnRightClickFilterList(NMHDR* header, LRESULT* result);
    // Whether a list column holds numbers that the row menu totals.
    bool IsColumnNumeric(int column) const;
    // Filters the list on the current cell's value (33038 equal, 33035 up to, 33039 from), every other
    // column filter removed.
    void OnFilterOnValue(UINT id);
    // Highlight colour i of the table for the selected orders.
    void OnColourCommand(int colour);
    // The options sheet over the window's settings (PellorisOptions.cpp).
    void OnOptions();
    // The options pages' site data for a site just opened: its standard print fields when it has none.
    void SetOptionPagesSite(CDatabaseConnection* connection);
    // The "Format Address" page the window keeps for its life: the sheet shows it, Format Addresses runs it.
    CFormatAddressPage& FormatAddressPage();
    std::shared_ptr<CFormatAddressPage> m_pFormatAddressPage;
    // The "Company Details" page, kept for the window's life and reloaded with each site.
    CCompanyDetails& CompanyDetailsPage();
    std::shared_ptr<CCompanyDetails> m_pCompanyDetails;
    // The "Reports" page, also kept for the window's life: its own settings are read once.
    CReportOptions& ReportOptionsPage();
    std::shared_ptr<CReportOptions> m_pReportOptions;
    // The options sheet's database maintenance page, the window's own.
    CBackupOptions& BackupOptionsPage();
    std::shared_ptr<CBackupOptions> m_pBackupOptions;
    // "&Track Orders Online" (32904, PellorisTrackOrders.cpp) and the "Track Online" page it shares with
    // the options sheet, kept for the window's life.
    void InstallTrackCommand();
    void OnTrackOrdersOnline();
    CTrackOptions& TrackOptionsPage();
    std::shared_ptr<CTrackOptions> m_pTrackOptions;
    // The "GDPR (PII)" page of the options sheet, the window's own.
    CGRPROptions& GdprOptionsPage();
    std::shared_ptr<CGRPROptions> m_pGdprOptions;
    CViewField* ColumnField(int column) const;
    // The field index of the view shown in a list column (-1 past the columns).
    int ColumnFieldIndex(int column) const;
    bool IsColumnFiltered(int column) const;
    bool AnyColumnFiltered() const;
    // Switches off the inline filter of a list column (-1: of every column) and reads the list again.
    void RemoveColumnFilters(int column);
    // The column colours and the sort colours onto the list's columns.
    void ApplyColumnColours();
    // The filter commands (PellorisViewsCommands.cpp): the column filter dialog (335) and the stored filters.
    bool RunViewsCommand(UINT id);
    void OnFilterOnThisField();
    void LoadStoredFilters();
    // Switches the stored-filter mode, its hint and radio buttons, and the stored condition of the query.
    void ShowFilterHint(bool stored);
    void OnNewFilter();
    void OnEditFilter();
    void OnDeleteFilter();
    void OnUseStandardFilters();
    void OnUseStoredFilters();
    void OnStoredFilterChange();
    // The "..." button beside the colour list: the colour manager, then the list again after Close.
    void OnHighlightSetup();
    // "&Add" of the View menu (PellorisViewPresets.cpp): a view file of the program folder imported and made
    // current, or the courier defaults sheet on a courier's tab.
    void InstallViewPresetCommands();
    void ImportPresetView(const char* fileName);
    void OpenCourierDefaultsForPreset(int page);
    // Posts the messages command (1021) to the window itself.
    void PostShowMessagesCommand();
    // The import type shown at a position of the shop-type list by the offered types (0 past them).
    int GetImportTypeOfListIndex(int position) const { return m_importTypes.TypeOfListIndex(position); }
    CImportTypeFlags m_importTypes;
    // Command 32871: the views in a new order, the current view kept at its new place.
    void OnChangeViewDisplayOrder();
    // An owner-drawn item's background: orange, blue while selected.
    virtual void PaintBackground(struct DRAWITEMSTRUCT* item);
    // Combo 1076 (PellorisViewChange.cpp): the view settings saved, the chosen view becomes current, reopened.
    void OnViewChange();
    // The list after a change of views or orders: the column order checked (the saved views put back closes the
    // window unsaved), the columns made again, the rows unticked when untick and line mode changed, then the query.
    void Reopen(bool untick);
    // The columns' widths and the filter choices, the current view among them, into the settings.
    void SaveViewSettings();
    // Posts WM_CLOSE with the settings left unsaved.
    void CloseWithoutSaving();
    // Command 32793: the view editor; after OK the views, the view list and the order list again.
    void OnCustomizeView();
    // "&Edit item (F2)" (32845, PellorisEditItem.cpp): the value editor over the current cell, its value written
    // for the row, the selected or the ticked rows; orders another computer has open are left out.
    void OnUpdateFieldOfSelected();
    // A click on the order list makes its cell the current row and column.
    void OnOrderListClick(NMHDR* header, LRESULT* result);
    CComboBox* StoredFilterCombo();
    void TakeStoredFilterCondition();
    CStoredFilters m_storedFilters;
    int m_nCurrentRow = -1;
    int m_nCurrentColumn = -1;
    // Text and background colour per field index of the view, for this session.
    // The colours of the current view's columns by field index, taken from the view when its columns are made;
    // a colour command keeps the column's colours in the view (by column number) for the views file.
    std::map<UINT, std::pair<COLORREF, COLORREF>> m_columnColours;
    void KeepColumnColour(int column, const std::pair<COLORREF, COLORREF>& colours);
    void TakeViewColumnColours();
    bool m_bColumnColoursChanged = false;
    COLORREF m_sortTextColour = CLR_NONE;
    COLORREF m_sortBackColour = CLR_NONE;

    // The look as the window starts (PellorisLook.cpp): the wait window while the settings load, the buttons'
    // tool tips and the list font ("LSize", "LWeight" and "LFont" of "\OrderViews").
    void BeginSettingsWait();
    void SettingsWaitDone();
    void EndSettingsWait();
    void AddButtonTips();
    void ApplyListFont();
    CWnd* m_pSettingsWait = nullptr;
    std::vector<std::unique_ptr<CToolTipCtrl>> m_buttonTips;

    CMenu m_menu;
    // "New orders" and "Orders changed", in red, shown by the order-change watcher.
    CColourLabel m_lblNewOrders;
    CColourLabel m_lblOrdersChanged;
    CColourLabel m_lblHeaderHint;
    CHyperlinkStatic m_lnkViewInfo;  // "Click here for more information about this view"
    CToolBarCtrl m_toolBar;
    // The toolbar's pictures (bitmaps 191 and 192) and the rows' state images (bitmap 199).
    CImageList m_toolImages;
    CImageList m_toolDisabledImages;
    CImageList m_rowImages;
    bool m_bClosing = false;
    bool m_bTicking = false;
    bool m_bQuerying = false;
    // The ticks of the rows RemakeColumns cleared, by order and by line, for the query after it.
    bool m_bTicksKept = false;
    CString m_strTicksKeptByOrder, m_strTicksKeptByLine;
    // The main timer's steps run while enabled, one tick at a time.
    bool m_bTimerStepsEnabled = true;
    bool m_bTickRunning = false;
    // Inside the site command, and whether its query found the site not valid.
    bool m_bInSiteCommand = false;
    bool m_bSiteNotValid = false;
    // The user cancelled the site command: a site that does not open is not offered again
    // until a query finds one that does.
    bool m_bSiteDeclined = false;
    UINT_PTR m_nTimerId = 0;
    // Ticks until the next Click & Drop check and the next notice check.
    int m_nClickAndDropCountdown = 0;
    int m_nNoticeCountdown = 0;
    // The list's sort: its column (-1 none) and direction.
    int m_nSortColumn = -1;
    bool m_bSortAscending = true;

    DECLARE_MESSAGE_MAP()

    // Makes the list's columns from the current view, keeping the user's widths.
    void BuildColumns();
    // Empties the list and makes its columns again (BuildColumns); the next query ticks the rows ticked now.
    void RemakeColumns();
    // The heading's sort arrow on the sorted column.
    void UpdateSortImages();
    // The widths the user gave the columns shown now, into their fields (saved with the views).
    void KeepColumnWidths();

private:
    void CreateToolBar();
    void FillStatusCombo();
    // The view combo: the views' names, the current view chosen.
    void FillViewCombo();
    void PrepareFilterRow();
    void UpdateFilterRow();
    void HideUnbuiltControls();
    void PrepareNoticeLabels();
    // Gives the website updates the window, its log list and its info bar.
    static void InstallWebsiteUpdateWindow();
    void RunTimerSteps();
    void CheckClickAndDrop();
    void ShowMessagesFromOtherComputers();

    CDataView* m_pDataView = nullptr;
    // The program's icon on the caption and the task bar.
    HICON m_hIcon = nullptr;
    // The window's commands by id; the ones not installed say they are not available yet.
    CMainWindowCommands m_commands;
    CUIntArray m_arrDisplayOrder;
    // The watcher's findings waiting for the UI thread.
    std::mutex m_findingsMutex;
    std::vector<COrderChangeFindings> m_pendingFindings;
};

// Private message of the main window: the watcher's findings are waiting.
#define WM_TVLO_ORDER_CHANGE_FINDINGS (WM_APP + 112)
