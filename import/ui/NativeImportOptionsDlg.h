// The options dialog of a native import type: the file layout, its preset,
// tax, discount and payment status options.
#pragma once

#include "core/ui/ColourLabel.h"
#include "core/ui/HyperlinkStatic.h"
#include "import/NativeImportSettings.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"

class CNativeImportOptions : public CDialog {
public:
    // presetFormat -1 with choosePreset: the Import Format dialog asks for the preset on opening.
    CNativeImportOptions(bool taxSplitEnabled, long typeId, bool choosePreset, int presetFormat,
                         CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSplitTax() { UpdateEnabling(); }
    void OnDontSplitTax() { UpdateEnabling(); }
    void OnCompatibleHeaderClicked() { OnDiscountTaxClicked(); }
    void OnDiscountTaxClicked();
    void OnFileFormatChanged();
    void OnDateFormatChanged();

    CNativeImportSettings m_settings;
    bool m_bTaxSplitEnabled;
    long m_nTypeId;
    bool m_bChoosePreset;
    int m_nPresetFormat;
    CComboBox m_dateFormat;
    CComboBox m_preset;
    CColourLabel m_headerText;
    CColourLabel m_statusText;
    CColourLabel m_exampleText;
    CHyperlinkStatic m_helpLink;
    DECLARE_MESSAGE_MAP()

private:
    void UpdateEnabling();
    void UpdateHelpLink();
};
