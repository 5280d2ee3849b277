// COrderConverter: construction, the lists of a run and the source tables.
#include "import/OrderConverter.h"

#include "core/ErrorReport.h"
#include "core/MainWindowGlobals.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "products/ProductRecord.h"
#include "products/SellingPlatforms.h"

namespace {
// Sets a converter up from its settings and the registry, shuts it down in a fixed order, and
// keeps the run's lists of order numbers. The lists are comma-separated texts, so adding 12 and
// then 15 gives "12,15"; a number added twice stands there twice. The Take methods hand a list
// over and empty it, while the Get methods leave it in place.
const CString& AppendNumber(CString& list, long number) {
    CString text;
    text.Format("%ld", number);
    if (!list.IsEmpty()) list += ",";
    list += text;
    return list;
}
}  // namespace

COrderConverter::COrderConverter(CImportSettingsRecord settings) {
    // New orders get the main window's shipping defaults as they stand now.
    m_courierDefaults = {g_strShippingDefaultCourier, g_strShippingDefaultCourierInfo, g_strShippingDefaultCourierNum};
    m_bStockOnlyPaid = settings.bPaidOnlyStock;
    m_strCurrency = settings.strCurrency;
    m_nTaxModel = settings.nTaxModel;
    m_nImportTypeId = settings.nImportTypeId;
    m_bOverwrite = settings.bOverwrite;
    m_bConfirmEachOrder = settings.bConfirmEachOrder;
    m_dVatPercentage = settings.dVatRate;
    m_nSourceCode = settings.nConverterType;
    m_bVerbose = settings.bVerbose;
    m_pNextInvoiceNumber = settings.pNextInvoiceNumber;
    m_pNextSku = settings.pNextSku;
    m_bUpdateOnly = settings.bUpdateOnly;
    m_bImportProductDetails = settings.bProductDetails;
    m_bUpdateStock = settings.bUpdateStock;
    m_strProductSection = settings.strProductSection;
    m_strSiteName = settings.strSiteName;
    m_bAdjustShippingVat = settings.bAdjustShippingVat;
    m_pConnection = settings.pConnection;
    // The arrays get their full size before anything indexes them; the writers fill them by fixed
    // position.
    m_arrOrderFields.SetSize(kOrderFieldCount);
    m_arrCustomerFields.SetSize(kCustomerFieldCount);
    m_arrLineFields.SetSize(kLineFieldCount);
    m_arrCustomValues.SetSize(kCustomValueCount);
    try {
        g_nErrorCode = -13001;
        // A connection made here is deleted by the destructor; one passed in stays with the
        // caller.
        if (!m_pConnection) {
            m_pConnection = new CDatabaseConnection();
            m_bOwnsConnection = true;
        }
        CRegistryKey reg;
        m_bCustomersSameAddress = reg.ReadBool(REG_PRODUCT_TVLO, "", "OtherCustomersSameAddress", true);
        m_bUniqueCustomer = reg.ReadBool(REG_PRODUCT_TVLO, "", "OtherUniqueCustomer", true);
        m_bStockUseCurrentStock = reg.ReadBool(REG_PRODUCT_TVLO, "", "OtherOptionsStockUseCurrentStock", false);
        m_bStockOnlyUnshipped = reg.ReadBool(REG_PRODUCT_TVLO, "", "OtherOptionsAdjustStockOnlyUnShipped", false);
        // Only these sources get the country table filled here.
        switch (m_nSourceCode) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 12: m_countries.Build(); break;
        default: break;
        }
        if (m_strCurrency.IsEmpty()) m_strCurrency = GetDefaultImportCurrency();
        m_bEncryptOnImport = reg.ReadBool(REG_PRODUCT_TVLO, "", "EncryptOnImport", false);
        // Writing the value back stores the default when there was none, so the setting exists in
        // the registry after the first run.
        reg.WriteBool(REG_PRODUCT_TVLO, "", "EncryptOnImport", m_bEncryptOnImport);
        // Set once here, so a writer that empties the line fields must fill 24 and 25 again.
        m_arrLineFields[24].Format("%ld", PlatformOfSource(m_nSourceCode));
        m_arrLineFields.SetAt(25, CString("0"));
        m_bOutsideShipping = reg.ReadBool(REG_PRODUCT_TVLO, "", "OutsideShipping", false);
    } catch (...) {
        ReportCurrentException();
    }
}

// Exceptions are caught inside because one leaving a destructor would end the program.
COrderConverter::~COrderConverter() {
    try {
        // The writer is gone: no order can be written again.
        m_bNoReplays = true;
        // An order still open is rolled back before the batch commits, so that only finished
        // orders are kept.
        if (m_bInOrder) FinishImportedOrder(false);
        // The orders finished so far are whole: they are kept.
        CommitOrderBatch();
        EndWideCheckpoints();
        // Released by hand while the connection still exists; as a member it would otherwise go
        // only after the body, when an owned connection is already deleted.
        m_pLineProduct.reset();
        if (m_bOwnsConnection) delete m_pConnection;
    } catch (...) {
        ReportCurrentException();
    }
}

long COrderConverter::PlatformOfSource(long sourceCode) { return SellingPlatformOfIndex(static_cast<int>(sourceCode)); }

CString COrderConverter::SkuMapColumnOfSource(long sourceCode) {
    return SkuColumnOfIndex(static_cast<int>(sourceCode));
}

// The date layout and the source code are one field, so a change here also affects how
// ReportColumnMapping opens a file. The returned code lets the caller put the old one back.
long COrderConverter::SetDateFormat(long code) {
    long previous = m_nSourceCode;
    m_nSourceCode = code;
    return previous;
}

const CString& COrderConverter::AddImportedOrder(long orderSeq) { return AppendNumber(m_strImportedOrders, orderSeq); }

// The changed and out-of-stock products are emptied unread, so a caller that needs them must fetch
// them first. The secondary orders stay.
CString COrderConverter::TakeImportedOrders() {
    CString orders = m_strImportedOrders;
    m_strImportedOrders.Empty();
    m_strChangedProducts.Empty();
    m_strOutOfStockProducts.Empty();
    return orders;
}

const CString& COrderConverter::AddSecondaryOrder(long orderSeq) {
    return AppendNumber(m_strSecondaryOrders, orderSeq);
}

// Empties this list alone and leaves the imported orders and changed products.
CString COrderConverter::TakeOutOfStockProducts() {
    CString products = m_strOutOfStockProducts;
    m_strOutOfStockProducts.Empty();
    return products;
}

CString COrderConverter::GetCurrencySymbol(const CString& code) { return LookupCurrencySymbol(code); }
