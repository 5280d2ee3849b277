// The columns a mailing list reads from its views.
#include "email/MailingListFieldMap.h"

#include "core/ProgramState.h"

FIELD_DESCRIPTOR MailingListFieldMap[] = {
    {"Email Address", "Email Address", "E-mail Address", "sEmail", "", 1, 0, 4},
    {"Name", "Name", "Name", "sName", "", 0, 0, 4},
    {"Address Line 1", "Address 1", "Home Street", "sAddress1", "", 0, 0, 4},
    {"Address Line 2", "Address 2", "Home Street 2", "sAddress2", "", 0, 0, 4},
    {"Address Line 3", "City/Town", "Home City", "sAddress3", "", 0, 0, 4},
    {"County", "State/County", "Home State", "sCounty", "", 0, 0, 4},
    {"Postcode/Zip Code", "Postcode", "Home Postal Code", "sPostCode", "", 0, 0, 4},
    {"Country", "Country", "Home Country/Region", "sCountry", "", 0, 0, 4},
    {"Company Name", "Company Name", "Company", "sCompany", "", 0, 0, 4},
    {"Code", "Code", "Code", "sCode", "", 0, 0, 4},
    {"Notes", "Notes", "Notes", "sNotes", "", 0, 0, 4},
    {"Telephone", "Telephone", "Telephone", "sTel", "", 0, 0, 4},
    {"Fax", "Fax", "Fax", "sFax", "", 0, 0, 4},
    {"Order Number", "Latest Order Number", "Latest Order Number", "sSalesNum", "", 0, 0, 4},
    {"Order Value", "Latest Order Value", "Latest Order Value", "GrandTotal", "", 0, 1, 4},
    {"Order Ship Hand", "Latest Order Shipping and Handling", "Latest Order Shipping and Handling", "ShipHand", "", 0,
     1, 4},
    {"Order Tax", "Latest Order Tax", "Latest Order Tax", "Tax", "", 0, 1, 4},
    {"ID", "Latest Order ID", "Latest Order ID", "ID", "", 0, 0, 4},
    {"", "", "", "", "", 0, 0, 0},
};

int MailingListFieldCount() {
    int n = 0;
    while (!IsEndOfFieldTable(&MailingListFieldMap[n])) ++n;
    return n;
}

CString MailingListHeader(bool microsoft) {
    CTableReader levels(nullptr, "", "", MailingListFieldMap);  // sets the schema level the entries are read at
    BOOL was = g_bExportAltNames;
    g_bExportAltNames = microsoft;
    CString header = BuildFieldList(MailingListFieldMap, 1);
    g_bExportAltNames = was;
    return header;
}

void ClearMailingListValues() {
    for (FIELD_DESCRIPTOR* f = MailingListFieldMap; !IsEndOfFieldTable(f); ++f) f->value.Empty();
}

namespace {
const bool kStateResetRegistered = RegisterProgramStateReset(ClearMailingListValues);
}
