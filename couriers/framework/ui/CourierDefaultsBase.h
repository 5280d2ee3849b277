// CCourierDefaultsBase: the base of every courier settings page, with the
// label printer list and the two label check boxes every courier page has.
#pragma once

#include "couriers/framework/CourierCommonSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertyPage.h"

// The common settings are a virtual base, shared with a settings record that
// a page also is: a page class names the courier id in its own constructor.
class CCourierDefaultsBase : public CPropertyPage, public virtual CCourierCommonSettings {
public:
    // For dynamic creation: courier 0, reads nothing.
    CCourierDefaultsBase();
    // The page on its dialog, with the courier's common label settings read.
    CCourierDefaultsBase(UINT dialogId, int courierId);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CComboBox m_cmbPrinter;

protected:
    // "No Printer - Do not print" and the CUPS printers; empty when CUPS lists none.
    void FillPrinterList();
    // The entry equal to the printer name (exact; a later one wins), else entry 0.
    void SelectPrinter();

    DECLARE_MESSAGE_MAP()
};
