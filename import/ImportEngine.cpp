// CImportOrders::ImportOrders: the import engine that checks an order file,
// runs the converter of its order type and does the follow-up work of a run.
#include <memory>

#include "connectors/shopify_magento/RemoteProcess.h"
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "core/ZipArchive.h"
#include "database/DatabaseConnection.h"
#include "database/NextId.h"
#include "database/OwnConnection.h"
#include "import/ActinicImport.h"
#include "import/AfterImportProcessing.h"
#include "import/EbayOrderImport.h"
#include "import/EbidImport.h"
#include "import/EdirectoryImport.h"
#include "import/ImportOrders.h"
#include "import/InterspireImport.h"
#include "import/NativeImportSettings.h"
#include "import/NativeOrderImport.h"
#include "import/OsCommerceImport.h"
#include "import/RakutenImport.h"
#include "import/RemoteFileDefinition.h"
#include "import/RomanCartImport.h"
#include "import/StockFollowUp.h"
#include "import/XCartImport.h"
#include "platform/File.h"
#include "platform/Time.h"
#include "platform/Utf8.h"
#include "platform/Window.h"
#include "products/ProductWindows.h"

namespace {
const char kTvlo[] = "\\TVLO";

void Log(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }

// Up to the first four lines of the file, joined without separators. A file
// with a UTF-16 mark is decoded first, so its head reads as the text it holds.
CString ReadHeadText(const CString& path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return CString();
    std::string bytes(8192, '\0');
    bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
    file.Close();
    const bool little = bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
    const bool big = bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF';
    if (little || big) {
        std::u16string units;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const unsigned char a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
            units.push_back(static_cast<char16_t>(little ? (b << 8 | a) : (a << 8 | b)));
        }
        bytes = Utf16ToUtf8(units.data(), units.size());
    } else if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        bytes.erase(0, 3);
    }
    CString head;
    size_t start = 0;
    for (int line = 0; line < 4 && start < bytes.size(); ++line) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        head += CString(bytes.substr(start, end - start));
        start = end;
        if (start < bytes.size() && bytes[start] == '\r') ++start;
        if (start < bytes.size() && bytes[start] == '\n') ++start;
    }
    return head;
}

// The converter's date code of the "NativeImportDateFormat" setting.
long NativeDateCode(long setting) {
    static const long kCodes[] = {1, 0, 2, 8, 13, 25, 26};
    return setting >= 0 && setting < 7 ? kCodes[setting] : 8;
}

CString JoinLists(const CString& a, const CString& b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    return a + "," + b;
}
}  // namespace

void CImportOrders::AddToImportRunLists(const CString& orders, const CString& outOfStock) {
    m_strRunOrders = JoinLists(m_strRunOrders, orders);
    m_strRunOutOfStock = JoinLists(m_strRunOutOfStock, outOfStock);
}

bool CImportOrders::ImportOrders(bool readHead, const CString& path, long orderType, long typeId,
                                 const CString& typeName, bool deleteAfter, int listRow, const CString& autoType,
                                 const CString& autoSite, bool keepOverwrite, bool skipFollowUp) {
    (void)listRow;  // the row of the dialog's list; this object has no window
    bool result = false;
    m_nLastNotImportedCount = 0;
    try {
        g_nErrorCode = 110201;
        // 1. Automatic mode: the site and the import type named by the caller.
        if (m_bAutomationRun) {
            m_strAutomationImportType = autoType;
            m_strSiteName = autoSite;
            SetCurrentSiteName(autoSite);
            m_nAutomaticEntry = -1;
            for (int i = 0; i < m_nTypeCount; ++i) {
                const ImportTypeEntry& e = m_aTypes[i];
                if (!e.inUse) continue;
                CString text;
                text.Format("%s [%s]", e.name, ReadImportTypes(e.orderType, -1, -1));
                if (text == autoType || (typeId > 0 && e.typeId == typeId)) {
                    m_nAutomaticEntry = i;
                    break;
                }
            }
        }
        const int entry = m_bAutomationRun ? m_nAutomaticEntry : EntryOfRow(m_nSelectedRow);
        // 2. The option set of the type.
        LoadTypeOptions();
        theLog.SetMaxLines(5000);
        // 3. The head of the file.
        CString head = readHead ? ReadHeadText(path) : CString();
        // 4. The next numbers.
        CString invoice = AllocateNextId(nullptr, m_strLastInvoiceNumber, true, m_bCentralInvoiceNumbers,
                                         m_strCentralDatabase, false);
        CString sku =
            AllocateNextId(nullptr, m_strProductSkuValue, false, m_bCentralInvoiceNumbers, m_strCentralDatabase, false);
        if (!m_bUseInvoiceNumber) invoice.Empty();
        if (!m_bProductSkuAuto) sku.Empty();
        // 5. The overwrite flags of this run.
        bool overwriteProducts = m_bOverwriteProduct, overwrite = m_options.bOverwrite;
        if (m_bAutomationRun && !keepOverwrite && (orderType == 1 || orderType == 3))
            overwriteProducts = overwrite = false;
        // 6. The converter of the order type.
        CString expectedKind;
        CString importedOrders, outOfStock, changedProducts;
        long count = 0, notWritten = 0;
        CString filePath = path;
        // Orders of a shop take their connection from the type's definition, not from the file it was fetched
        // into; a remote file is no shop, and a file type's connection is its file.
        CString connection = path;
        if ((orderType == 0 || orderType == 1 || orderType == 6) && entry >= 0 &&
            m_aTypes[entry].file.Left(1) == "#" && !IsRemoteFileDefinition(m_aTypes[entry].file))
            connection = m_aTypes[entry].file;
        if (orderType > 15) {
            CString line;
            line.Format("Unknown import file type selected (%ld)", orderType);
            Log(line, true);
        } else if (orderType == 0 || orderType == 6 || orderType == 10) {
            const bool cubeCart = orderType == 10;
            CNativeImportSettings native;
            native.Load(typeId, cubeCart ? "CC" : "NA");
            bool matches;
            if (cubeCart) {
                matches = head.Find("Order ID") >= 0;
            } else {
                // A protected zip holding the order file is unpacked first.
                CString firstLines;
                const CString unpacked = UnpackProtectedImportFile(filePath, firstLines);
                if (!unpacked.IsEmpty() && unpacked != filePath) {
                    filePath = unpacked;
                    if (readHead) head = ReadHeadText(filePath);
                }
                // A spreadsheet's head is binary: the importer checks its columns once it is text.
                CString lower = filePath;
                lower.MakeLower();
                matches = head.Find("Order ID") >= 0 || lower.Right(4) == ".xls" ||
                          (native.nUseNewHeading != 0 && native.strNewHeading.Find("Order ID") >= 0);
            }
            if (!matches) {
                expectedKind = cubeCart ? ReadImportTypes(10, -1, -1) : CString("Tarvello");
            } else {
                CImportSettingsRecord record = BuildSettingsRecord(entry, overwrite, &invoice, &sku);
                record.nImportTypeId = typeId;
                if (cubeCart) record.bUpdateOnly = false;
                CNativeOrderImport converter(filePath, record, cubeCart);
                converter.m_bOverwriteProducts = overwriteProducts;
                converter.m_bAddProductDetails = m_bAddProductDetails;
                converter.SetProductDetailOptions(m_nProductDetailMask, m_nProductDetailMask2, m_strProductScaleText);
                converter.m_bOverwrite = overwrite;
                converter.m_bUseProductVat = m_options.bUseProductVat;
                converter.m_bUpdateColours = m_options.bUpdateColours;
                converter.SetImportTypeName(typeName);
                converter.SetImportConnection(connection);
                converter.SetDateFormat(cubeCart ? 9 : NativeDateCode(native.nDateFormat));
                result = converter.ProcessFile();
                count = converter.GetOrderCount();
                // Orders the reader refused were begun in the file and not written.
                notWritten = converter.NotWrittenCount() + converter.GetRefusedCount();
                importedOrders = converter.GetImportedOrders();
                outOfStock = converter.GetOutOfStockProducts();
                changedProducts = converter.GetChangedProducts();
            }
        } else if (orderType == 1 || orderType == 4 || orderType == 8 || orderType == 7 || orderType == 12 ||
                   orderType == 11 || orderType == 13 || orderType == 5 || orderType == 9) {
            CImportSettingsRecord record = BuildSettingsRecord(entry, overwrite, &invoice, &sku);
            record.nImportTypeId = typeId;
            auto run = [&](auto& converter) {
                converter.m_bOverwriteProducts = overwriteProducts;
                converter.m_bOverwrite = overwrite;
                converter.SetImportTypeName(typeName);
                converter.SetImportConnection(connection);
                result = converter.ProcessFile();
                count = converter.GetOrderCount();
                notWritten = converter.NotWrittenCount();
                importedOrders = converter.GetImportedOrders();
                outOfStock = converter.GetOutOfStockProducts();
                changedProducts = converter.GetChangedProducts();
            };
            if (orderType == 1) {
                CEbayOrderImport converter(filePath, record);
                run(converter);
            } else if (orderType == 4) {
                CRakutenImport converter(filePath, record);
                run(converter);
            } else if (orderType == 7) {
                CEbidImport converter(filePath, record);
                run(converter);
            } else if (orderType == 5) {
                CRomanCartImport converter(filePath, record);
                run(converter);
            } else if (orderType == 9) {
                // A SellerDeck type reads its catalogs, not a file.
                CActinicImport converter(record);
                run(converter);
            } else if (orderType == 13) {
                CXCartImport converter(filePath, record);
                converter.SetPromptAllowed(!m_bAutomationRun);
                run(converter);
            } else if (orderType == 11) {
                CInterspireImport converter(filePath, record);
                run(converter);
            } else if (orderType == 12) {
                CEdirectoryImport converter(filePath, record);
                run(converter);
            } else {
                COsCommerceImport converter(filePath, record);
                run(converter);
            }
        } else if (orderType == 3) {
            if (head.Find("order-id") < 0 && head.Find("Order Id") < 0) {
                expectedKind = ReadImportTypes(3, -1, -1);
            } else {
                CImportSettingsRecord record = BuildSettingsRecord(entry, overwrite, &invoice, &sku);
                record.nImportTypeId = typeId;
                CAmazonRunLists lists;
                // The orders' connection is the type's account, not the local file (and never its keys).
                connection = path;
                if (entry >= 0 && m_aTypes[entry].file.Left(1) == "#") {
                    int position = -2;
                    const CString seller = GetNextDelimited(m_aTypes[entry].file, position);
                    connection = "#[" + seller + "][" + GetNextDelimited(m_aTypes[entry].file, position) + "]";
                }
                ImportAmazonReport(filePath, connection, head, record, typeId, typeName, overwriteProducts, overwrite,
                                   skipFollowUp, lists);
                result = lists.result;
                count = lists.count;
                importedOrders = lists.imported;
                outOfStock = lists.outOfStock;
                changedProducts = lists.changed;
            }
        } else if (orderType == 14 || orderType == 15) {
            // Nothing is imported; the follow-up steps still run.
        } else {
            CString line;
            line.Format("The import of %s files is not available yet", ReadImportTypes(orderType, -1, -1));
            if (m_bAutomationRun) Log(line, true);
            else AfxMessageBox(line, MB_OK);
            return false;
        }
        // A run that did not write every order it began has not imported its file.
        m_nLastNotImportedCount = notWritten;
        if (notWritten > 0) {
            result = false;
            CString line;
            line.Format("%ld order%s imported, %ld not imported: the file was not imported whole.", count,
                        count == 1 ? "" : "s", notWritten);
            Log(line, true);
        }
        // 7. The run lists.
        AddToImportRunLists(importedOrders, outOfStock);
        // 8. The next numbers are kept.
        CRegistryKey reg;
        if (!invoice.IsEmpty()) {
            m_strLastInvoiceNumber = invoice;
            if (!m_bCentralInvoiceNumbers)
                reg.WriteString(REG_PRODUCT_TVLO, "\\LastOrderLineDetails", "LastInvoiceNumberUsed", invoice);
            else AllocateNextId(nullptr, invoice, true, true, m_strCentralDatabase, true);
        }
        if (!sku.IsEmpty()) {
            m_strProductSkuValue = sku;
            if (!m_bCentralInvoiceNumbers) reg.WriteString(REG_PRODUCT_TVLO, kTvlo, "ProductSKUValue", sku);
            else AllocateNextId(nullptr, sku, false, true, m_strCentralDatabase, true);
        }
        // 9. The wrong kind of file.
        if (!expectedKind.IsEmpty()) {
            CString line;
            line.Format("The file does not appear to be a %s file", expectedKind);
            if (m_bAutomationRun) Log(line, true);
            else AfxMessageBox(line, MB_OK);
        }
        // 10. A retrieved file goes once each of its orders is on the site (written, or there already).
        if (deleteAfter && result) DeleteFile(path);
        else if (deleteAfter) Log("The order file " + path + " is kept: it was not imported whole.", true);
        Sleep(m_dwWaitAfterFile);
        // 11. Follow-up work.
        if (!skipFollowUp) {
            outOfStock = JoinLists(outOfStock, RecalculateChangedStock(changedProducts, m_bVerbose));
            if (!changedProducts.IsEmpty() && m_bUpdateStock && m_bUpdateStockRemote) {
                COwnConnection db(nullptr);
                CRemoteProcess remote(true);
                CString products = changedProducts;
                remote.UpdateWebsiteStockLevels(*db, products, nullptr, false, false, -1);
            }
            CString line;
            line.Format("%ld Orders Imported", count);
            Log(line);
            if (count > 0) Log("There are orders to Process for [" + m_strSiteName + "]");
            m_nLastImportCount = count;
            if (!outOfStock.IsEmpty()) {
                if (m_bAutomationRun) {
                    Log("Some products are now Out of Stock");
                } else if (AfxMessageBox("Some of the products are now out stock.\n\nDo you want to see the out of "
                                         "stock products?",
                                         MB_YESNO) == IDYES) {
                    ShowProductList(nullptr, outOfStock, nullptr);
                }
            }
            // 12. The processing chosen for imported orders.
            RunProcessingAfterImport(*this, m_hParent != nullptr);
        }
        return result;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}
