// The template tokens filled from the site database without an order: the
// seller's company details and a product's custom fields.
#pragma once

#include "platform/CString.h"

class CDatabase;

// The "[%COMPANY_...%]" tokens replaced from the company record (TCompany),
// every one by an empty text when it has no row; the text unchanged when the
// record cannot be read (reported).
CString ReplaceCompanyPlaceholders(const CString& text);

// "[%PRODUCT_CUSTOM1%]" to "[%PRODUCT_CUSTOM20%]" replaced by the product's
// sCustVal1 to sCustVal20, or by the default text where that is empty or the
// product does not exist. A text without "[%PRODUCT" is given back without a
// database access; a failing read is reported and leaves the text as it is.
CString ReplaceProductCustomPlaceholders(CDatabase* database, const CString& text, long productId,
                                         const CString& defaultText);
