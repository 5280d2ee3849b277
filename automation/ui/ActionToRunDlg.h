// CActionToRun: dialog 564 "Action to run", the choice of the task that "&Run Now" runs.
#pragma once

#include "automation/ScheduleOptions.h"
#include "core/ui/DialogBase.h"
#include "platform/ui/ListCtrl.h"

class CActionToRun : public CDialogBase {
public:
    explicit CActionToRun(const CScheduleOptions& options, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnListDblClk(NMHDR* header, LRESULT* result);

    const CScheduleOptions& m_options;
    // The chosen task after OK.
    int m_nChosen = 0;
    CListCtrl m_list;

    DECLARE_MESSAGE_MAP()
};
