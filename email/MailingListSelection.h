// The selection of a mailing list: the condition and view that the pages of
// the mailing-list sheet give, with the exclusions in temporary tables.
#pragma once

#include "platform/CString.h"

class CDatabaseConnection;

// What the pages of the sheet hand in; conditions are SQL whose typed terms
// and dummy values the pages have quoted with CDatabase::QuoteText.
struct MailingListCriteria {
    CString mainCondition;  // order status, payment, dates, mailings flag
    CString viewName;       // VN_ML_Person, VN_ML_InvoiceAddresses, ...
    bool mainValid = true;
    CString blankEmailCondition;  // empty when the option is off
    CString productCondition;     // on sSKU or sItemTitle; empty: no search
    bool productExclude = false;
    CString locationCondition;
    bool locationExclude = false;
    bool orderDetailsActive = false;
    CString keyColumn = "sEmail";
    CString altColumn;  // empty: none
    CString dummyList;  // quoted values joined by ","; empty: none
};

struct MailingListSelection {
    CString condition;
    CString viewName;
    CString description;
};

// Builds the condition, the view and the description. Exclusions go to the
// temporary tables VN_ML_TEMP_EXCLUDE_TABLE_WORKER and VN_ML_TEMP_EXCLUDE_TABLE
// of conn, which must then also run the list's query. False when the main
// page rejected its values.
bool BuildMailingListSelection(CDatabaseConnection& conn, const MailingListCriteria& criteria,
                               MailingListSelection& out);
