// The product file import.
#include "products/ui/ProductFileImport.h"

#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "platform/Window.h"
#include "products/ProductDataFileReader.h"
#include "products/ui/ImportProductsDlgs.h"

bool ImportProductsFromFile(CWnd* parent, ProductFileImportChoices& choices, bool linking, const CString& silentFile,
                            CString* importedIds) {
    try {
        g_nErrorCode = -22995;
        if (silentFile.IsEmpty()) {
            CImportProducts dialog(choices.nOrderType, choices.strFile, choices.nChoice, choices.bUpdateExisting,
                                   linking, choices.strFileHeaders, parent);
            if (dialog.DoModal() != IDOK) return false;
            choices.nOrderType = dialog.m_nType;
            choices.strFile = dialog.m_strFile;
            choices.strFileHeaders = dialog.m_strHeaders;
            choices.nChoice = dialog.m_nChoice;
            choices.bUpdateExisting = dialog.m_bUpdate != 0;
        }
        const CString file = silentFile.IsEmpty() ? choices.strFile : silentFile;
        if (choices.nOrderType != 0) {
            theLog.ShowAndLog("The import of products from " + ReadImportTypes(choices.nOrderType, -1, -1) +
                                  " files is not available yet",
                              "Tarvello Order Processing", MB_OK | MB_ICONINFORMATION);
            return false;
        }
        const int mode = choices.nChoice >= 0 && choices.nChoice <= 2 ? choices.nChoice : 1;
        CProductDataFileReader reader(file, mode, choices.bUpdateExisting ? TRUE : FALSE, "", choices.strFileHeaders);
        CString ids;
        const int processed = reader.Import(ids, -1, "");
        if (importedIds) *importedIds = ids;
        if (processed <= 0 && ids.IsEmpty()) {
            theLog.ShowAndLog("There was a problem importing the products", "Tarvello Order Processing",
                              MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        CString text;
        text.Format("%ld product%s processed (%ld added, %ld updated, %ld SKUs added)", static_cast<long>(processed),
                    processed == 1 ? "" : "s", static_cast<long>(reader.m_nAdded), static_cast<long>(reader.m_nUpdated),
                    static_cast<long>(reader.m_nMapsAdded));
        theLog.ShowAndLog(text, "Tarvello Order Processing", MB_OK | MB_ICONINFORMATION);
        return true;
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}
