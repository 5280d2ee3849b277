// Combining orders that go to one customer: the automatic combining settings,
// the grouping of unshipped orders by their delivery fields, and the merge of
// a list of orders into one main order.
#pragma once

#include "database/DatabaseConnection.h"

// Bits of the fields that must match.
enum AutoCombineField : int {
    COMBINE_NAME = 1,
    COMBINE_COMPANY = 2,
    COMBINE_ADDRESS1 = 4,
    COMBINE_POSTCODE = 8,
    COMBINE_COUNTRY = 16,
    COMBINE_ADDRESS2 = 32,
};

// The settings the "Automatic Order Combining" dialog edits.
class CAutoCombineSettings {
public:
    int m_nFields = 47;
    bool m_bMerge = false;
    bool m_bChangeColour = false;
    long m_nColour = -1;
    CString m_strCountries = "United Kingdom,Ireland";
    bool m_bIncludeMemo = true;

    // "OPAutoCombine..." of "\TVLO" and "IncludeMemoInOrders" of "\ShowOrders".
    void Load();
    void Save() const;
    // Whether a delivery country passes the country restriction: a whole item of
    // the list, compared without case; an empty country never does.
    bool CountryAllowed(const CString& country) const;
};

// Groups the unshipped orders of the list (order numbers joined with ",")
// whose chosen delivery fields match, without case; an order whose chosen
// fields are all empty joins no group. groups gets "first,other,..." per
// group in the order of the orders' first appearance; the result is every
// order of a group but its first, joined with ",".
CString CombineUnshippedOrders(const CAutoCombineSettings& settings, CDatabaseConnection& connection,
                               const CString& orders, CStringArray& groups);

// Merges the listed orders into the main order (-1: the one shipping with
// Amazon Shipping, else the first of the list) in one transaction: their lines
// and totals, paid amounts and notes move to it, the others end combined
// (state 2, cancelled); with merge false only the colour and notes are given.
// colour -1: none. False when nothing was changed (a failure or all totals 0).
bool CombineOrders(CDatabaseConnection& connection, long mainOrder, const CString& orders, bool addSummaryNote,
                   bool merge, long colour);
