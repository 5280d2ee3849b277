// CNativeOrderImport: the run over a native order file, from reading its
// settings to the end-of-run checks; each order is built by BuildOrder.
#include "import/NativeOrderImport.h"

#include <cstdlib>
#include <memory>

#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "import/NativeOrderFileReader.h"

namespace {
// Upper-cased and enclosed in commas, so ",NAME," finds a whole item.
CString CommaEnclosed(CString list) {
    list.MakeUpper();
    return "," + list + ",";
}

void Log(const CString& text) { theLog.AppendLogLine(text, false, false); }
}  // namespace

CNativeOrderImport::CNativeOrderImport(const CString& path, CImportSettingsRecord settings, bool cubeCart)
    : COrderConverter([&settings] {
          settings.nConverterType = 4;
          return settings;
      }()),
      m_strPath(path),
      m_strSecondCurrency(settings.strCurrency),
      m_bCubeCart(cubeCart) {
    // Between an order's two writes only its lines and custom values are written.
    m_bOrderRowAtLastWrite = true;
    // No order amount is changed here but through the base's writers.
    m_bTotalsFromWrites = true;
    try {
        g_nErrorCode = -14101;
        const char* prefix = cubeCart ? "CC" : "NA";
        m_native.Load(m_nImportTypeId, prefix);
        m_nVatCountryFlag = m_native.bSplitVat ? 1 : 0;
        m_strVatCountries = CommaEnclosed(m_native.strVatCountryCodes);
        m_nNoSplitFlag = m_native.bDontSplitVat ? 1 : 0;
        m_strNoSplitLocations = CommaEnclosed(m_native.strDontSplitVatLocations);
        CRegistryKey reg;
        m_bIgnoreWeights = reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", SettingName("NativeIgnoreWeights"), false);
        if (cubeCart) {
            m_bCubeCartQtyAdjust = reg.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", SettingName("CubeCartQtyAdjust"), false);
        }
        SplitPaymentStatusList(m_native.strPaidValues, m_arrPaidList);
        SplitPaymentStatusList(m_native.strUnpaidValues, m_arrUnpaidList);
    } catch (...) {
        ReportCurrentException();
    }
}

CString CNativeOrderImport::SettingName(const char* name) const {
    return CNativeImportSettings::ValueName(name, m_nImportTypeId, m_bCubeCart ? "CC" : "NA");
}

CString CNativeOrderImport::GetListItem(const CString& text, int n) {
    int start = 0;
    for (int i = 1; i < n; ++i) {
        const int comma = text.Find(',', start);
        if (comma < 0) return CString();
        start = comma + 1;
    }
    const int end = text.Find(',', start);
    CString item = end < 0 ? text.Mid(start) : text.Mid(start, end - start);
    item.Trim();
    return item;
}

bool CNativeOrderImport::ProcessFile() {
    try {
        g_nErrorCode = -14102;
        Log("");
        CString line;
        line.Format("Processing %s...", m_strPath);
        Log(line);
        CLogIndentScope indent(theLog);
        // "!" and order numbers of the source connection: the copy mode.
        if (m_strPath.Left(1) == "!") {
            CopyOrders(m_strPath.Mid(1));
            return true;
        }
        NativeReadOptions options;
        options.strSeparator = m_native.strSeparator;
        options.nEncoding = m_native.nEncoding;
        options.nIgnoreLines = atol(m_native.strIgnoreLines);
        options.nPreset = m_native.nPreset;
        options.bUseNewHeading = m_native.nUseNewHeading != 0;
        options.strNewHeading = m_native.strNewHeading;
        CRegistryKey reg;
        options.nMaxFieldBytes = reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", SettingName("NativeMaxFieldBytes"),
                                             static_cast<int>(options.nMaxFieldBytes));
        options.nMaxLineBytes = reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", SettingName("NativeMaxLineBytes"),
                                            static_cast<int>(options.nMaxLineBytes));
        // The shops' own downloads and CubeCart files keep the header they were written with.
        options.bKeepFileHeader = m_bCubeCart || (m_native.nPreset == 6 && m_strPath.Find("ShopifyOrders.csv") >= 0) ||
                                  (m_native.nPreset == 1 && m_strPath.Find("MagentoOrders.csv") >= 0);
        // PayPal, ekmPowershop and Oxatis files first take their shop's fixed layout.
        options.rewriteLayout = [this](const CString& file, const CString& header, const CString& key, char separator) {
            return ReportColumnMapping(file, header, key, '"', true, separator, true, false, false);
        };
        CNativeOrderFileReader reader(options);
        Log("Removing blank lines");
        TakeImportedOrders();
        if (!reader.Open(m_strPath)) return false;
        {
            CLogIndentScope deeper(theLog);
            line.Format("%ld blank lines removed", reader.BlankLinesRemoved());
            Log(line);
        }
        Log("Find file format");
        if (reader.MappedColumns() == 0) {
            line.Format("Unrecognised format (%ld columns)", static_cast<long>(reader.HeaderNames().GetSize()));
            theLog.AppendLogLine(line, false, true);
            const CString guess = DescribeFormatByColumnCount(static_cast<long>(reader.HeaderNames().GetSize()));
            if (!guess.IsEmpty()) theLog.AppendLogLine(guess, false, true);
            reader.Close();
            return false;
        }
        {
            CLogIndentScope deeper(theLog);
            const CString typeName =
                m_bCubeCart ? ReadImportTypes(10, -1, -1) : ReadImportTypes(6, m_nImportTypeId, m_native.nPreset);
            line.Format("%ld fields per item found (%s format)", static_cast<long>(reader.LayoutColumns()), typeName);
            Log(line);
        }
        Log("Checking each line conforms to format found");
        long& refused = m_nRefused;
        refused = 0;
        {
            CLogIndentScope records(theLog);
            EnableOrderBatches(true);
            TrackOrderBatch(&m_nOrderCount, &m_nNotImported, {&m_strWrittenOrders});
            // Each order is read into its own object, shared with its replay (no copy of it is made).
            auto read = std::make_shared<NativeOrder>();
            while (reader.ReadOrder(*read)) {
                const NativeOrder& order = *read;
                if (order.strRefused.IsEmpty()) {
                    // The order as read, to be written again if another of its group is rolled back.
                    SetOrderReplay([this, kept = std::shared_ptr<const NativeOrder>(read)] { BuildOrder(*kept); });
                    BuildOrder(order);
                    SetOrderReplay(nullptr);
                    // Still held by the group's replays: the next order gets a new one.
                    if (read.use_count() > 1) read = std::make_shared<NativeOrder>();
                    continue;
                }
                // A line of it was past a limit or held a NUL: none of it is written.
                line.Format("Order %s is not imported: %s", order.strOrderId, order.strRefused);
                if (order.strOrderId.IsEmpty()) line = order.strRefused + "; it is not imported";
                theLog.AppendLogLine(line, false, true);
                ++m_nNotImported;
                ++refused;
            }
            CommitOrderBatch();
            EnableOrderBatches(false);
        }
        if (!reader.Error().IsEmpty()) theLog.AppendLogLine(reader.Error(), false, true);
        if (!m_bUpdateOnly && !m_strWrittenOrders.IsEmpty()) {
            if (m_native.bFixupTotals) {
                Log("Validating orderlines against main orders");
                FixOrderTotals(m_strWrittenOrders, m_bTotalsFromWrites);
            } else {
                Log("Not validating orderlines against main orders");
            }
        }
        const long removed = m_nNotImported + reader.LinesWithoutOrderId();
        line.Format("%ld items successfully processed. %ld line%s removed", m_nOrderCount, removed,
                    removed == 1 ? "" : "s");
        Log(line);
        reader.Close();
        // A file read only in part, or with orders refused, is not imported whole.
        return reader.Error().IsEmpty() && refused == 0;
    } catch (...) {
        ReportCurrentException();
        // The orders finished before the failure are whole: they are kept.
        CommitOrderBatch();
        EnableOrderBatches(false);
        return false;
    }
}
