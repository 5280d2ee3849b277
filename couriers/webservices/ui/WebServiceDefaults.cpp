// The pages of the web-service couriers.
#include "couriers/webservices/ui/WebServiceDefaults.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "couriers/framework/CourierBase.h"
#include "couriers/framework/ui/CourierServicesDlg.h"
#include "couriers/framework/ui/LabelHousekeepingOpeners.h"
#include "couriers/webservices/AmazonShippingCourier.h"
#include "couriers/webservices/ClickAndDropCourier.h"
#include "couriers/webservices/MyHermesCourier.h"
#include "platform/ui/DialogTemplate.h"
#include "resources/tvlo/CourierPagesResource.h"
#include "resources/tvlo/WebServicePagesResource.h"

namespace {
#include "resources/tvlo/WebServicePagesDialogs.inc"
}  // namespace

// Implements the settings pages of three web-service couriers on one shared base.
// CWebServiceDefaults reads the enable flag in its constructor, exchanges it with the check box in
// DoDataExchange and writes it in Save, under the label section of the courier id. The derived
// pages supply their template and id. Click & Drop adds two buttons and chains its message map to
// the base, so the services button works there too.
BEGIN_MESSAGE_MAP(CWebServiceDefaults, CCourierDefaultsBase)
ON_BN_CLICKED(IDC_CP_SETUP_SERVICES, OnSetupServices)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CClickAndDropDefaults, CWebServiceDefaults)
ON_BN_CLICKED(IDC_WS_REMOVE_LABELS, OnRemoveLabels)
ON_BN_CLICKED(IDC_WS_LABEL_SETUP, OnLabelSetup)
END_MESSAGE_MAP()

void RegisterWebServicePageResources() {
    RegisterResourceTables(kWebServicePageDialogs, std::size(kWebServicePageDialogs));
}

// The flag defaults to enabled when no value is stored. If reading throws, m_nEnabled keeps its
// initial 1 and the page is still constructed.
CWebServiceDefaults::CWebServiceDefaults(UINT dialogId, int courierId)
    : CCourierCommonSettings(courierId), CCourierDefaultsBase(dialogId, courierId) {
    RegisterWebServicePageResources();
    try {
        // The code is set before the work, so it already stands when the catch block reports. Each
        // guarded method here uses a number of its own.
        g_nErrorCode = -12301;
        m_nEnabled =
            CRegistryKey().ReadBool(REG_PRODUCT_TVLO, CourierLabelSection(courierId), "EnableCourier", true) ? 1 : 0;
    } catch (...) {
        ReportCurrentException();
    }
}

void CWebServiceDefaults::DoDataExchange(CDataExchange* dx) {
    CCourierDefaultsBase::DoDataExchange(dx);
    try {
        g_nErrorCode = -12302;
        DDX_Check(dx, IDC_CP_ENABLE_COURIER, m_nEnabled);
    } catch (...) {
        ReportCurrentException();
    }
}

// Writes from the member and does not read the check box itself, so DoDataExchange must have
// brought m_nEnabled up to date first.
void CWebServiceDefaults::Save() {
    try {
        g_nErrorCode = -12303;
        SaveCommonSettings();
        // A page that was never shown has no edited check box, so the stored enable flag is left
        // alone and just the common settings are written.
        if (!m_bShown) return;
        CRegistryKey().WriteBool(REG_PRODUCT_TVLO, CourierLabelSection(m_nCourierId), "EnableCourier", m_nEnabled != 0);
    } catch (...) {
        ReportCurrentException();
    }
}

void CWebServiceDefaults::OnSetupServices() { OpenCourierServicesDialog(m_nCourierId); }

// CCourierCommonSettings is a virtual base, so the most derived class has to construct it. The
// initializer in CWebServiceDefaults is ignored here, and both places must name the same courier
// id.
CClickAndDropDefaults::CClickAndDropDefaults()
    : CCourierCommonSettings(CClickAndDropCourier::kCourierId),
      CWebServiceDefaults(IDD_CLICKANDDROP_DEFAULTS, CClickAndDropCourier::kCourierId) {}

void CClickAndDropDefaults::OnRemoveLabels() {
    try {
        g_nErrorCode = -12305;
        OpenRemoveLabelsDialog(this);
    } catch (...) {
        ReportCurrentException();
    }
}

void CClickAndDropDefaults::OnLabelSetup() {
    try {
        g_nErrorCode = -12306;
        OpenLabelSetupDialog(this);
    } catch (...) {
        ReportCurrentException();
    }
}

CMyHermesDefaults::CMyHermesDefaults()
    : CCourierCommonSettings(CMyHermesCourier::kCourierId),
      CWebServiceDefaults(IDD_MYHERMES_DEFAULTS, CMyHermesCourier::kCourierId) {}

CAmazonPrimeDefaults::CAmazonPrimeDefaults()
    : CCourierCommonSettings(CAmazonShippingCourier::kCourierId),
      CWebServiceDefaults(IDD_AMAZONPRIME_DEFAULTS, CAmazonShippingCourier::kCourierId) {}
