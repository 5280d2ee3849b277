// CInterspireImport: the converter of Bigcommerce/Interspire order exports
// (comma-separated, one order per line, its products in one column).
#pragma once

#include "import/ShopFileConverter.h"

class CInterspireImport : public CShopFileConverter {
public:
    CInterspireImport(const CString& path, CImportSettingsRecord settings);

    // The value behind label in one product's text, up to the next ", Product"; empty without the label.
    static CString ExtractProductValue(const CString& product, const CString& label);

protected:
    void FilterLine(CString& line, bool header) override;
    void BuildItems(Record& record) override;
    void CleanValue(CString& value) const override;
    bool IsPaid(const Record& record) const override;
    bool WriteRecord(Record& record, bool& counted) override;
};
