// CTaxSplitOptionsDlg: the base of an import type's options dialog that is the
// tax-split group and a few boxes: enabling, caption and OK.
#pragma once

#include "platform/ui/Dialog.h"

class CTaxSplitOptionsDlg : public CDialog {
public:
    // The controls enabled, then "<name> Options" of the type at its position in the type list.
    BOOL OnInitDialog() override;
    // The settings saved once the controls' values are taken; the dialog stays on a refusal or a failure.
    void OnOK() override;
    // The tax-split group's rule (EnableTaxSplitControls).
    virtual void UpdateControls();

    // The Import Orders dialog's "Split TAX out at &:" (it only enables controls).
    bool m_bTaxSplitAllowed;
    long m_nTypeId;

protected:
    struct Shape {
        int nTypePosition;  // of the caption's type name
        int32_t nInitErrorCode;
        int32_t nOkErrorCode;
    };
    CTaxSplitOptionsDlg(UINT templateId, const Shape& shape, bool taxSplitAllowed, long importTypeId, CWnd* parent);
    virtual void SaveSettings() = 0;
    DECLARE_MESSAGE_MAP()

private:
    Shape m_shape;
};
