// CHighlightColourManager: the Highlight Colour Manager, where the user lists, adds, edits, deletes and reorders
// the site's highlight colours, restores the default set and chooses whether the main window counts the orders
// of each colour.
#pragma once

#include <memory>
#include <vector>

#include "core/ui/ColourButton.h"
#include "core/ui/DialogBase.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ListCtrl.h"
#include "views/HighlightColours.h"

class CDatabaseConnection;

class CHighlightColourManager : public CDialogBase {
public:
    explicit CHighlightColourManager(CWnd* parent = nullptr);
    ~CHighlightColourManager() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // "Cl&ose": the save question first; Cancel to it keeps the window open.
    void OnOK() override;
    // Escape and the hidden Cancel button do nothing; the close box ends the window with IDCANCEL.
    void OnCancel() override;
    void OnClose();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The system menu's "&Manage assistant messages...".
    void OnSysCommand(UINT id, LPARAM lParam);

    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListDoubleClick(NMHDR* header, LRESULT* result);
    void OnListItemChanged(NMHDR* header, LRESULT* result);
    void OnNewColour();
    void OnEditColour();
    void OnDeleteColour();
    void OnMoveUp() { MoveSelected(-1); }
    void OnMoveDown() { MoveSelected(1); }
    void OnRestoreDefaults();
    void OnSaveColours() { SaveColours(); }
    // Writes the totals setting, then asks to save changed colours; the answer (IDNO when nothing was asked,
    // IDCANCEL also when the save failed).
    int SaveColours();
    void LoadColours();

    // "IncludeHLTotals", read by the constructor.
    BOOL m_bIncludeTotals;
    CHighlightColourTable m_table;
    bool m_bChanged = false;
    CListCtrl m_list;
    CColourButton m_editButton;

    DECLARE_MESSAGE_MAP()

private:
    HICON m_hIcon = nullptr;
    void UpdateButtons();
    void AddRow(int position, int entry);
    void SelectRow(int row);
    int SelectedRow() const;
    void MoveSelected(int by);
    void RememberClickedRow(const NMHDR* header);
    std::vector<int> ListedEntries() const;

    std::unique_ptr<CDatabaseConnection> m_pConnection;
    int m_nClickedEntry = -1;
    bool m_bClosing = false;
};
