// The product manager's product import from websites: all products of the
// chosen website, the ticked products again, or typed SKUs, downloaded as a
// product data file and imported into the catalogue.
#include <memory>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/WaitWindow.h"
#include "core/ui/ViewsResources.h"
#include "database/ConnectionIds.h"
#include "products/WebsiteProductFile.h"
#include "products/WebsiteProductLists.h"
#include "products/ui/ImportProductsDlgs.h"
#include "products/ui/ProductManagerDlg.h"
#include "products/ui/SkuMapDialogs.h"

void CProductManagerDlg::OnImportAllProducts() { ImportProductsFromWebsite(0); }
void CProductManagerDlg::OnImportTickedProducts() { ImportProductsFromWebsite(1); }
void CProductManagerDlg::OnImportEnteredSkus() { ImportProductsFromWebsite(2); }

bool CProductManagerDlg::ListSkusToImport(int mode, const WebsiteCandidate& website, CString& skuList) {
    if (mode == 1) {
        long count = 0;
        const CString ids = GetTickedProductIdList(count);
        if (count == 0) return false;
        const long connectId = GetConnectionId(&m_conn, website.connection);
        if (connectId >= 0 && !CollectWebsiteSkus(m_conn, ids, connectId, skuList)) return false;
        if (skuList.IsEmpty()) {
            ShowAssistantMessage("None of the selected products are linked to the chosen website");
            return false;
        }
    } else if (mode == 2) {
        CSKUsToUpdateDlg dialog(this);
        if (dialog.DoModal() != IDOK) return false;
        CString refused;
        if (!SplitEnteredSkus(dialog.m_strSKUs, skuList, refused)) {
            AfxMessageBox("The SKU \"" + refused + "\" cannot be imported: a SKU may not hold \"[\" or \"]\"", MB_OK);
            return false;
        }
        if (skuList.IsEmpty()) {
            AfxMessageBox("You should enter at least 1 SKU", MB_OK);
            return false;
        }
    }
    return true;
}

void CProductManagerDlg::ImportProductsFromWebsite(int mode) {
    try {
        g_nErrorCode = -22835;
        WebsiteCandidate website;
        if (!ChooseWebsite(false, "Automatic imports have not been setup for this order type", website)) return;
        std::unique_ptr<CWaitWindow> wait;
        try {
            wait = std::make_unique<CWaitWindow>(m_hWnd, IDD_MESSAGE_WINDOW_PROGRESS,
                                                 "Please wait while the products are retrieved", FALSE,
                                                 "Tarvello Order Processing");
            CString skuList;
            if (ListSkusToImport(mode, website, skuList)) {
                const CString path = DownloadWebsiteProducts(website, skuList, false, wait);
                if (!path.IsEmpty() && ImportDownloadedProducts(path, website, skuList)) RefillAfterChange();
            }
        } catch (...) {
            wait.reset();
            ReportCurrentException();
        }
        OnRefresh();
    } catch (...) {
        ReportCurrentException();
    }
}

bool CProductManagerDlg::ImportDownloadedProducts(const CString& path, const WebsiteCandidate& website,
                                                  const CString& skuList) {
    // The whole catalogue asks for the import settings first; chosen SKUs take the remembered ones.
    if (skuList.IsEmpty()) {
        CImportProducts dialog(0, path, m_importChoices.nChoice, m_importChoices.bUpdateExisting, true,
                               m_importChoices.strFileHeaders, this);
        if (dialog.DoModal() != IDOK) return false;
        m_importChoices.nChoice = dialog.m_nChoice;
        m_importChoices.bUpdateExisting = dialog.m_bUpdate != 0;
        m_importChoices.strFileHeaders = dialog.m_strHeaders;
    }
    WebsiteProductFile file;
    file.path = path;
    file.connectId = GetConnectionId(&m_conn, website.connection);
    file.websiteName = website.name;
    file.platform = website.type;
    file.skuList = skuList;
    file.matchMode = m_importChoices.nChoice;
    file.updateExisting = m_importChoices.bUpdateExisting;
    file.replacementHeader = m_importChoices.strFileHeaders;
    CString summary;
    const int read = ImportWebsiteProductFile(file, summary);
    theLog.ShowAndLog(summary, "Tarvello Order Processing", MB_OK | MB_ICONINFORMATION);
    return read > 0;
}
