// CProductRecord: construction, the product and SKU-map values and the
// preparation of the values before the first write.
#include "products/ProductRecord.h"

#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/TextHelpers.h"
#include "database/DatabaseConnection.h"

namespace {
// Component lists are read this far by the stock moves and kit calculations.
constexpr int kMaxStockComponents = 10;

// Works through the text once, so "O''Brien" becomes "O'Brien" and four apostrophes become two. A
// second call would shorten it again, so PrepareValues must call it just once per value.
CString Undoubled(const CString& text) {
    CString out = text;
    out.Replace("''", "'");
    return out;
}
}  // namespace

// Exceptions from reading the settings or from Start are reported here and not passed on, so the
// caller gets a record even when Start did not finish.
CProductRecord::CProductRecord(CString* nextSku, CDatabaseConnection* connection, BOOL logDetails, BOOL valuesEscaped)
    : m_pConnection(connection), m_bValuesEscaped(valuesEscaped), m_bLogDetails(logDetails), m_pNextSku(nextSku) {
    try {
        g_nErrorCode = -1233;
        Start(ReadProductRecordSettings());
    } catch (...) {
        ReportCurrentException();
    }
}

CProductRecord::CProductRecord(CString* nextSku, CDatabaseConnection* connection, BOOL logDetails, BOOL valuesEscaped,
                               const CProductRecordSettings& settings)
    : m_pConnection(connection), m_bValuesEscaped(valuesEscaped), m_bLogDetails(logDetails), m_pNextSku(nextSku) {
    try {
        g_nErrorCode = -1233;
        Start(settings);
    } catch (...) {
        ReportCurrentException();
    }
}

void CProductRecord::Start(const CProductRecordSettings& settings) {
    m_nHoldsStock = settings.holdsStock;
    m_bStockInBatchesOnReport = settings.stockInBatchesOnReport;
    m_bUseCurrentStock = settings.useCurrentStock;
    m_bLogStockInfo = settings.logStockInfo;
    m_patternSettings = settings.patterns;
    m_pStockDefaults = settings.stockDefaults;
    InitValues();
    if (!m_pConnection) {
        m_pConnection = new CDatabaseConnection();
        // Set only after the connection was created here, so the destructor deletes this one and
        // leaves a caller's connection alone. A connection passed in must outlive its use by the
        // record.
        m_bOwnConnection = TRUE;
    }
}

CProductRecord::~CProductRecord() {
    if (m_bOwnConnection) delete m_pConnection;
}

CDatabaseConnection* CProductRecord::Connection() { return m_pConnection; }

void CProductRecord::InitValues() {
    g_nErrorCode = -1254;
    m_astrValues.RemoveAll();
    m_astrMapValues.RemoveAll();
    m_astrValues.SetSize(kProductValueCount);
    m_astrMapValues.SetSize(kSkuMapValueCount);
}

void CProductRecord::ClearValues() {
    g_nErrorCode = -1255;
    // The value arrays are public and may have been resized from outside; the loops below index
    // them by the fixed counts.
    if (m_astrValues.GetSize() != kProductValueCount || m_astrMapValues.GetSize() != kSkuMapValueCount) InitValues();
    for (int i = 0; i < kProductValueCount; ++i) m_astrValues[i].Empty();
    for (int i = 0; i < kSkuMapValueCount; ++i) m_astrMapValues[i].Empty();
}

void CProductRecord::PrepareValues() {
    // Sizes are checked on every call, before the early return, because callers can shrink the
    // arrays between writes. Arrays that are too long are left as they are.
    if (m_astrValues.GetSize() < kProductValueCount) m_astrValues.SetSize(kProductValueCount);
    if (m_astrMapValues.GetSize() < kSkuMapValueCount) m_astrMapValues.SetSize(kSkuMapValueCount);
    // Undoubling twice would damage values that really hold two apostrophes in a row, so later
    // calls stop here.
    if (m_bValuesPrepared) return;
    m_bValuesPrepared = TRUE;
    // Values are bound, so doubled apostrophes of a caller that escaped them go back to one.
    if (!m_bValuesEscaped) return;
    for (int i = 0; i < kProductValueCount; ++i) m_astrValues[i] = Undoubled(m_astrValues[i]);
    for (int i = 0; i < kSkuMapValueCount; ++i) m_astrMapValues[i] = Undoubled(m_astrMapValues[i]);
    m_bValuesEscaped = FALSE;
}

void CProductRecord::LogDetail(const CString& text) const {
    if (m_bLogDetails) theLog.AppendLogLine(text, false, false);
}

std::vector<long> CProductRecord::ComponentNumbers(const CString& list) {
    std::vector<long> numbers;
    // GetNextDelimited keeps its place in position: -2 starts the walk and -1 afterwards means the
    // list has ended, so the test must come before the item is used. A list of 12 numbers yields
    // its first 10, and an entry read as 0 still takes one of those places.
    int position = -2;
    while (static_cast<int>(numbers.size()) < kMaxStockComponents) {
        CString item = GetNextDelimited(list, position);
        if (position == -1) break;
        numbers.push_back(atol(item));
    }
    return numbers;
}
