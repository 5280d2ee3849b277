// Moving orders of the current site into another site, the archive: the
// archive becomes the current site while the orders are copied into it, then
// the orders copied whole are removed from the site they came from.
#pragma once

#include "platform/CString.h"

class CDatabaseConnection;

// The current site made another one for the life of the scope: its name, data
// source and data source name, its schema brought up to date and the caches
// of the site left dropped; the previous site comes back the same way on
// every way out.
class CSiteSwitchScope {
public:
    explicit CSiteSwitchScope(const CString& site);
    ~CSiteSwitchScope();
    CSiteSwitchScope(const CSiteSwitchScope&) = delete;
    CSiteSwitchScope& operator=(const CSiteSwitchScope&) = delete;
    // False when the site's data source could not be made (nothing was upgraded).
    bool Opened() const { return m_bOpened; }

private:
    CString m_strPrevious;
    bool m_bOpened = false;
};

// Names and registers the data source of the current site (local file, remote
// folder or server database); false when it cannot be made.
bool NameSiteDataSource();

// Drops what belongs to the current site: the company record, print-field
// texts, SKU patterns, connection ids and payment names.
void DropSiteCaches();

struct ArchiveMoveRequest {
    CString strArchiveSite;
    // Comma-separated order numbers; empty: every order of the site.
    CString strOrderIds;
    bool bOverwrite = false;
    bool bUpdateStockOnPaid = false;
    // The archive's print-field texts and company record replaced by the source's.
    bool bCopyPrintFields = false;
    // The automatic check's wording of the error line.
    bool bAutomatic = false;
};

struct ArchiveMoveResult {
    // The orders removed from the source: exactly those the archive received.
    CString strRemoved;
    long nCopied = 0;
    // The copies are in the archive but the originals could not be removed (they stay whole).
    bool bRemovalFailed = false;
    // The archive site could not be opened: nothing was copied.
    bool bArchiveNotOpened = false;
};

// Copies the orders of the request from source (a connection to the current
// site, kept open across the switch) into the archive site, one transaction per
// order, then removes the copied ones from source in one transaction. An error
// while copying is logged only and removes nothing; a failed removal leaves the
// orders in both sites, never in neither.
ArchiveMoveResult MoveOrdersToArchiveSite(CDatabaseConnection& source, const ArchiveMoveRequest& request);

// Replaces the archive's TText rows and company record with the source's.
bool CopyPrintFieldsAndCompany(CDatabaseConnection& source, CDatabaseConnection& archive);
