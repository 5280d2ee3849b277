// CEbidImport: the converter of eBid sales files (tab-separated, one sale with
// one item per line).
#pragma once

#include "import/ShopFileConverter.h"

class CEbidImport : public CShopFileConverter {
public:
    CEbidImport(const CString& path, CImportSettingsRecord settings);

protected:
    bool IsPaid(const Record& record) const override;
    bool WriteRecord(Record& record, bool& counted) override;
};
