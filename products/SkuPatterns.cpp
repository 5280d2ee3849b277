// SKU patterns of the SKU map with their program-wide cache.
#include "products/SkuPatterns.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "core/ErrorReport.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "database/ProductMapCache.h"
#include "platform/Utf8.h"
#include "platform/odbc/Recordset.h"

namespace {
// Matches a SKU against the stored SKUs of TProductMap, which are held in memory in nID order. The
// first match loads the cache if needed; CheckSkuPatternCache drops it when the table's row count
// or highest id has changed, and the next match reloads it. One mutex guards the cache, and the
// public functions take it, while Load and MapShape leave locking to their callers.
struct CSkuPattern {
    bool hasWildcard = false;
    int markerPosition = -1;  // the marker as the SKU's last character, else -1
    std::u32string sku;
    long productId = -1;
};

struct PatternCache {
    std::mutex mutex;
    bool loaded = false;
    std::vector<CSkuPattern> patterns;
    long rows = 0, highestId = 0;  // TProductMap as the cache was built
};
// Built on first use, so the cache exists even if a function registered during static
// initialisation is called early.
PatternCache& Cache() {
    static PatternCache cache;
    return cache;
}
const bool kStateResetRegistered = RegisterProgramStateReset(FreeSkuPatternCache);
// The database helpers that change TProductMap (purges) drop the cache through this.
const bool kReleaseInstalled = (SetProductMapCacheRelease(FreeSkuPatternCache), true);

// Splits the text into code points, so that "?" stands for one character and not for one byte of
// an accented letter.
std::u32string Characters(const CString& text) {
    std::u32string out;
    std::string_view s(text.str());
    for (size_t i = 0; i < s.size();) out.push_back(Utf8Next(s, i));
    return out;
}

// The row count and highest id of TProductMap.
void MapShape(CDatabaseConnection& connection, long& rows, long& highestId) {
    CRecordset rs(&connection.m_database);
    rs.Open(CRecordset::forwardOnly, "SELECT COUNT(nID), MAX(nID) FROM TProductMap", CRecordset::none);
    CString count, highest;
    if (!rs.IsEOF()) {
        rs.GetFieldValue(static_cast<short>(0), count);
        rs.GetFieldValue(static_cast<short>(1), highest);
    }
    // On an empty table MAX has no value; atol turns empty text into 0.
    rows = atol(count);
    highestId = atol(highest);
}

// Call with the cache mutex held. The marker counts only while loading, so a changed one takes
// effect after the cache has been freed.
void Load(CDatabaseConnection& connection, const CString& marker) {
    PatternCache& cache = Cache();
    cache.patterns.clear();
    const std::u32string mark = Characters(marker);
    // Read before the rows: a row added in between makes the stored shape differ from the table,
    // so the next check drops the cache.
    MapShape(connection, cache.rows, cache.highestId);
    CRecordset rs(&connection.m_database);
    rs.Open(CRecordset::forwardOnly, "SELECT sSKU, nProductID FROM TProductMap ORDER BY nID", CRecordset::none);
    CString sku, id;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        rs.GetFieldValue(0, sku);
        rs.GetFieldValue(1, id);
        CSkuPattern p;
        p.sku = Characters(sku);
        p.productId = atol(id);
        p.hasWildcard = p.sku.find(U'?') != std::u32string::npos;
        // With marker "#", "AB#" gets position 2, while "A#B" keeps -1. An empty marker marks
        // nothing.
        if (!mark.empty() && p.sku.size() >= mark.size() &&
            p.sku.compare(p.sku.size() - mark.size(), mark.size(), mark) == 0)
            p.markerPosition = static_cast<int>(p.sku.size() - mark.size());
        cache.patterns.push_back(std::move(p));
    }
    cache.loaded = true;
}
}  // namespace

void LoadSkuPatternCache(CDatabaseConnection& connection, const CString& marker) {
    std::lock_guard<std::mutex> lock(Cache().mutex);
    try {
        Load(connection, marker);
    } catch (...) {
        ReportCurrentException();
    }
}

void FreeSkuPatternCache() {
    std::lock_guard<std::mutex> lock(Cache().mutex);
    Cache().patterns.clear();
    Cache().loaded = false;
}

void CheckSkuPatternCache(CDatabaseConnection& connection) {
    try {
        std::lock_guard<std::mutex> lock(Cache().mutex);
        if (!Cache().loaded) return;
        long rows = 0, highest = 0;
        MapShape(connection, rows, highest);
        // Inserts and deletes normally show here, but a row edited in place changes neither
        // figure, so code that does so must call FreeSkuPatternCache.
        if (rows == Cache().rows && highest == Cache().highestId) return;
        // Cleared in place, because FreeSkuPatternCache would lock the same mutex again.
        Cache().patterns.clear();
        Cache().loaded = false;
    } catch (...) {
        ReportCurrentException();
    }
}

CSkuPatternSettings ReadSkuPatternSettings() {
    CSkuPatternSettings settings;
    CRegistryKey reg;
    settings.wildcards = reg.ReadBool(REG_PRODUCT_TVLO, "", "OtherUseWildCards", false);
    settings.partial = reg.ReadBool(REG_PRODUCT_TVLO, "", "OtherUsePartialSKUs", false);
    settings.marker = reg.ReadString(REG_PRODUCT_TVLO, "", "OtherUsePartialSKUsText", "#");
    return settings;
}

// Reads the settings from the registry on each call; a loop over many SKUs can read them once and
// use the other overload.
long MatchSkuPattern(CDatabaseConnection& connection, const CString& sku) {
    return MatchSkuPattern(connection, sku, ReadSkuPatternSettings());
}

long MatchSkuPattern(CDatabaseConnection& connection, const CString& sku, const CSkuPatternSettings& settings) {
    try {
        // With wildcards off nothing is looked up, not even an equal SKU, whatever the partial
        // setting says.
        if (!settings.wildcards) return -1;
        const bool partial = settings.partial;
        std::lock_guard<std::mutex> lock(Cache().mutex);
        if (!Cache().loaded) Load(connection, settings.marker);
        const std::u32string text = Characters(sku);
        // The lowest nID that fits wins, even over a later equal SKU: with "AB?" stored before
        // "ABC", the text "ABC" gives the product of "AB?".
        for (const CSkuPattern& p : Cache().patterns) {
            if (p.sku == text) return p.productId;
            if (partial && p.markerPosition >= 0 && text.size() >= p.sku.size() &&
                text.compare(0, p.sku.size(), p.sku) == 0)
                return p.productId;
            if (p.hasWildcard && p.sku.size() == text.size()) {
                bool all = true;
                // Lengths are equal here, so "A?C" fits "ABC" but not "AC" or "ABBC".
                for (size_t i = 0; all && i < text.size(); ++i) all = p.sku[i] == U'?' || p.sku[i] == text[i];
                if (all) return p.productId;
            }
        }
    } catch (...) {
        ReportCurrentException();
    }
    // A failure caught above ends here too, so callers cannot tell it from no match.
    return -1;
}
