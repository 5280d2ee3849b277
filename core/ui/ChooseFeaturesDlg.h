// The dialog that ticks features on and off, one check box for each bit of two feature sets.
#pragma once

#include "platform/ui/Dialog.h"

class CChooseFeaturesDlg : public CDialog {
public:
    CChooseFeaturesDlg(UINT featuresA, UINT featuresB, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    UINT m_nFeaturesA;
    UINT m_nFeaturesB;
    int m_checksA[32] = {};
    int m_checksB[32] = {};
};
