// COrderItemEdit: the Order Item dialog, in which the user adds one order line or looks at and changes one,
// over the line texts and rules of COrderItemValues.
#pragma once

#include <functional>

#include "core/ui/DialogBase.h"
#include "views/OrderItemValues.h"

class CDBProductDetails;
class CDatabaseConnection;

// The product manager shown when Find matches several products: TRUE with the recordset left on the product the
// user picked. Installed by the products windows; without it Find says that the manager is not available.
using OrderItemProductPicker =
    std::function<BOOL(CWnd* parent, CDBProductDetails& products, CDatabaseConnection& connection)>;
void SetOrderItemProductPicker(OrderItemProductPicker picker);
const OrderItemProductPicker& GetOrderItemProductPicker();

class COrderItemEdit : public CDialogBase {
public:
    COrderItemEdit(bool editable, const CString& currencyPrefix, bool allowProductChanges, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnCodeKillFocus();
    void OnFind();
    void OnMoreProductDetails();
    void OnQuantityKillFocus();
    void OnTaxKillFocus();
    void OnPriceKillFocus();
    void OnQuantityShippedKillFocus();
    void OnShowInclusivePrices();
    void OnOverrideTax();

    // The fields; the caller may set them before DoModal and reads them after IDOK.
    COrderItemValues m_values;
    // The currency prefix of every amount (a chosen product's currency replaces it).
    CString CurrencyPrefix() const { return m_values.m_format.CopyString(); }

    DECLARE_MESSAGE_MAP()

private:
    void SetTaxLabels();
    // Fills the line from the product the recordset stands on; withQuantity sets the quantity to 1.
    void TakeProduct(const CDBProductDetails& product, bool withQuantity);
    BOOL SelectProduct(CDBProductDetails& products, CDatabaseConnection& connection);
    bool m_bEditable;
    bool m_bAllowProductChanges;
};
