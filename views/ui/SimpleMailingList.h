// The "Main" page of the mailing-list sheet: the address view and the orders
// the list reads, over its settings record.
#pragma once

#include "platform/ui/DateTimeCtrl.h"
#include "platform/ui/PropertyPage.h"
#include "views/SimpleMailingListSettings.h"

class CSimpleMailingList : public CPropertyPage {
public:
    CSimpleMailingList();
    static CPropertyPage* CreateObject() { return new CSimpleMailingList; }

    void LoadSettings() { m_settings.LoadSettings(); }
    // Writes the settings only when the page has been shown.
    void SaveSettings();
    // The view name and the page's conditions appended to where; false, with
    // where unchanged, when the choices are not valid.
    bool BuildSelection(CString& where, CString& viewName);

    BOOL OnInitDialog() override;
    // Reads the controls into the record when the page is left or the sheet closes.
    void DoDataExchange(CDataExchange* dx) override;

    CSimpleMailingListSettings m_settings;
    BOOL m_bShown = FALSE;
    CDateTimeCtrl m_fromDate, m_fromTime, m_toDate, m_toTime;

protected:
    void ReadControls();
    void WriteControls();
    void OnUpdateControls();
    DECLARE_MESSAGE_MAP()
};
