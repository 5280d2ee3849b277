// CCourierTrackingLinksDlg: a courier's name and tracking link, read back after OK.
#include "connectors/shopify_magento/ui/CourierTrackingLinksDlg.h"

#include "connectors/shopify_magento/ui/ShopifyOptionsResources.h"

CCourierTrackingLinksDlg::CCourierTrackingLinksDlg(CWnd* parent) : CDialog(IDD_COURIER_TRACKING_LINKS, parent) {
    RegisterShopifyOptionsResources();
}

void CCourierTrackingLinksDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CTL_HINT, m_hint);
    DDX_Text(dx, IDC_CTL_COURIER_NAME, m_strCourierName);
    DDX_Text(dx, IDC_CTL_TRACK_LINK, m_strTrackLink);
}

BOOL CCourierTrackingLinksDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_hint.SetBackgroundColour(RGB(255, 255, 151), false);
    m_hint.SetBold(true, true);
    return TRUE;
}
