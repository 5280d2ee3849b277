// CCustomCourierDefaults: the page of one custom courier.
#include "couriers/framework/ui/CustomCourierDefaults.h"

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "couriers/framework/CourierBase.h"
#include "couriers/framework/CourierListFiles.h"
#include "couriers/framework/ui/CourierPageResources.h"
#include "couriers/framework/ui/CustomServiceDlg.h"
#include "resources/tvlo/CourierDefaultsResource.h"

BEGIN_MESSAGE_MAP(CCustomCourierDefaults, CCourierDefaultsBase)
ON_BN_CLICKED(IDC_CP_ENABLE_COURIER, OnEnableCourier)
ON_EN_KILLFOCUS(IDC_CC_COURIER_NAME, OnServiceListChanged)
ON_BN_CLICKED(IDC_CC_EDIT_SERVICE, OnEditService)
ON_BN_CLICKED(IDC_CC_ADD_SERVICE, OnAddService)
ON_BN_CLICKED(IDC_CC_DELETE_SERVICE, OnDeleteService)
ON_LBN_SELCHANGE(IDC_CC_SERVICE_LIST, OnServiceListChanged)
ON_LBN_DBLCLK(IDC_CC_SERVICE_LIST, OnEditService)
END_MESSAGE_MAP()

namespace {
const char kDefaultTrackingText[] = "[%TRACKING_ID%]";
}  // namespace

long CCustomCourierDefaults::TemplateServiceId(int courierId) {
    if (courierId >= 6 && courierId <= 12) return 203 + courierId;
    if (courierId >= 17 && courierId <= 21) return 93 + courierId;
    return 0;
}

int CCustomCourierDefaults::TabIndex(int courierId) {
    if (courierId >= 6 && courierId <= 12) return courierId + 1;
    if (courierId >= 17 && courierId <= 21) return courierId - 3;
    return -1;
}

CCustomCourierDefaults::CCustomCourierDefaults() { RegisterCourierPageResources(); }

CCustomCourierDefaults::CCustomCourierDefaults(int courierId)
    : CCourierCommonSettings(courierId), CCourierDefaultsBase(IDD_CUSTOM_COURIER_DEFAULTS, courierId) {
    RegisterCourierPageResources();
    try {
        g_nErrorCode = -10133;
        CRegistryKey reg;
        const CString section = CourierLabelSection(courierId);
        m_nEnabled = reg.ReadBool(REG_PRODUCT_TVLO, section, "EnableCourier", true) ? 1 : 0;
        m_strTrackingText = reg.ReadString(REG_PRODUCT_TVLO, section, "TrackingIDForWebsites", kDefaultTrackingText);
        ReadCourierServiceTexts(m_strCourierName, m_strTemplateServiceName, m_strTemplateServiceCode,
                                TemplateServiceId(courierId), courierId);
    } catch (...) {
        ReportCurrentException();
    }
    m_nNoPrinter = 1;
}

void CCustomCourierDefaults::DoDataExchange(CDataExchange* dx) {
    CCourierDefaultsBase::DoDataExchange(dx);
    try {
        g_nErrorCode = -10134;
        DDX_Check(dx, IDC_CP_ENABLE_COURIER, m_nEnabled);
        DDX_Text(dx, IDC_CP_TRACKING_TEXT, m_strTrackingText);
        DDX_Text(dx, IDC_CC_COURIER_NAME, m_strCourierName);
        DDX_Control(dx, IDC_CC_SERVICE_LIST, m_lstServices);
    } catch (...) {
        ReportCurrentException();
    }
}

BOOL CCustomCourierDefaults::OnInitDialog() {
    CCourierDefaultsBase::OnInitDialog();
    try {
        g_nErrorCode = -10135;
        m_lstServices.ResetContent();
        if (const CourierEntry* courier = FindCourier(m_nCourierId)) {
            for (const auto& service : courier->m_services) {
                if (!service->m_bEnabled) continue;
                const int at = m_lstServices.AddString(service->m_strName);
                if (at >= 0) m_lstServices.SetItemData(at, static_cast<DWORD_PTR>(service->m_nId));
            }
        }
        OnServiceListChanged();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CCustomCourierDefaults::OnServiceListChanged() {
    try {
        g_nErrorCode = -10136;
        UpdateData(TRUE);
        const bool enabled = m_nEnabled != 0;
        auto enable = [this](int id, bool on) {
            if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
        };
        enable(IDC_CC_COURIER_NAME, enabled);
        if (CWnd* sheet = GetParent()) SetSheetTabText(sheet, TabIndex(m_nCourierId), m_strCourierName);
        const bool selected = m_lstServices.GetCurSel() >= 0;
        enable(IDC_CC_EDIT_SERVICE, enabled && selected);
        enable(IDC_CC_DELETE_SERVICE, enabled && selected);
        enable(IDC_CC_ADD_SERVICE, enabled);
        enable(IDC_CC_SERVICE_LIST, enabled);
        enable(IDC_CP_TRACKING_TEXT, enabled);
    } catch (...) {
        ReportCurrentException();
    }
}

void CCustomCourierDefaults::OnEnableCourier() { OnServiceListChanged(); }

void CCustomCourierDefaults::OnAddService() {
    try {
        g_nErrorCode = -10143;
        CCustomServiceDlg dlg(this);
        if (dlg.DoModal() != IDOK) return;
        const int at = m_lstServices.AddString(dlg.m_strServiceName);
        if (at >= 0) {
            m_lstServices.SetItemData(at, 0);
            m_lstServices.SetCurSel(at);
        }
        m_bListChanged = true;
        OnServiceListChanged();
    } catch (...) {
        ReportCurrentException();
    }
}

void CCustomCourierDefaults::OnEditService() {
    try {
        g_nErrorCode = -10144;
        const int selected = m_lstServices.GetCurSel();
        if (selected < 0) return;
        CCustomServiceDlg dlg(this);
        m_lstServices.GetText(selected, dlg.m_strServiceName);
        if (dlg.DoModal() == IDOK) {
            const DWORD_PTR id = m_lstServices.GetItemData(selected);
            m_lstServices.DeleteString(static_cast<UINT>(selected));
            const int at = m_lstServices.AddString(dlg.m_strServiceName);
            if (at >= 0) {
                m_lstServices.SetItemData(at, id);
                m_lstServices.SetCurSel(at);
            }
        }
        m_bListChanged = true;
        OnServiceListChanged();
    } catch (...) {
        ReportCurrentException();
    }
}

void CCustomCourierDefaults::OnDeleteService() {
    try {
        g_nErrorCode = -10145;
        const int selected = m_lstServices.GetCurSel();
        if (selected < 0) return;
        CString name, question;
        m_lstServices.GetText(selected, name);
        question.Format("Are you sure that you want to delete the %s service?", name.GetString());
        if (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES) return;
        const UINT id = static_cast<UINT>(m_lstServices.GetItemData(selected));
        m_lstServices.DeleteString(static_cast<UINT>(selected));
        m_deletedServiceIds.Add(id);
        m_bListChanged = true;
        OnServiceListChanged();
    } catch (...) {
        ReportCurrentException();
    }
}

void CCustomCourierDefaults::OnOK() {
    try {
        g_nErrorCode = -10146;
        UpdateData(TRUE);
        if (m_bListChanged) {
            for (int i = 0; i < m_lstServices.GetCount(); ++i) {
                long id = static_cast<long>(m_lstServices.GetItemData(i));
                if (id == 0) id = GetNextFreeServiceNumber();
                CString name;
                m_lstServices.GetText(i, name);
                WriteUserServiceEntry("", name, m_strTemplateServiceCode, id, m_nCourierId);
            }
            for (int i = 0; i < m_deletedServiceIds.GetSize(); ++i) {
                const long id = static_cast<long>(m_deletedServiceIds[i]);
                if (id != 0)
                    WriteUserServiceEntry("", TVLO_DISABLED_COURIER_NAME, m_strTemplateServiceCode, id, m_nCourierId);
            }
        }
        CPropertyPage::OnOK();
    } catch (...) {
        ReportCurrentException();
    }
}

void CCustomCourierDefaults::SaveSettings() {
    try {
        g_nErrorCode = -10147;
        SaveCommonSettings();
        if (!m_bShown) return;
        CRegistryKey reg;
        const CString section = CourierLabelSection(m_nCourierId);
        reg.WriteBool(REG_PRODUCT_TVLO, section, "EnableCourier", m_nEnabled != 0);
        reg.WriteString(REG_PRODUCT_TVLO, section, "TrackingIDForWebsites", m_strTrackingText);
        WriteUserServiceEntry(m_strCourierName, "", "", 0, m_nCourierId);
    } catch (...) {
        ReportCurrentException();
    }
}
