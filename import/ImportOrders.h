// The Import Orders settings object: the import types ("ImportSettings%d"), the
// option sets and every setting the Import Orders dialog loads and saves.
// The import engine and the dialog build on it.
#pragma once

#include "import/ImportSettingsRecord.h"
#include "import/ImportTypeEntry.h"
#include "import/ImportTypeOptions.h"
#include "platform/Types.h"

constexpr int kMaxImportTypes = 100;

// What one Seller Central report run gave the engine.
struct CAmazonRunLists {
    bool result = false;
    long count = 0;
    CString imported;
    CString outOfStock;
    CString changed;
};
// Whether a Seller Central download runs; waiting for it to end (windowless runs have no timer).
bool IsAmazonDownloadRunning();
void WaitForAmazonDownload();
// Answers of the question how to use a report without item prices.
enum : int { kAmazonCancelReport = 0, kAmazonUnshippedList = 1, kAmazonOrdinaryReport = 2 };
// The window layer's question (dialog 290); without one the report is taken as the unshipped list.
void SetAmazonShippedReportPrompt(int (*ask)());
constexpr int kImportListColumns = 6;

class CImportOrders {
public:
    CImportOrders(bool engineFlag, HWND mainWindow, const CString& siteName, bool productsAllowed,
                  bool centralInvoiceNumbers, const CString& centralDatabase, bool settingsEditable,
                  HWND parent = nullptr);
    virtual ~CImportOrders() = default;
    CImportOrders(const CImportOrders&) = delete;
    CImportOrders& operator=(const CImportOrders&) = delete;

    // Writes the import types and the settings (the dialog takes back its list edits first).
    void SaveSettings();
    // The option set of the current type into m_options, and back.
    void LoadTypeOptions();
    void SaveTypeOptions();
    // -1: common set ("OrderSeparateSettings" off, or a row without entry); -2: no row selected.
    long GetSelectedTypeId() const;
    long NextTypeId() const;
    // Index of the entry shown in a list row (the rows list the entries in use), or -1.
    int EntryOfRow(int row) const;
    // Appends a new entry (false when the table is full).
    bool AddType(const ImportTypeEntry& entry);
    // Unattended mode for the automation program's next import: the site, the type ("name [type name]") and
    // whether the import runs the order-processing tasks itself.
    void SetAutomationRun(const CString& site, const CString& importType, bool processAfterImport);
    // The unattended import of the kept site and type, with the state the main program sets up at its start and
    // at a change of site; silent mode and the unattended mode end on every way out.
    void RunAutomatedImport();
    // The same run, except that a Seller Central download it starts is left running: true while that download
    // runs, and the unattended mode and silent mode then stay until FinishAutomatedImport. False when the run is
    // over, imported or not: nothing is left to finish.
    bool StartAutomatedImport();
    // Imports the report of the finished download, or with cancel stops the download first, under the same
    // preparation; then ends both modes. True when orders were imported.
    bool FinishAutomatedImport(bool cancel);
    // The import engine: imports one order file for one import type (automatic mode:
    // the type named in autoType, "name [type name]", into the site autoSite).
    bool ImportOrders(bool readHead, const CString& path, long orderType, long typeId, const CString& typeName,
                      bool deleteAfter, int listRow, const CString& autoType = CString(),
                      const CString& autoSite = CString(), bool keepOverwrite = false, bool skipFollowUp = false);
    // A remote-file source: fetches the definition's file into the program folder; its local path, or empty.
    CString DownloadRemoteFile(const CString& definition, long typeId, const CString& typeName, int listRow);
    // The retrieval step of a "#" web or remote source: the local order file to import, or empty
    // (nothing to import now). The retrieved file is deleted by the import that follows.
    CString RetrieveWebOrders(const CString& definition, long orderType, long typeId, const CString& typeName,
                              int listRow);
    CString RetrieveShopifyOrders(const CString& definition, long typeNumber, const CString& typeName, int listRow);
    CString RetrieveMagentoOrders(const CString& definition, long typeNumber, const CString& typeName, int listRow);
    CString RetrieveEbayOrders(const CString& definition, long typeNumber, const CString& typeName, int listRow);
    // The engine's run of a Seller Central report (order type 3).
    bool ImportAmazonReport(const CString& path, const CString& connectionText, const CString& head,
                            const CImportSettingsRecord& record, long typeId, const CString& typeName,
                            bool overwriteProducts, bool overwrite, bool quietAsk, CAmazonRunLists& lists);
    // The Seller Central step: the downloaded report's path when it waits to be imported, else empty
    // (a download was started on its worker thread, runs already, or could not start).
    CString RetrieveAmazonReport(const CString& definition, long typeNumber, const CString& typeName, int listRow,
                                 const CString& siteName);
    // The timer's import of a finished download; true when a report was imported. refresh: the
    // dialog's controls want refreshing.
    bool ImportDownloadedAmazonReport(bool* refresh = nullptr);
    // Aborts a running download.
    void CancelAmazonDownload();
    // Removes the file the last download fetched when the definition asks for it; the definition's remote file.
    CString RemoveRemoteFile(const CString& definition);
    // Appends a run's order numbers and out-of-stock products to the run lists.
    void AddToImportRunLists(const CString& orders, const CString& outOfStock);
    // The run settings of the entry, with the caller's working numbers.
    CImportSettingsRecord BuildSettingsRecord(int entryIndex, bool overwrite, CString* nextInvoiceNumber,
                                              CString* nextSku) const;

    // Construction arguments.
    bool m_bEngineFlag;
    HWND m_hMainWindow;
    CString m_strSiteName;
    bool m_bProductsAllowed;
    bool m_bCentralInvoiceNumbers;
    CString m_strCentralDatabase;
    bool m_bSettingsEditable;
    HWND m_hParent;

    ImportTypeEntry m_aTypes[kMaxImportTypes];
    int m_nTypeCount = 0;
    // The dialog's list: selected row (-1 none) and column widths.
    int m_nSelectedRow = -1;
    int m_aColumnWidths[kImportListColumns] = {130, 124, 147, 104, 86, 82};
    // Unattended mode: no control is read, messages go to the log; a run without a window imports the entry of
    // m_nAutomaticEntry.
    bool m_bAutomationRun = false;
    int m_nAutomaticEntry = -1;
    ImportTypeOptions m_options;
    // Unattended mode: the site to open and the type to run ("name [type name]").
    CString m_strAutomationSite;
    CString m_strAutomationImportType;
    // The import itself runs the order-processing tasks on the orders it imported.
    bool m_bProcessAfterImport = false;
    // Comma lists over all runs of this object: imported nOrderSeq and out-of-stock product ids.
    CString m_strRunOrders;
    CString m_strRunOutOfStock;
    long m_nLastImportCount = 0;
    // Orders of the last run that were begun but not written (its file was not imported whole).
    long m_nLastNotImportedCount = 0;
    // The server path of the file the last remote download fetched.
    CString m_strRemotePath;
    DWORD m_dwWaitAfterFile = 1000;  // the pause after each file (benchmarks set none)

    CString m_strLastInvoiceNumber = "00000001";
    bool m_bUseInvoiceNumber = false;
    long m_nInvoiceSeqInc = 1;
    bool m_bVerbose = false;
    bool m_bSeparateSettings = false;
    bool m_bProcessSelect = false;
    bool m_bProcessShip = false;
    bool m_bProcessUnship = false;
    bool m_bProcessPaid = false;
    bool m_bProcessInvoice = false;
    bool m_bProcessCourierLabel = false;
    bool m_bProcessPackingList = false;
    bool m_bProcessPickingList = false;
    CString m_strProcessBatchSize = "1000";
    long m_nProcessInBatches = 0;
    bool m_bProcessFormatAddress = false;
    bool m_bCancelOption = false;
    long m_nCancelOptionType = 0;
    CString m_strCancelOptionFile;
    CString m_strCancelOptionServer;
    CString m_strCancelOptionPassword;  // plain in memory; stored scrambled
    bool m_bCancelOptionPassive = false;
    long m_nCancelOptionPort = 21;
    long m_nCancelOptionTimeout = 30;
    CString m_strCancelOptionUsername;
    CString m_strCancelOptionFolder;
    bool m_bCancelOptionRemote = false;
    long m_nUnpaidColour = -1;
    bool m_bAutoCombine = false;
    long m_nAutoCombineVals = 47;
    bool m_bAutoCombineMerge = false;
    bool m_bAutoCombineColour = false;
    long m_nAutoCombineColourVal = -1;
    bool m_bAutoCombineCountry = false;
    CString m_strAutoCombineCountryList = "United Kingdom,Ireland";
    bool m_bImportProductDetails = true;
    bool m_bOverwriteProduct = false;
    bool m_bAddProductDetails = false;
    long m_nProductDetailMask = 65527;
    long m_nProductDetailMask2 = 3;
    CString m_strProductScaleText = "30";
    bool m_bLimitEbay = false;
    bool m_bUpdateStock = false;
    bool m_bUpdateStockRemote = false;
    CString m_strProductSection = "Products";
    bool m_bProductSkuAuto = false;
    CString m_strProductSkuValue = "SKU00001";
    bool m_bAutostartAutomation = false;

private:
    void LoadTypes();
    void LoadSettings();
    void SaveProcessingSettings();
    long OptionSetIdForLoading() const;
};

// "Autostart Automation" alone, for the main window.
bool IsAutostartAutomation();
