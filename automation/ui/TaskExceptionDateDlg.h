// CTaskExceptionDate: dialog 568, one date on which a task does not run.
#pragma once

#include "platform/Time.h"
#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/Dialog.h"

class CTaskExceptionDate : public CDialog {
public:
    // A date of 0 means today.
    explicit CTaskExceptionDate(const COleDateTime& date, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;

    // The chosen date after OK.
    COleDateTime m_date;
    CDateTimeCtrl m_picker;
};
