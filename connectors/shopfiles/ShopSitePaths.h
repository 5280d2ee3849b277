// Where an installed shop program keeps its sites, and the data source of a site's shop catalog.
#pragma once

#include "platform/CString.h"

// Where an installed SellerDeck keeps its sites; version -1 is the current one.
CString GetSellerDeckSitePath(const CString& siteName, const CString& folder, const CString& subFolder, int version);
CString GetSellerDeckSitesFolder(CString& siteName, int version);
// The data source of the site's "ActinicCatalog.mdb" (g_strSiteDsnName), made when missing; false without the file.
BOOL CreateCatalogDsn(const CString& siteName, const CString& location, int catalogVersion,
                      const CString& shopVersionText, const CString& prefix);
