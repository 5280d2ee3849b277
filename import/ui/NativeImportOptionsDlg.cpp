// The options dialog of a native import type: the file layout, its preset,
// tax, discount and payment status options.
#include "import/ui/NativeImportOptionsDlg.h"

#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "import/NativeImportPresets.h"
#include "import/ui/ImportFormatDlg.h"
#include "import/ui/NativeImportResources.h"

BEGIN_MESSAGE_MAP(CNativeImportOptions, CDialog)
ON_BN_CLICKED(IDC_NATIVE_SPLIT_TAX, OnSplitTax)
ON_BN_CLICKED(IDC_NATIVE_DONT_SPLIT_TAX, OnDontSplitTax)
ON_BN_CLICKED(IDC_NATIVE_USE_HEADER, OnCompatibleHeaderClicked)
ON_BN_CLICKED(IDC_NATIVE_SAME_DISCOUNT_TAX, OnDiscountTaxClicked)
ON_BN_CLICKED(IDC_NATIVE_OWN_DISCOUNT_TAX, OnDiscountTaxClicked)
ON_CBN_SELCHANGE(IDC_NATIVE_PRESET, OnFileFormatChanged)
ON_CBN_SELCHANGE(IDC_NATIVE_DATE_FORMAT, OnDateFormatChanged)
END_MESSAGE_MAP()

namespace {
const COLORREF kLabelColour = RGB(255, 255, 151);
const char kHeaderText[] =
    "If your orders file has all the correct information, but uses different column names you can replace the file "
    "header. Enter a comma separated header using the TVLO names in the same order as the information appears in the "
    "file. For example, if the first column contains the order number use 'Order ID'.";

void ExchangeFlag(CDataExchange* dx, int id, bool& flag) {
    int value = flag ? 1 : 0;
    DDX_Check(dx, id, value);
    if (dx->m_bSaveAndValidate) flag = value == 1;
}
}  // namespace

CNativeImportOptions::CNativeImportOptions(bool taxSplitEnabled, long typeId, bool choosePreset, int presetFormat,
                                           CWnd* parent)
    : CDialog(IDD_NATIVE_IMPORT_OPTIONS, parent),
      m_bTaxSplitEnabled(taxSplitEnabled),
      m_nTypeId(typeId),
      m_bChoosePreset(choosePreset),
      m_nPresetFormat(presetFormat) {
    RegisterNativeImportResources();
    try {
        m_settings.Load(typeId);
    } catch (...) {
        ReportCurrentException();
    }
}

void CNativeImportOptions::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    CNativeImportSettings& s = m_settings;
    DDX_Control(dx, IDC_NATIVE_DATE_FORMAT, m_dateFormat);
    DDX_Control(dx, IDC_NATIVE_PRESET, m_preset);
    DDX_CBIndex(dx, IDC_NATIVE_DATE_FORMAT, s.nDateFormat);
    DDX_Text(dx, IDC_NATIVE_HEADER, s.strNewHeading);
    DDX_Text(dx, IDC_NATIVE_IGNORE_LINES, s.strIgnoreLines);
    DDX_Text(dx, IDC_NATIVE_SEPARATOR, s.strSeparator);
    DDX_Text(dx, IDC_NATIVE_ORDER_PREFIX, s.strOrderPrefix);
    DDX_Check(dx, IDC_NATIVE_USE_HEADER, s.nUseNewHeading);
    ExchangeFlag(dx, IDC_NATIVE_DONT_SPLIT_TAX, s.bDontSplitVat);
    DDX_Text(dx, IDC_NATIVE_DONT_SPLIT_LOCATIONS, s.strDontSplitVatLocations);
    DDX_Text(dx, IDC_NATIVE_SPLIT_COUNTRIES, s.strVatCountryCodes);
    ExchangeFlag(dx, IDC_NATIVE_SPLIT_TAX, s.bSplitVat);
    ExchangeFlag(dx, IDC_NATIVE_RETAIL_PRICES, s.bRetailPrices);
    ExchangeFlag(dx, IDC_NATIVE_VAT_EXCLUSIVE, s.bVatExclusive);
    ExchangeFlag(dx, IDC_NATIVE_INVOICE_NUMBERS, s.bDifferentInvoiceNumbers);
    ExchangeFlag(dx, IDC_NATIVE_FIX_TOTALS, s.bFixupTotals);
    ExchangeFlag(dx, IDC_NATIVE_NEGATE_DISCOUNT, s.bNegateDiscount);
    DDX_Radio(dx, IDC_NATIVE_SAME_DISCOUNT_TAX, s.nDiscountTaxRate);
    DDX_Text(dx, IDC_NATIVE_DISCOUNT_RATE, s.strDiscountTaxRateRate);
    DDX_Text(dx, IDC_NATIVE_PAID, s.strPaidValues);
    DDX_Text(dx, IDC_NATIVE_NOT_PAID, s.strUnpaidValues);
    ExchangeFlag(dx, IDC_NATIVE_MARK_PAID, s.bMarkAsPaid);
    DDX_CBIndex(dx, IDC_NATIVE_ENCODING, s.nEncoding);
    ExchangeFlag(dx, IDC_NATIVE_ACTUAL_TOTAL, s.bUseActualGrandTotal);
    ExchangeFlag(dx, IDC_NATIVE_CUSTOMER_DETAILS, s.bUseCustomerDetails);
    if (dx->m_bSaveAndValidate && s.nDiscountTaxRate < 0) s.nDiscountTaxRate = 0;
}

BOOL CNativeImportOptions::OnInitDialog() {
    // The choices exist before the base exchanges the chosen indexes.
    if (CWnd* dates = GetDlgItem(IDC_NATIVE_DATE_FORMAT))
        for (int i = 0; i < kNativeDateFormatCount; ++i)
            dates->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(NativeDateFormatText(i)));
    if (CWnd* encodings = GetDlgItem(IDC_NATIVE_ENCODING))
        for (const char* name : {"ANSI", "UTF-8", "UTF-16"})
            encodings->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    if (CWnd* presets = GetDlgItem(IDC_NATIVE_PRESET))
        for (int i = 0; i < kNativePresetCount; ++i)
            presets->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(FindNativeImportPreset(i)->name));
    CDialog::OnInitDialog();
    try {
        m_headerText.SubclassDlgItem(IDC_NATIVE_HEADER_TEXT, this);
        m_statusText.SubclassDlgItem(IDC_NATIVE_STATUS_TEXT, this);
        m_exampleText.SubclassDlgItem(IDC_NATIVE_EXAMPLE, this);
        m_helpLink.SubclassDlgItem(IDC_NATIVE_HELP_LINK, this);
        for (CColourLabel* label : {&m_headerText, &m_statusText, &m_exampleText})
            label->SetBackgroundColour(kLabelColour, true);
        OnDiscountTaxClicked();
        m_headerText.SetWindowText(kHeaderText);
        m_preset.SetCurSel(m_settings.nPreset);
        UpdateHelpLink();
        const CString typeName = ReadImportTypes(6);
        CString text;
        text.Format("%s Options", typeName);
        SetWindowText(text);
        text.Format("&Use %s compatible header for order import file", typeName);
        SetDlgItemText(IDC_NATIVE_USE_HEADER, text);
        if (m_bChoosePreset) {
            int preset = m_nPresetFormat;
            if (preset == -1) {
                CImportFormat chooser(this);
                if (chooser.DoModal() == IDOK) preset = chooser.m_nFormat;
            }
            if (preset > 0) {
                m_settings.nUseNewHeading = 1;
                UpdateData(FALSE);
                m_settings.nPreset = preset;
                m_preset.SetCurSel(preset);
                UpdateHelpLink();
                OnCompatibleHeaderClicked();
                OnFileFormatChanged();
            }
        }
        OnDateFormatChanged();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CNativeImportOptions::UpdateEnabling() {
    UpdateData(TRUE);
    auto enable = [this](int id, bool on) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
    };
    const bool header = m_settings.nUseNewHeading != 0;
    for (int id : {IDC_NATIVE_HEADER, IDC_NATIVE_IGNORE_LINES, IDC_NATIVE_SEPARATOR, IDC_NATIVE_PRESET})
        enable(id, header);
    enable(IDC_NATIVE_SPLIT_TAX, m_bTaxSplitEnabled);
    enable(IDC_NATIVE_DONT_SPLIT_TAX, m_bTaxSplitEnabled);
    enable(IDC_NATIVE_SPLIT_COUNTRIES, m_bTaxSplitEnabled && m_settings.bSplitVat);
    enable(IDC_NATIVE_DONT_SPLIT_LOCATIONS, m_bTaxSplitEnabled && m_settings.bDontSplitVat);
    enable(IDC_NATIVE_DISCOUNT_RATE, m_settings.nDiscountTaxRate == 1);
}

void CNativeImportOptions::OnDiscountTaxClicked() {
    try {
        UpdateEnabling();
    } catch (...) {
        ReportCurrentException();
    }
}

void CNativeImportOptions::OnFileFormatChanged() {
    try {
        UpdateData(TRUE);
        const int preset = m_preset.GetCurSel();
        if (preset > 0) m_settings.ApplyPreset(preset);
        UpdateData(FALSE);
        UpdateHelpLink();
    } catch (...) {
        ReportCurrentException();
    }
}

void CNativeImportOptions::OnDateFormatChanged() {
    try {
        UpdateData(TRUE);
        m_exampleText.SetWindowText(NativeDateFormatExample(m_dateFormat.GetCurSel()));
        m_exampleText.Invalidate();
    } catch (...) {
        ReportCurrentException();
    }
}

void CNativeImportOptions::UpdateHelpLink() {
    const int preset = m_preset.GetCurSel();
    const bool help = NativeImportPresetHasHelp(preset);
    m_helpLink.ShowWindow(help ? SW_SHOW : SW_HIDE);
    if (help) m_helpLink.SetLink(NativeImportPresetHelpPage(preset));
}

void CNativeImportOptions::OnOK() {
    try {
        UpdateData(TRUE);
        m_settings.nPreset = m_preset.GetCurSel();
        m_settings.Save(m_nTypeId);
    } catch (...) {
        ReportCurrentException();
        return;
    }
    CDialog::OnOK();
}
