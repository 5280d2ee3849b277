// The site copy: every detail of a local site copied into the current site,
// table by table, with the count of the rows to copy.
#pragma once

#include <vector>

#include "platform/Collections.h"

class CDatabaseConnection;

// A copied table with the caption of its progress lines, in copy order.
struct SiteCopyTable {
    const char* caption;
    const char* table;
};
const std::vector<SiteCopyTable>& GetSiteCopyTables();

// Copies every row of the thirteen tables of the local site sourceSite (a
// folder under "websites") into the current site. Each table's old rows are
// replaced in one transaction of the destination, so a table is either all
// old or all new; the current site is the destination again on every way out.
void CopySiteFrom(const CString& sourceSite);

// Counts the rows of the tables on the connection with a line per table and
// returns the total; a count that fails adds -1.
long CountRowsToCopy(CDatabaseConnection& connection, const CStringArray& tables, const CStringArray& captions);
