// CEdirectoryImport: the converter of eDirectory order exports (comma-separated,
// one line per product, consecutive lines of one order number forming an order).
#pragma once

#include "import/ShopFileConverter.h"

class CEdirectoryImport : public CShopFileConverter {
public:
    CEdirectoryImport(const CString& path, CImportSettingsRecord settings);

protected:
    void CleanValue(CString& value) const override;
    bool IsPaid(const Record& record) const override;
    bool WriteRecord(Record& record, bool& counted) override;
};
