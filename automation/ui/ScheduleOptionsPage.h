// CScheduleOptionsPage: page 554 "Scheduler" of the "Options" sheet, over the window's scheduler object.
#pragma once

#include "automation/ScheduleOptions.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/PropertyPage.h"

class CScheduleOptionsPage : public CPropertyPage {
public:
    explicit CScheduleOptionsPage(CScheduleOptions& options);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnOK() override;

    void OnOptionClicked();
    void OnNew();
    void OnEdit();
    void OnDelete();
    void OnSetDefault();
    void OnBrowseSound();
    void OnTest();
    void OnListDblClk(NMHDR* header, LRESULT* result);
    void OnListItemChanged(NMHDR* header, LRESULT* result);
    void UpdateControls();
    // Lists the tasks again and selects the row (-1: the selected one, else row 0).
    void RefreshTaskList(int row);

    CScheduleOptions& m_options;
    CListCtrl m_list;

    DECLARE_MESSAGE_MAP()
};

// The "Options" sheet with the page alone and no Apply button. OK saves the settings; Cancel puts back the
// settings and tasks the sheet opened with. The sheet's result.
INT_PTR RunScheduleOptionsSheet(CScheduleOptions& options, CWnd* parent);
