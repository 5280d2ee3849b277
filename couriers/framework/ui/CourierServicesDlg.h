// CCourierServicesDlg: "Setup Courier Service Fields" (313), the services of
// one courier in two lists, those offered and those chosen; OK stores the
// choice in the user's courier file at once.
#pragma once

#include "core/ui/DialogBase.h"
#include "platform/ui/ListBox.h"

class CCourierServicesDlg : public CDialogBase {
public:
    CCourierServicesDlg(int courierId, CWnd* parent = nullptr);
    ~CCourierServicesDlg() override = default;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnAddService();
    void OnRemoveService();
    void OnExportServices();
    void OnAvailableDblClick();
    void OnSelectedDblClick();
    void OnSelChange();
    void FillServiceLists();

    CListBox m_lstSelected;
    CListBox m_lstAvailable;
    int m_nCourierId;

    DECLARE_MESSAGE_MAP()

private:
    // Moves the selected entries of one list into the other.
    void MoveSelected(CListBox& from, CListBox& to);
};

// What every courier page's "&Setup available services" does: the dialog for
// the courier, no parent window, its answer unused; errors reported.
void OpenCourierServicesDialog(int courierId);
