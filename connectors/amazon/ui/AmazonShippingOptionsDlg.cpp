// CAmazonShippingOptionsDlg: the Amazon shipping update options.
#include "connectors/amazon/ui/AmazonShippingOptionsDlg.h"

#include <iterator>

#include "core/RegistryKey.h"
#include "couriers/framework/ui/ShippingOptions.h"
#include "platform/ui/DialogTemplate.h"
#include "resources/tvlo/AmazonShippingOptionsResource.h"

namespace {
#include "resources/tvlo/AmazonShippingOptionsDialogs.inc"

// Keeps three yes/no settings in step between the registry, the dialog's members and its tick
// boxes. The kSettings table pairs each registry name with a member, and both the constructor's
// load and OnOK's store loop over it. DoDataExchange moves the same members to and from the boxes.
struct Setting {
    const char* name;
    int CAmazonShippingOptionsDlg::*member;
};
// A new setting needs a row here, a member and a DDX_Check line; without the last, OnOK writes
// back the value it loaded.
const Setting kSettings[] = {
    {"AmazonShippingUseCarrierCodes", &CAmazonShippingOptionsDlg::m_bUseCarrierCodes},
    {"AmazonShippingIncludeShipFrom", &CAmazonShippingOptionsDlg::m_bIncludeShipFrom},
    {"AmazonShippingCheckAMTU", &CAmazonShippingOptionsDlg::m_bCheckAmtu},
};
}  // namespace

CAmazonShippingOptionsDlg::CAmazonShippingOptionsDlg(CWnd* parent) : CDialog(IDD_AMAZON_SHIPPING_OPTIONS, parent) {
    // The static makes the registration run on the first construction only; the comma expression
    // just gives it a value to hold.
    static const bool once =
        (RegisterResourceTables(kAmazonShippingOptionsDialogs, std::size(kAmazonShippingOptionsDialogs)), true);
    (void)once;
    CRegistryKey reg;
    for (const Setting& s : kSettings) this->*s.member = reg.ReadBool(REG_PRODUCT_TVLO, "", s.name, false);
}

void CAmazonShippingOptionsDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_ASO_CARRIER_CODES, m_bUseCarrierCodes);
    DDX_Check(dx, IDC_ASO_SHIP_FROM, m_bIncludeShipFrom);
    DDX_Check(dx, IDC_ASO_CHECK_AMTU, m_bCheckAmtu);
}

void CAmazonShippingOptionsDlg::OnOK() {
    // If the boxes cannot be read, nothing is written and the dialog stays open.
    if (!UpdateData(TRUE)) return;
    CRegistryKey reg;
    for (const Setting& s : kSettings) reg.WriteBool(REG_PRODUCT_TVLO, "", s.name, this->*s.member != 0);
    CDialog::OnOK();
}

void InstallAmazonShippingOptionsOpener() {
    SetAmazonShippingOptionsOpener([](CWnd* parent) {
        CAmazonShippingOptionsDlg dialog(parent);
        dialog.DoModal();
    });
}
