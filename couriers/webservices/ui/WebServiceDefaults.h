// The pages of the web-service couriers: Royal Mail Click & Drop (6306, 16),
// Evri (6305, 15) and Amazon Shipping (6296, 5). Each keeps the enable box
// and the label settings of every courier page, and opens the services dialog.
#pragma once

#include "couriers/framework/ui/CourierDefaultsBase.h"

// Registers the pages' templates with the window layer (each page calls it).
void RegisterWebServicePageResources();

class CWebServiceDefaults : public CCourierDefaultsBase {
public:
    void DoDataExchange(CDataExchange* dx) override;
    // Writes the common settings and, when the page was shown, its own.
    void Save();
    void OnSetupServices();

    int m_nEnabled = 1;

protected:
    CWebServiceDefaults(UINT dialogId, int courierId);

    DECLARE_MESSAGE_MAP()
};

class CClickAndDropDefaults : public CWebServiceDefaults {
public:
    CClickAndDropDefaults();
    void OnRemoveLabels();
    void OnLabelSetup();

    DECLARE_MESSAGE_MAP()
};

class CMyHermesDefaults : public CWebServiceDefaults {
public:
    CMyHermesDefaults();
};

class CAmazonPrimeDefaults : public CWebServiceDefaults {
public:
    CAmazonPrimeDefaults();
};
