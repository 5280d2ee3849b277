// Suppliers made from generated supplier ids.
#include "import/GeneratedSuppliers.h"

#include "core/ErrorReport.h"
#include "database/BoundQuery.h"
#include "import/NativeOrderImport.h"

// Adds a customer row of type 2 for each id not yet in TCustomer, using one CNativeOrderImport
// writer for the whole list. Each id is looked up just before its write, so an id repeated in the
// list is found once its first row is stored. A closed connection gives 0; an exception is
// reported and ends the loop, and the count so far is returned.
long AddGeneratedSuppliers(CDatabaseConnection& connection, const CStringArray& supplierIds,
                           const SupplierProgress& progress) {
    long written = 0;
    try {
        g_nErrorCode = -13090;
        if (!connection.IsOpen()) return 0;
        CImportSettingsRecord settings;
        settings.pConnection = &connection;
        CNativeOrderImport writer("", settings, false);
        const CString none;
        for (int i = 0; i < supplierIds.GetSize(); ++i) {
            const bool known = QueryBoundLong(connection, "SELECT nCustSeq FROM TCustomer WHERE sBuyerID = ?",
                                              {BoundText(supplierIds[i])}) != -1;
            if (!known && writer.AddOrUpdateCustomer(2, none, none, none, none, supplierIds[i], none, none, none, none,
                                                     none, none, none, none, none, none, none, false, true) >= 0)
                ++written;
            if (progress) progress(i + 1);
        }
    } catch (...) {
        ReportCurrentException();
    }
    return written;
}
