// The Import Orders settings object: the import types ("ImportSettings%d"), the
// option sets and every setting the Import Orders dialog loads and saves.
#include "import/ImportOrders.h"

#include <variant>

#include "connectors/shopify_magento/MagentoApi.h"
#include "connectors/shopify_magento/ShopifyApi.h"
#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "database/NextId.h"
#include "import/RemoteFileDefinition.h"

namespace {
const char kTvlo[] = "\\TVLO";

// The Shopify product import takes its VAT rate from the first Shopify import type of this list.
const bool g_shopifyTypesInstalled = (SetShopifyImportTypeLister([] {
                                          CImportOrders orders(false, nullptr, "", false, false, "", false);
                                          std::vector<long> numbers;
                                          for (int i = 0; i < orders.m_nTypeCount; ++i)
                                              numbers.push_back(orders.m_aTypes[i].typeId);
                                          return numbers;
                                      }),
                                      true);

// The website updates take a Magento shop's version from its import type: the types whose
// retrieval is the Magento one.
const bool g_magentoTypesInstalled = (SetMagentoImportTypeLister([] {
                                          CImportOrders orders(false, nullptr, "", false, false, "", false);
                                          CRegistryKey key;
                                          std::vector<CString> definitions;
                                          for (int i = 0; i < orders.m_nTypeCount; ++i) {
                                              const ImportTypeEntry& type = orders.m_aTypes[i];
                                              if ((type.orderType != 0 && type.orderType != 6) ||
                                                  type.file.IsEmpty() || type.file[0] != '#' ||
                                                  IsRemoteFileDefinition(type.file))
                                                  continue;
                                              if (key.ReadInt(REG_PRODUCT_TVLO, kTvlo,
                                                              NumberedName("NANativeImportFormat", type.typeId, 0),
                                                              0) == 1)
                                                  definitions.push_back(type.file);
                                          }
                                          return definitions;
                                      }),
                                      true);

CString SettingsValueName(int n) {
    CString name;
    name.Format("ImportSettings%d", n);
    return name;
}

CString LastTypeName(const CString& siteName) { return "Last Type" + siteName; }

const char kPasswordSetting[] = "OrderProcessingCancelOptionPassword";

// The settings saved with the processing options, in the order they are written; the members'
// initial values are the defaults. The password is stored scrambled, apart from this table.
struct StoredSetting {
    const char* name;
    std::variant<bool CImportOrders::*, long CImportOrders::*, CString CImportOrders::*> member;
};
const StoredSetting kStoredSettings[] = {
    {"OrderProcessingSelect", &CImportOrders::m_bProcessSelect},
    {"OrderProcessingShip", &CImportOrders::m_bProcessShip},
    {"OrderProcessingUnShip", &CImportOrders::m_bProcessUnship},
    {"OrderProcessingPaid", &CImportOrders::m_bProcessPaid},
    {"OrderProcessingInvoice", &CImportOrders::m_bProcessInvoice},
    {"OrderProcessingCourierLabel", &CImportOrders::m_bProcessCourierLabel},
    {"OrderProcessingPackingList", &CImportOrders::m_bProcessPackingList},
    {"OrderProcessingPickingList", &CImportOrders::m_bProcessPickingList},
    {"OrderProcessingOrdersInBatches", &CImportOrders::m_strProcessBatchSize},
    {"OrderProcessingOrdersInBatchesOn", &CImportOrders::m_nProcessInBatches},
    {"OrderProcessingFormatAddress", &CImportOrders::m_bProcessFormatAddress},
    {"OrderProcessingCancelOption", &CImportOrders::m_bCancelOption},
    {"OrderProcessingCancelOptionType", &CImportOrders::m_nCancelOptionType},
    {"OrderProcessingCancelOptionFile", &CImportOrders::m_strCancelOptionFile},
    {"OrderProcessingCancelOptionServer", &CImportOrders::m_strCancelOptionServer},
    {"OrderProcessingCancelOptionPassive", &CImportOrders::m_bCancelOptionPassive},
    {"OrderProcessingCancelOptionPort", &CImportOrders::m_nCancelOptionPort},
    {"OrderProcessingCancelOptionTimeout", &CImportOrders::m_nCancelOptionTimeout},
    {"OrderProcessingCancelOptionUsername", &CImportOrders::m_strCancelOptionUsername},
    {"OrderProcessingCancelOptionFolder", &CImportOrders::m_strCancelOptionFolder},
    {"OrderProcessingCancelOptionRemote", &CImportOrders::m_bCancelOptionRemote},
    {"OrderProcessingUnpaidColour", &CImportOrders::m_nUnpaidColour},
    {"OPAutoCombine", &CImportOrders::m_bAutoCombine},
    {"OPAutoCombineVals", &CImportOrders::m_nAutoCombineVals},
    {"OPAutoCombineMerge", &CImportOrders::m_bAutoCombineMerge},
    {"OPAutoCombineColour", &CImportOrders::m_bAutoCombineColour},
    {"OPAutoCombineColourVal", &CImportOrders::m_nAutoCombineColourVal},
    {"OPAutoCombineCountry", &CImportOrders::m_bAutoCombineCountry},
    {"OPAutoCombineCountryList", &CImportOrders::m_strAutoCombineCountryList},
    {"ImportProductDetails", &CImportOrders::m_bImportProductDetails},
    {"ImportProductOverwriteProduct", &CImportOrders::m_bOverwriteProduct},
    {"ImportProductAddDetails", &CImportOrders::m_bAddProductDetails},
    {"ImportProductGetDetails", &CImportOrders::m_nProductDetailMask},
    {"ImportProductGetDetails2", &CImportOrders::m_nProductDetailMask2},
    {"ImportProductGetScaleDetails", &CImportOrders::m_strProductScaleText},
    {"ImportProductUpdateStock", &CImportOrders::m_bUpdateStock},
    {"ImportProductUpdateStockRemote", &CImportOrders::m_bUpdateStockRemote},
    {"ImportProductSection", &CImportOrders::m_strProductSection},
    {"ProductSKUAuto", &CImportOrders::m_bProductSkuAuto},
    {"Autostart Automation", &CImportOrders::m_bAutostartAutomation},
    {"ImportProductLimitEbay", &CImportOrders::m_bLimitEbay},
};
}  // namespace

CImportOrders::CImportOrders(bool engineFlag, HWND mainWindow, const CString& siteName, bool productsAllowed,
                             bool centralInvoiceNumbers, const CString& centralDatabase, bool settingsEditable,
                             HWND parent)
    : m_bEngineFlag(engineFlag),
      m_hMainWindow(mainWindow),
      m_strSiteName(siteName),
      m_bProductsAllowed(productsAllowed),
      m_bCentralInvoiceNumbers(centralInvoiceNumbers),
      m_strCentralDatabase(centralDatabase),
      m_bSettingsEditable(settingsEditable),
      m_hParent(parent) {
    try {
        g_nErrorCode = 110101;
        LoadTypes();
        g_nErrorCode = 110102;
        LoadSettings();
    } catch (...) {
        ReportCurrentException();
    }
}

void CImportOrders::LoadTypes() {
    CRegistryKey reg;
    m_nTypeCount = 0;
    CString first = reg.ReadString(REG_PRODUCT_TVLO, kTvlo, SettingsValueName(0), "");
    if (first.IsEmpty()) {
        const int defaults[] = {kOrderTypeEbay, kOrderTypeAmazonMarketplace, kOrderTypeAmazonSellerCentral};
        for (int i = 0; i < 3; ++i) {
            ImportTypeEntry& entry = m_aTypes[m_nTypeCount++];
            entry = ImportTypeEntry();
            entry.orderType = defaults[i];
            entry.typeId = i;
            entry.lastImport = NeverImportedTime();
            entry.name = ReadImportTypes(entry.orderType, entry.typeId);
            entry.inUse = entry.orderType != kOrderTypeAmazonMarketplace && entry.orderType != kOrderTypeNeverKept;
        }
        return;
    }
    CString seen;
    for (int n = 0; n < kMaxImportTypes; ++n) {
        CString packed = n == 0 ? first : reg.ReadString(REG_PRODUCT_TVLO, kTvlo, SettingsValueName(n), "");
        if (packed.IsEmpty()) break;
        ImportTypeEntry entry = UnpackImportTypeEntry(packed);
        for (;;) {
            CString token;
            token.Format("#%ld#", entry.typeId);
            if (seen.Find(token) < 0) {
                seen += token;
                break;
            }
            ++entry.typeId;
        }
        m_aTypes[m_nTypeCount++] = entry;
    }
}

void CImportOrders::LoadSettings() {
    CRegistryKey reg;
    const int p = REG_PRODUCT_TVLO;
    m_strLastInvoiceNumber =
        reg.ReadString(p, "\\LastOrderLineDetails", "LastInvoiceNumberUsed", m_strLastInvoiceNumber);
    m_bUseInvoiceNumber = reg.ReadBool(p, kTvlo, "Use Invoice Number", m_bUseInvoiceNumber);
    m_nInvoiceSeqInc = reg.ReadInt(p, kTvlo, "InvoiceSeqInc", static_cast<int>(m_nInvoiceSeqInc));
    m_bVerbose = reg.ReadBool(p, kTvlo, "Verbose Logging", m_bVerbose);
    m_bSeparateSettings = reg.ReadBool(p, kTvlo, "OrderSeparateSettings", m_bSeparateSettings);
    for (const StoredSetting& setting : kStoredSettings) {
        if (auto flag = std::get_if<bool CImportOrders::*>(&setting.member))
            this->*(*flag) = reg.ReadBool(p, kTvlo, setting.name, this->*(*flag));
        else if (auto number = std::get_if<long CImportOrders::*>(&setting.member))
            this->*(*number) = reg.ReadInt(p, kTvlo, setting.name, static_cast<int>(this->*(*number)));
        else if (auto text = std::get_if<CString CImportOrders::*>(&setting.member))
            this->*(*text) = reg.ReadString(p, kTvlo, setting.name, this->*(*text));
    }
    UnscrambleTextReversed(reg.ReadString(p, kTvlo, kPasswordSetting, ""), m_strCancelOptionPassword);
    m_strProductSkuValue = reg.ReadString(p, kTvlo, "ProductSKUValue", m_strProductSkuValue);
}

int CImportOrders::EntryOfRow(int row) const {
    if (row < 0) return -1;
    for (int i = 0, shown = 0; i < m_nTypeCount; ++i) {
        if (!m_aTypes[i].inUse) continue;
        if (shown++ == row) return i;
    }
    return -1;
}

bool CImportOrders::AddType(const ImportTypeEntry& entry) {
    if (m_nTypeCount >= kMaxImportTypes) return false;
    m_aTypes[m_nTypeCount++] = entry;
    return true;
}

long CImportOrders::GetSelectedTypeId() const {
    if (!m_bSeparateSettings) return -1;
    if (m_nSelectedRow < 0) return -2;
    int entry = EntryOfRow(m_nSelectedRow);
    return entry < 0 ? -1 : m_aTypes[entry].typeId;
}

long CImportOrders::NextTypeId() const {
    long largest = 0;
    for (int i = 0; i < m_nTypeCount; ++i)
        if (m_aTypes[i].typeId > largest) largest = m_aTypes[i].typeId;
    return m_nTypeCount == 0 ? 1 : largest + 1;
}

long CImportOrders::OptionSetIdForLoading() const {
    if (m_bAutomationRun && !m_hParent) {
        if (!m_bSeparateSettings || m_nAutomaticEntry < 0 || m_nAutomaticEntry >= m_nTypeCount) return -1;
        return m_aTypes[m_nAutomaticEntry].typeId;
    }
    return GetSelectedTypeId();
}

void CImportOrders::LoadTypeOptions() {
    try {
        g_nErrorCode = 110103;
        long setId = OptionSetIdForLoading();
        if (setId == -2) return;
        m_options.Load(setId);
    } catch (...) {
        ReportCurrentException();
    }
}

void CImportOrders::SaveTypeOptions() {
    try {
        g_nErrorCode = 110104;
        long setId = GetSelectedTypeId();
        if (setId == -2) return;
        m_options.Save(setId);
    } catch (...) {
        ReportCurrentException();
    }
}

void CImportOrders::SaveSettings() {
    CRegistryKey reg;
    const int p = REG_PRODUCT_TVLO;
    try {
        g_nErrorCode = 110105;
        int n = 0;
        for (int i = 0; i < m_nTypeCount; ++i) {
            if (m_aTypes[i].inUse) {
                reg.WriteString(p, kTvlo, SettingsValueName(n++), PackImportTypeEntry(m_aTypes[i]));
            } else {
                reg.WriteString(p, kTvlo, SettingsValueName(n), "");
            }
        }
        for (int i = n; i < m_nTypeCount; ++i) reg.WriteString(p, kTvlo, SettingsValueName(i), "");
    } catch (...) {
        ReportCurrentException();
    }
    try {
        g_nErrorCode = 110106;
        for (int i = 0; i < kImportListColumns; ++i) {
            CString name;
            name.Format("%s%d", "ColWidthI", i);
            reg.WriteInt(p, kTvlo, name, m_aColumnWidths[i]);
        }
        reg.WriteBool(p, kTvlo, "Verbose Logging", m_bVerbose);
        reg.WriteBool(p, kTvlo, "OrderSeparateSettings", m_bSeparateSettings);
        // Central numbering keeps its numbers in the site's company record.
        if (m_bCentralInvoiceNumbers)
            AllocateNextId(nullptr, m_strLastInvoiceNumber, true, true, m_strCentralDatabase, true);
        else reg.WriteString(p, "\\LastOrderLineDetails", "LastInvoiceNumberUsed", m_strLastInvoiceNumber);
        reg.WriteBool(p, kTvlo, "Use Invoice Number", m_bUseInvoiceNumber);
        reg.WriteInt(p, kTvlo, "InvoiceSeqInc", static_cast<int>(m_nInvoiceSeqInc));
    } catch (...) {
        ReportCurrentException();
    }
    SaveTypeOptions();
    try {
        g_nErrorCode = 110107;
        SaveProcessingSettings();
        if (m_bCentralInvoiceNumbers)
            AllocateNextId(nullptr, m_strProductSkuValue, false, true, m_strCentralDatabase, true);
        else reg.WriteString(p, kTvlo, "ProductSKUValue", m_strProductSkuValue);
        reg.WriteInt(p, kTvlo, LastTypeName(m_strSiteName), m_nSelectedRow < 0 ? 0 : m_nSelectedRow);
    } catch (...) {
        ReportCurrentException();
    }
}

void CImportOrders::SaveProcessingSettings() {
    CRegistryKey reg;
    const int p = REG_PRODUCT_TVLO;
    for (const StoredSetting& setting : kStoredSettings) {
        if (auto flag = std::get_if<bool CImportOrders::*>(&setting.member))
            reg.WriteBool(p, kTvlo, setting.name, this->*(*flag));
        else if (auto number = std::get_if<long CImportOrders::*>(&setting.member))
            reg.WriteInt(p, kTvlo, setting.name, static_cast<int>(this->*(*number)));
        else if (auto text = std::get_if<CString CImportOrders::*>(&setting.member))
            reg.WriteString(p, kTvlo, setting.name, this->*(*text));
    }
    CString scrambled;
    ScrambleTextReversed(m_strCancelOptionPassword, scrambled);
    reg.WriteString(p, kTvlo, kPasswordSetting, scrambled);
}

CImportSettingsRecord CImportOrders::BuildSettingsRecord(int entryIndex, bool overwrite, CString* nextInvoiceNumber,
                                                         CString* nextSku) const {
    CImportSettingsRecord record;
    if (entryIndex < 0 || entryIndex >= m_nTypeCount) return record;
    const ImportTypeEntry& entry = m_aTypes[entryIndex];
    ImportTypeOptions options;
    options.Load(m_bSeparateSettings ? entry.typeId : -1);
    record.bPaidOnlyStock = m_bEngineFlag;
    record.strCurrency = options.strDefaultCurrency;
    record.nTaxModel = options.nTaxModel;
    record.nImportTypeId = entry.typeId;
    record.bOverwrite = overwrite;
    record.bConfirmEachOrder = options.bConfirmEachOrder;
    record.dVatRate = options.bAdjustForVat ? options.dVatPercentage : 0.0;
    record.bVerbose = m_bVerbose;
    if (nextInvoiceNumber && !m_bUseInvoiceNumber) nextInvoiceNumber->Empty();
    record.pNextInvoiceNumber = nextInvoiceNumber;
    record.pNextSku = nextSku;
    record.bUpdateOnly = options.bUpdateOrders;
    record.bProductDetails = m_bImportProductDetails && m_bProductsAllowed;
    record.bUpdateStock = m_bUpdateStock;
    record.strProductSection = m_strProductSection;
    record.strSiteName = m_strSiteName;
    record.bAdjustShippingVat = options.bAdjustForVat && options.bAdjustShipVat;
    return record;
}

bool IsAutostartAutomation() {
    CRegistryKey reg;
    return reg.ReadBool(REG_PRODUCT_TVLO, kTvlo, "Autostart Automation", false);
}
