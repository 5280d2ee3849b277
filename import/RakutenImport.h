// CRakutenImport: the converter of Rakuten marketplace order files, in the
// older tab-separated PlayTrade layout or the newer comma-separated one.
#pragma once

#include <vector>

#include "import/OrderConverter.h"

// The "\TVLO" settings of a Rakuten import type.
struct CRakutenSettings {
    bool bConvertToGbp = false;  // "PlayTradeConvertToGBP"
    bool bDontSplitVat = false;  // "PlaytradeDontSplitVat"
    CString strDontSplitLocations = "Guernsey,Jersey,Alderney";
    CString strVatCountryCodes;         // "PlaytradeVatCountryCodes"
    bool bSplitVat = false;             // "PlaytradeSplitVAT"
    CString strStatus = "Not Shipped";  // "PlayTradeStatus", statuses separated by "#"
    bool bStatusOverride = false;       // "PlayTradeStatusOverride"
    void Load(long importTypeId);
    void Save(long importTypeId) const;
};

class CRakutenImport : public COrderConverter {
public:
    CRakutenImport(const CString& path, CImportSettingsRecord settings);

    bool ProcessFile() override;
    long GetOrderCount() const { return m_nOrderCount; }
    bool IsNewerLayout() const { return m_bNewer; }
    bool FormatRecognised() const { return m_bFormatRecognised; }

private:
    void WriteOneOrder(std::vector<CString>& columns);
    bool WriteWholeOrder(std::vector<CString>& columns, long& orderSeq, bool& counted);
    // The status test of the order; false when it is skipped.
    bool StatusAllowed(const CString& status) const;

    CString m_strPath;
    CRakutenSettings m_settings;
    bool m_bNewer = false;
    bool m_bFormatRecognised = false;
    long m_nOrderCount = 0;
    long m_nRemoved = 0;
};
