// The definition text of an eBay order source ("#" and nine bracketed fields)
// and the list of eBay sites a source can use.
#pragma once

#include "platform/CString.h"

#define TVLO_EBAY_NOT_SET_UP "Not setup - Click on Setup button"

struct EbaySiteEntry {
    const char* name;
    int siteId;
};
// The eBay sites in list order, and the site id at a list position (that of
// the first site for a position outside the list).
const EbaySiteEntry* GetEbaySites(int& count);
int EbaySiteIdAt(int index);

struct CEbayDefinition {
    int m_nSiteId = 0;
    int m_nSiteIndex = 0;
    CString m_strExpiry;
    CString m_strToken;
    int m_nDays = 5;
    int m_bSaveOrderData = 0;
    int m_bSandbox = 0;
    int m_bOverwrite = 0;
    int m_bSellingManager = 0;

    // Reads the fields of a "#" text (a missing field is empty or 0); an empty
    // expiry becomes the not-set-up text and the days are held to 1..90.
    void Read(const CString& definition);
    // "#[%ld][%ld][%s][%s][%ld][%ld][%ld][%ld][%ld]".
    CString Write() const;
};
