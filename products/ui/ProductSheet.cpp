// The product sheet: its pages built over the product row it loads once, the
// start page kept between sheets, and the save of every page in one write.
#include "products/ui/ProductSheet.h"

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "products/ProductRecord.h"
#include "products/ui/ProductComponentsPage.h"
#include "products/ui/ProductMainDetailsPage.h"
#include "products/ui/ProductOrderTypeSKUsPage.h"
#include "products/ui/ProductSheetResources.h"
#include "products/ui/ProductStockPage.h"
#include "products/ui/ProductTextPages.h"

// Pages are built by their sheet and copy its product id, platform and connection, so a later
// change of the id has to be passed on to each of them. The sheet loads the product row before it
// builds the pages, and they read it while they are constructed. On saving, each page puts its
// values into one shared record, which the sheet then writes. The active page pointer starts null
// and is set by the sheet once all its pages exist.
CProductPage::CProductPage(UINT templateId, COurPages& sheet, int index)
    : CPropertyPage(templateId),
      m_nProductID(sheet.GetProductID()),
      m_nPlatform(sheet.GetPlatform()),
      m_pConnection(sheet.GetConnection()),
      m_pActivePage(nullptr),
      m_nPageIndex(index),
      m_sheet(sheet) {}

const CDBProductDetails* CProductPage::Product() const { return m_sheet.Product(); }

BOOL CProductPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // Set after the base call, so a true value means that the page's controls are there.
    m_bInitialised = true;
    return TRUE;
}

BOOL CProductPage::OnSetActive() {
    // Writes into the sheet's own member, so the sheet knows the last page shown when
    // OnPagesApplied stores it.
    if (m_pActivePage) *m_pActivePage = m_nPageIndex;
    return CPropertyPage::OnSetActive();
}

// A start page outside 0 to PageCount - 1, such as an outdated stored value, falls back to
// Components.
COurPages::COurPages(const char* caption, long productId, int platform, CDatabaseConnection* connection, CWnd* parent,
                     int startPage, bool saveAsNew)
    : CPropertySheet(caption, parent, 0),
      m_nProductID(productId),
      m_nPlatform(platform),
      m_pConnection(connection),
      m_nStartPage(startPage >= 0 && startPage < PageCount ? startPage : Components),
      m_nActivePage(m_nStartPage),
      m_bSaveAsNew(saveAsNew) {
    RegisterProductSheetResources();
    try {
        g_nErrorCode = -23001;
        // An id of -1 means there is no product to load; the pages are then built without a row.
        if (m_pConnection && m_pConnection->IsOpen() && productId != -1) {
            m_product = std::make_unique<CDBProductDetails>(&m_pConnection->m_database);
            m_product->m_strFilter =
                "[TProductMain].[nID] = ? AND [TProductMinor].[nSellingPlatform] = ? AND [TProductMain].[nState] = 0";
            // The values fill the question marks in the filter in order: product id first, then
            // platform.
            m_product->m_params = {BoundLong(productId), BoundLong(platform)};
            m_bFound = m_product->Open() && !m_product->IsEOF();
        }
    } catch (...) {
        // A failed load is reported and construction goes on, because the loop below needs all the
        // pages to exist.
        ReportCurrentException();
    }
    // The pages must be built while the row is open, since their constructors take what they show
    // from it.
    m_pMainDetails = std::make_unique<CProductMainDetailsPage>(*this);
    m_pOrderTypeSkus = std::make_unique<CProductOrderTypeSKUsPage>(*this);
    m_pStock = std::make_unique<CProductStockPage>(*this);
    m_pComponents = std::make_unique<CProductComponentsPage>(*this);
    m_pNotes = std::make_unique<CProductNotesPage>(*this);
    m_pFeedDetails = std::make_unique<CProductFeedDetailsPage>(*this);
    m_pCustomValues = std::make_unique<CProductCustomValuesPage>(*this);
    // The row stays the sheet's; the pages copied what they show.
    if (m_product && m_product->IsOpen()) m_product->Close();
    for (int i = 0; i < PageCount; ++i) {
        PageAt(i)->m_pActivePage = &m_nActivePage;
        // Pages are added in index order, so a tab's position equals its page index and the stored
        // start page opens the right tab.
        AddPage(PageAt(i));
    }
    // Leaves the sheet without an Apply button.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_psh.nStartPage = static_cast<UINT>(m_nStartPage);
}

COurPages::~COurPages() {
    // A window that still exists is destroyed here, in the destructor body, while the page objects
    // it uses are still alive; members are destroyed after the body.
    if (m_hWnd) {
        m_bModalRunning = false;
        DestroyWindow();
    }
}

// The sheet keeps ownership of the page returned. An index outside the known pages gives null.
CProductPage* COurPages::PageAt(int index) const {
    switch (index) {
    case MainDetails: return m_pMainDetails.get();
    case OrderTypeSkus: return m_pOrderTypeSkus.get();
    case Stock: return m_pStock.get();
    case Components: return m_pComponents.get();
    case Notes: return m_pNotes.get();
    case FeedDetails: return m_pFeedDetails.get();
    case CustomValues: return m_pCustomValues.get();
    default: return nullptr;
    }
}

BOOL COurPages::OnInitDialog() {
    CPropertySheet::OnInitDialog();
    SetActivePage(m_nStartPage);
    return TRUE;
}

ProductSheetSaveResult COurPages::SaveProduct(bool saveAsNew) {
    // Without an open connection an empty result is returned before any page is asked for its
    // values.
    if (!m_pConnection || !m_pConnection->IsOpen()) return {};
    CProductRecord record(nullptr, m_pConnection, FALSE, FALSE);
    // Each page fills its part of the same record, and nothing is written until SaveSheet below.
    for (int i = 0; i < PageCount; ++i) PageAt(i)->Save(record);
    ProductSheetSaveResult result =
        record.SaveSheet(m_nProductID, m_nPlatform, saveAsNew || m_bSaveAsNew, m_pOrderTypeSkus->Entries());
    if (result.saved) {
        // Saved once: the next save updates this product, also after a save as new.
        m_nProductID = result.productId;
        m_bSaveAsNew = false;
        // The pages hold their own copies of the id. If product 40 is saved as new and becomes 41,
        // sheet and pages all move to 41, and the next save updates 41. After a failed save the
        // ids and the save-as-new flag stay, so a retry does the same again.
        for (int i = 0; i < PageCount; ++i) PageAt(i)->m_nProductID = result.productId;
    }
    return result;
}

bool COurPages::OnPagesApplied() {
    // Stored before the save, so the page is remembered even when the save fails.
    CRegistryKey().WriteInt(REG_PRODUCT_TVLO, "\\ProductDetails", "ProductStartPage", m_nActivePage);
    return SaveProduct(m_bSaveAsNew).saved;
}

// True means the sheet was closed with OK and, if askCopyBack is set, that the user also answered
// Yes. Cancel, No and a reported error give false, so with askCopyBack false does not prove that
// nothing was saved.
bool OpenProductSheet(long productId, int platform, CDatabaseConnection* connection, bool askCopyBack, bool saveAsNew) {
    try {
        g_nErrorCode = -23002;
        // Declared before the sheet so that it is destroyed after it; the sheet and its pages keep
        // the bare pointer.
        std::unique_ptr<CDatabaseConnection> own;
        if (!connection) {
            own = std::make_unique<CDatabaseConnection>();
            connection = own.get();
        }
        const int start = CRegistryKey().ReadInt(REG_PRODUCT_TVLO, "\\ProductDetails", "ProductStartPage", 3);
        COurPages sheet("Options", productId, platform, connection, nullptr, start, saveAsNew);
        if (sheet.DoModal() != IDOK) return false;
        if (!askCopyBack) return true;
        return AfxMessageBox("Do you want to copy any changes back to the order item?", MB_YESNO) == IDYES;
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}
