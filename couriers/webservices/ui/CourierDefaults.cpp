// CCourierDefaults: the courier defaults sheet.
#include "couriers/webservices/ui/CourierDefaults.h"

#include <array>
#include <memory>

#include "core/CourierLists.h"
#include "core/ErrorReport.h"
#include "couriers/framework/CourierListFiles.h"
#include "couriers/framework/CourierRules.h"
#include "couriers/framework/LabelCounts.h"
#include "couriers/framework/ui/CourierPageResources.h"
#include "couriers/framework/ui/CustomCourierDefaults.h"
#include "couriers/framework/ui/NetDespatchDefaults.h"
#include "couriers/parcelhub/ui/ParcelHubDefaults.h"
#include "couriers/webservices/ui/WebServiceDefaults.h"

namespace {
constexpr int kCustomCourierIds[12] = {6, 7, 8, 9, 10, 11, 12, 17, 18, 19, 20, 21};
}  // namespace

// The pages in member order; each loads its settings when built.
struct CCourierDefaults::Pages {
    CRoyMailDMODefaults royMail;
    CRoyMailDMOIntDefaults royMailInt;
    CYodelDefaults yodel;
    CYodelIntDefaults yodelInt;
    CUKMailDefaults ukMail;
    CParcelHubDefaults parcelHub;
    CMyHermesDefaults myHermes;
    CClickAndDropDefaults clickAndDrop;
    CAmazonPrimeDefaults amazon;
    std::array<std::unique_ptr<CCustomCourierDefaults>, 12> custom;
    Pages() {
        for (size_t i = 0; i < custom.size(); ++i)
            custom[i] = std::make_unique<CCustomCourierDefaults>(kCustomCourierIds[i]);
    }
};

BEGIN_MESSAGE_MAP(CCourierDefaults, CPropertySheet)
END_MESSAGE_MAP()

CCourierDefaults::CCourierDefaults(const char* caption, CWnd* parent, UINT selectPage)
    : CPropertySheet(caption, parent, selectPage), m_nStartPage(static_cast<int>(selectPage)) {
    try {
        g_nErrorCode = -10160;
        m_pPages = new Pages();
        m_psh.dwFlags |= PSH_NOAPPLYNOW;
        Pages& p = *m_pPages;
        for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{
                 &p.clickAndDrop, &p.yodel, &p.yodelInt, &p.ukMail, &p.myHermes, &p.parcelHub, &p.amazon})
            AddPage(page);
        for (auto& page : p.custom) AddPage(page.get());
    } catch (...) {
        ReportCurrentException();
    }
}

CCourierDefaults::~CCourierDefaults() { delete m_pPages; }

BOOL CCourierDefaults::OnInitDialog() {
    BOOL result = TRUE;
    try {
        g_nErrorCode = -10161;
        result = CPropertySheet::OnInitDialog();
        SetActivePage(m_nStartPage);
        for (int courierId : kCustomCourierIds) {
            CString name, serviceName, code;
            ReadCourierServiceTexts(name, serviceName, code, CCustomCourierDefaults::TemplateServiceId(courierId),
                                    courierId);
            SetTabText(CCustomCourierDefaults::TabIndex(courierId), name);
        }
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}

void CCourierDefaults::SaveSettings() {
    try {
        g_nErrorCode = -10162;
        if (!m_pPages) return;
        Pages& p = *m_pPages;
        p.royMail.SaveSettings();
        p.royMailInt.SaveSettings();
        p.yodel.SaveSettings();
        p.yodelInt.SaveSettings();
        p.ukMail.SaveSettings();
        p.myHermes.Save();
        p.clickAndDrop.Save();
        p.parcelHub.Save();
        p.amazon.Save();
        for (auto& page : p.custom) page->SaveSettings();
    } catch (...) {
        ReportCurrentException();
    }
}

BOOL CCourierDefaults::SetTabText(int tab, const CString& text) {
    SetSheetTabText(this, tab, text);
    return TRUE;
}

INT_PTR RunCourierDefaults(CWnd* parent, UINT startPage) {
    CCourierDefaults sheet("Options", parent, startPage);
    const INT_PTR answer = sheet.DoModal();
    if (answer != IDOK) return answer;
    sheet.SaveSettings();
    ClearCourierRules();
    ClearCourierLists();
    IncrementTotalLabelsCreated();
    return answer;
}
