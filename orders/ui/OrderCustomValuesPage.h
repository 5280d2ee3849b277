// The "Custom values" page of the order details sheet: the order's fifty
// custom values, of which only those the user changed are written, and the
// renaming of a value's caption for the current view.
#pragma once

#include "core/ui/ColourLabel.h"
#include "orders/CustomValueNames.h"
#include "orders/ui/OrderDetailsPage.h"

class COrderCustomValuesPage : public COrderDetailsPage {
public:
    enum : int { POSITION = 4 };
    COrderCustomValuesPage(COrderDetailsShared* shared, CCustomValueNames* names);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    void LoadValues();
    // A click of name button n (0-based).
    void OnRenameCustomValue(int index);

    CString m_strValue[TVLO_CUSTOM_VALUE_COUNT];
    bool m_bValueChanged[TVLO_CUSTOM_VALUE_COUNT] = {};
    int m_bHideUnused;
    // Whether the order has a TCustomValues row, and its values as loaded.
    bool m_bHasRow = false;
    CString m_strLoaded[TVLO_CUSTOM_VALUE_COUNT];

protected:
    void ApplyReadOnly(bool readOnly) override;
    void ReloadData() override { LoadValues(); }

private:
    bool SaveValues();
    bool IsUnused(int index) const;

    CCustomValueNames* m_pNames;
    CColourLabel m_info;
};
