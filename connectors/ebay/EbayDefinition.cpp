// The definition text of an eBay order source ("#" and nine bracketed fields)
// and the list of eBay sites a source can use.
#include "connectors/ebay/EbayDefinition.h"

#include <cstdlib>
#include <iterator>

#include "core/TextHelpers.h"

namespace {
// Converts an order source's settings between one line of bracketed text and the fields of
// CEbayDefinition, and offers the table of sites. Read and Write must keep the same field order,
// as the text carries no field names. Row order matters too: EbaySiteIdAt counts positions in this
// table.
const EbaySiteEntry kSites[] = {
    {"UK", 3},
    {"US", 0},
    {"Canada", 2},
    {"France", 71},
    {"Germany", 77},
    {"Ireland", 205},
    {"Australia", 15},
    {"Spain", 186},
    {"Austria", 16},
    {"Italy", 101},
    {"Belgium (Dutch)", 123},
    {"Netherlands", 146},
    {"Switzerland", 193},
    {"eBayMotors", 100},
    {"Belgium (French)", 23},
    {"Canada (French)", 210},
};
}  // namespace

const EbaySiteEntry* GetEbaySites(int& count) {
    count = static_cast<int>(std::size(kSites));
    return kSites;
}

int EbaySiteIdAt(int index) {
    // Position -1 or 16 falls back to the first row, giving site id 3.
    if (index < 0 || index >= static_cast<int>(std::size(kSites))) index = 0;
    return kSites[index].siteId;
}

void CEbayDefinition::Read(const CString& definition) {
    int position = -2;
    auto next = [&] { return GetNextDelimited(definition, position); };
    // Only a number above 0 counts as on: "2" gives 1, while "-1" or an empty field gives 0.
    auto flag = [&] { return atol(next()) > 0 ? 1 : 0; };
    m_nSiteId = atoi(next());
    m_nSiteIndex = atoi(next());
    m_strExpiry = next();
    m_strToken = next();
    m_nDays = atoi(next());
    m_bSaveOrderData = flag();
    m_bSandbox = flag();
    m_bOverwrite = flag();
    m_bSellingManager = flag();
    if (m_strExpiry.IsEmpty()) m_strExpiry = TVLO_EBAY_NOT_SET_UP;
    // A missing or zero day count becomes 5, not 1; 120 becomes 90.
    if (m_nDays < 1) m_nDays = 5;
    if (m_nDays > 90) m_nDays = 90;
}

CString CEbayDefinition::Write() const {
    CString text;
    // An untouched definition gives "#[0][0][][][5][0][0][0][0]".
    text.Format("#[%ld][%ld][%s][%s][%ld][%ld][%ld][%ld][%ld]", (long)m_nSiteId, (long)m_nSiteIndex, m_strExpiry,
                m_strToken, (long)m_nDays, (long)m_bSaveOrderData, (long)m_bSandbox, (long)m_bOverwrite,
                (long)m_bSellingManager);
    return text;
}
