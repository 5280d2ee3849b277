// The product manager's Details > Options: which details products fetched
// from a website take, their image scaling and the eBay limit.
#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "products/ui/ProductManagerDlg.h"
#include "products/ui/WebsiteProductDialogs.h"

namespace {
const char kSection[] = "\\TVLO";
}  // namespace

void CProductManagerDlg::ReadWebsiteOptions() {
    CRegistryKey reg;
    m_nProductDetailMask = reg.ReadInt(REG_PRODUCT_TVLO, kSection, "ImportProductGetDetails", 65527);
    m_nProductDetailMask2 = reg.ReadInt(REG_PRODUCT_TVLO, kSection, "ImportProductGetDetails2", 3);
    m_strProductScaleText = reg.ReadString(REG_PRODUCT_TVLO, kSection, "ImportProductGetScaleDetails", "30");
    m_bLimitEbay = reg.ReadBool(REG_PRODUCT_TVLO, kSection, "ImportProductLimitEbay", false);
}

void CProductManagerDlg::SaveWebsiteOptions() {
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, kSection, "ImportProductLimitEbay", m_bLimitEbay);
}

void CProductManagerDlg::OnDetailsOptions() {
    try {
        g_nErrorCode = -22840;
        CWebsiteProductDetailsDlg dialog(m_nProductDetailMask, m_nProductDetailMask2, m_strProductScaleText, this);
        dialog.m_bEbayOnly = m_bLimitEbay ? 1 : 0;
        if (dialog.DoModal() != IDOK) return;
        m_nProductDetailMask = dialog.m_nDetailsMask;
        m_nProductDetailMask2 = dialog.m_nSizeWeightMask;
        m_strProductScaleText = dialog.m_strScaling;
        m_bLimitEbay = dialog.m_bEbayOnly != 0;
        CRegistryKey reg;
        reg.WriteInt(REG_PRODUCT_TVLO, kSection, "ImportProductGetDetails", m_nProductDetailMask);
        reg.WriteInt(REG_PRODUCT_TVLO, kSection, "ImportProductGetDetails2", m_nProductDetailMask2);
        reg.WriteString(REG_PRODUCT_TVLO, kSection, "ImportProductGetScaleDetails", m_strProductScaleText);
    } catch (...) {
        ReportCurrentException();
    }
}
