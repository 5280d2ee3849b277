// CCustomerManager: the customer and supplier manager (dialog 211) over the
// caller's TCustomer recordset, in manage mode or to select one row.
#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "core/ui/DialogBase.h"
#include "core/ui/IconButton.h"
#include "import/CustomerDetailsStore.h"
#include "orders/CustomerManagerSettings.h"
#include "orders/ui/CustomerList.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ImageList.h"

class CDatabaseConnection;
class CTVLOAddress;
struct KeyDownMessage;

// A row's item data: its texts in column order and its nCustSeq.
struct CCustomerListItem {
    std::vector<CString> texts;
    long custSeq = 0;
    long state = 0;  // nState: 0 live, else deleted
};

// A row to insert: its item, tick and selection.
struct CustomerListRow {
    CCustomerListItem* item;
    bool checked;
    bool selected;
};

class CCustomerManager : public CDialogBase {
public:
    // typeToShow: -1 the saved address-type choice, 0 all, 1 invoice, 2 delivery, 3 suppliers (no radios).
    CCustomerManager(int typeToShow, const char* typeWord, CTVLOAddress& recordset, CDatabaseConnection& connection,
                     bool manageMode, CWnd* parent = nullptr);
    ~CCustomerManager() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDestroy();

    void FillList(bool rebuildColumns);
    void OnFind();
    void OnRefresh();
    void OnShowAllDetails();
    void OnShowDeleted();
    void OnFilterOption();
    void OnTickAll();
    void OnNew();
    void OnCopy();
    void OnViewDetails();
    void OnDelete();
    void OnImport();
    void OnExport();
    void OnShowOrders();
    void OnCheckSelected();
    void OnUncheckSelected();
    void OnRefreshState();
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListDoubleClick(NMHDR* header, LRESULT* result);
    void OnListItemChanged(NMHDR* header, LRESULT* result);
    void OnHeaderClick(NMHDR* header, LRESULT* result);
    void OnContextMenu(CWnd* window, POINT point);

    // The first selected row, or -1.
    int GetSelectedIndex() const;
    // Moves the recordset to the selected row's customer; false when there is none.
    bool PositionOnSelected();
    // "{nCustSeq}" of every ticked row.
    CString GetCheckedIds() const;
    // The nCustSeq of every ticked row, and whether there is one.
    std::unordered_set<long> GetCheckedCustSeqs() const;
    bool AnyChecked() const;
    const CCustomerManagerSettings& GetSettings() const { return m_settings; }

    CCustomerList m_list;
    CComboBox m_filterChoice;
    CIconButton m_buttons[8];

    DECLARE_MESSAGE_MAP()

private:
    bool IsSupplier() const { return m_strType == "Supplier"; }
    void ReadControls();
    void SetupColumns();
    void SaveColumnWidths();
    void UpdateButtons();
    void UpdateStatusText();
    void FreeItemData();
    // Inserts the items in the order of the sort state (ticks and selection kept by item).
    void SortRows();
    void InsertRows(std::vector<CustomerListRow>& rows);
    void SetAllChecks(bool checked, bool selectedOnly);
    bool PreTranslateKey(const KeyDownMessage& key);
    // The values of the recordset's current row.
    CustomerDetailsValues CurrentValues() const;
    // Opens the details dialog and stores what it accepted; false when nothing was stored.
    bool EditDetails(bool existing, long type, CustomerDetailsValues values, long custSeq);
    bool ImportCustomers();
    std::vector<CString> RowTexts() const;

    int m_nTypeToShow;
    CString m_strType;
    CTVLOAddress& m_rs;
    CDatabaseConnection& m_conn;
    bool m_bManageMode;
    // The filter the caller opened the recordset with.
    CString m_strCallerFilter;
    CCustomerManagerSettings m_settings;
    bool m_bFilterApplied = false;
    bool m_bBusy = false;
    bool m_bInClick = false;
    int m_nLastRow = -1;
    int m_nLastColumn = -1;
    std::vector<std::unique_ptr<CCustomerListItem>> m_items;
    CImageList m_images;
};

// The manager in select mode over the caller's suppliers: TRUE with the recordset
// left on the supplier chosen, FALSE after Cancel.
BOOL SelectSupplierInManager(CWnd* parent, CTVLOAddress& suppliers, CDatabaseConnection& connection);
