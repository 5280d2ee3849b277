// CEbayOptions: the twenty eBay settings of an import type with the enabling
// rule of its controls; written on OK only.
#include "connectors/ebay/ui/EbayOptionsDlg.h"

#include "connectors/amazon/ui/AmazonSCOptionsDlg.h"
#include "connectors/ebay/ui/EbayOptionsResources.h"
#include "core/ErrorReport.h"
#include "core/ui/DialogItems.h"
#include "core/ui/FlagExchange.h"
#include "core/ui/TaxSplitControls.h"
#include "core/ui/TypeOptionsDialog.h"

namespace {
// A custom field number of 1 to 50.
void ExchangeFieldNumber(CDataExchange* dx, int id, int& number) {
    // The range check follows its DDX_Text directly, because a failed check returns the focus to
    // the control exchanged last. While saving, 50 passes and 51 ends the exchange, so the fields
    // after it are not read.
    DDX_Text(dx, id, number);
    DDV_MinMaxInt(dx, number, 1, 50);
}
}  // namespace

// The buttons that other controls depend on lead to one handler, which works out the whole state
// again. A new button that enables or hides something needs its line here as well as its rule in
// UpdateControls.
BEGIN_MESSAGE_MAP(CEbayOptions, CDialog)
ON_BN_CLICKED(IDC_TAX_SPLIT, UpdateControls)
ON_BN_CLICKED(IDC_TAX_DONT_SPLIT, UpdateControls)
ON_BN_CLICKED(IDC_EBO_CUSTOM_LABEL_SKU, UpdateControls)
ON_BN_CLICKED(IDC_EBO_STORE_CURRENCY, UpdateControls)
ON_BN_CLICKED(IDC_EBO_ALL_ORDERS, UpdateControls)
ON_BN_CLICKED(IDC_EBO_UNSHIPPED_ONLY, UpdateControls)
ON_BN_CLICKED(IDC_EBO_SELLER_NOTES, UpdateControls)
ON_BN_CLICKED(IDC_EBO_NOTES_IN_MEMO, UpdateControls)
ON_BN_CLICKED(IDC_EBO_NOTES_IN_FIELD, UpdateControls)
ON_BN_CLICKED(IDC_EBO_TAX_TAKEN, OnTaxTakenChanged)
END_MESSAGE_MAP()

CEbayOptions::CEbayOptions(bool taxSplitAllowed, long importTypeId, CWnd* parent)
    : CDialog(IDD_EBAY_OPTIONS, parent), m_bTaxSplitAllowed(taxSplitAllowed), m_nTypeId(importTypeId) {
    // Has to happen before the window is created from its template.
    RegisterEbayOptionsResources();
    m_settings.Load(importTypeId);
}

void CEbayOptions::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EBO_NOTE_ORDER_NUMBER, m_notes[0]);
    DDX_Control(dx, IDC_EBO_NOTE_MACROS, m_notes[1]);
    DDX_Control(dx, IDC_EBO_NOTE_UNSHIPPED, m_notes[2]);
    CEbayOptionsSettings& s = m_settings;
    ExchangeTaxSplit(dx, s);
    DDX_Flag(dx, IDC_EBO_CUSTOM_LABEL_SKU, s.bCustomSkuHandling);
    ExchangeFieldNumber(dx, IDC_EBO_CUSTOM_FIELD, s.nCustomFieldValue);
    DDX_Flag(dx, IDC_EBO_ADD_USER_ID, s.bAddUserId);
    DDX_Flag(dx, IDC_EBO_UNIQUE_ORDER_ID, s.bUniqueOrderId);
    DDX_Flag(dx, IDC_EBO_ITEM_MESSAGE, s.bUseItemMessage);
    DDX_Flag(dx, IDC_EBO_STORE_CURRENCY, s.bStoreCurrency);
    DDX_Flag(dx, IDC_EBO_ITEM_FOR_SKU, s.bItemForSku);
    // DDX_Radio stores the position of the chosen button in its group, counted from 0, and must be
    // given the group's first button. So 0 stands for IDC_EBO_ALL_ORDERS here, and the order of
    // the buttons in the template is part of the stored setting.
    DDX_Radio(dx, IDC_EBO_ALL_ORDERS, s.nNoUnshippedOrders);
    ExchangeFieldNumber(dx, IDC_EBO_CURRENCY_FIELD, s.nStoreCurrencyId);
    DDX_Flag(dx, IDC_EBO_CHECK_QUOTES, s.bCheckQuotes);
    DDX_Radio(dx, IDC_EBO_MAIN_SKU, s.nCustomSkuToUse);
    DDX_Flag(dx, IDC_EBO_SELLER_NOTES, s.bSellerNotes);
    DDX_Radio(dx, IDC_EBO_NOTES_IN_MEMO, s.nSellerNotesLocation);
    ExchangeFieldNumber(dx, IDC_EBO_SELLER_NOTES_FIELD, s.nSellerNotesCustomField);
    DDX_Flag(dx, IDC_EBO_UTF8, s.bMapFromUtf8);
    DDX_Flag(dx, IDC_EBO_TAX_TAKEN, s.bIncludeTaxTaken);
}

BOOL CEbayOptions::OnInitDialog() {
    // The base call runs the first data exchange, which attaches m_notes and sets the ticks. The
    // colouring and UpdateControls below need both, so they cannot move above it.
    CDialog::OnInitDialog();
    try {
        g_nErrorCode = 141031;
        for (CColourLabel& note : m_notes) note.SetBackgroundColour(RGB(255, 255, 151), true);
        UpdateControls();
        SetImportTypeOptionsCaption(*this, 1);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Reads the ticks from the window and not from m_settings, which a click does not change until the
// next exchange. It keeps no state of its own, so it serves the opening and every click alike.
void CEbayOptions::UpdateControls() {
    try {
        g_nErrorCode = 141032;
        EnableTaxSplitControls(*this, m_bTaxSplitAllowed);
        const bool customLabelSku = IsDlgItemTicked(*this, IDC_EBO_CUSTOM_LABEL_SKU);
        EnableDlgItem(*this, IDC_EBO_CUSTOM_LABEL_TEXT, !customLabelSku);
        EnableDlgItem(*this, IDC_EBO_CUSTOM_FIELD, !customLabelSku);
        EnableDlgItem(*this, IDC_EBO_CURRENCY_FIELD, IsDlgItemTicked(*this, IDC_EBO_STORE_CURRENCY));
        const bool sellerNotes = IsDlgItemTicked(*this, IDC_EBO_SELLER_NOTES);
        EnableDlgItem(*this, IDC_EBO_NOTES_IN_MEMO, sellerNotes);
        EnableDlgItem(*this, IDC_EBO_NOTES_IN_FIELD, sellerNotes);
        // Both conditions are needed: the radio button keeps its choice while the seller notes box
        // is clear, and would alone leave the number open for typing.
        EnableDlgItem(*this, IDC_EBO_SELLER_NOTES_FIELD, sellerNotes && IsDlgItemTicked(*this, IDC_EBO_NOTES_IN_FIELD));
        if (CWnd* note = GetDlgItem(IDC_EBO_NOTE_UNSHIPPED))
            note->ShowWindow(IsDlgItemTicked(*this, IDC_EBO_UNSHIPPED_ONLY) ? SW_SHOW : SW_HIDE);
    } catch (...) {
        ReportCurrentException();
    }
}

// The handler is a static member of the Amazon dialog's class, so it runs without an object of
// that class and gets nothing from this dialog.
void CEbayOptions::OnTaxTakenChanged() { CAmazonSCOptionsDlg::OnTaxOptionChanged(); }

// The writing is handed over as a callback, so SaveOptionsOnOK decides whether it runs.
void CEbayOptions::OnOK() {
    // A number outside 1 to 50 has been said; the dialog stays and nothing is written.
    SaveOptionsOnOK(*this, 141033, [this] { m_settings.Save(m_nTypeId); });
}
