// The product manager's website choice and Details commands (the options of
// the website product details, the ticked products' SKU maps moved to another
// website connection), and the download from the chosen website.
#include <algorithm>

#include "connectors/shopify_magento/RemoteProcess.h"
#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "core/ResultsRunScope.h"
#include "core/WaitWindow.h"
#include "core/ui/ResultsDlg.h"
#include "database/ConnectionIds.h"
#include "products/WebsiteProductLists.h"
#include "products/ui/ProductManagerDlg.h"
#include "products/ui/WebsiteProductDialogs.h"

namespace {
// The choice lists hold this many websites.
constexpr size_t kMaxCandidates = 100;
}  // namespace

// The last argument of each read is the value used while nothing is stored. The value names must
// stay the same as in SaveWebsiteOptions, or saved choices are not found again.
void CProductManagerDlg::ReadWebsiteOptions() {
    CRegistryKey reg;
    m_nImportGetDetails = reg.ReadDWord(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetDetails", 65527);
    m_nImportGetDetails2 = reg.ReadDWord(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetDetails2", 3);
    m_strImportScale = reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetScaleDetails", "30");
    // Stored as a number: 1 switches the limit on, and any other value leaves it off.
    m_bImportLimitEbay = reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductLimitEbay", 0) == 1;
}

void CProductManagerDlg::SaveWebsiteOptions(bool withLimit) {
    CRegistryKey reg;
    reg.WriteDWord(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetDetails", m_nImportGetDetails);
    reg.WriteDWord(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetDetails2", m_nImportGetDetails2);
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetScaleDetails", m_strImportScale);
    // The limit is written just for callers that ask for it. OnWebsiteOptions passes false, so
    // there the new limit goes into the member and not into the registry.
    if (withLimit) reg.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductLimitEbay", m_bImportLimitEbay ? 1 : 0);
}

// Returns true with chosen filled, or false when there is no website or the user cancels. A single
// website is taken without a question unless alwaysAsk is set.
bool CProductManagerDlg::ChooseWebsite(bool alwaysAsk, const char* noneMessage, WebsiteCandidate& chosen) {
    std::vector<WebsiteCandidate> candidates = WebsiteProductCandidates();
    // From 130 websites the first 100 stay, in their order, and the rest cannot be picked.
    if (candidates.size() > kMaxCandidates) candidates.resize(kMaxCandidates);
    if (candidates.empty()) {
        // With a null message the caller gets false and the user is told nothing.
        if (noneMessage) AfxMessageBox(noneMessage, MB_OK);
        return false;
    }
    if (candidates.size() == 1 && !alwaysAsk) {
        chosen = candidates.front();
        return true;
    }
    CSelectImportTypeDlg dialog(candidates, candidates.front().connection, this);
    if (dialog.DoModal() != IDOK || dialog.m_strConnection.IsEmpty()) return false;
    // The dialog gives back these three fields, and other fields of chosen keep what the caller
    // had in them. The single website above is copied whole.
    chosen.connection = dialog.m_strConnection;
    chosen.name = dialog.m_strName;
    chosen.type = dialog.m_nType;
    return true;
}

void CProductManagerDlg::OnWebsiteOptions() {
    try {
        g_nErrorCode = -22830;
        CWebsiteProductDetailsDlg dialog(m_nImportGetDetails, m_nImportGetDetails2, m_strImportScale, this);
        dialog.m_bEbayOnly = m_bImportLimitEbay ? 1 : 0;
        // Cancel leaves before the members are assigned, so the options in use and the stored ones
        // stay as they were.
        if (dialog.DoModal() != IDOK) return;
        m_nImportGetDetails = dialog.m_nDetailsMask;
        m_nImportGetDetails2 = dialog.m_nSizeWeightMask;
        m_strImportScale = dialog.m_strScaling;
        m_bImportLimitEbay = dialog.m_bEbayOnly != 0;
        SaveWebsiteOptions(false);
    } catch (...) {
        ReportCurrentException();
    }
}

void CProductManagerDlg::OnUpdateWebsiteLinks() {
    try {
        g_nErrorCode = -22831;
        long count = 0;
        const CString ids = GetTickedProductIdList(count);
        if (count == 0) {
            AfxMessageBox("Tick the products to update", MB_OK);
            return;
        }
        WebsiteCandidate website;
        // One website is used without asking, and with none the command ends silently because no
        // message is passed.
        if (!ChooseWebsite(false, nullptr, website)) return;
        // The link update works with the numeric connection id, while the choice delivers the
        // connection as text.
        const long connectId = GetConnectionId(&m_conn, website.connection);
        UpdateWebsiteLinks(m_conn, ids, connectId, website.type, website.name);
    } catch (...) {
        ReportCurrentException();
    }
}

// Returns the path of the downloaded file, or an empty string once the user has been shown why
// there is none. The caller's wait window is closed here, but if the download throws it stays open
// and the caller has to close it.
CString CProductManagerDlg::DownloadWebsiteProducts(const WebsiteCandidate& website, const CString& skuList,
                                                    bool stockOnly, std::unique_ptr<CWaitWindow>& wait) {
    CString path;
    {
        // The run must last until the lines are taken below, which is why the failure dialog is
        // opened inside this block.
        CResultsRunScope run(theLog, theLog.GetListBox());
        CRemoteProcess remote(false);
        // Both forms pass the SKU list; stockOnly changes the flags and the number that go with
        // it.
        path = stockOnly ? remote.ImportWebsiteProducts(&m_conn, website.type, website.connection, true, 65536, 0,
                                                        nullptr, true, skuList, "")
                         : remote.ImportWebsiteProducts(&m_conn, website.type, website.connection, false, 0, 0, nullptr,
                                                        false, skuList, "");
        // Closed before the results dialog, which would otherwise open while the wait window is
        // still showing.
        wait.reset();
        if (path.IsEmpty()) {
            CStringArray lines = run.TakeLines();
            // A download can fail without logging anything; this line keeps the results dialog
            // from opening empty.
            if (lines.GetSize() == 0) lines.Add("The products could not be retrieved from " + website.name);
            CResultsDlg results(&lines, "Product Results", this);
            results.DoModal();
        }
    }
    return path;
}
