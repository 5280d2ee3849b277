// The customer details dialog of the customer and supplier manager: one
// customer's fields, the check that a new ID is free, the address or the ID on
// the clipboard.
#pragma once

#include "core/ui/DialogBase.h"

class CCustomerDetails : public CDialogBase {
public:
    // kind: the caption and the word of the empty-ID message ("Supplier", "Invoice", ...).
    CCustomerDetails(const char* kind, bool existing, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCopyAddress();
    void OnCopyId();
    // ID (with all details), Name ... Country, then (with all details) Phone, Fax, Email,
    // TAX/VAT No., Code and the two flag words; each field followed by CR LF.
    CString FormatAddress(bool includeAll, bool skipEmpty) const;

    CString m_strID, m_strName, m_strCompany, m_strAddress[4], m_strCounty, m_strPostCode, m_strCountry, m_strPhone,
        m_strFax, m_strEmail, m_strVat, m_strCode, m_strNotes;
    int m_bWholesale = 0;
    int m_bIncludeInMailings = 0;
    // Shown in 1296 (a button: a click offers to copy it), set by the manager.
    CString m_strCustomerId;

    DECLARE_MESSAGE_MAP()

private:
    // Empty when the ID may be used, else the message that says why not.
    CString CheckNewId() const;

    CString m_strKind;
    bool m_bExisting;
};
