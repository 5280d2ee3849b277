// CPellorisDlg: the main window of QW_TVLO (dialog 102): the order list with
// its filters, the processing buttons and the menu of every command.
#pragma once

#include "core/ui/DialogBase.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/MainWindowSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ToolBar.h"

class CDataView;
class CViewField;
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
    void OnRefreshOrders();
    // Command 32879: the Change Site dialog; after OK the chosen site is opened, upgraded and listed.
    void OnSite();
    // The refresh of a command's end: the buttons again, and the list re-read.
    void UpdateButtonTexts();
    // Finds the next row whose texts hold the search text (F3, button 1033).
    void OnSearch();
    void TickAllOrders();
    void UntickAllOrders();
    // The ids of the ticked rows, comma-separated; false when none is ticked.
    bool GetTickedOrderIds(CString* ids, bool allRows);
    // Print and preview of invoices, packing lists and the summary reports (PellorisPrintCommands.cpp).
    void InstallPrintCommands();
    void PrintOrderDocuments(long kind, bool invoice);
    // Shows the text in the info bar for so many timer ticks.
    void ShowInfoBarText(const char* text, int ticks);
    // Whether a menu command is enabled as its popup opens.
    bool IsCommandEnabled(UINT commandId);

    void OnClose();
    void OnDestroy();
    void OnTimer(UINT_PTR id);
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
    CMenu m_menu;
    CToolBarCtrl m_toolBar;
    // The toolbar's pictures (bitmaps 191 and 192) and the rows' state images (bitmap 199).
    CImageList m_toolImages;
    CImageList m_toolDisabledImages;
    CImageList m_rowImages;
    bool m_bClosing = false;
    bool m_bTicking = false;
    bool m_bQuerying = false;
    // The main timer's steps run while enabled, one tick at a time.
    bool m_bTimerStepsEnabled = true;
    bool m_bTickRunning = false;
    UINT_PTR m_nTimerId = 0;
    // The list's sort: its column (-1 none) and direction.
    int m_nSortColumn = -1;
    bool m_bSortAscending = true;
    int m_nRecordType = 0;

    DECLARE_MESSAGE_MAP()

private:
    void BuildColumns();
    void CreateToolBar();
    void FillStatusCombo();
    void PrepareFilterRow();
    void UpdateFilterRow();
    void HideUnbuiltControls();

    CDataView* m_pDataView = nullptr;
    // The window's commands by id; the ones not installed say they are not available yet.
    CMainWindowCommands m_commands;
    CUIntArray m_arrDisplayOrder;
};
