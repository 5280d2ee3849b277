// The texts of one order line in the order item editor, and their rules.
#include "views/OrderItemValues.h"

#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "platform/ClassicNumbers.h"

namespace {
const char* const kSection = "\\LastOrderLine";

// Ties a registry value to a field through a member pointer, so the constructor and SaveAsLastLine
// walk the same table and a new stored field needs just one row.
struct StoredText {
    const char* name;
    const char* defaultValue;
    CString COrderItemValues::*member;
};
// The shipped quantity, the message and m_arrOther have no row and do not carry over to the next
// line. The currency sign stands in a literal of its own because a hex escape would take in the
// digit that follows it.
const StoredText kStored[] = {
    {"LastProductCode", "NW421", &COrderItemValues::m_sCode},
    {"LastItemCode", "1234567", &COrderItemValues::m_sItemCode},
    {"LastItemDesc", "Sample product title", &COrderItemValues::m_sTitle},
    {"LastItemPrice",
     "\xC2\xA3"
     "0.85",
     &COrderItemValues::m_sPrice},
    {"LastItemQty", "1", &COrderItemValues::m_sQuantity},
    {"LastItemTotal",
     "\xC2\xA3"
     "1",
     &COrderItemValues::m_sTotal},
    {"LastItemTax",
     "\xC2\xA3"
     "0.15",
     &COrderItemValues::m_sTax},
    {"LastTotal",
     "\xC2\xA3"
     "1.29",
     &COrderItemValues::m_sTotalCost},
    {"LastItemPnP",
     "\xC2\xA3"
     "0.25",
     &COrderItemValues::m_sPnP},
    {"LastItemPnpTax",
     "\xC2\xA3"
     "0.04",
     &COrderItemValues::m_sPnPTax},
    {"LastItemPnPTotal",
     "\xC2\xA3"
     "0.29",
     &COrderItemValues::m_sPnPTotal},
    {"LastVatRate", "20.0", &COrderItemValues::m_sRate},
    {"LastItemWeight", "1.0000KG", &COrderItemValues::m_sWeight},
    {"LastItemCostPrice",
     "\xC2\xA3"
     "0.0",
     &COrderItemValues::m_sCostPrice},
};

// Drops the fraction, so "2.9" counts as 2 and "0.5" as 0.
long Whole(const CString& text) { return std::atol(StripCurrencyPrefix(text)); }
}  // namespace

// m_bPricesInclusive stays false, so the loaded price and P&P count as tax-exclusive even if the
// inclusive box is ticked, until ConvertPrices(true) runs.
COrderItemValues::COrderItemValues(const CString& currencyPrefix) : m_format(currencyPrefix) {
    try {
        g_nErrorCode = -1142;
        CRegistryKey reg;
        m_bUseLastStoredItem = reg.ReadBool(REG_PRODUCT_TVLO, kSection, "UseLastStoredItem", true);
        for (const StoredText& s : kStored) {
            CString value;
            if (m_bUseLastStoredItem) {
                value = reg.ReadString(REG_PRODUCT_TVLO, kSection, s.name, s.defaultValue);
                // A field that was saved empty comes back with its default text, not empty.
                if (value.IsEmpty()) value = s.defaultValue;
            }
            this->*s.member = value;
        }
        m_sQuantityShipped = "0";
        m_bShowInclusive = reg.ReadBool(REG_PRODUCT_TVLO, kSection, "UseVATInclusivePrices", false);
        m_bOverrideTax = reg.ReadBool(REG_PRODUCT_TVLO, kSection, "OverrideTax", false);
    } catch (...) {
        ReportCurrentException();
    }
}

double COrderItemValues::Amount(const CString& text) const { return AtofClassic(StripCurrencyPrefix(text)); }

// m_bPricesInclusive guards both directions, so repeated calls do no harm. At rate 20 a price of
// 10.00 becomes 12.00, and 12.00 * 100 / 120 brings back 10.00. Each step passes through Money and
// is rounded to the user's decimals.
void COrderItemValues::ConvertPrices(bool toInclusive, const CString& rateText) {
    try {
        g_nErrorCode = -1161;
        if (!toInclusive) {
            if (!m_bPricesInclusive) return;
            // Prices must be converted back with the rate they were made inclusive with. If the
            // rate was just changed from 20 to 25, 12.00 gives 10.00 with the old rate but 9.60
            // with the new one.
            const double rate = Amount(rateText.IsEmpty() ? m_sRate : rateText);
            m_sPrice = Money(Amount(m_sPrice) * 100 / (rate + 100));
            m_sPnP = Money(Amount(m_sPnP) * 100 / (rate + 100));
            m_bPricesInclusive = false;
        } else {
            // Never twice: prices already inclusive stay as they are.
            if (!m_bShowInclusive || m_bPricesInclusive) return;
            const double rate = Amount(m_sRate);
            m_sPrice = Money(Amount(m_sPrice) * (rate + 100) * 0.01);
            m_sPnP = Money(Amount(m_sPnP) * (rate + 100) * 0.01);
            // The inclusive total is the total cost, so m_sTotalCost has to be current before this
            // call.
            m_sTotal = m_sTotalCost;
            m_bPricesInclusive = true;
        }
    } catch (...) {
        ReportCurrentException();
    }
}

// Works from exclusive prices: 3 at 10.00 with tax 6.00 give a total of 30.00 and a total cost of
// 36.00, which leaves out P&P. The tax fields are read, not worked out, so LeavePrice must have
// set them. Under Override Tax prices are converted in neither direction.
void COrderItemValues::RecalculateTotals(bool keepExclusive) {
    try {
        g_nErrorCode = -1150;
        if (!m_bOverrideTax) ConvertPrices(false);
        const double total = Amount(m_sPrice) * Amount(m_sQuantity);
        m_sTotal = Money(total);
        m_sPnPTotal = Money(Amount(m_sPnP) + Amount(m_sPnPTax));
        m_sTotalCost = Money(total + Amount(m_sTax));
        if (!keepExclusive && !m_bOverrideTax) ConvertPrices(true);
    } catch (...) {
        ReportCurrentException();
    }
}

bool COrderItemValues::LeavePrice(const COrderItemValues& before) {
    bool changed = false;
    try {
        g_nErrorCode = -1159;
        // The shown prices were built with the rate before the edit, so that rate takes the tax
        // out again.
        ConvertPrices(false, before.m_sRate);
        const bool rateChanged = m_sRate != before.m_sRate;
        const double rate = Amount(m_sRate);
        // Override Tax holds back only the effect of a changed rate; a new price or quantity still
        // replaces the tax. Rate 20, price 10.00 and quantity 3 give 6.00. Texts are compared, so
        // "10" and "10.00" count as different.
        if ((!m_bOverrideTax && rateChanged) || m_sPrice != before.m_sPrice || m_sQuantity != before.m_sQuantity) {
            m_sTax = Money(rate * 0.01 * (Amount(m_sPrice) * Amount(m_sQuantity)));
            changed = true;
        }
        if ((!m_bOverrideTax && rateChanged) || m_sPnP != before.m_sPnP) {
            // P&P is charged once per line, so the quantity plays no part: 2.50 at rate 20 gives
            // 0.50.
            m_sPnPTax = Money(rate * 0.01 * Amount(m_sPnP));
            changed = true;
        }
        // A P&P tax typed by hand is kept, but the totals still have to follow it.
        if (m_sPnPTax != before.m_sPnPTax) changed = true;
        // Needed even when nothing changed, or the fields would stay exclusive while the box is
        // ticked.
        ConvertPrices(true);
        if (changed) RecalculateTotals(false);
    } catch (...) {
        ReportCurrentException();
    }
    return changed;
}

void COrderItemValues::LeaveQuantity(const COrderItemValues& before) {
    try {
        g_nErrorCode = -1155;
        LeavePrice(before);
        if (m_sQuantity == before.m_sQuantity) return;
        // A line without weight starts from one kilo, since scaling zero would stay zero.
        if (Amount(m_sWeight) == 0) m_sWeight = "1.0000KG";
        if (Whole(m_sQuantity) < 0) m_sQuantity = "0";
        if (Whole(m_sQuantityShipped) > Whole(m_sQuantity)) m_sQuantityShipped = m_sQuantity;
        // Going from 2 to 5 units turns "3.0000KG" into "7.5000KG". An old quantity below 1 is
        // skipped, which also avoids dividing by zero.
        if (Whole(before.m_sQuantity) > 0)
            m_sWeight = Weight(Amount(m_sWeight) * Amount(m_sQuantity) / Amount(before.m_sQuantity));
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderItemValues::LeaveQuantityShipped(const COrderItemValues& before) {
    try {
        g_nErrorCode = -1160;
        if (m_sQuantityShipped == before.m_sQuantityShipped) return;
        if (Whole(m_sQuantityShipped) < 0) m_sQuantityShipped = "0";
        // No more can be shipped than was ordered: with quantity 3, a typed 5 becomes 3.
        if (Whole(m_sQuantityShipped) > Whole(m_sQuantity)) m_sQuantityShipped = m_sQuantity;
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderItemValues::ToggleInclusive(bool wasTicked) {
    try {
        g_nErrorCode = -1162;
        if (wasTicked && !m_bShowInclusive) ConvertPrices(false);
        else if (!wasTicked && m_bShowInclusive) ConvertPrices(true);
        // Switching to exclusive converts price and P&P but not m_sTotal, which still holds the
        // inclusive amount until it is worked out again here.
        RecalculateTotals(false);
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderItemValues::SaveAsLastLine() {
    try {
        g_nErrorCode = -1148;
        // Must come before the writes, so that the stored totals match the stored price and
        // quantity. The object keeps the recalculated texts afterwards.
        RecalculateTotals(true);
        CRegistryKey reg;
        for (const StoredText& s : kStored) reg.WriteString(REG_PRODUCT_TVLO, kSection, s.name, this->*s.member);
        reg.WriteBool(REG_PRODUCT_TVLO, kSection, "UseLastStoredItem", m_bUseLastStoredItem);
        reg.WriteBool(REG_PRODUCT_TVLO, kSection, "UseVATInclusivePrices", m_bShowInclusive);
        reg.WriteBool(REG_PRODUCT_TVLO, kSection, "OverrideTax", m_bOverrideTax);
    } catch (...) {
        ReportCurrentException();
    }
}
