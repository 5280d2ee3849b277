// The notice queue "LDNBK" of a database location and its order-change
// notices: the writer PostOrderChangeNotice and one pass of the watcher.
#include "mainwindow/OrderChangeNotices.h"

#include <algorithm>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/MutexLock.h"
#include "core/ProgramState.h"
#include "core/Scrambler.h"
#include "platform/File.h"
#include "platform/Process.h"

namespace {

// "§" and "¬" as whole characters, so a name never gives a false separator.
const char kNumberMark[] = "\xC2\xA7";
const char kEndMark[] = "\xC2\xAC";
// Positions in a body count bytes, and each mark takes two bytes in UTF-8.
const int kEndMarkLength = 2;

struct SiteEntry {
    int start;
    // Just past the entry's end mark.
    int end;
    CString name;
    long number;
};

// Walks the body from one end mark to the next. "Shop§12¬" gives start 0, end 10, name "Shop" and
// number 12. Text after the last end mark is ignored, and a piece without a number mark is stepped
// over without making an entry.
std::vector<SiteEntry> ParseEntries(const CString& body) {
    std::vector<SiteEntry> entries;
    int pos = 0;
    while (pos < body.GetLength()) {
        const int end = body.Find(kEndMark, pos);
        if (end < 0) break;
        const std::string entry = body.Mid(pos, end - pos).str();
        // The last number mark splits the entry, so a name may contain the mark itself: "A§B§3" is
        // the name "A§B" with number 3.
        const size_t mark = entry.rfind(kNumberMark);
        if (mark != std::string::npos) {
            SiteEntry e{pos, end + kEndMarkLength, CString(entry.substr(0, mark)),
                        atol(entry.substr(mark + 2).c_str())};
            entries.push_back(e);
        }
        pos = end + kEndMarkLength;
    }
    return entries;
}

// The length that counts is that of the scrambled text, and it must stay below the field size: a
// text exactly as long as the field does not fit.
bool FitsOneRecord(const CString& text) {
    CString scrambled;
    ScrambleText(text, scrambled);
    return scrambled.GetLength() < CRecordFileBase::TEXT_FIELD_SIZE;
}

// The watcher's numbers already known to the user, for every pass of the process.
std::atomic<long> g_lastNewOrdersNumber{-1};
// -1 stands for nothing known yet. The first count written for a site is 1, so it differs from
// this.
std::atomic<long> g_lastChangeCount{-1};

// Guards g_runningWatchers and is the lock that g_watchersDone waits with.
std::mutex g_watchersMutex;
std::condition_variable g_watchersDone;
int g_runningWatchers = 0;

void ResetOrderChangeNotices() {
    // Waiting comes first, since an acknowledging pass still running could store its number after
    // the reset.
    WaitForOrderChangeWatchers();
    g_lastNewOrdersNumber = -1;
    g_lastChangeCount = -1;
}
const bool g_registered = RegisterProgramStateReset(ResetOrderChangeNotices);

// A notice about the site: shows its flag until an acknowledging pass records its number.
void CheckSiteNumber(const CString& body, const COrderChangeWatch& watch, std::atomic<long>& lastKnown, bool& flag) {
    long number = 0;
    // Any different number counts as news, not just a higher one, so a count that started again
    // lower is noticed too. Without an entry for the site both the flag and the known number stay
    // as they were.
    if (!FindSiteEntry(body, watch.siteName, &number) || number == lastKnown) return;
    if (watch.acknowledge) {
        // With 4 known and 5 in the queue, ordinary passes keep raising the flag until this stores
        // 5; later passes that see 5 then return above.
        lastKnown = number;
        flag = false;
    } else {
        flag = true;
    }
}

}  // namespace

CString MakeSiteEntry(const CString& siteName, long number) {
    CString entry;
    entry.Format("%s%s%ld%s", siteName.GetString(), kNumberMark, number, kEndMark);
    return entry;
}

bool FindSiteEntry(const CString& body, const CString& siteName, long* number) {
    // The first entry with the name decides. The caller's number is left untouched when there is
    // none, and a null pointer just asks whether the site is listed.
    for (const SiteEntry& e : ParseEntries(body)) {
        if (e.name != siteName) continue;
        if (number) *number = e.number;
        return true;
    }
    return false;
}

long HighestSiteEntryNumber(const CString& body) {
    long highest = 0;
    for (const SiteEntry& e : ParseEntries(body)) highest = std::max(highest, e.number);
    return highest;
}

long TakeSiteEntry(CString& body, const CString& siteName) {
    for (const SiteEntry& e : ParseEntries(body)) {
        if (e.name != siteName) continue;
        // The positions belong to the body as it was parsed, so the loop must end once the body is
        // cut. Taking "A" from "A§3¬B§5¬" leaves "B§5¬" and returns 3.
        body = body.Left(e.start) + body.Mid(e.end);
        return e.number;
    }
    return 0;
}

CString MakeNoticeText(const char* marker, CString body) {
    CString text = CString(marker) + "||" + body;
    // Each round shortens the body by at least one entry, so the loop ends. A single entry is
    // returned even if it is too long.
    while (!FitsOneRecord(text)) {
        const std::vector<SiteEntry> entries = ParseEntries(body);
        if (entries.size() <= 1) break;
        // Cutting at the end of the first entry also drops any unreadable text in front of it.
        body = body.Mid(entries[0].end);
        text = CString(marker) + "||" + body;
    }
    return text;
}

CNoticeFile::CNoticeFile() : CMessageQueueFile("LDNBK", 30, 20) {}

bool CNoticeFile::ListNotices(const char* folder) {
    SetFolder(folder);
    // Cleared before the file test, so a missing file does not leave the names of an earlier
    // listing.
    m_arrNames.RemoveAll();
    if (!PathFileExists(GetFilePath())) return true;
    return Update(folder, m_strText, false, false, true) != RECORD_FILE_LOCKED;
}

void CNoticeFile::RemoveNotice(const CString& text) { Remove(m_strFolder, text); }

int CNoticeFile::PostNotice(const CString& text) {
    m_nCounter = m_nInterval + 1;
    return Post(m_strFolder, text);
}

void CNoticeFile::MakeOwnTextHarmless() {
    // The leading "_" keeps this text from starting like a marker, as those begin with "!".
    const CString harmless = "_" + GetUserAndComputerName(false);
    m_strText = harmless;
    SetSecondField(harmless);
}

// Replaces the change notices in the queue by a single one in which this site's count is one
// higher. The listing must come first, because RemoveNotice and PostNotice take no folder and work
// with m_strFolder.
void PostOrderChangeNotice(const CString& folder, const CString& siteName) {
    try {
        g_nErrorCode = -17101;
        if (folder.IsEmpty()) return;
        CNoticeFile notices;
        // A queue that stays busy loses this notice rather than restart the counts.
        if (!notices.ListNotices(folder)) return;
        // A copy, so the loop does not depend on what the removals do to the object's own list.
        const CStringArray listed = notices.m_arrNames;
        CString current;
        bool found = false;
        CStringArray removed;
        for (int i = 0; i < listed.GetSize(); ++i) {
            const CString& text = listed[i];
            if (text.Find("||") < 0 || text.Left(text.Find("||")) != NOTICE_ORDERS_CHANGED) continue;
            // The first change notice listed supplies the counts of all sites for the new one.
            if (!found) current = text, found = true;
            bool done = false;
            // RemoveNotice takes out every record with the text, so a text listed twice is removed
            // once.
            for (int r = 0; r < removed.GetSize() && !done; ++r) done = removed[r] == text;
            if (done) continue;
            notices.RemoveNotice(text);
            removed.Add(text);
        }
        CString body = found ? current.Mid(current.Find("||") + 2) : CString();
        // Taking the entry out and appending it again moves it to the end: for "A", "A§3¬B§5¬"
        // becomes "B§5¬A§4¬". MakeNoticeText relies on this order when it drops entries from the
        // front.
        const long count = TakeSiteEntry(body, siteName);
        body += MakeSiteEntry(siteName, count + 1);
        notices.PostNotice(MakeNoticeText(NOTICE_ORDERS_CHANGED, body));
        notices.MakeOwnTextHarmless();
    } catch (...) {
        ReportCurrentException();
    }
}

COrderChangeFindings WatchOrderChanges(const COrderChangeWatch& watch) {
    COrderChangeFindings findings;
    // Declared before the queue object, so the mutex is released only after that object is
    // destroyed.
    CMutexScopeLock pass("TVLOZVORDUPD2", 0, INFINITE);
    CNoticeFile notices;
    // A busy file is not waited for: the pass sees no notices.
    notices.m_nOpenAttempts = 1;
    notices.ListNotices(watch.folder);
    for (int i = 0; i < notices.m_arrNames.GetSize(); ++i) {
        const CString& text = notices.m_arrNames[i];
        // The split is at the first "||", so a body may contain further ones.
        const int split = text.Find("||");
        if (split < 0) continue;
        const CString marker = text.Left(split), body = text.Mid(split + 2);
        if (marker == NOTICE_SCHEDULER_STATUS) {
            findings.hasStatus = true;
            // If several status notices are listed, the last one wins.
            findings.status = body;
        } else if (marker == NOTICE_NEW_ORDERS) {
            // New orders and order changes each have their own known number, so equal numbers in
            // the two notices do not hide one another.
            CheckSiteNumber(body, watch, g_lastNewOrdersNumber, findings.newOrders);
        } else if (marker == NOTICE_ORDERS_CHANGED) {
            CheckSiteNumber(body, watch, g_lastChangeCount, findings.changed);
        }
    }
    return findings;
}

void StartOrderChangeWatcherThread(const COrderChangeWatch& watch,
                                   std::function<void(const COrderChangeFindings&)> done) {
    {
        std::lock_guard<std::mutex> lock(g_watchersMutex);
        // Counted before the thread exists, so a wait that begins right after this function
        // returns already includes it.
        ++g_runningWatchers;
    }
    // The thread is detached and may outlive the caller's arguments, so it holds its own copies of
    // watch and done.
    std::thread([watch, done = std::move(done)] {
        try {
            const COrderChangeFindings findings = WatchOrderChanges(watch);
            // This runs before the count goes down, so WaitForOrderChangeWatchers also waits for
            // the callback. The callback must not call that function itself, or it would wait for
            // its own end.
            if (done) done(findings);
        } catch (...) {
            // The watcher ends quietly; the next pass tries again.
        }
        // Reached after an exception as well, since the handler above swallows it; otherwise the
        // count would stay up and waiters would never return.
        std::lock_guard<std::mutex> lock(g_watchersMutex);
        --g_runningWatchers;
        g_watchersDone.notify_all();
    }).detach();
}

void WaitForOrderChangeWatchers() {
    std::unique_lock<std::mutex> lock(g_watchersMutex);
    g_watchersDone.wait(lock, [] { return g_runningWatchers == 0; });
}
