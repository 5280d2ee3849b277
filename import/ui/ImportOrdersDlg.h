// The Import Orders dialog (189): the import types, the import options, the
// import command with its database backup, and the processing tasks chosen
// for imported orders.
#pragma once

#include "core/ui/ColourLabel.h"
#include "core/ui/DialogBase.h"
#include "core/ui/IconButton.h"
#include "import/ImportOrders.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"

class CImportOrdersDlg : public CDialogBase {
public:
    // The arguments of the settings object (CImportOrders), which the dialog owns.
    CImportOrdersDlg(bool engineFlag, HWND mainWindow, const CString& siteName, bool productsAllowed,
                     bool centralInvoiceNumbers, const CString& centralDatabase, bool settingsEditable,
                     CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { OnClose(); }
    void OnClose();
    void OnTimer(UINT_PTR id);
    void OnCancelDownload();

    // The import command of "&Import Orders": the selected type's file, a backup
    // when the type asks for one, the engine, and the file filed under "Processed".
    void OnImportOrders();
    // Copies the site's database file into the folder and zips it; false when no backup was made.
    bool BackupDatabase(const CString& folder);

    void UpdateControls();
    void ShowTaskStatus();
    void FillTypeList();
    void InsertTypeRow(int entryIndex);
    // The rows' name, file and prompt texts and the column widths back into the types.
    void CollectListEdits();
    // The selected row, or -1.
    int GetSelectedIndex() const;

    void OnCopyProcessingInformation();
    void OnBrowseBackupFolder();
    void OnUpdateControlsCheck();
    void OnUpdateOrders();
    void OnOverwrite();
    void OnTaskCheck();
    void OnSeparateSettings();
    void OnCloseAndProcess();

    // The commands on the import types and the dialogs they open.
    void OnAddType();
    void OnEditType();
    void OnDeleteType();
    void OnOptions();
    void OnEditTasks();
    void OnCentralisedInvoiceNumbers();
    void OnUpdateWebsiteStockClicked();
    void OnWebsiteProductDetails();
    void OnSetupAutomation();
    // Selects the row, shows its options and scrolls it into view.
    void SelectRow(int row);
    // The file text of a row's type: its definition (never shown in the list), else the row's file cell.
    CString RowFileText(int row) const;
    // What the list shows of a type: its order type's name, and its file ("#" for a definition).
    static CString ListTypeName(const ImportTypeEntry& entry);
    static CString ListFileText(const CString& file);
    void OnTypeChanged(NMHDR* header, LRESULT* result);
    void OnTypeDoubleClick(NMHDR* header, LRESULT* result);

    CImportOrders m_import;
    bool m_bInitialised = false;
    bool m_bProcessAfterClose = false;
    // Set while the options of a type just added are open.
    bool m_bAdding = false;
    // Timer ticks since the Amazon stock feeds were last polled.
    int m_nTimerTicks = 0;
    bool m_bInTimer = false;
    // The pause after starting the automation program before its window is looked for.
    DWORD m_dwAutomationWait = 2000;
    // The log lines of the last import run, each followed by CR LF.
    CString m_strLastRunText;
    // The "_imq" details file the last run was written to.
    CString m_strLastDetailsFile;
    CString m_strResultText;
    CString m_strTaskStatus;
    int m_nTaxModel = 0;
    COLORREF m_highlight;

    CListCtrl m_typeList;
    CListBox m_log;
    CColourLabel m_siteLabel;
    CColourLabel m_resultLabel;
    CIconButton m_importButton;
    CIconButton m_cancelDownload;
    CIconButton m_closeProcess;
    CIconButton m_automation;
    CIconButton m_closeButton;
    CButton m_updateStock;
    CButton m_addProducts;
    CComboBox m_taxModel;
    DECLARE_MESSAGE_MAP()

private:
    // The type shown in the controls: the selected row's order type, 1 when none is selected.
    int CurrentOrderType() const;
    void ColourHiddenCells();
    void ShowRunResult(int entryIndex, int row, long count, long notImported = 0);
    void WriteDetailsFile();
};
