// The customer and supplier manager's filter, listing rule and row order.
#include "orders/CustomerListFilter.h"

#include <iterator>

#include "database/SqlDialect.h"
#include "database/SqlQuoting.h"

namespace {
// Turns the manager's choices into a recordset filter, and decides row by row what is shown and
// how two rows sort. The choice number indexes one table that holds both the combo text and the
// column, so the two cannot drift apart. BuildCustomerListFilter narrows what is read;
// IsCustomerRowListed then applies the deleted state and address type, which the filter leaves
// out.
const struct {
    const char* text;
    const char* column;
} kChoices[] = {{"ID", "sBuyerID"},         {"Company Name", "sCompany"},
                {"Name", "sName"},          {"Address Line 1", "sAddress1"},
                {"Post Code", "sPostCode"}, {"Tel.", "sTel"},
                {"Email", "sEmail"},        {"Code", "sCode"}};

int ValidChoice(int choice) { return choice >= 0 && choice < GetCustomerFilterChoiceCount() ? choice : 0; }

// A pattern character of an Access LIKE, written as itself.
CString LiteralLikeText(const CString& text) {
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        // Brackets turn a pattern character into a literal, so "50%" becomes "50[%]"; a lone "]"
        // needs no such treatment.
        if (c == '%' || c == '_' || c == '[') {
            out += '[';
            out += c;
            out += ']';
        } else out += c;
    }
    return out;
}
}  // namespace

int GetCustomerFilterChoiceCount() { return static_cast<int>(std::size(kChoices)); }
const char* GetCustomerFilterChoiceText(int choice) { return kChoices[ValidChoice(choice)].text; }
const char* GetCustomerFilterColumn(int choice) { return kChoices[ValidChoice(choice)].column; }

CString BuildCustomerListFilter(int choice, const CString& text, bool suppliers, bool wholesaleOnly) {
    CString filter;
    if (!text.IsEmpty()) {
        filter =
            CString(GetCustomerFilterColumn(choice)) + " LIKE '%" + EscapeSqlQuotes(LiteralLikeText(text)) + "%' AND ";
    }
    // Types 0 and 1 are the invoice and delivery customers, 2 the suppliers.
    filter += suppliers ? "nType = 2" : "nType < 2";
    if (wholesaleOnly) filter += SqlTrueValue(" AND bWholeSale = -1 ");
    return filter;
}

bool IsCustomerRowListed(long state, long type, bool showDeleted, bool suppliers, int addressType) {
    if (state != 0 && !showDeleted) return false;
    if (suppliers) return type == 2;
    if (addressType == 1) return type == 0;
    if (addressType == 2) return type == 1;
    return type == 0 || type == 1;
}

const char* GetCustomerTypeText(long type) { return type == 0 ? "Invoice" : type == 1 ? "Delivery" : "Supplier"; }

int CompareCustomerTexts(const CString& a, const CString& b, bool caseInsensitive, bool descending) {
    int result = caseInsensitive ? a.CompareNoCase(b) : a.Compare(b);
    // Reduced to -1, 0 or 1 first, so that descending order is a plain change of sign and equal
    // texts stay equal.
    result = result < 0 ? -1 : result > 0 ? 1 : 0;
    return descending ? -result : result;
}
