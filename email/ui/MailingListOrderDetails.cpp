// The "Order Details" page of the mailing-list sheet.
#include "email/ui/MailingListOrderDetails.h"

#include "core/RegistryKey.h"
#include "email/ui/MailingListResources.h"
#include "platform/ui/ComboBox.h"

namespace {
// Keeps the order criteria of a mailing list on a property page and in the registry, and hands
// them to the collection as a filter. LoadSettings fills the members, DoDataExchange moves them to
// and from the controls, and SaveSettings writes them back. GetFilter copies the members as they
// stand, so edits made since the last exchange are not in it.
const char kSection[] = "\\OrderDetails";
// The position in this list is the value of m_nOrdersSetting and goes to the registry, so
// reordering the items changes what saved settings mean. Position 0 must stay the choice that
// switches the check off, because IsActive tests for 0.
const char* const kOrdersItems[] = {"Do not check the number of orders placed", "Shoppers that have placed exactly",
                                    "Shoppers that have placed at least", "Shoppers that have placed less than"};
const char* const kValueItems[] = {"Do not check the value of orders placed",
                                   "Total cost of orders is equal to or more than", "Total cost of orders is less than",
                                   "Cost of a single order is equal to or more than",
                                   "Cost of a single order is less than"};
}  // namespace

BEGIN_MESSAGE_MAP(COrderDetails, CPropertyPage)
ON_BN_CLICKED(IDC_ML_RESET, OnResetButton)
END_MESSAGE_MAP()

COrderDetails::COrderDetails() : CPropertyPage(IDD_ML_ORDER_DETAILS) {
    RegisterMailingListResources();
    LoadSettings();
}

void COrderDetails::LoadSettings() {
    CRegistryKey reg;
    const int code = REG_PRODUCT_MAILING_LISTS;
    m_nOrdersSetting = reg.ReadInt(code, kSection, "Orders Placed Setting", 0);
    m_nValueSetting = reg.ReadInt(code, kSection, "Order Value Setting", 0);
    int orders = reg.ReadInt(code, kSection, "Num Orders Placed", 1);
    // Brings a stored count into the range that DoDataExchange validates: -3 becomes 0 and 5000
    // becomes 1000. Otherwise a bad registry value would show in the field and fail the next
    // check.
    m_nOrders = orders < 0 ? 0 : orders > 1000 ? 1000 : static_cast<UINT>(orders);
    m_bIncludeTax = reg.ReadBool(code, kSection, "Include Tax", false);
    m_bIncludeShipping = reg.ReadBool(code, kSection, "Include Shipping", false);
    m_dValue = reg.ReadDouble(code, kSection, "Value", 0);
}

void COrderDetails::SaveSettings() {
    if (!m_bShown) return;
    // Exchanges only while the window exists; without it the members are written as they are.
    if (m_hWnd) UpdateData(TRUE);
    CRegistryKey reg;
    const int code = REG_PRODUCT_MAILING_LISTS;
    reg.WriteInt(code, kSection, "Orders Placed Setting", m_nOrdersSetting);
    reg.WriteInt(code, kSection, "Order Value Setting", m_nValueSetting);
    reg.WriteInt(code, kSection, "Num Orders Placed", static_cast<int>(m_nOrders));
    reg.WriteBool(code, kSection, "Include Tax", m_bIncludeTax != FALSE);
    reg.WriteBool(code, kSection, "Include Shipping", m_bIncludeShipping != FALSE);
    reg.WriteDouble(code, kSection, "Value", m_dValue);
}

MailingListOrderFilter COrderDetails::GetFilter() const {
    MailingListOrderFilter filter;
    filter.ordersSetting = m_nOrdersSetting;
    filter.orders = m_nOrders;
    filter.valueSetting = m_nValueSetting;
    filter.value = m_dValue;
    filter.includeTax = m_bIncludeTax != FALSE;
    filter.includeShipping = m_bIncludeShipping != FALSE;
    return filter;
}

BOOL COrderDetails::OnInitDialog() {
    LoadSettings();
    // Filled through the controls' messages: the page's controls are plain windows here.
    CWnd* orders = GetDlgItem(IDC_ML_ORDERS_SETTING);
    CWnd* value = GetDlgItem(IDC_ML_VALUE_SETTING);
    // The items go in before the base call, whose exchange selects by index; an empty list would
    // have nothing to select.
    for (const char* item : kOrdersItems) orders->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    for (const char* item : kValueItems) value->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    CPropertyPage::OnInitDialog();
    m_bShown = TRUE;
    return TRUE;
}

void COrderDetails::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_CBIndex(dx, IDC_ML_ORDERS_SETTING, m_nOrdersSetting);
    DDX_Text(dx, IDC_ML_ORDERS_PLACED, m_nOrders);
    // Follows the exchange of the same field, because a failed check puts the focus back on the
    // control exchanged last.
    DDV_MinMaxInt(dx, static_cast<int>(m_nOrders), 0, 1000);
    DDX_CBIndex(dx, IDC_ML_VALUE_SETTING, m_nValueSetting);
    DDX_Text(dx, IDC_ML_VALUE, m_dValue);
    DDX_Check(dx, IDC_ML_INCLUDE_TAX, m_bIncludeTax);
    DDX_Check(dx, IDC_ML_INCLUDE_SHIPPING, m_bIncludeShipping);
}

// Puts the defaults into the members and shows them; the registry changes only at the next
// SaveSettings.
void COrderDetails::OnResetButton() {
    m_nOrders = 1;
    m_dValue = 0;
    m_nOrdersSetting = 0;
    m_nValueSetting = 0;
    m_bIncludeTax = FALSE;
    m_bIncludeShipping = FALSE;
    UpdateData(FALSE);
}
