// The notice queue "LDNBK" of a database location and its order-change
// notices: the writer PostOrderChangeNotice and one pass of the watcher.
#pragma once

#include <functional>

#include "core/RecordFiles.h"

// Markers of the notices: order changes, new orders, the automation program's status.
#define NOTICE_ORDERS_CHANGED "!OSCN!"
#define NOTICE_NEW_ORDERS "!ORDS!"
#define NOTICE_SCHEDULER_STATUS "!SCM2!"

// Site entries of a notice body: the site name, "§", a number, "¬", one after
// another, the last updated at the end.
CString MakeSiteEntry(const CString& siteName, long number);
// The number of the site's entry; false when the body holds none.
bool FindSiteEntry(const CString& body, const CString& siteName, long* number);
// The highest number of the body's entries; 0 when it holds none.
long HighestSiteEntryNumber(const CString& body);
// Cuts the site's entry out of the body; its number, 0 when there was none.
long TakeSiteEntry(CString& body, const CString& siteName);
// The notice "marker||body" as stored: while it would not fit a record whole,
// the entries updated longest ago go first (the last entry always stays).
CString MakeNoticeText(const char* marker, CString body);

class CNoticeFile : public CMessageQueueFile {
public:
    CNoticeFile();
    // Reads every record's text into m_arrNames (a missing file lists nothing); false
    // when the file stayed busy.
    bool ListNotices(const char* folder);
    // Removes every record holding this text.
    void RemoveNotice(const CString& text);
    // Adds the text (once; a full queue takes nothing).
    int PostNotice(const CString& text);
    // A text no notice carries, so that nothing the object did can be taken for a notice.
    void MakeOwnTextHarmless();
};

// Adds one to the site's count of order changes in the queue of the folder.
void PostOrderChangeNotice(const CString& folder, const CString& siteName);

struct COrderChangeWatch {
    CString folder;
    CString siteName;
    // Records the numbers seen as known (after a full refresh of the list).
    bool acknowledge = false;
};

struct COrderChangeFindings {
    bool newOrders = false;
    bool changed = false;
    // The automation program's status line, when the queue holds one.
    bool hasStatus = false;
    CString status;
};

// One pass over the queue (one try at the file); passes of this computer run one after another.
COrderChangeFindings WatchOrderChanges(const COrderChangeWatch& watch);
// Runs one pass on a worker thread and hands its findings to done, on that thread.
void StartOrderChangeWatcherThread(const COrderChangeWatch& watch,
                                   std::function<void(const COrderChangeFindings&)> done);
// Waits until no watcher thread of this process runs.
void WaitForOrderChangeWatchers();
