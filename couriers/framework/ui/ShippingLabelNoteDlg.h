// CShippingLabelNoteDlg: "Shipping Label" (367): where and how the Click &
// Drop export writes the order note on the label image.
#pragma once

#include "core/ui/DialogBase.h"
#include "couriers/framework/ClickAndDropSettings.h"

class CShippingLabelNoteDlg : public CDialogBase {
public:
    explicit CShippingLabelNoteDlg(CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    ClickAndDropNoteSettings m_settings;
};
