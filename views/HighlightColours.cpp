// The highlight colours of the site in memory, and their table TColour.
#include "views/HighlightColours.h"

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/recordsets/OrderRecordsets.h"
#include "platform/Utf8.h"
#include "platform/Window.h"

namespace {
// Holds the highlight colours as a numbered table in memory. Load fills it from the database in
// sequence order, or SetDefaults puts in the built-in entries; Append and SetEntry then change
// memory alone. Save writes entry 0 first, then the entries the caller lists in the caller's
// order, and leaves the table in memory as it is. The two functions at the end keep a yes/no
// setting in the registry.
struct DefaultColour {
    const char* name;
    long rgb;
};
// The position in this array is the entry number, so the order counts. Red is in the lowest byte:
// 52479 is 0x00CCFF, which is red 255, green 204 and blue 0.
const DefaultColour kDefaults[CHighlightColourTable::kDefaultCount] = {
    {"None", -1},       {"Light green", 65280}, {"Butterscotch", 52479}, {"Yellow", 65535},  {"White", 16777215},
    {"Cyan", 16776960}, {"Violet", 16750199},   {"Purple", 16751052},    {"Grey", 12632256},
};

// The limit matches the TEXT(255) that Load gives the sName column.
CString CutName(const CString& name) { return CString(Utf8Left(name.str(), CHighlightColourTable::kMaxNameLength)); }
}  // namespace

CString CHighlightColourTable::DefaultName(int entry) {
    return entry >= 0 && entry < kDefaultCount ? CString(kDefaults[entry].name) : CString();
}

long CHighlightColourTable::DefaultColour(int entry) {
    return entry >= 0 && entry < kDefaultCount ? kDefaults[entry].rgb : -1;
}

bool CHighlightColourTable::Load(CDatabaseConnection& conn) {
    m_arrColours.clear();
    bool opened = false;
    try {
        g_nErrorCode = -1231;
        // Comes before the recordset is opened, so that an existing table without sName has the
        // column when its rows are read.
        conn.AddColumnIfMissing("TColour", "sName", "TEXT(255)");
        COrderColours colours(&conn.m_database);
        colours.m_strSort = "nColourSeq";
        if (colours.Open()) {
            opened = true;
            for (; !colours.IsEOF() && GetCount() < kMaxColours; colours.MoveNext()) {
                CHighlightColour entry;
                entry.m_nSeq = colours.m_nColourSeq;
                entry.m_nRGB = colours.m_nRGB;
                entry.m_sName = colours.m_sName;
                // GetCount() is the number this row is about to take: a nameless third row sees 2
                // and becomes "Butterscotch". From the tenth row on an empty name stays empty.
                if (entry.m_sName.IsEmpty()) entry.m_sName = DefaultName(GetCount());
                m_arrColours.push_back(entry);
            }
            colours.Close();
        }
    } catch (...) {
        ReportCurrentException();
    }
    if (!opened) AfxMessageBox("The colours can't be retrieved.");
    if (m_arrColours.empty()) AfxMessageBox("The colours can't be retrieved. ");
    return opened && !m_arrColours.empty();
}

void CHighlightColourTable::SetDefaults() {
    m_arrColours.clear();
    for (int i = 0; i < kDefaultCount; ++i) m_arrColours.push_back({i, kDefaults[i].name, kDefaults[i].rgb});
}

int CHighlightColourTable::Append(const CString& name, long rgb) {
    if (GetCount() >= kMaxColours) return -1;
    // GetCount() is read before the entry is added, so with 9 entries present the sequence number
    // and the returned number are both 9.
    m_arrColours.push_back({GetCount(), CutName(name), rgb});
    return GetCount() - 1;
}

void CHighlightColourTable::SetEntry(int entry, const CString& name, long rgb) {
    if (entry < 0 || entry >= GetCount()) return;
    m_arrColours[entry].m_sName = CutName(name);
    m_arrColours[entry].m_nRGB = rgb;
}

long CHighlightColourTable::ColourOf(int entry) const {
    return entry >= 0 && entry < GetCount() ? m_arrColours[entry].m_nRGB : 0;
}

bool CHighlightColourTable::Save(CDatabaseConnection& conn, const std::vector<int>& listed) const {
    // An empty table counts as saved and leaves the rows in the database alone.
    if (m_arrColours.empty()) return true;
    CDatabase& db = conn.m_database;
    if (!db.IsOpen() || !db.BeginTrans()) {
        AfxMessageBox("The colours can not be written to your database");
        return false;
    }
    const char* message = "The colours can not be written to your database";
    try {
        g_nErrorCode = -1232;
        // Shares a transaction with the inserts, so a rollback brings the old rows back.
        db.ExecuteSQL("DELETE FROM TColour");
        message = "One of the colours can not be written to your database";
        auto insert = [&db](long seq, const CHighlightColour& colour) {
            db.ExecuteSQL(
                "INSERT INTO TColour (nColourSeq, nRGB, sName) VALUES (?, ?, ?)",
                {CDBValue::FromLong(seq), CDBValue::FromLong(colour.m_nRGB), CDBValue::FromText(colour.m_sName.str())});
        };
        insert(0, m_arrColours[0]);
        long seq = 1;
        // Sequence numbers follow the listed order without gaps: {3, 0, 1} stores entry 3 as 1 and
        // entry 1 as 2, because entry 0 is already written. Numbers outside the table are skipped
        // in the same way.
        for (int entry : listed)
            if (entry > 0 && entry < GetCount()) insert(seq++, m_arrColours[entry]);
        // The thrown 0 lands in catch (...), so a failed commit is rolled back and shown like a
        // failed insert.
        if (!db.CommitTrans()) throw 0;
        return true;
    } catch (CDBException* e) {
        db.Rollback();
        theLog.AppendLogLine(CString(message) + ": " + e->m_strError, false, true);
        e->Delete();
    } catch (...) {
        db.Rollback();
    }
    AfxMessageBox(message);
    return false;
}

bool GetIncludeHighlightTotals() {
    return CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\HighlightColours", "IncludeHLTotals", 1) != 0;
}

void SetIncludeHighlightTotals(bool include) {
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\HighlightColours", "IncludeHLTotals", include ? 1 : 0);
}
