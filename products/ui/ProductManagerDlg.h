// CProductManagerDlg: the product manager (dialog 228) over the caller's
// product recordset: to pick one product, to show a set of products, or to
// manage the catalogue; its list, filter, find, ticks and menu of commands.
#pragma once

#include <memory>
#include <vector>

#include "core/ui/DialogBase.h"
#include "core/ui/IconButton.h"
#include "database/ui/NotifyStatic.h"
#include "import/WebsiteCandidates.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/Menu.h"
#include "products/ProductExportFormat.h"
#include "products/ProductListModel.h"
#include "products/ui/ProductFileImport.h"

class CDatabaseConnection;
class CDBProductDetails;
class CWaitWindow;
struct KeyDownMessage;

// The modes the caller opens the manager in.
enum ProductManagerMode {
    kProductPickMode = 0,    // the user picks one product; IDOK leaves the recordset on it
    kProductListMode = 1,    // a set of products as a command's result
    kProductManagerMode = 2  // the whole catalogue
};

// A row's record with what the row shows: the shown texts and the product's state.
class CProductListEntry : public CProductListRow {
public:
    // Empty while each column shows its raw text.
    std::vector<CString> m_shown;
    const std::vector<CString>& ShownTexts() const { return m_shown.empty() ? vec() : m_shown; }
    long m_nState = 0;  // TProductMain.nState: 0 live, else deleted
};

// The sort column and order shared by every manager window (99: the product id).
ProductSortOrder& GetProductManagerSortOrder();

class CProductManagerDlg : public CDialogBase {
public:
    // Reads the stored settings (the filter text in manager mode only). The list shows the rows of the products'
    // filter and order, read by a record of the shown columns; the products themselves may come unopened (a command
    // that needs the whole record opens them).
    CProductManagerDlg(CDBProductDetails& products, CDatabaseConnection& connection, int mode, CWnd* parent = nullptr);
    ~CProductManagerDlg() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void FillProductList();
    void UpdateControls();
    void UpdateCountLabel();
    // The ticked rows' product ids in list order: "{id}" items, or in comma form "a,b,c".
    CString GetTickedProducts(bool commaForm = false) const;
    CString GetTickedProductIdList(long& count) const;
    // The ticked rows' product ids, each once, in list order.
    std::vector<long> TickedProductIds() const;
    int GetSelectedIndex() const;
    const CProductListEntry* GetSelectedRowRecord(int& index) const;
    // Moves the recordset to the selected row's product; false when none is selected or it is not found.
    bool PositionOnSelectedProduct();
    int CountTickedProducts() const;
    int ShowSortMark();
    void ResetColumnTotals();
    CDBProductDetails& GetProducts() { return m_rs; }
    CDatabaseConnection& GetConnection() { return m_conn; }
    int GetMode() const { return m_nMode; }
    CMenu& GetMenu() { return m_menu; }
    // After a command changed products: a pause, a requery and a refill.
    void RefillAfterChange();

    void OnFind();
    void OnRefresh();
    void OnShowDeletedProducts();
    void OnTickAll();
    void OnTickSelected();
    void OnUntickSelected();
    void OnRefreshState();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListDoubleClick(NMHDR* header, LRESULT* result);
    void OnListItemChanged(NMHDR* header, LRESULT* result);
    void OnHeaderItemClick(NMHDR* header, LRESULT* result);
    void OnTimer(UINT_PTR id);
    void OnDestroy();

    // Commands of the window (ProductManagerCommands.cpp).
    void OnNew();
    void OnCopy();
    void OnViewDetails();
    void OnDelete();
    void OnUpdateDefaults();
    void OnChangeTaxRate();
    void OnAddStock();
    void OnStockLogSettings();
    void OnShowHelp();

    // File commands (ProductManagerFileCommands.cpp); their options are read with the window's and kept at OK.
    void OnFromFile();
    void OnExport();
    void ReadFileOptions();
    // Validation of the ticked products (ProductManagerValidateCommands.cpp).
    void OnProductsAndComponents();
    void OnItemsNoLongerForSale();
    void OnDuplicateItems();
    // The ticked products' SKU maps against the websites: those no longer for sale (when asked) and duplicated,
    // the ones the user chooses removed.
    void CheckOrderTypeSKUs(bool checkNotForSale);
    // The list of "[entry]" items without the item's own entry; a text with no "[" is one whole entry.
    static CString RemoveListEntry(const CString& list, const CString& item);
    // Reorder levels and kit stock of the ticked products (ProductManagerReorderCommands.cpp).
    void OnRecalculateReorderLevels();
    void OnStockFromComponents();
    // Combine the ticked products (ProductManagerCombineCommands.cpp).
    void OnCombine();
    // In-place edit of the clicked cell (ProductManagerEditCommands.cpp).
    void OnEditItem();
    // List tools (ProductManagerListTools.cpp): the right-click menu with its totals, copying, printing and the
    // choice of fields shown.
    void OnListRightClick(NMHDR* header, LRESULT* result);
    void OnCopyCell();
    void OnCopyRow();
    void OnPrint();
    void OnCustomise();
    // Reads the field list again, rebuilds the columns and refills the list.
    void RebuildColumns();
    // Reads the field list (one use more), makes the columns and the filter field choices.
    void LoadColumns();
    void SaveFileOptions();

    // Website choice and Details commands (ProductManagerWebsiteCommands.cpp). The choice: false when there is no
    // website (noneMessage shown when given) or the user cancelled; a lone website is taken without asking unless
    // alwaysAsk.
    bool ChooseWebsite(bool alwaysAsk, const char* noneMessage, WebsiteCandidate& chosen);
    void OnWebsiteOptions();
    void OnUpdateWebsiteLinks();
    void ReadWebsiteOptions();
    // "ImportProductLimitEbay" only with withLimit (when the window closes).
    void SaveWebsiteOptions(bool withLimit);
    // The website's products (stock levels only, or whole) as a product data file: its path, or empty after the
    // run's lines were shown. The wait window is closed on the way.
    CString DownloadWebsiteProducts(const WebsiteCandidate& website, const CString& skuList, bool stockOnly,
                                    std::unique_ptr<CWaitWindow>& wait);
    // Website stock (ProductManagerStockCommands.cpp).
    void OnSendWebsiteStock();
    void OnFetchWebsiteStock();
    void OnAmazonNoticeTimer();
    void OnWebsiteNoticeClick();
    // Shows or hides the notice icon (1965) and text (1082), and sets the text; the stock update calls it.
    void ShowWebsiteNotice(bool showIcon, bool showText, const CString& text);
    // The notice controls made to report clicks, then hidden.
    void InitWebsiteNotice();
    void SendStockToWebsites(const CString& ids, long connectId);
    // Products from websites (ProductManagerImportCommands.cpp); mode 0 all, 1 the ticked products, 2 typed SKUs.
    void ImportProductsFromWebsite(int mode);
    void OnImportAllProducts();
    void OnImportTickedProducts();
    void OnImportEnteredSkus();
    bool ListSkusToImport(int mode, const WebsiteCandidate& website, CString& skuList);
    bool ImportDownloadedProducts(const CString& path, const WebsiteCandidate& website, const CString& skuList);
    int m_nImportGetDetails = 65527;
    int m_nImportGetDetails2 = 3;
    CString m_strImportScale = "30";
    bool m_bImportLimitEbay = false;
    // Set while a timer tick runs, so that ticks never overlap.
    bool m_bTimerBusy = false;
    CNotifyStatic m_noticeIcon, m_noticeText;

    ProductFileImportChoices m_importChoices;
    ProductExportChoices m_exportChoices;

    CListCtrl m_list;
    CComboBox m_filterFields;
    CIconButton m_buttons[9];

    CString m_strFindText;
    CString m_strFilterText;
    int m_nFilterChoice = 0;
    BOOL m_bTickAll = FALSE;
    BOOL m_bShowDeleted = FALSE;
    BOOL m_bShowFirst = FALSE;
    int m_nShowFirstCount = 1000;
    bool m_bSetCheckWhenSelect = false;
    CString m_strCurrencySymbol;

    DECLARE_MESSAGE_MAP()

private:
    void ReadControls();
    void SaveSettings();
    void ApplyListFont();
    void FreeRowRecords();
    // The entries in the window's sort order, inserted with their ticks.
    void InsertEntries(std::vector<CProductListEntry*>& entries, const CProductTickSet& ticked);
    void SortRows();
    void SetTickOfAllRows(bool tick, bool selectedOnly);
    bool PreTranslateKey(const KeyDownMessage& key);
    std::vector<const CProductListRow*> TickedRows() const;
    const CProductListEntry* EntryAt(int index) const;

    CDBProductDetails& m_rs;
    CDatabaseConnection& m_conn;
    int m_nMode;
    // The filter and bound values the caller opened the recordset with.
    CString m_strCallerFilter;
    CDBParams m_callerParams;
    bool m_bFilterApplied = false;
    bool m_bBusy = false;
    bool m_bInClick = false;
    bool m_bFieldsLoaded = false;
    int m_nClickedRow = -1;
    int m_nClickedColumn = -1;
    int m_nColumnCount = 0;
    UINT_PTR m_nTimer = 0;
    std::vector<double> m_columnTotals;
    std::vector<std::unique_ptr<CProductListEntry>> m_entries;
    CImageList m_images;
    CMenu m_menu;
};
