// The values of the Export Orders dialog as a plain record: the view's export
// settings, the upload box and the server settings kept in a remote target
// text, with the dialog's opening and export-button rules, so that exports at
// once and batch runs apply them without a window.
#pragma once

#include "connectors/shopfiles/ExportRemoteTarget.h"
#include "connectors/shopfiles/ExportView.h"

struct CExportDialogRecord {
    CExportView values;
    bool upload = false;         // "Put file on remote server"
    CExportRemoteTarget server;  // its settings; the password in plain text here
    long listOrders = 0;         // orders in the list
    long tickedOrders = 0;       // ticked orders shown in the preview
};

// Fills the record from the values: a remote target text becomes the plain
// file name with the upload box ticked and the server settings filled; with
// nothing ticked (and not only the settings) all orders are chosen.
void OpenExportDialogRecord(const CExportView& values, long listOrders, long tickedOrders, bool settingsOnly,
                            CExportDialogRecord& record);
// The number the export button names: the ticked orders when only those are chosen, else every order.
long ExportButtonOrders(const CExportDialogRecord& record);
// The export button's rules: false with the message when no file is named; a
// file text without a "." gets ".csv"; with the upload box the file text
// becomes the remote target text. The values then go back to the caller.
bool AcceptExportDialogRecord(CExportDialogRecord& record, CString& message);
