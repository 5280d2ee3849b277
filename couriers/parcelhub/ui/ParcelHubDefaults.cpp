// CParcelHubDefaults: the ParcelHub courier page (6304) over the ParcelHub
// settings record.
#include "couriers/parcelhub/ui/ParcelHubDefaults.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "couriers/parcelhub/ParcelHubCourier.h"
#include "platform/ui/DialogTemplate.h"
#include "resources/tvlo/CourierDefaultsResource.h"

namespace {
#include "resources/tvlo/CourierDefaultsDialogs.inc"

const char* const kWeightOptions[] = {"Order weight plus packaging", "Fixed weight", "Ask for each order",
                                      "Ask once per run", "Average weight of the run"};
const char* const kSizeOptions[] = {"Fixed size", "Ask for each order", "Ask once per run"};
}  // namespace

BEGIN_MESSAGE_MAP(CParcelHubDefaults, CCourierDefaultsBase)
END_MESSAGE_MAP()

CParcelHubDefaults::CParcelHubDefaults()
    : CCourierCommonSettings(kParcelHubCourierId), CCourierDefaultsBase(IDD_PARCELHUB_DEFAULTS, kParcelHubCourierId) {
    RegisterResourceTables(kCourierDefaultsDialogs, std::size(kCourierDefaultsDialogs));
    m_settings.Load();
    m_nTestMode = m_settings.runMode != 0 ? 1 : 0;
    m_nEnable = m_settings.enableCourier ? 1 : 0;
}

BOOL CParcelHubDefaults::OnInitDialog() {
    try {
        g_nErrorCode = -14201;
        // The choice lists first, so the exchange can select in them.
        CComboBox* weight = static_cast<CComboBox*>(GetDlgItem(IDC_PH_WEIGHT_OPTION));
        CComboBox* size = static_cast<CComboBox*>(GetDlgItem(IDC_PH_SIZE_OPTION));
        if (weight && weight->GetCount() == 0)
            for (const char* text : kWeightOptions) weight->AddString(text);
        if (size && size->GetCount() == 0)
            for (const char* text : kSizeOptions) size->AddString(text);
    } catch (...) {
        ReportCurrentException();
    }
    return CCourierDefaultsBase::OnInitDialog();
}

void CParcelHubDefaults::DoDataExchange(CDataExchange* dx) {
    CCourierDefaultsBase::DoDataExchange(dx);
    try {
        g_nErrorCode = -14202;
        CParcelHubSettings& s = m_settings;
        const CString userBefore = s.userId;
        DDX_Text(dx, IDC_PH_USER_ID, s.userId);
        DDX_Text(dx, IDC_PH_PASSWORD, m_strPasswordBox);
        DDX_Check(dx, IDC_PH_TEST_MODE, m_nTestMode);
        DDX_Check(dx, IDC_PH_ENABLE, m_nEnable);
        DDX_Text(dx, IDC_PH_DESCRIPTION, s.description);
        DDX_Text(dx, IDC_PH_REFERENCE, s.reference);
        DDX_Text(dx, IDC_PH_INSTRUCTIONS, s.deliveryInstructions);
        DDX_Text(dx, IDC_PH_TRACKING, s.trackingIdForWebsites);
        DDX_CBIndex(dx, IDC_PH_WEIGHT_OPTION, s.weightOption);
        DDX_Text(dx, IDC_PH_WEIGHT1, s.weight1);
        DDX_Text(dx, IDC_PH_WEIGHT2, s.weight2);
        DDX_CBIndex(dx, IDC_PH_SIZE_OPTION, s.sizeOption);
        DDX_Text(dx, IDC_PH_WIDTH, s.width);
        DDX_Text(dx, IDC_PH_HEIGHT, s.height);
        DDX_Text(dx, IDC_PH_DEPTH, s.depth);
        if (dx->m_bSaveAndValidate) {
            if (s.userId != userBefore) m_bAccountChanged = true;
            if (m_strPasswordBox != TVLO_PASSWORD_PLACEHOLDER) {
                if (m_strPasswordBox != s.password) m_bAccountChanged = true;
                s.password = m_strPasswordBox;
                m_strPasswordBox = TVLO_PASSWORD_PLACEHOLDER;
            }
            s.runMode = m_nTestMode ? 1 : 0;
            s.enableCourier = m_nEnable != 0;
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void CParcelHubDefaults::Save() {
    try {
        g_nErrorCode = -14203;
        SaveCommonSettings();
        if (!m_bShown) return;
        m_settings.Save();
        if (m_bAccountChanged && ParcelHubServicesNeedSetup()) {
            CString error;
            if (!RunParcelHubSetup(error))
                theLog.AppendLogLine("The ParcelHub services could not be read: " + error, false, true);
        }
    } catch (...) {
        ReportCurrentException();
    }
}
