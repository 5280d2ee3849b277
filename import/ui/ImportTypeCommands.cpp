// The Import Orders dialog's commands on its import types (Add, Edit, Delete,
// Options) and the dialogs it opens: processing tasks, central invoice numbers,
// website stock and product details, and the automation program.
#include <memory>

#include "connectors/amazon/ui/AmazonSCOptionsDlg.h"
#include "connectors/ebay/ui/CubeCartOptionsDlg.h"
#include "connectors/ebay/ui/EbayOptionsDlg.h"
#include "connectors/shopfiles/ui/ActinicOptionsDlg.h"
#include "connectors/shopfiles/ui/InterspireOptionsDlg.h"
#include "connectors/shopfiles/ui/RomanCartOptionsDlg.h"
#include "connectors/shopfiles/ui/XCartOptionsDlg.h"
#include "connectors/shopify_magento/ui/ShopifyOptionsDlg.h"
#include "core/AssistantMessage.h"
#include "core/AutomationProgram.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "database/BoundQuery.h"
#include "import/RemoteFileDefinition.h"
#include "import/ui/AmazonMWSSitePage.h"
#include "import/ui/EbaySitePage.h"
#include "import/ui/ImportOrdersDlg.h"
#include "import/ui/ImportOrdersResources.h"
#include "import/ui/ImportTypePagesResources.h"
#include "import/ui/MagentoSitePage.h"
#include "import/ui/NativeImportOptionsDlg.h"
#include "import/ui/OsCommerceOptionsDlg.h"
#include "import/ui/RakutenOptionsDlg.h"
#include "import/ui/RemoteFileSitePage.h"
#include "import/ui/ShopifySitePage.h"
#include "platform/Process.h"
#include "platform/ProgramFolder.h"
#include "products/ui/WebsiteProductDialogs.h"
#include "views/HighlightColours.h"
#include "views/ui/OrderProcessingTasks.h"
#include "views/ui/SelectOrderType.h"

namespace {
const char kTvlo[] = "\\TVLO";

int ReadPreset(long typeId) {
    return CRegistryKey().ReadInt(REG_PRODUCT_TVLO, kTvlo, NumberedName("NANativeImportFormat", typeId, 0), 0);
}

bool IsOwnFormatFamily(int orderType) {
    return orderType == 0 || orderType == 6 || (orderType >= 16 && orderType <= 28);
}

// The page of an import type: by its order type and, for the own format, by its preset and definition.
std::unique_ptr<CSitePageBase> MakeTypePage(int orderType, int preset, const CString& orderTypeName,
                                            const CString& file, bool prompt, const CString& name, long typeId,
                                            CWnd* parent) {
    const BOOL p = prompt ? TRUE : FALSE;
    // A Magento definition is told from a remote file's by its fields.
    const bool magentoDefinition = IsDownloadDefinition(file) && !IsRemoteFileDefinition(file);
    if (orderType == 0 || orderType == 6) {
        if (preset == 1 && (file.IsEmpty() || magentoDefinition))
            return std::make_unique<CMagentoSitePage>(orderTypeName, file, p, name, typeId, parent);
        if (preset == 6) return std::make_unique<CShopifySitePage>(orderTypeName, file, p, name, parent);
        return std::make_unique<CRemoteFileSitePage>(orderTypeName, file, p, name, preset, parent);
    }
    if (orderType == 1) return std::make_unique<CEbaySitePage>(orderTypeName, file, p, name, parent);
    if (orderType == 3) return std::make_unique<CAmazonMWSSitePage>(orderTypeName, file, p, name, parent, typeId);
    if (orderType == 18) return std::make_unique<CMagentoSitePage>(orderTypeName, file, p, name, typeId, parent);
    if (orderType == 21) return std::make_unique<CShopifySitePage>(orderTypeName, file, p, name, parent);
    return std::make_unique<CSitePageBase>(orderTypeName, file, p, name, IDD_SITE_PAGE, preset, parent);
}
}  // namespace

CString CImportOrdersDlg::ListTypeName(const ImportTypeEntry& e) {
    return e.orderType >= 0 && e.orderType <= 22 ? ReadImportTypes(e.orderType, e.typeId, -1) : CString("Unknown");
}

CString CImportOrdersDlg::ListFileText(const CString& file) { return IsDownloadDefinition(file) ? CString("#") : file; }

CString CImportOrdersDlg::RowFileText(int row) const {
    const int entry = m_import.EntryOfRow(row);
    if (entry >= 0 && IsDownloadDefinition(m_import.m_aTypes[entry].file)) return m_import.m_aTypes[entry].file;
    return row < 0 ? CString() : m_typeList.GetItemText(row, 2);
}

void CImportOrdersDlg::SelectRow(int row) {
    if (row < 0 || row >= m_typeList.GetItemCount()) return;
    // One row is selected at a time: the one left is let go first.
    for (int other = m_typeList.GetNextItem(-1, LVNI_SELECTED); other >= 0 && other != row;
         other = m_typeList.GetNextItem(-1, LVNI_SELECTED))
        m_typeList.SetItemState(other, 0, LVIS_SELECTED);
    m_typeList.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    m_typeList.EnsureVisible(row, FALSE);
    if (m_import.m_nSelectedRow != row) {
        // The selection was made without its notification: the new row's options are shown here.
        m_import.m_nSelectedRow = row;
        m_import.LoadTypeOptions();
        UpdateData(FALSE);
    }
    ColourHiddenCells();
    UpdateControls();
}

void CImportOrdersDlg::OnAddType() {
    try {
        g_nErrorCode = 111401;
        if (m_import.m_nTypeCount >= kMaxImportTypes) {
            CString text;
            text.Format(
                "You can only create %ld different order types. The order types are the different stores you "
                "can connect to and import orders from.",
                static_cast<long>(kMaxImportTypes));
            ShowAssistantMessage(text);
            return;
        }
        CSelectOrderType choice(this);
        if (choice.DoModal() != IDOK) return;
        const int orderType = choice.m_nImportType;
        const int preset = orderType == 6 ? choice.m_nSubFormat : 0;
        const long id = m_import.NextTypeId();
        const CString orderTypeName = ReadImportTypes(orderType, -1, orderType == 6 ? preset : -1);
        std::unique_ptr<CSitePageBase> page =
            MakeTypePage(orderType, preset, orderTypeName, CString(), false, choice.m_strName, id, this);
        CStringArray names;
        for (int i = 0; i < m_import.m_nTypeCount; ++i)
            if (m_import.m_aTypes[i].inUse) names.Add(m_import.m_aTypes[i].name);
        page->SetExistingNames(names);
        if (page->DoModal() != IDOK) return;

        UpdateData(TRUE);
        m_import.SaveTypeOptions();
        ImportTypeEntry entry;
        entry.lastImport = NeverImportedTime();
        entry.orderType = page->m_nFormat;
        entry.name = page->m_strName;
        entry.file = page->m_strFile;
        entry.promptForFile = page->m_bPrompt != 0;
        entry.typeId = id;
        if (!m_import.AddType(entry)) return;
        CRegistryKey().WriteInt(REG_PRODUCT_TVLO, kTvlo, NumberedName("NANativeImportFormat", id, 0), preset);
        InsertTypeRow(m_import.m_nTypeCount - 1);
        SelectRow(m_typeList.GetItemCount() - 1);
        m_bAdding = true;
        OnOptions();
        m_bAdding = false;
    } catch (...) {
        m_bAdding = false;
        ReportCurrentException();
    }
}

void CImportOrdersDlg::OnEditType() {
    try {
        g_nErrorCode = 111402;
        const int row = GetSelectedIndex();
        const int index = m_import.EntryOfRow(row);
        if (index < 0) return;
        ImportTypeEntry& entry = m_import.m_aTypes[index];
        const int preset = ReadPreset(entry.typeId);
        if (entry.orderType == 9) {
            OnOptions();
            return;
        }
        const CString name = m_typeList.GetItemText(row, 0);
        const CString orderTypeName = ReadImportTypes(entry.orderType, entry.typeId, -1);
        std::unique_ptr<CSitePageBase> page =
            MakeTypePage(entry.orderType, preset, orderTypeName, RowFileText(row),
                         m_typeList.GetItemText(row, 5) == "Y", name, entry.typeId, this);
        CStringArray names;
        bool skipped = false;
        for (int i = 0; i < m_import.m_nTypeCount; ++i) {
            if (!m_import.m_aTypes[i].inUse) continue;
            if (!skipped && m_import.m_aTypes[i].name == name) {
                skipped = true;
                continue;
            }
            names.Add(m_import.m_aTypes[i].name);
        }
        page->SetExistingNames(names);
        if (page->DoModal() != IDOK) return;

        entry.name = page->m_strName;
        entry.file = page->m_strFile;
        entry.promptForFile = page->m_bPrompt != 0;
        const bool typeChanged = entry.orderType != page->m_nFormat;
        if (typeChanged) {
            // Settings stored under the old id belong to the old order type.
            UpdateData(TRUE);
            m_import.SaveTypeOptions();
            entry.orderType = page->m_nFormat;
            entry.typeId = m_import.NextTypeId();
        }
        m_typeList.SetItemText(row, 0, entry.name);
        m_typeList.SetItemText(row, 1, page->m_strOrderType);
        m_typeList.SetItemText(row, 2, ListFileText(entry.file));
        m_typeList.SetItemText(row, 5, entry.promptForFile ? "Y" : "N");
        ColourHiddenCells();
        if (typeChanged) {
            m_import.LoadTypeOptions();
            UpdateData(FALSE);
            UpdateControls();
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void CImportOrdersDlg::OnDeleteType() {
    try {
        g_nErrorCode = 111403;
        const int row = GetSelectedIndex();
        const int index = m_import.EntryOfRow(row);
        if (index < 0) return;
        CString question;
        question.Format("Do you want to delete the %s import type?", m_import.m_aTypes[index].name.GetString());
        if (AfxMessageBox(question, MB_YESNOCANCEL) != IDYES) return;
        UpdateData(TRUE);
        m_import.SaveTypeOptions();
        m_import.m_aTypes[index].inUse = false;
        // The row's options are stored; the list then moves on without storing them again.
        m_import.m_nSelectedRow = -1;
        m_typeList.DeleteItem(row);
        const int count = m_typeList.GetItemCount();
        if (count == 0) {
            m_import.m_nSelectedRow = -1;
            ColourHiddenCells();
            UpdateControls();
            return;
        }
        SelectRow(row < count ? row : count - 1);
    } catch (...) {
        ReportCurrentException();
    }
}

void CImportOrdersDlg::OnOptions() {
    try {
        g_nErrorCode = 111404;
        const int row = GetSelectedIndex();
        const int index = m_import.EntryOfRow(row);
        const int orderType = index < 0 ? 0 : m_import.m_aTypes[index].orderType;
        const long typeId = index < 0 ? 0 : m_import.m_aTypes[index].typeId;
        const int preset = index < 0 ? 0 : ReadPreset(typeId);
        const CString file = index < 0 ? CString() : m_import.m_aTypes[index].file;
        const bool taxSplit = IsDlgButtonChecked(IDC_IO_SPLIT_TAX) == BST_CHECKED;
        bool refresh = true;
        if (IsOwnFormatFamily(orderType)) {
            const CString dateFormat = NumberedName("NANativeImportDateFormat", typeId, 0);
            if (preset == 1 && IsDownloadDefinition(file) && !IsRemoteFileDefinition(file)) {
                // A Magento download writes its dates in one known form.
                CRegistryKey().WriteInt(REG_PRODUCT_TVLO, kTvlo, dateFormat, 8);
            } else if (preset == 6 && IsDownloadDefinition(file)) {
                CRegistryKey().WriteInt(REG_PRODUCT_TVLO, kTvlo, dateFormat, 2);
                CShopifyOptions options(file, typeId, taxSplit, this);
                refresh = options.DoModal() == IDOK;
            } else {
                CNativeImportOptions options(taxSplit, typeId, m_bAdding, preset, this);
                refresh = options.DoModal() == IDOK;
            }
        } else if (orderType == 4) {
            CRakutenOptions options(taxSplit, typeId, this);
            refresh = options.DoModal() == IDOK;
        } else if (orderType == 8) {
            COsCommerceOptions options(typeId, this);
            refresh = options.DoModal() == IDOK;
        } else if (orderType == 1) {
            CEbayOptions options(taxSplit, typeId, this);
            refresh = options.DoModal() == IDOK;
        } else if (orderType == 10) {
            CCubeCartOptions options(taxSplit, typeId, this);
            refresh = options.DoModal() == IDOK;
        } else if (orderType == 5) {
            CRomanCartOptions options(typeId, this);
            refresh = options.DoModal() == IDOK;
        } else if (orderType == 11) {
            CInterspireOptions options(taxSplit, typeId, this);
            refresh = options.DoModal() == IDOK;
        } else if (orderType == 13) {
            CXCartOptions options(false, typeId, this);
            refresh = options.DoModal() == IDOK;
        } else if (orderType == 9) {
            CActinicOptions options(typeId, this);
            refresh = options.DoModal() == IDOK;
        } else if (orderType == 3) {
            CAmazonSCOptionsDlg options(taxSplit, typeId, this);
            refresh = options.DoModal() == IDOK;
        }
        // The preset may have changed the order type's name.
        if (refresh && index >= 0) m_typeList.SetItemText(row, 1, ListTypeName(m_import.m_aTypes[index]));
    } catch (...) {
        ReportCurrentException();
    }
}

void CImportOrdersDlg::OnEditTasks() {
    try {
        g_nErrorCode = 111405;
        UpdateData(TRUE);
        // The unpaid colour is chosen among the site's highlight colours.
        CHighlightColourTable colours;
        bool haveColours = false;
        {
            CDatabaseConnection db;
            haveColours = db.IsOpen() && colours.Load(db);
        }
        if (!haveColours) colours.SetDefaults();
        CImportOrders& s = m_import;
        COrderProcessingTasks tasks(&colours, this);
        tasks.m_bFormatAddress = s.m_bProcessFormatAddress;
        tasks.m_bShip = s.m_bProcessShip;
        tasks.m_bUnShip = s.m_bProcessUnship;
        tasks.m_bPaid = s.m_bProcessPaid;
        tasks.m_bPickingList = s.m_bProcessPickingList;
        tasks.m_strOrdersInBatches = s.m_strProcessBatchSize;
        tasks.m_nOrdersInBatchesOn = static_cast<int>(s.m_nProcessInBatches);
        tasks.m_bPackingList = s.m_bProcessPackingList;
        tasks.m_bInvoice = s.m_bProcessInvoice;
        tasks.m_bCourierLabel = s.m_bProcessCourierLabel;
        tasks.m_bCancelOption = s.m_bCancelOption;
        tasks.m_nCancelOptionType = static_cast<int>(s.m_nCancelOptionType);
        tasks.m_strCancelOptionFile = s.m_strCancelOptionFile;
        tasks.m_strCancelOptionServer = s.m_strCancelOptionServer;
        tasks.m_strCancelOptionPassword = s.m_strCancelOptionPassword;
        tasks.m_bCancelOptionPassive = s.m_bCancelOptionPassive;
        tasks.m_nCancelOptionPort = static_cast<int>(s.m_nCancelOptionPort);
        tasks.m_nCancelOptionTimeout = static_cast<int>(s.m_nCancelOptionTimeout);
        tasks.m_strCancelOptionUsername = s.m_strCancelOptionUsername;
        tasks.m_strCancelOptionFolder = s.m_strCancelOptionFolder;
        tasks.m_bCancelOptionRemote = s.m_bCancelOptionRemote;
        tasks.m_nUnpaidColour = s.m_nUnpaidColour;
        tasks.m_bAutoCombine = s.m_bAutoCombine;
        tasks.m_nAutoCombineVals = static_cast<int>(s.m_nAutoCombineVals);
        tasks.m_bAutoCombineMerge = s.m_bAutoCombineMerge;
        tasks.m_bAutoCombineColour = s.m_bAutoCombineColour;
        tasks.m_nAutoCombineColourVal = s.m_nAutoCombineColourVal;
        tasks.m_bAutoCombineCountry = s.m_bAutoCombineCountry;
        tasks.m_strAutoCombineCountryList = s.m_strAutoCombineCountryList;
        if (tasks.DoModal() != IDOK) return;
        s.m_bProcessFormatAddress = tasks.m_bFormatAddress != 0;
        s.m_bProcessShip = tasks.m_bShip != 0;
        s.m_bProcessUnship = tasks.m_bUnShip != 0;
        s.m_bProcessPaid = tasks.m_bPaid != 0;
        s.m_bProcessPickingList = tasks.m_bPickingList != 0;
        s.m_strProcessBatchSize = tasks.m_strOrdersInBatches;
        s.m_nProcessInBatches = tasks.m_nOrdersInBatchesOn;
        s.m_bProcessPackingList = tasks.m_bPackingList != 0;
        s.m_bProcessInvoice = tasks.m_bInvoice != 0;
        s.m_bProcessCourierLabel = tasks.m_bCourierLabel != 0;
        s.m_bCancelOption = tasks.m_bCancelOption != 0;
        s.m_nCancelOptionType = tasks.m_nCancelOptionType;
        s.m_strCancelOptionFile = tasks.m_strCancelOptionFile;
        s.m_strCancelOptionServer = tasks.m_strCancelOptionServer;
        s.m_strCancelOptionPassword = tasks.m_strCancelOptionPassword;
        s.m_bCancelOptionPassive = tasks.m_bCancelOptionPassive != 0;
        s.m_nCancelOptionPort = tasks.m_nCancelOptionPort;
        s.m_nCancelOptionTimeout = tasks.m_nCancelOptionTimeout;
        s.m_strCancelOptionUsername = tasks.m_strCancelOptionUsername;
        s.m_strCancelOptionFolder = tasks.m_strCancelOptionFolder;
        s.m_bCancelOptionRemote = tasks.m_bCancelOptionRemote != 0;
        s.m_nUnpaidColour = tasks.m_nUnpaidColour;
        s.m_bAutoCombine = tasks.m_bAutoCombine != 0;
        s.m_nAutoCombineVals = tasks.m_nAutoCombineVals;
        s.m_bAutoCombineMerge = tasks.m_bAutoCombineMerge != 0;
        s.m_bAutoCombineColour = tasks.m_bAutoCombineColour != 0;
        s.m_nAutoCombineColourVal = tasks.m_nAutoCombineColourVal;
        s.m_bAutoCombineCountry = tasks.m_bAutoCombineCountry != 0;
        s.m_strAutoCombineCountryList = tasks.m_strAutoCombineCountryList;
        ShowTaskStatus();
    } catch (...) {
        ReportCurrentException();
    }
}

void CImportOrdersDlg::OnCentralisedInvoiceNumbers() {
    try {
        g_nErrorCode = 111406;
        UpdateData(TRUE);
        CImportOrders& s = m_import;
        if (s.m_bCentralInvoiceNumbers) {
            CDatabaseConnection db;
            QueryBound(db, "select sInvoiceID from TCompany", {}, s.m_strLastInvoiceNumber);
            QueryBound(db, "select sProductID from TCompany", {}, s.m_strProductSkuValue);
        } else {
            CRegistryKey reg;
            s.m_strLastInvoiceNumber =
                reg.ReadString(REG_PRODUCT_TVLO, "\\LastOrderLineDetails", "LastInvoiceNumberUsed", "00000001");
            s.m_strProductSkuValue = reg.ReadString(REG_PRODUCT_TVLO, kTvlo, "ProductSKUValue", "SKU00001");
        }
        UpdateData(FALSE);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CImportOrdersDlg::OnUpdateWebsiteStockClicked() {
    try {
        g_nErrorCode = 111407;
        UpdateData(TRUE);
        if (m_import.m_bUpdateStockRemote) {
            CRegistryKey reg;
            bool any = false;
            for (const char* name : {"ProductRemoteWebsiteStockEbay", "ProductRemoteWebsiteStockAmazon",
                                     "ProductRemoteWebsiteStockMagento", "ProductRemoteWebsiteStockShopify"})
                any = any || reg.ReadBool(REG_PRODUCT_TVLO, "", name, false);
            if (!any)
                AfxMessageBox(
                    "You need to enable the websites to update stock for. You can set this in the Other tab "
                    "in Options",
                    MB_OK);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void CImportOrdersDlg::OnWebsiteProductDetails() {
    CWebsiteProductDetailsDlg dialog(static_cast<int>(m_import.m_nProductDetailMask),
                                     static_cast<int>(m_import.m_nProductDetailMask2), m_import.m_strProductScaleText,
                                     this);
    dialog.m_bEbayOnly = m_import.m_bLimitEbay ? 1 : 0;
    if (dialog.DoModal() != IDOK) return;
    // Stored with the other settings at the next save.
    m_import.m_nProductDetailMask = dialog.m_nDetailsMask;
    m_import.m_nProductDetailMask2 = dialog.m_nSizeWeightMask;
    m_import.m_strProductScaleText = dialog.m_strScaling;
    m_import.m_bLimitEbay = dialog.m_bEbayOnly != 0;
}

void CImportOrdersDlg::OnSetupAutomation() {
    try {
        g_nErrorCode = 111408;
        CString path;
        if (!StartAutomationProgram(path)) {
            const CString text = "Unable to run " + path;
            if (m_import.m_bAutomationRun) theLog.AppendLogLine(text, false, true);
            else AfxMessageBox(text, MB_OK);
        }
        Sleep(m_dwAutomationWait);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}
