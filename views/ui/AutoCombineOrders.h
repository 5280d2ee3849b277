// CAutoCombineOrders: "Automatic Order Combining", which delivery fields must
// match and what to do with the orders found; the caller keeps the values.
#pragma once

#include "core/ui/ColourLabel.h"
#include "platform/ui/BitmapComboBox.h"
#include "platform/ui/Dialog.h"

class CHighlightColourTable;

// Bits of the order fields to match.
enum : int {
    AUTO_COMBINE_NAME = 1,
    AUTO_COMBINE_COMPANY = 2,
    AUTO_COMBINE_ADDRESS1 = 4,
    AUTO_COMBINE_POSTCODE = 8,
    AUTO_COMBINE_COUNTRIES = 16,
    AUTO_COMBINE_ADDRESS2 = 32,
};

class CAutoCombineOrders : public CDialog {
public:
    // colours: the main window's highlight colours, or null (the combo then stays empty).
    explicit CAutoCombineOrders(const CHighlightColourTable* colours, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Refuses no field ticked; writes "IncludeMemoInOrders".
    void OnOK() override;
    void UpdateControls();

    const CHighlightColourTable* m_pColours;
    int m_nFieldsToCheck = 0;
    int m_bCombine = 0;
    int m_bChangeColour = 0;
    // A colour ID, -1 for none.
    long m_nColour = 0;
    int m_bIncludeMemo = 1;
    CString m_strCountries;

    CColourLabel m_note;
    CBitmapComboBox m_cmbColour;

private:
    int m_bField[6] = {};

    DECLARE_MESSAGE_MAP()
};
