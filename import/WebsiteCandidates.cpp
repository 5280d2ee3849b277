// The website candidates from the Import Orders settings.
#include "import/WebsiteCandidates.h"

#include "core/ImportTypes.h"
#include "import/ImportOrders.h"

// Turns the Import Orders settings into lists of website connections. AutomaticImportSources reads
// the settings afresh on each call and resolves the type of each source here; the other two
// functions filter its result by that resolved type, so a native-format source is compared by what
// its format stands for.
int ResolvedImportType(int orderType, long typeId) {
    return GetImportTypeIndex(ReadImportTypes(orderType, static_cast<int>(typeId), -1));
}

std::vector<WebsiteCandidate> AutomaticImportSources() {
    std::vector<WebsiteCandidate> sources;
    // Only read: the settings object is never shown and never saves.
    CImportOrders settings(false, nullptr, CString(), true, false, CString(), false);
    for (int i = 0; i < settings.m_nTypeCount; ++i) {
        const ImportTypeEntry& e = settings.m_aTypes[i];
        // Sources not in use, or without the leading "#", are left out.
        if (!e.inUse || e.file.Left(1) != "#") continue;
        sources.push_back({e.file, e.name, ResolvedImportType(e.orderType, e.typeId)});
    }
    return sources;
}

std::vector<WebsiteCandidate> WebsiteProductCandidates() {
    std::vector<WebsiteCandidate> candidates;
    for (const WebsiteCandidate& c : AutomaticImportSources())
        if (c.type == 1 || c.type == 3 || c.type == 18 || c.type == 21) candidates.push_back(c);
    return candidates;
}

std::vector<WebsiteCandidate> SkuMapConnectionCandidates(int type, const CString& connection, const CString& comment) {
    std::vector<WebsiteCandidate> candidates;
    if (!connection.IsEmpty()) candidates.push_back({connection, comment, type});
    for (const WebsiteCandidate& c : AutomaticImportSources())
        if (c.type == type && !(c.name == comment && c.connection == connection)) candidates.push_back(c);
    return candidates;
}
