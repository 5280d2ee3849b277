// The main window's filter combos (highlight colour, date choice, shop) and
// its e-mail template combo: filling them, their choices in the order query,
// and the order counts per colour.
#include <algorithm>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "database/DataView.h"
#include "database/recordsets/OrderRecordsets.h"
#include "mainwindow/FilterChoices.h"
#include "mainwindow/OrderListSql.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "views/ui/QuickFilterDlg.h"
#include "views/ui/SelectCriteriaDlg.h"

namespace {

// Item index within 0 .. count - 1, or -1 for an empty combo.
int Clamp(int index, int count) { return count == 0 ? -1 : std::max(0, std::min(index, count - 1)); }

}  // namespace

void CPellorisDlg::LoadFilterChoices() {
    CRegistryKey reg;
    m_nEmailTemplate = reg.ReadInt(REG_PRODUCT_TVLO, "", "EmailTemplate", 0);
    m_nHighlightFilter = reg.ReadInt(REG_PRODUCT_TVLO, "", "HighlightFilter", 0);
    m_nDateChoiceFilter = reg.ReadInt(REG_PRODUCT_TVLO, "", "DateChoiceFilter", 0);
    FillDateChoiceCombo();
    FillShopTypeCombo();
    FillColourFilter(false, nullptr);
    FillEmailTemplateCombo(m_nEmailTemplate);
}

void CPellorisDlg::SaveFilterChoices() {
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_TVLO, "", "RecordType", m_cmbStatus.GetCurSel());
    reg.WriteInt(REG_PRODUCT_TVLO, "", "HighlightFilter", m_nHighlightFilter);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "DateChoiceFilter", m_nDateChoiceFilter);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "EmailTemplate", m_nEmailTemplate);
    reg.WriteInt(REG_PRODUCT_TVLO, "", "CurrentView", m_nCurrentView);
}

void CPellorisDlg::FillDateChoiceCombo() {
    m_cmbDateChoice.ResetContent();
    for (const CDateChoice& c : GetDateChoices(m_nMasterDateCriteria, true)) {
        const int at = m_cmbDateChoice.AddString(c.text);
        m_cmbDateChoice.SetItemData(at, static_cast<DWORD_PTR>(c.code));
    }
    m_nDateChoiceFilter = Clamp(m_nDateChoiceFilter, m_cmbDateChoice.GetCount());
    m_cmbDateChoice.SetCurSel(m_nDateChoiceFilter);
    SetDlgItemText(IDC_DATE_LABEL, GetDateColumnLabel(m_nDateFormatToUse));
}

void CPellorisDlg::FillShopTypeCombo() {
    m_cmbShop.ResetContent();
    const bool bySalesName = m_nShopTypeCriteria != 0;
    for (const CShopChoice& c : GetShopChoices(bySalesName, m_importTypes)) {
        const int at = m_cmbShop.AddString(c.text);
        m_cmbShop.SetItemData(at, static_cast<DWORD_PTR>(c.importTypeCode));
    }
    SetDlgItemText(IDC_SHOP_LABEL, bySalesName ? "Sales Name" : "Shop &Type");
    int chosen = m_nShopToFilterOn;
    if (bySalesName) chosen = std::max(0, m_cmbShop.FindStringExact(-1, m_strShopNameCriteria));
    m_cmbShop.SetCurSel(Clamp(chosen, m_cmbShop.GetCount()));
}

void CPellorisDlg::FillEmailTemplateCombo(int index) {
    try {
        m_emailTemplates.LoadTemplates();
    } catch (...) {
        ReportCurrentException();
    }
    m_cmbEmailTemplate.ResetContent();
    for (int t = 0; t < m_emailTemplates.m_nTemplateCount; ++t)
        m_cmbEmailTemplate.AddString(m_emailTemplates.m_Templates[static_cast<size_t>(t)].Name);
    if (index == -1) index = m_nEmailTemplate;
    m_nEmailTemplate = Clamp(index, m_cmbEmailTemplate.GetCount());
    m_cmbEmailTemplate.SetCurSel(m_nEmailTemplate);
}

void CPellorisDlg::FillColourFilter(bool withCounts, const COrderListQueryInput* conditions,
                                    const std::unordered_map<long, long>* listed) {
    if (!m_pDataView || !m_pDataView->IsOpen()) return;
    // A site without colours offers only "Ignore"; the colour manager is where they are made.
    COrderColours table(&m_pDataView->m_database);
    if (m_pDataView->QueryLong("SELECT COUNT(*) FROM " + table.GetDefaultSQL()) <= 0)
        m_colours = CHighlightColourTable();
    else if (!m_colours.Load(*m_pDataView)) return;
    // Orders per colour value, under the list's conditions without the colour filter.
    CUIntArray values, counts;
    const bool showCounts = withCounts && GetIncludeHighlightTotals();
    if (showCounts && conditions && !m_nUseStoredFilters && m_pViews && !listed) {
        const CString sql = BuildColourCountSql(*m_pViews, m_nCurrentView, *conditions);
        if (!sql.IsEmpty()) m_pDataView->QueryIntPairs(sql, values, counts);
    }
    m_cmbHighlight.ResetContent();
    m_cmbHighlight.AddBitmapString("Ignore", RGB(255, 255, 255));
    for (int i = 0; i < m_colours.GetCount(); ++i) {
        const CHighlightColour& c = m_colours.Entry(i);
        const COLORREF picture = i == 0 || c.m_nRGB == -1 ? RGB(255, 255, 255) : static_cast<COLORREF>(c.m_nRGB);
        if (!showCounts) {
            m_cmbHighlight.AddBitmapString(c.m_sName, picture);
            continue;
        }
        long count = 0;
        if (listed && !m_nUseStoredFilters) {
            if (auto it = listed->find(c.m_nRGB); it != listed->end()) count = it->second;
        }
        for (int v = 0; v < values.GetSize(); ++v)
            if (static_cast<long>(static_cast<int>(values[v])) == c.m_nRGB) count += static_cast<long>(counts[v]);
        CString text;
        text.Format("%ld - %s", count, c.m_sName.GetString());
        m_cmbHighlight.AddBitmapString(text, picture);
    }
    m_nHighlightFilter = Clamp(m_nHighlightFilter, m_cmbHighlight.GetCount());
    m_cmbHighlight.SetCurSel(m_nHighlightFilter);
}

void CPellorisDlg::ApplyFilterChoices(COrderListQueryInput& in) {
    const int colour = m_cmbHighlight.GetCurSel();
    if (colour >= 1 && colour <= m_colours.GetCount()) {
        in.colourFilter = true;
        in.colourRgb = m_colours.Entry(colour - 1).m_nRGB;
    }
    const int date = m_cmbDateChoice.GetCurSel();
    in.dateRangeCode = date > 0 ? static_cast<int>(m_cmbDateChoice.GetItemData(date)) : 0;
    in.shopTypeCriteria = m_nShopTypeCriteria != 0;
    const int shop = m_cmbShop.GetCurSel();
    if (shop >= 0) {
        m_cmbShop.GetLBText(shop, in.shopName);
        if (!in.shopTypeCriteria) in.importTypeCode = GetImportTypeOfListIndex(shop);
    }
}

void CPellorisDlg::OnHighlightChange() { m_nHighlightFilter = m_cmbHighlight.GetCurSel(); }

void CPellorisDlg::OnCreationDateChange() { m_nDateChoiceFilter = m_cmbDateChoice.GetCurSel(); }

void CPellorisDlg::OnShopTypeChange() {
    const int shop = m_cmbShop.GetCurSel();
    if (m_nShopTypeCriteria != 0) {
        if (shop >= 0) m_cmbShop.GetLBText(shop, m_strShopNameCriteria);
    } else {
        m_nShopToFilterOn = std::max(0, shop);
    }
    UpdateButtonTexts();
}

void CPellorisDlg::OnEmailTemplateChange() {
    m_nEmailTemplate = m_cmbEmailTemplate.GetCurSel();
    UpdateButtonTexts();
}

void CPellorisDlg::OnDateCriteria() {
    try {
        CSelectCriteriaDlg dialog(m_nMasterDateCriteria, true, m_nDateFormatToUse, this);
        if (dialog.DoModal() != IDOK) return;
        m_nMasterDateCriteria = dialog.m_nCriteria;
        m_nDateFormatToUse = dialog.m_nDateSource;
        // The entry at the same place again, or the last one when the list became shorter.
        m_nDateChoiceFilter = std::max(0, m_cmbDateChoice.GetCurSel());
        FillDateChoiceCombo();
        m_nDateChoiceFilter = std::max(0, m_cmbDateChoice.GetCurSel());
        UpdateButtonTexts();
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::OnShopTypeCriteria() {
    try {
        CQuickFilterDlg dialog(m_nShopTypeCriteria, this);
        if (dialog.DoModal() != IDOK || dialog.m_nChoice == m_nShopTypeCriteria) return;
        m_nShopTypeCriteria = dialog.m_nChoice;
        // The first entry of the other list.
        m_nShopToFilterOn = 0;
        m_strShopNameCriteria.Empty();
        FillShopTypeCombo();
        m_cmbShop.SetCurSel(m_cmbShop.GetCount() > 0 ? 0 : -1);
        OnShopTypeChange();
    } catch (...) {
        ReportCurrentException();
    }
}
