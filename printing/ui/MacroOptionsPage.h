// CMacroOptionsPage: the "Printing Fields" page of the options sheet: the
// site's print fields in the order they are used, saved to TText on OK, and
// three address settings that the main window copies in and out.
#pragma once

#include "core/ui/ColourLabel.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/PropertyPage.h"
#include "printing/PrintFieldStore.h"

// Edits one print field; true on OK. Without one installed the Printing Field dialog does it.
using PrintingFieldEditor = bool (*)(CPrintFieldRow& row, bool preset, CWnd* parent);
void SetPrintingFieldEditor(PrintingFieldEditor editor);

class CMacroOptionsPage : public CPropertyPage {
public:
    CMacroOptionsPage();

    // The rows of TText of the connection (none: of the current site), the standard rows made for an empty table.
    void LoadFields(CDatabaseConnection* connection = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    // The column widths, then, when the values are valid, the rows (once any was changed).
    void OnOK() override;
    void OnAdd();
    void OnCopy();
    void OnEdit();
    void OnDelete();
    void OnMoveUp() { Move(-1); }
    void OnMoveDown() { Move(+1); }
    void OnListChanged(NMHDR* header, LRESULT* result);
    void OnListDoubleClick(NMHDR* header, LRESULT* result);
    void UpdateButtons();

    // Entries are added at the end and never removed; the list's item data is an entry's index.
    CPrintFieldStore m_store;
    bool m_bChanged = false;
    int m_nIncludeCountry = -1;
    int m_nAddressWidth = 0;
    int m_bEUFormat = 0;
    int m_nPageNumber = 0;

    CListCtrl m_list;
    CColourLabel m_note;

private:
    void SetRowTexts(int row, const CPrintFieldRow& entry);
    int InsertListRow(int position, int entry);
    int SelectedRow() const;
    void SelectRow(int row);
    void Move(int direction);

    DECLARE_MESSAGE_MAP()
};
