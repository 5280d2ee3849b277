// The payment method name cache.
#include "database/PaymentMethodNames.h"

#include <algorithm>
#include <unordered_map>

#include "core/ProductGeneration.h"
#include "core/ProgramState.h"
#include "database/SqlDialect.h"
#include "database/recordsets/ShopCatalogRecordsets.h"
#include "platform/Utf8.h"

namespace {

// This list and the map below hold the same methods. AddMethod adds to both, while ClearValueMap
// and a failed load empty both, so a change to one alone would make names and listing disagree.
std::vector<std::pair<long, CString>> g_arrPaymentMethods;
// Keyed by the number as "%ld" writes it, so the code "3" finds method 3 but "03" does not and
// comes back as it is.
std::unordered_map<CString, CString> g_mapPaymentMethods;
// Set by the first load, also when it found no method or failed, so that no
// cell costs a query before the next ClearValueMap.
bool g_bPaymentMethodsLoaded = false;
const bool kStateResetRegistered = RegisterProgramStateReset(ClearValueMap);

// The first entry for a number wins: a repeated number fails the emplace and returns before the
// list is touched, which keeps the list free of duplicates too.
void AddMethod(long number, const CString& name) {
    CString key;
    key.Format("%ld", number);
    if (!g_mapPaymentMethods.emplace(key, name).second) return;
    g_arrPaymentMethods.emplace_back(number, name);
}

}  // namespace

void LoadPaymentMethods(BOOL enabledOnly, CDatabase* database, int version) {
    if (g_bPaymentMethodsLoaded) return;
    g_bPaymentMethodsLoaded = true;
    if (version == -1) version = GetProductGeneration();
    if (version < 5) {
        const char* const builtIn[] = {"Credit Card",
                                       "Cash On Delivery",
                                       "Check On Delivery",
                                       "Invoice With Order",
                                       "Invoice And Payment Before Order",
                                       "Send Credit Card Details Separately"};
        // The position in the array is the method code, so "3" reads as "Invoice With Order".
        // Reordering the names would relabel stored codes.
        for (long i = 0; i < 6; ++i) AddMethod(i, builtIn[i]);
        return;
    }
    CPaymentMethodsSet rs(database);
    rs.m_strSort = "nID";
    if (enabledOnly) rs.m_strFilter = AdaptSqlDialect("bEnabled = TRUE OR bCustomerUseOnly = TRUE");
    try {
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CString name = rs.m_sPreprocessedMethodName;
            if (name.IsEmpty()) name = rs.m_sDescription;
            // Names from older shop catalogs may be Windows-1252.
            name = DecodeAnsiText(name.GetString()).c_str();
            // A method without any name shows its number, so no cached name is empty.
            if (name.IsEmpty()) name.Format("%ld", rs.m_nID);
            AddMethod(rs.m_nID, name);
        }
    } catch (...) {
        // Nothing half-read stays behind; the codes show until ClearValueMap.
        g_arrPaymentMethods.clear();
        g_mapPaymentMethods.clear();
        // The loaded flag stays set, so only the call that ran the load sees the exception. Later
        // look-ups find an empty map and return the code.
        throw;
    }
    std::stable_sort(g_arrPaymentMethods.begin(), g_arrPaymentMethods.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

CString LookupValueText(const CString& code, CDatabase* database, int version) {
    LoadPaymentMethods(FALSE, database, version);
    auto found = g_mapPaymentMethods.find(code);
    return found == g_mapPaymentMethods.end() ? code : found->second;
}

void ClearValueMap() {
    g_bPaymentMethodsLoaded = false;
    g_arrPaymentMethods.clear();
    g_mapPaymentMethods.clear();
}

const std::vector<std::pair<long, CString>>& GetPaymentMethods(BOOL enabledOnly) {
    LoadPaymentMethods(enabledOnly);
    // The reference is to the cache itself. ClearValueMap empties it under the caller, so a list
    // needed beyond that point has to be copied.
    return g_arrPaymentMethods;
}
