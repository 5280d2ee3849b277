// COsCommerceImport: the converter of osCommerce and CRE Loaded order export
// files (one line per ordered product, the order's columns repeated).
#pragma once

#include <vector>

#include "import/OrderConverter.h"

// The "\OsCommerce" settings of an import type.
struct COsCommerceSettings {
    CString strPaidStatus = "Processing";  // "PaidStatus"
    long nTaxModel = 0;                    // "TaxModel": 0, 1 or 2
    long nDateFormat = 1;                  // "DateFormat": 0 DD/MM/YYYY, 1 YYYY-MM-DD
    void Load(long importTypeId);
    void Save(long importTypeId) const;
};

class COsCommerceImport : public COrderConverter {
public:
    COsCommerceImport(const CString& path, CImportSettingsRecord settings);

    // Imports the file; its orders written are counted in GetOrderCount.
    bool ProcessFile() override;
    long GetOrderCount() const { return m_nOrderCount; }
    bool FormatRecognised() const { return m_bFormatRecognised; }

private:
    // The order's columns, then one group of seven per product from position 39.
    void WriteOneOrder(std::vector<CString>& columns);
    bool WriteWholeOrder(std::vector<CString>& columns, long& orderSeq, bool& counted);

    CString m_strPath;
    COsCommerceSettings m_settings;
    bool m_bFormatRecognised = false;
    long m_nOrderCount = 0;
    long m_nRemoved = 0;
};
