// The company and product custom tokens of templates, filled from the site database.
#include "database/PlaceholderText.h"

#include "core/ErrorReport.h"
#include "database/EmbeddedExpressions.h"
#include "database/recordsets/CompanyRecordsets.h"
#include "database/recordsets/ProductDetailsRecordset.h"

CString ReplaceCompanyPlaceholders(const CString& text) {
    CString out = text;
    try {
        // Set before the first database call, so the code is already in place when the catch block
        // reports.
        g_nErrorCode = -4140;
        CCompanyRS company;
        company.Open();
        // Taken once after Open, because the loop below must use an empty text for every token
        // when there is no row.
        bool empty = company.IsAtEnd();
        // The entries refer to the members of company instead of copying them, so the table must
        // not outlive the recordset.
        const struct {
            const char* token;
            const CString& value;
        } tokens[] = {
            {"[%COMPANY_ID%]", company.m_sSellerID},   {"[%COMPANY_POST_CODE%]", company.m_sPostcode},
            {"[%COMPANY_TEL%]", company.m_sPhone},     {"[%COMPANY_FAX%]", company.m_sFax},
            {"[%COMPANY_EMAIL%]", company.m_sEmail},   {"[%COMPANY_VAT%]", company.m_sVat},
            {"[%COMPANY_REG%]", company.m_sReg},       {"[%COMPANY_COUNTRY%]", company.m_sCountry},
            {"[%COMPANY_COUNTY%]", company.m_sCounty}, {"[%COMPANY_ADD3%]", company.m_sAddress3},
            {"[%COMPANY_ADD4%]", company.m_sAddress4}, {"[%COMPANY_ADD2%]", company.m_sAddress2},
            {"[%COMPANY_ADD1%]", company.m_sAddress1}, {"[%COMPANY_WEBSITE%]", company.m_sWebsite},
            {"[%COMPANY_NAME%]", company.m_sCompany},  {"[%COMPANY_CONTACT%]", company.m_sContactName},
        };
        for (const auto& t : tokens) ReplaceTemplateToken(out, t.token, empty ? CString() : t.value);
    } catch (...) {
        ReportCurrentException();
    }
    return out;
}

CString ReplaceProductCustomPlaceholders(CDatabase* database, const CString& text, long productId,
                                         const CString& defaultText) {
    // Texts without product tokens leave here, before a recordset is built.
    if (text.Find("[%PRODUCT") < 0) return text;
    CString out = text;
    try {
        CDBProductDetails product(database);
        g_nErrorCode = -4141;
        product.m_strFilter.Format("[TProductMain].[nID] = %ld", productId);
        product.Open();
        bool found = !product.IsEOF();
        for (int n = 1; n <= 20; ++n) {
            CString token;
            // "%%" writes one percent sign, so n = 1 gives "[%PRODUCT_CUSTOM1%]". The closing "%]"
            // is part of the search and keeps token 1 from matching inside token 12.
            token.Format("[%%PRODUCT_CUSTOM%ld%%]", static_cast<long>(n));
            if (out.Find(token) < 0) continue;
            // Tokens count from 1 and the array from 0: "[%PRODUCT_CUSTOM20%]" reads
            // m_sCustVal[19].
            const CString& value = product.m_sCustVal[n - 1];
            // The found test comes first, so the field decides only when a row was read. A product
            // value goes in through ReplaceTemplateToken, the default text through a plain
            // Replace.
            if (found && !value.IsEmpty()) ReplaceTemplateToken(out, token, value);
            else out.Replace(token, defaultText);
        }
    } catch (...) {
        ReportCurrentException();
    }
    return out;
}
