// The product manager's file commands: products read from a product data
// file, and the ticked products exported in one of the export layouts.
#include <vector>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ProgramsToRun.h"
#include "core/RegistryKey.h"
#include "core/WaitWindow.h"
#include "core/ui/ProgramsToRunDlg.h"
#include "core/ui/ViewsResources.h"
#include "products/ui/ExportProductsDlg.h"
#include "products/ui/ProductFileImport.h"
#include "products/ui/ProductManagerDlg.h"

void CProductManagerDlg::ReadFileOptions() {
    CRegistryKey reg;
    m_importChoices.nOrderType = reg.ReadInt(REG_PRODUCT_TVLO, "", "ProductImportType", 0);
    m_importChoices.strFile = reg.ReadString(REG_PRODUCT_TVLO, "", "ProductImportFilename", "");
    m_importChoices.nChoice = reg.ReadInt(REG_PRODUCT_TVLO, "", "ProductImportOverwrite", 0);
    m_importChoices.bUpdateExisting = reg.ReadInt(REG_PRODUCT_TVLO, "", "ProductImportUpdate", 0) == 1;
    m_importChoices.strFileHeaders = reg.ReadString(REG_PRODUCT_TVLO, "", "ProductImportFileHeaders", "");
    m_exportChoices.nType = reg.ReadInt(REG_PRODUCT_TVLO, "", "ProductExportType", 0);
    m_exportChoices.strFile = reg.ReadString(REG_PRODUCT_TVLO, "", "ProductExportFilename", "");
    m_exportChoices.bStockLevels = reg.ReadInt(REG_PRODUCT_TVLO, "", "ProductIncludeStock", 0) == 1;
    m_exportChoices.bPrice = reg.ReadInt(REG_PRODUCT_TVLO, "", "ProductIncludePrice", 0) == 1;
    m_exportChoices.bAdditionalFields = reg.ReadInt(REG_PRODUCT_TVLO, "", "ProductIncludeAdditional", 0) == 1;
    m_exportChoices.bOneRowPerSku = reg.ReadInt(REG_PRODUCT_TVLO, "", "ProductIncludeOneRowPerSKU", 0) == 1;
    m_exportChoices.strAdditionalHeader = reg.ReadString(REG_PRODUCT_TVLO, "", "ProductAdditionalHeaders", "");
    m_exportChoices.strAdditionalTemplate = reg.ReadString(REG_PRODUCT_TVLO, "", "ProductAdditionalFields", "");
}

void CProductManagerDlg::SaveFileOptions() {
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "ProductImportType", m_importChoices.nOrderType);
    reg.WriteString(REG_PRODUCT_TVLO, "", "ProductImportFilename", m_importChoices.strFile);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "ProductImportOverwrite", m_importChoices.nChoice);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "ProductImportUpdate", m_importChoices.bUpdateExisting ? 1 : 0);
    reg.WriteString(REG_PRODUCT_TVLO, "", "ProductImportFileHeaders", m_importChoices.strFileHeaders);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "ProductExportType", m_exportChoices.nType);
    reg.WriteString(REG_PRODUCT_TVLO, "", "ProductExportFilename", m_exportChoices.strFile);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "ProductIncludeStock", m_exportChoices.bStockLevels ? 1 : 0);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "ProductIncludePrice", m_exportChoices.bPrice ? 1 : 0);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "ProductIncludeAdditional", m_exportChoices.bAdditionalFields ? 1 : 0);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "ProductIncludeOneRowPerSKU", m_exportChoices.bOneRowPerSku ? 1 : 0);
    reg.WriteString(REG_PRODUCT_TVLO, "", "ProductAdditionalHeaders", m_exportChoices.strAdditionalHeader);
    reg.WriteString(REG_PRODUCT_TVLO, "", "ProductAdditionalFields", m_exportChoices.strAdditionalTemplate);
}

void CProductManagerDlg::OnFromFile() {
    if (!ImportProductsFromFile(this, m_importChoices, false)) return;
    RefillAfterChange();
}

void CProductManagerDlg::OnExport() {
    try {
        g_nErrorCode = -22806;
        const std::vector<long> ids = TickedProductIds();
        if (ids.empty()) {
            AfxMessageBox("Tick the products to export", MB_OK);
            return;
        }
        CExportProducts dialog(m_exportChoices, this);
        if (dialog.DoModal() != IDOK) return;
        ShowAssistantMessage(
            "If you change (or add) a SKU to a product, when it is imported it will be imported as a new product");
        m_exportChoices = dialog.Choices();
        const CString path = m_exportChoices.strFile;
        CreateFolderPath(path, true);
        ProductExportCounts counts;
        {
            CWaitWindow wait(m_hWnd, IDD_MESSAGE_WINDOW_PROGRESS, "Please wait while the products are exported", FALSE,
                             "Tarvello Order Processing");
            wait.SetProgressRange(static_cast<int>(ids.size()), IDC_MESSAGE_WINDOW_PROGRESS);
            if (!WriteChosenProductExport(m_conn, ids, m_exportChoices, counts, [&](long done) {
                    wait.SetProgressPos(static_cast<int>(done), IDC_MESSAGE_WINDOW_PROGRESS);
                }))
                return;
        }
        PositionOnSelectedProduct();
        CString text;
        text.Format("%ld products (%ld lines) were exported to %s\n\nDo you want to open the exported file?",
                    counts.products, counts.lines, path.GetString());
        if (AfxMessageBox(text, MB_YESNO) != IDYES) return;
        CProgramsToRunDlg open(path, "ViewExportedProductsFile", "Select program to open exported file",
                               DesktopTextEditor(), this);
        open.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}
