// CSelectColour: the Select colour dialog that offers the site's highlight colours for a rule.
#pragma once

#include <memory>
#include <vector>

#include "core/ui/DialogBase.h"
#include "database/DatabaseConnection.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ListCtrl.h"

class CSelectColour : public CDialogBase {
public:
    explicit CSelectColour(CWnd* parent = nullptr);
    ~CSelectColour() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose();
    void OnDestroy();
    void OnClickList(NMHDR* header, LRESULT* result);
    void OnDblClk(NMHDR* header, LRESULT* result);
    void LoadColours();

    struct Entry {
        long seq = 0;
        CString name;
        COLORREF colour = 0;
    };
    // The colour of the clicked row's entry, else of the first entry read.
    COLORREF GetChosenColour() const;
    const std::vector<Entry>& GetEntries() const { return m_entries; }

    CListCtrl m_list;
    int m_nClickedRow = -1;
    size_t m_nClickedEntry = 0;  // the clicked row's entry, kept after the list is gone
    bool m_bClosing = false;
    HICON m_hIcon = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    std::vector<Entry> m_entries;  // at most 255
    std::unique_ptr<CDatabaseConnection> m_db;
};
