// The export settings of the views file's views as export view records, and
// the records' changes put back into the view list (unknown keys kept).
#pragma once

#include "connectors/shopfiles/ExportView.h"
#include "mainwindow/ViewList.h"

void ExportViewsFromList(const CViewList& list, CExportViews& out);
// Changes the list's entries to the records: a setting the entry holds is
// updated, one it lacks is added only when it differs from the read default.
void ExportViewsToList(const CExportViews& views, CViewList& list);
