// CAmazonReportImport: the converter of Seller Central order reports (tab-separated
// rows after the "[tarvellosite][site]" prefix) and of the unshipped-orders list.
#pragma once

#include "import/OrderConverter.h"

class CAmazonReports;

class CAmazonReportImport : public COrderConverter {
public:
    // unshippedList: the file only names orders; their nOrderSeq of this site are listed, nothing is written.
    CAmazonReportImport(const CString& path, CImportSettingsRecord settings, bool unshippedList, bool followUp,
                        bool hasClient);

    bool ProcessFile() override;
    void SetSourceFileName(const CString& name) override { m_strPath = name; }
    long GetOrderCount() const { return m_nOrderCount; }
    // Moves the stock of the orders of the list whose stock change was deferred and that are shipped by
    // now, through the report client's stock follow-up.
    bool MoveStockOfShippedOrders(CAmazonReports& client, const CString& orders);
    // Personal-data mode: the orders of the file that the site has get their customers rewritten.
    bool m_bPersonalData = false;
    // The date code of the native run's dates.
    long m_nNativeDateCode = 1;

    // The import type's connection text, given to the orders written.
    CString m_strConnectionText;
    // The site imported into (empty: the current site).
    CString m_strCurrentSite;
    // The site the file's "[tarvellosite][%s]" prefix names, empty without one.
    CString m_strFileSite;

private:
    CString m_strPath;
    CImportSettingsRecord m_record;
    bool m_bUnshippedList;
    bool m_bFollowUp;
    bool m_bHasClient;
    long m_nOrderCount = 0;
};

// The site a report's first line names ("[tarvellosite][name]..."); the line without the prefix.
CString TakeAmazonSitePrefix(std::string& firstLine);
