// The product file import.
#include "products/ui/ProductFileImport.h"

#include <algorithm>

#include "core/ErrorReport.h"
#include "core/WaitWindow.h"
#include "core/ui/ViewsResources.h"
#include "core/Log.h"
#include "platform/Window.h"
#include "products/ProductDataFileReader.h"
#include "products/ui/ImportProductsDlgs.h"

// Imports a product file in three stages: settle the choices, read the file, report the counts.
// With a silent file the dialog is skipped and the caller's choices apply unchanged; otherwise the
// dialog starts from them and writes them back when confirmed. A cancelled dialog or an exception
// returns false.
bool ImportProductsFromFile(CWnd* parent, ProductFileImportChoices& choices, bool linking, const CString& silentFile,
                            CString* importedIds) {
    try {
        g_nErrorCode = -22995;
        if (silentFile.IsEmpty()) {
            CImportProducts dialog(choices.nOrderType, choices.strFile, choices.nChoice, choices.bUpdateExisting,
                                   linking, choices.strFileHeaders, parent);
            // Cancel leaves before anything is copied back, so the caller's choices and
            // importedIds stay as they were.
            if (dialog.DoModal() != IDOK) return false;
            choices.nOrderType = dialog.m_nType;
            choices.strFile = dialog.m_strFile;
            choices.strFileHeaders = dialog.m_strHeaders;
            choices.nChoice = dialog.m_nChoice;
            choices.bUpdateExisting = dialog.m_bUpdate != 0;
        }
        // A silent file takes precedence over choices.strFile, which is not altered.
        const CString file = silentFile.IsEmpty() ? choices.strFile : silentFile;
        // Only product data files (type 0) are read; other types import nothing.
        int processed = 0;
        long added = 0, updated = 0, mapsAdded = 0;
        if (choices.nOrderType == 0) {
            CWaitWindow wait(parent ? parent->GetSafeHwnd() : nullptr, IDD_MESSAGE_WINDOW,
                             "Please wait while products are imported", FALSE, "Tarvello Order Processing");
            // A choice outside 0 to 2 falls back to 1, so 5 is imported as overwrite by SKU.
            const int mode = choices.nChoice >= 0 && choices.nChoice <= 2 ? choices.nChoice : 1;
            CProductDataFileReader reader(file, mode, choices.bUpdateExisting ? TRUE : FALSE, "",
                                          choices.strFileHeaders);
            CString ids;
            // A negative result is counted as 0 products in the summary.
            processed = std::max(0, reader.Import(ids, -1, ""));
            if (importedIds) *importedIds = ids;
            added = reader.m_nAdded;
            updated = reader.m_nUpdated;
            mapsAdded = reader.m_nMapsAdded;
        }
        // The wait window's block has ended here, so its destructor has run before the summary box
        // appears.
        CString text;
        text.Format("%ld product%s processed (%ld added, %ld updated, %ld SKUs added)", static_cast<long>(processed),
                    processed == 1 ? "" : "s", added, updated, mapsAdded);
        theLog.ShowAndLog(text, "Tarvello Order Processing", MB_OK | MB_ICONINFORMATION);
        return true;
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}
