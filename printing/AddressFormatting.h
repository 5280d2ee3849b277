// CFormatAddressRules: the address formatting choices of "\Format Address" (the
// settings record of the Format Address page) and their use on TCustomer rows.
#pragma once

#include "platform/Collections.h"

class CFormatAddressRules {
public:
    // The address fields, in the page's row order.
    enum Field { kBuyerID, kName, kCompany, kAddress1, kAddress2, kAddress3, kAddress4, kCounty, kPostCode, kCountry };
    static constexpr int kFieldCount = 10;
    enum Kind { kDelivery, kInvoice };
    struct StylePair {
        int capitalize = 0;
        int uppercase = 0;
    };

    // Loads the settings.
    CFormatAddressRules();

    void LoadSettings();
    void SaveSettings() const;

    // Formats the delivery and then the invoice customers of the listed orders
    // (a comma list of nOrderSeq) and writes changed rows back. False, after
    // a report, when the list is not whole numbers or a row could not be written.
    bool FormatAddresses(const CString& orderList);
    // Formats the text in place; true when it changed (case-sensitively).
    bool FormatAddressField(CString& field, bool capitalize, bool uppercase, bool nameRules, bool ukPostcode) const;

    // After a click on a pair's box: the box just ticked wins (a pair can also have neither).
    void OnCapitalizeClicked(Kind kind, Field field);
    void OnUppercaseClicked(Kind kind, Field field);
    // Clears UPPERCASE in every pair that has both flags set (as stored settings may).
    void ResolveBothTicked();

    // "[Mac][Mc][O']" into its items, and back.
    static void ParseBracketList(const CString& text, CStringArray& items);
    static CString JoinBracketList(const CStringArray& items);
    // Whether the country marks a UK address: KINGDOM or BRITAIN in it, or UK as a whole word.
    static bool IsUkCountry(const CString& country);

    StylePair m_styles[2][kFieldCount];  // by Kind, then Field
    CStringArray m_partExceptions;
    CStringArray m_wholeExceptions;
    BOOL m_bIncludeAllDetails = TRUE;
    BOOL m_bIncludeCRDetails = TRUE;
};
