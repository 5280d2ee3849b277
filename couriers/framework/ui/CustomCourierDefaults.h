// CCustomCourierDefaults: the page of one custom courier (6298): enabled,
// name, its services and the tracking text for the web shops. The service
// list is written at the sheet's OK, the rest by SaveSettings.
#pragma once

#include "couriers/framework/ui/CourierDefaultsBase.h"
#include "platform/Collections.h"
#include "platform/ui/ListBox.h"

class CCustomCourierDefaults : public CCourierDefaultsBase {
public:
    // For dynamic creation: an empty page that reads nothing.
    CCustomCourierDefaults();
    // Reads the courier's settings and names (courier ids 6 to 12 and 17 to 21).
    explicit CCustomCourierDefaults(int courierId);
    ~CCustomCourierDefaults() override = default;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnServiceListChanged();
    void OnEnableCourier();
    void OnEditService();
    void OnAddService();
    void OnDeleteService();
    void SaveSettings();

    // The shipped service whose code every service of the custom courier takes.
    static long TemplateServiceId(int courierId);
    // The sheet's tab of the courier's page; -1 for no custom courier.
    static int TabIndex(int courierId);

    int m_nEnabled = 1;
    CString m_strTrackingText;
    CListBox m_lstServices;
    CString m_strCourierName;
    CString m_strTemplateServiceName;
    CString m_strTemplateServiceCode;
    CUIntArray m_deletedServiceIds;

    DECLARE_MESSAGE_MAP()
};
