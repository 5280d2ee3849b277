// COrderConverter: whether tax is split out for the current customer, and the
// split of tax from an amount.
#include "core/TextHelpers.h"
#include "import/OrderConverter.h"

// Decides from the current customer's country, address and postcode whether tax is split out, and
// works out the tax part of one amount. ShouldSplitTax reads m_arrCustomerFields, so the customer
// must be filled in before the call. SplitTaxFromAmount uses only its arguments and changes amount
// and tax in place.
bool COrderConverter::ShouldSplitTax(long addressLayout) {
    CStringArray& c = m_arrCustomerFields;
    auto upper = [](CString text) {
        text.MakeUpper();
        return text;
    };
    // The commas round the value make it match a whole entry only: "GB" is found in ",GB,FR," but
    // "G" is not. An empty value is never listed.
    auto listed = [](const CString& list, const CString& value) {
        return !value.IsEmpty() && list.Find(EncloseText(value, ",")) >= 0;
    };
    // Each text is made upper case only when its test is on.
    const CString country = m_nVatCountryFlag || m_nNoSplitFlag ? upper(c[9]) : CString();
    if (m_nVatCountryFlag && !listed(upper(EncloseText(m_strVatCountries, ",")), country)) return false;
    if (!m_nNoSplitFlag) return true;
    const CString first = upper(addressLayout == 1 ? c[4] : c[6]);
    const CString second = upper(addressLayout == 1 ? c[5] : c[7]);
    const CString county = upper(c[7]);
    const CString noSplit = upper(EncloseText(m_strNoSplitLocations, ","));
    if (listed(noSplit, second) || listed(noSplit, county) || listed(noSplit, first) || listed(noSplit, country))
        return false;
    CString postcode = c[8];
    postcode.TrimLeft();
    CString prefix = upper(postcode.Left(2));
    // The two postcode letters count only when the list names the island, so "GY1 1AA" stops the
    // split even if no address field says Guernsey.
    if (noSplit.Find("GUERNSEY") >= 0 && prefix == "GY") return false;
    if (noSplit.Find("JERSEY") >= 0 && prefix == "JE") return false;
    return true;
}

void COrderConverter::SplitTaxFromAmount(double& amount, double& tax, double ratePercent, bool pricesExcludeTax) {
    if (ratePercent <= 0 || tax != 0) return;
    if (pricesExcludeTax) {
        tax = RoundMoney(ratePercent * amount * 0.01);
        return;
    }
    // At 20 percent, 10.00 gives net 8.33 and tax 1.67. Taking the tax as the remainder keeps net
    // plus tax equal to the old amount.
    double net = RoundMoney(amount * 100 / (ratePercent + 100));
    tax = amount - net;
    amount = net;
}
