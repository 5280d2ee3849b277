// Numeric ids of shop-connection texts (the "#" locations of automatic order
// sources), kept scrambled in TConnect, with their process-wide cache.
#include "database/ConnectionIds.h"

#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "core/ErrorReport.h"
#include "core/ProgramState.h"
#include "core/Scrambler.h"
#include "core/TextHelpers.h"
#include "database/BoundQuery.h"
#include "database/OwnConnection.h"
#include "database/RetryPause.h"
#include "database/recordsets/CompanyRecordsets.h"
#include "platform/Time.h"

namespace {
// The largest id a Jet long holds; past it ids start again at 1.
constexpr long kMaxConnectId = 2147483647;
// Inserts tried while other computers add texts at the same time.
constexpr int kInsertTries = 30;

// The state that the look-ups share, guarded by one mutex. It is recursive because GetConnectionId
// and GetConnectionText call LoadConnectionCache while they already hold it. Searches of pairs run
// from the front, so the order in which pairs are added decides which id wins when a text occurs
// twice.
struct ConnectionCache {
    std::recursive_mutex mutex;
    std::vector<std::pair<CString, long>> pairs;  // normalised plain text, id
    bool loaded = false;
    // 0 stands for no remembered answer. GetConnectionText deals with ids of 0 or less before it
    // compares, so this 0 is never taken for a match.
    long lastId = 0;
    CString lastText;
};
// The cache is built on the first call, so it exists even for a caller that runs during static
// initialisation.
ConnectionCache& Cache() {
    static ConnectionCache cache;
    return cache;
}
const bool kStateResetRegistered = RegisterProgramStateReset(ClearConnectionCache);

// Takes no lock itself: both callers hold the mutex.
void Remember(const CString& text, long id) { Cache().pairs.emplace_back(text, id); }

// The lowest id of a row that holds the scrambled text; -1 when none does.
long StoredIdOf(CDatabaseConnection& db, const CString& scrambled) {
    // Min settles on one id if a text has several rows, and agrees with the cache, which is loaded
    // in id order.
    return QueryBoundLong(db, "SELECT Min(nConnectID) FROM TConnect WHERE sConnect = ?", {BoundText(scrambled)});
}

// Adds the row with the highest id + 1, only while that is still the highest,
// so two computers adding at once never share an id; the id the text has then.
long InsertConnection(CDatabaseConnection& db, const CString& scrambled) {
    for (int attempt = 0; attempt < kInsertTries; ++attempt) {
        // Looked up anew on each try, because the computer that got in first may have added this
        // very text.
        long existing = StoredIdOf(db, scrambled);
        if (existing >= 0) return existing;
        CString highestText;
        bool found = false;
        if (!QueryBound(db, "SELECT Max(nConnectID) FROM TConnect", {}, highestText, &found)) return -1;
        BOOL ok;
        // An empty table has no highest id to guard with, so the insert depends on the row count
        // still being 0.
        if (highestText.IsEmpty()) {
            ok = ExecuteBound(db,
                              "INSERT INTO TConnect (nConnectID, sConnect) SELECT ?, ? FROM (SELECT Count(*) AS nRows "
                              "FROM TConnect) AS TRows WHERE nRows = 0",
                              {BoundLong(1), BoundText(scrambled)});
        } else {
            long highest = atol(highestText);
            // With a highest id of 41 the new row gets 42. The SELECT yields a row only while 41
            // is still the highest; otherwise nothing is inserted.
            long id = highest >= kMaxConnectId ? 1 : highest + 1;
            ok = ExecuteBound(db,
                              "INSERT INTO TConnect (nConnectID, sConnect) SELECT ?, ? FROM (SELECT Max(nConnectID) "
                              "AS nHighest FROM TConnect) AS THighest WHERE nHighest = ?",
                              {BoundLong(id), BoundText(scrambled), BoundLong(highest)}, TRUE);
        }
        // No affected row means that another computer changed the table in between, so the loop
        // pauses and starts over. After a success the id is read back by text, not taken from the
        // insert.
        if (ok && RowsAffected(db) > 0) return StoredIdOf(db, scrambled);
        Sleep(RetryPause());
    }
    ReportErrorText("The shop connection could not be added: other computers kept adding connections.");
    return -1;
}
}  // namespace

// The result is the key of the cache and the text that is stored. Texts that differ only after
// their fourth part therefore share one id.
CString NormaliseConnectionText(const CString& text) {
    CString normal = "#";
    int position = 1;
    for (int i = 0; i < 4; ++i) {
        CString part = GetNextDelimited(text, position);
        if (position == -1 || part.IsEmpty()) break;
        normal += "[" + part + "]";
    }
    return normal;
}

void ClearConnectionCache() {
    std::lock_guard<std::recursive_mutex> lock(Cache().mutex);
    Cache().pairs.clear();
    Cache().loaded = false;
    // The remembered answer may be of another site.
    Cache().lastId = 0;
    Cache().lastText.Empty();
}

void LoadConnectionCache(CDatabaseConnection* database) {
    std::lock_guard<std::recursive_mutex> lock(Cache().mutex);
    if (Cache().loaded) return;
    try {
        g_nErrorCode = -12431;
        COwnConnection db(database);
        if (!db->IsOpen()) return;
        CConnectionTable rs(&db->m_database);
        // Ascending ids put the lowest id of a repeated text first in pairs, the same one that
        // StoredIdOf gives.
        rs.m_strSort = "nConnectID";
        rs.Open();
        for (; !rs.IsEOF(); rs.MoveNext()) {
            CString plain;
            UnscrambleTextReversed(rs.m_sConnect, plain);
            // Stored texts are normalised again, so that they compare equal to the keys
            // GetConnectionId builds.
            Remember(NormaliseConnectionText(plain), rs.m_nConnectID);
        }
        // Set only after the whole table was read. A closed database or an exception leaves it
        // false, and the next call tries again.
        Cache().loaded = true;
    } catch (...) {
        ReportCurrentException();
    }
}

long GetConnectionId(CDatabaseConnection* database, const CString& text) {
    if (text.IsEmpty() || text[0] != '#') return -1;
    std::lock_guard<std::recursive_mutex> lock(Cache().mutex);
    try {
        g_nErrorCode = -12432;
        CString normal = NormaliseConnectionText(text);
        auto cachedId = [&normal]() -> long {
            for (const auto& [cached, id] : Cache().pairs)
                if (cached == normal) return id;
            return -1;
        };
        // A text already in the loaded cache is answered without making a COwnConnection.
        if (Cache().loaded && cachedId() >= 0) return cachedId();
        COwnConnection db(database);
        // The load uses the connection at hand, so it does not need a second one.
        LoadConnectionCache(&*db);
        if (long id = cachedId(); id >= 0) return id;
        if (!db->IsOpen()) return -1;
        g_nErrorCode = -12433;
        CString scrambled;
        ScrambleTextReversed(normal, scrambled);
        // A miss in the cache does not prove that the text is new. InsertConnection looks in the
        // table first and adds a row only if the text is not there.
        long id = InsertConnection(*db, scrambled);
        if (id >= 0) Remember(normal, id);
        return id;
    } catch (...) {
        ReportCurrentException();
        return -1;
    }
}

CString GetConnectionText(long id) {
    std::lock_guard<std::recursive_mutex> lock(Cache().mutex);
    ConnectionCache& cache = Cache();
    if (id <= 0) {
        cache.lastId = 0;
        cache.lastText.Empty();
        return CString();
    }
    // Repeated requests for the same id skip the search through pairs.
    if (id == cache.lastId) return cache.lastText;
    LoadConnectionCache();
    for (const auto& [text, pairId] : cache.pairs) {
        if (pairId != id) continue;
        cache.lastId = id;
        cache.lastText = text;
        return text;
    }
    // An unknown id is not remembered; lastId and lastText keep the last id that was found.
    return CString();
}
