// The Import Orders settings object: the import types ("ImportSettings%d"), the
// option sets and every setting the Import Orders dialog loads and saves.
#include "import/ImportOrders.h"

#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/Scrambler.h"

namespace {
const char kTvlo[] = "\\TVLO";

CString SettingsValueName(int n) {
    CString name;
    name.Format("ImportSettings%d", n);
    return name;
}

CString LastTypeName(const CString& siteName) { return "Last Type" + siteName; }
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
    m_strLastInvoiceNumber = reg.ReadString(p, "\\LastOrderLineDetails", "LastInvoiceNumberUsed", "00000001");
    m_bUseInvoiceNumber = reg.ReadBool(p, kTvlo, "Use Invoice Number", false);
    m_nInvoiceSeqInc = reg.ReadInt(p, kTvlo, "InvoiceSeqInc", 1);
    m_bVerbose = reg.ReadBool(p, kTvlo, "Verbose Logging", false);
    m_bSeparateSettings = reg.ReadBool(p, kTvlo, "OrderSeparateSettings", false);
    m_bProcessSelect = reg.ReadBool(p, kTvlo, "OrderProcessingSelect", false);
    m_bProcessShip = reg.ReadBool(p, kTvlo, "OrderProcessingShip", false);
    m_bProcessUnship = reg.ReadBool(p, kTvlo, "OrderProcessingUnShip", false);
    m_bProcessPaid = reg.ReadBool(p, kTvlo, "OrderProcessingPaid", false);
    m_bProcessInvoice = reg.ReadBool(p, kTvlo, "OrderProcessingInvoice", false);
    m_bProcessCourierLabel = reg.ReadBool(p, kTvlo, "OrderProcessingCourierLabel", false);
    m_bProcessPackingList = reg.ReadBool(p, kTvlo, "OrderProcessingPackingList", false);
    m_bProcessPickingList = reg.ReadBool(p, kTvlo, "OrderProcessingPickingList", false);
    m_strProcessBatchSize = reg.ReadString(p, kTvlo, "OrderProcessingOrdersInBatches", "1000");
    m_nProcessInBatches = reg.ReadInt(p, kTvlo, "OrderProcessingOrdersInBatchesOn", 0);
    m_bProcessFormatAddress = reg.ReadBool(p, kTvlo, "OrderProcessingFormatAddress", false);
    m_bCancelOption = reg.ReadBool(p, kTvlo, "OrderProcessingCancelOption", false);
    m_nCancelOptionType = reg.ReadInt(p, kTvlo, "OrderProcessingCancelOptionType", 0);
    m_strCancelOptionFile = reg.ReadString(p, kTvlo, "OrderProcessingCancelOptionFile", "");
    m_strCancelOptionServer = reg.ReadString(p, kTvlo, "OrderProcessingCancelOptionServer", "");
    UnscrambleTextReversed(reg.ReadString(p, kTvlo, "OrderProcessingCancelOptionPassword", ""),
                           m_strCancelOptionPassword);
    m_bCancelOptionPassive = reg.ReadBool(p, kTvlo, "OrderProcessingCancelOptionPassive", false);
    m_nCancelOptionPort = reg.ReadInt(p, kTvlo, "OrderProcessingCancelOptionPort", 21);
    m_nCancelOptionTimeout = reg.ReadInt(p, kTvlo, "OrderProcessingCancelOptionTimeout", 30);
    m_strCancelOptionUsername = reg.ReadString(p, kTvlo, "OrderProcessingCancelOptionUsername", "");
    m_strCancelOptionFolder = reg.ReadString(p, kTvlo, "OrderProcessingCancelOptionFolder", "");
    m_bCancelOptionRemote = reg.ReadBool(p, kTvlo, "OrderProcessingCancelOptionRemote", false);
    m_nUnpaidColour = reg.ReadInt(p, kTvlo, "OrderProcessingUnpaidColour", -1);
    m_bAutoCombine = reg.ReadBool(p, kTvlo, "OPAutoCombine", false);
    m_nAutoCombineVals = reg.ReadInt(p, kTvlo, "OPAutoCombineVals", 47);
    m_bAutoCombineMerge = reg.ReadBool(p, kTvlo, "OPAutoCombineMerge", false);
    m_bAutoCombineColour = reg.ReadBool(p, kTvlo, "OPAutoCombineColour", false);
    m_nAutoCombineColourVal = reg.ReadInt(p, kTvlo, "OPAutoCombineColourVal", -1);
    m_bAutoCombineCountry = reg.ReadBool(p, kTvlo, "OPAutoCombineCountry", false);
    m_strAutoCombineCountryList = reg.ReadString(p, kTvlo, "OPAutoCombineCountryList", "United Kingdom,Ireland");
    m_bImportProductDetails = reg.ReadBool(p, kTvlo, "ImportProductDetails", true);
    m_bOverwriteProduct = reg.ReadBool(p, kTvlo, "ImportProductOverwriteProduct", false);
    m_bAddProductDetails = reg.ReadBool(p, kTvlo, "ImportProductAddDetails", false);
    m_nProductDetailMask = reg.ReadInt(p, kTvlo, "ImportProductGetDetails", 65527);
    m_nProductDetailMask2 = reg.ReadInt(p, kTvlo, "ImportProductGetDetails2", 3);
    m_strProductScaleText = reg.ReadString(p, kTvlo, "ImportProductGetScaleDetails", "30");
    m_bUpdateStock = reg.ReadBool(p, kTvlo, "ImportProductUpdateStock", false);
    m_bUpdateStockRemote = reg.ReadBool(p, kTvlo, "ImportProductUpdateStockRemote", false);
    m_strProductSection = reg.ReadString(p, kTvlo, "ImportProductSection", "Products");
    m_bProductSkuAuto = reg.ReadBool(p, kTvlo, "ProductSKUAuto", false);
    m_strProductSkuValue = reg.ReadString(p, kTvlo, "ProductSKUValue", "SKU00001");
    m_bLimitEbay = reg.ReadBool(p, kTvlo, "ImportProductLimitEbay", false);
    m_bAutostartAutomation = reg.ReadBool(p, kTvlo, "Autostart Automation", false);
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
    if (m_bAutomatic && !m_hParent) {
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
            theLog.AppendLogLine("Central invoice numbers are not available yet", false, false);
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
        if (m_bCentralInvoiceNumbers) theLog.AppendLogLine("Central product SKUs are not available yet", false, false);
        else reg.WriteString(p, kTvlo, "ProductSKUValue", m_strProductSkuValue);
        reg.WriteInt(p, kTvlo, LastTypeName(m_strSiteName), m_nSelectedRow < 0 ? 0 : m_nSelectedRow);
    } catch (...) {
        ReportCurrentException();
    }
}

void CImportOrders::SaveProcessingSettings() {
    CRegistryKey reg;
    const int p = REG_PRODUCT_TVLO;
    reg.WriteBool(p, kTvlo, "OrderProcessingSelect", m_bProcessSelect);
    reg.WriteBool(p, kTvlo, "OrderProcessingShip", m_bProcessShip);
    reg.WriteBool(p, kTvlo, "OrderProcessingUnShip", m_bProcessUnship);
    reg.WriteBool(p, kTvlo, "OrderProcessingPaid", m_bProcessPaid);
    reg.WriteBool(p, kTvlo, "OrderProcessingInvoice", m_bProcessInvoice);
    reg.WriteBool(p, kTvlo, "OrderProcessingCourierLabel", m_bProcessCourierLabel);
    reg.WriteBool(p, kTvlo, "OrderProcessingPackingList", m_bProcessPackingList);
    reg.WriteBool(p, kTvlo, "OrderProcessingPickingList", m_bProcessPickingList);
    reg.WriteString(p, kTvlo, "OrderProcessingOrdersInBatches", m_strProcessBatchSize);
    reg.WriteInt(p, kTvlo, "OrderProcessingOrdersInBatchesOn", static_cast<int>(m_nProcessInBatches));
    reg.WriteBool(p, kTvlo, "OrderProcessingFormatAddress", m_bProcessFormatAddress);
    reg.WriteBool(p, kTvlo, "OrderProcessingCancelOption", m_bCancelOption);
    reg.WriteInt(p, kTvlo, "OrderProcessingCancelOptionType", static_cast<int>(m_nCancelOptionType));
    reg.WriteString(p, kTvlo, "OrderProcessingCancelOptionFile", m_strCancelOptionFile);
    reg.WriteString(p, kTvlo, "OrderProcessingCancelOptionServer", m_strCancelOptionServer);
    CString scrambled;
    ScrambleTextReversed(m_strCancelOptionPassword, scrambled);
    reg.WriteString(p, kTvlo, "OrderProcessingCancelOptionPassword", scrambled);
    reg.WriteBool(p, kTvlo, "OrderProcessingCancelOptionPassive", m_bCancelOptionPassive);
    reg.WriteInt(p, kTvlo, "OrderProcessingCancelOptionPort", static_cast<int>(m_nCancelOptionPort));
    reg.WriteInt(p, kTvlo, "OrderProcessingCancelOptionTimeout", static_cast<int>(m_nCancelOptionTimeout));
    reg.WriteString(p, kTvlo, "OrderProcessingCancelOptionUsername", m_strCancelOptionUsername);
    reg.WriteString(p, kTvlo, "OrderProcessingCancelOptionFolder", m_strCancelOptionFolder);
    reg.WriteBool(p, kTvlo, "OrderProcessingCancelOptionRemote", m_bCancelOptionRemote);
    reg.WriteInt(p, kTvlo, "OrderProcessingUnpaidColour", static_cast<int>(m_nUnpaidColour));
    reg.WriteBool(p, kTvlo, "OPAutoCombine", m_bAutoCombine);
    reg.WriteInt(p, kTvlo, "OPAutoCombineVals", static_cast<int>(m_nAutoCombineVals));
    reg.WriteBool(p, kTvlo, "OPAutoCombineMerge", m_bAutoCombineMerge);
    reg.WriteBool(p, kTvlo, "OPAutoCombineColour", m_bAutoCombineColour);
    reg.WriteInt(p, kTvlo, "OPAutoCombineColourVal", static_cast<int>(m_nAutoCombineColourVal));
    reg.WriteBool(p, kTvlo, "OPAutoCombineCountry", m_bAutoCombineCountry);
    reg.WriteString(p, kTvlo, "OPAutoCombineCountryList", m_strAutoCombineCountryList);
    reg.WriteBool(p, kTvlo, "ImportProductDetails", m_bImportProductDetails);
    reg.WriteBool(p, kTvlo, "ImportProductOverwriteProduct", m_bOverwriteProduct);
    reg.WriteBool(p, kTvlo, "ImportProductAddDetails", m_bAddProductDetails);
    reg.WriteInt(p, kTvlo, "ImportProductGetDetails", static_cast<int>(m_nProductDetailMask));
    reg.WriteInt(p, kTvlo, "ImportProductGetDetails2", static_cast<int>(m_nProductDetailMask2));
    reg.WriteString(p, kTvlo, "ImportProductGetScaleDetails", m_strProductScaleText);
    reg.WriteBool(p, kTvlo, "ImportProductUpdateStock", m_bUpdateStock);
    reg.WriteBool(p, kTvlo, "ImportProductUpdateStockRemote", m_bUpdateStockRemote);
    reg.WriteString(p, kTvlo, "ImportProductSection", m_strProductSection);
    reg.WriteBool(p, kTvlo, "ProductSKUAuto", m_bProductSkuAuto);
    reg.WriteBool(p, kTvlo, "Autostart Automation", m_bAutostartAutomation);
    reg.WriteBool(p, kTvlo, "ImportProductLimitEbay", m_bLimitEbay);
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
