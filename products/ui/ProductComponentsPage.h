// CProductComponentsPage: the product sheet's Components page (267): up to
// ten products this one is made from, each with its quantity.
#pragma once

#include "core/ui/ColourLabel.h"
#include "products/ui/ProductSheet.h"

class CProductComponentsPage : public CProductPage {
public:
    static constexpr int kSlots = 10;
    explicit CProductComponentsPage(COurPages& sheet);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void Save(CProductRecord& record) override;

    // Fills the slot's code, quantity and description from the product found by its id or by its code.
    void FindComponent(int slot, bool byId);
    void OnFind(UINT id);
    void OnShowWhereUsed();
    static int CodeControl(int slot) { return slot == 9 ? 1687 : 1930 + slot; }

    CString m_strCode[kSlots], m_strQty[kSlots], m_strDescription[kSlots];
    long m_nComponentID[kSlots] = {};
    int m_bShowOnOrders = 0;
    CColourLabel m_label;

    DECLARE_MESSAGE_MAP()
};
