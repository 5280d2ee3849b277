// The Export Orders dialog's record: its opening and export-button rules.
#include "connectors/shopfiles/ExportDialogRecord.h"

#include "core/Scrambler.h"

// Turns a view's export settings into the dialog's record and back. OpenExportDialogRecord splits
// a remote target text into file name and server settings, and AcceptExportDialogRecord joins them
// again. Between the two calls server.scrambledPassword holds the plain password in spite of its
// name.
void OpenExportDialogRecord(const CExportView& values, long listOrders, long tickedOrders, bool settingsOnly,
                            CExportDialogRecord& record) {
    record = CExportDialogRecord();
    record.values = values;
    record.listOrders = listOrders;
    record.tickedOrders = tickedOrders;
    record.server.passive = true;
    record.server.timeout = 30;
    CExportRemoteTarget target;
    if (ReadRemoteTarget(values.ExportFile, target)) {
        record.upload = true;
        record.server = target;
        CString plain;
        if (!target.scrambledPassword.IsEmpty()) UnscrambleTextReversed(target.scrambledPassword, plain);
        record.server.scrambledPassword = plain;
        record.values.ExportFile = target.fileName;
    }
    if (tickedOrders == 0 && !settingsOnly) record.values.IncAll = false;
}

// IncAll set means the ticked orders only: with 3 ticked of 12 it gives 3, and 12 when it is
// clear.
long ExportButtonOrders(const CExportDialogRecord& record) {
    return record.values.IncAll ? record.tickedOrders : record.listOrders;
}

bool AcceptExportDialogRecord(CExportDialogRecord& record, CString& message) {
    CString& file = record.values.ExportFile;
    if (file.IsEmpty()) {
        message = "You must enter a filename to export the order details to.";
        return false;
    }
    // Comes before the joining below, so that "orders" goes into the remote target text as
    // "orders.csv".
    if (file.Find('.') < 0) file += ".csv";
    if (record.upload) {
        // Works on a copy, so the record's own server settings keep the plain password.
        CExportRemoteTarget target = record.server;
        target.fileName = file;
        target.scrambledPassword.Empty();
        if (!record.server.scrambledPassword.IsEmpty())
            ScrambleTextReversed(record.server.scrambledPassword, target.scrambledPassword);
        file = FormatRemoteTarget(target);
    }
    return true;
}
