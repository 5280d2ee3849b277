// What the database information shows: the site database's size and counts,
// the repair options and the time of the last compact and repair.
#include "database/DatabaseInfo.h"

#include "core/CurrentSite.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "platform/File.h"

namespace {
// Gathers the figures of the current site's database and keeps the repair settings in the
// registry. ReadDatabaseInfo fills a CDatabaseInfo over the caller's connection and copies it to
// the log file; on an embedded site it first needs the status of the database file and stops
// without it. The repair options lie in one section whichever site is current, while the last
// compact time is stored under a name that ends in the site's name.
const char kOptionsSection[] = "\\RepairOptions";

CString CountText(CDatabaseConnection& connection, const char* sql) {
    CString text;
    text.Format("%ld", connection.QueryLong(sql));
    return text;
}
}  // namespace

// The factor is 1 / (1000 * 1024): 5,120,000 bytes give 5.0, not the 4.88 of a 1,048,576-byte
// unit.
double BytesToMBytes(long long bytes) { return static_cast<double>(bytes) * 0.0000009765625; }

// The value names follow the enum's numbers (COMPACT = 0 is "Option1"), so reordering the enum
// would read stored ticks into other options. The default of 1 applies to COMPACT alone.
void CRepairOptions::Load() {
    CRegistryKey key;
    for (int i = 0; i < COUNT; ++i) {
        CString name;
        name.Format("Option%d", i + 1);
        on[i] = key.ReadDWord(REG_PRODUCT_TVLO, kOptionsSection, name, i == COMPACT ? 1 : 0) == 1;
    }
}

void CRepairOptions::Save() const {
    CRegistryKey key;
    for (int i = 0; i < COUNT; ++i) {
        CString name;
        name.Format("Option%d", i + 1);
        key.WriteDWord(REG_PRODUCT_TVLO, kOptionsSection, name, on[i] ? 1 : 0);
    }
}

void ReadDatabaseInfo(CDatabaseConnection& connection, CDatabaseInfo& info) {
    // Clears a reused info, so an early return leaves no figures of an earlier read.
    info = CDatabaseInfo();
    if (IsMySqlMode()) {
        info.haveFile = true;
    } else {
        info.fileName = connection.GetDatabaseFileName();
        CFileStatus status;
        info.haveFile = !info.fileName.IsEmpty() && CFile::GetStatus(info.fileName, status);
        if (info.haveFile) info.sizeBytes = static_cast<long long>(status.m_size);
    }
    if (!info.haveFile) return;
    info.customers = CountText(connection, "select count(nCustSeq) from TCustomer");
    if (!IsMySqlMode()) info.size.Format("%.2f MBytes", BytesToMBytes(info.sizeBytes));
    info.orders = CountText(connection, "select count(nOrderSeq) from TOrder");
    info.deletedOrders = CountText(connection, "select count(nOrderSeq) from TOrder WHERE nState = 1");
    info.products = CountText(connection, "select count(nID) from TProductMain");
    info.deletedProducts = CountText(connection, "select count(nID) from TProductMain WHERE nState = 1");
    const struct {
        const char* label;
        const CString& value;
    } lines[] = {{"Database Name : ", info.fileName},
                 {"Database Size : ", info.size},
                 {"Total Customers : ", info.customers},
                 {"Total Orders : ", info.orders},
                 {"Total Deleted Orders : ", info.deletedOrders},
                 {"Total Products : ", info.products},
                 {"Total Deleted Products : ", info.deletedProducts}};
    // On a server site the name and size are still empty here, so those two lines carry their
    // label only.
    for (const auto& line : lines) theLog.WriteToFile(CString(line.label) + line.value, true);
}

CString LastCompactValueName() { return "LastCompactDate" + GetCurrentSiteName(); }

CTime GetLastCompactTime() {
    CRegistryKey key;
    CString stored = key.ReadString(REG_PRODUCT_TVLO, "", LastCompactValueName(), "");
    return stored.IsEmpty() ? CTime() : ParseStoredTime(stored);
}

void SetLastCompactTime(const CTime& time) {
    CRegistryKey key;
    key.WriteString(REG_PRODUCT_TVLO, "", LastCompactValueName(), FormatStoredTime(time));
}

CString FormatCompactTime(const CTime& time) { return time.GetTime() == 0 ? CString("Never") : time.Format("%c"); }
