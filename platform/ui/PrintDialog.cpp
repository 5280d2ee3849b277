// The print-setup dialog of the layer over the CUPS printers, built from its own template.
#include "platform/ui/PrintDialog.h"

#include <iterator>

#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"

namespace {
// One dialog serves both as printer setup and as print-job dialog, and the flags in its PRINTDLG
// record m_pd decide which controls show. OnInitDialog fills the controls from that record and
// from the printer's details, ShowPrinter reloads the details when another printer is picked, and
// OnOK checks the input before it writes the choices back to m_pd. InstallPrintDialog registers
// the dialog as the backend of PrintDlg, where the caller's record is copied in and, on OK, copied
// out.
const DialogControlData kControls[] = {
    {WC_STATIC, "&Printer:", IDC_STATIC, 7, 9, 40, 8, SS_LEFT},
    {WC_COMBOBOX, "", PRINT_SETUP_PRINTER, 50, 7, 203, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {WC_STATIC, "Where:", IDC_STATIC, 7, 25, 40, 8, SS_LEFT},
    {WC_STATIC, "", PRINT_SETUP_PORT, 50, 25, 203, 8, SS_LEFT},
    {WC_STATIC, "Type:", IDC_STATIC, 7, 37, 40, 8, SS_LEFT},
    {WC_STATIC, "", PRINT_SETUP_DRIVER, 50, 37, 203, 8, SS_LEFT},
    {WC_BUTTON, "Paper", PRINT_SETUP_PAPER_GROUP, 7, 51, 120, 36, BS_GROUPBOX},
    {WC_STATIC, "Si&ze:", IDC_STATIC, 14, 67, 28, 8, SS_LEFT},
    {WC_COMBOBOX, "", PRINT_SETUP_PAPER, 44, 65, 76, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {WC_BUTTON, "Orientation", PRINT_SETUP_ORIENTATION_GROUP, 133, 51, 120, 36, BS_GROUPBOX},
    {WC_BUTTON, "P&ortrait", PRINT_SETUP_PORTRAIT, 140, 67, 52, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {WC_BUTTON, "L&andscape", PRINT_SETUP_LANDSCAPE, 194, 67, 56, 10, BS_AUTORADIOBUTTON},
    {WC_BUTTON, "Copies", PRINT_SETUP_COPIES_GROUP, 7, 92, 120, 40, BS_GROUPBOX | WS_GROUP},
    {WC_STATIC, "Number of &copies:", IDC_STATIC, 14, 105, 66, 8, SS_LEFT},
    {WC_EDIT, "", PRINT_SETUP_COPIES, 82, 103, 32, 12, ES_NUMBER | WS_TABSTOP},
    {WC_BUTTON, "C&ollate", PRINT_SETUP_COLLATE, 14, 118, 80, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {WC_BUTTON, "Print range", PRINT_JOB_RANGE_GROUP, 133, 92, 120, 40, BS_GROUPBOX},
    {WC_BUTTON, "All pa&ges", PRINT_JOB_ALL_PAGES, 140, 104, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {WC_BUTTON, "Page&s", PRINT_JOB_PAGES, 140, 118, 34, 10, BS_AUTORADIOBUTTON},
    {WC_EDIT, "", PRINT_JOB_FROM, 176, 116, 24, 12, ES_NUMBER | WS_TABSTOP | WS_GROUP},
    {WC_STATIC, "&to", PRINT_JOB_TO_LABEL, 203, 118, 12, 8, SS_LEFT},
    {WC_EDIT, "", PRINT_JOB_TO, 217, 116, 24, 12, ES_NUMBER | WS_TABSTOP},
    {WC_BUTTON, "Print to fi&le", PRINT_SETUP_TO_FILE, 7, 140, 90, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {WC_BUTTON, "OK", IDOK, 149, 138, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {WC_BUTTON, "Cancel", IDCANCEL, 203, 138, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
// The width and height are in dialog units, like the controls' positions, so the layout scales
// with the font named here.
const DialogTemplateData kTemplates[] = {
    {PRINT_SETUP_TEMPLATE, "Print Setup", 260, 159, WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "MS Shell Dlg", 8,
     kControls, std::size(kControls)},
};

}  // namespace

// Both page edits share one handler, which runs for text set by code as well as for typing;
// m_bShowingPages tells the two apart.
BEGIN_MESSAGE_MAP(CPrintDialog, CDialog)
ON_CBN_SELCHANGE(PRINT_SETUP_PRINTER, OnPrinterChange)
ON_EN_CHANGE(PRINT_JOB_FROM, OnPageNumberChange)
ON_EN_CHANGE(PRINT_JOB_TO, OnPageNumberChange)
END_MESSAGE_MAP()

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent) : CDialog(PRINT_SETUP_TEMPLATE, parent) {
    // The base class has been given just the template's id, so the table must be registered before
    // DoModal looks it up.
    RegisterResourceTables(kTemplates, std::size(kTemplates));
    m_pd.lStructSize = sizeof(PRINTDLG);
    m_pd.Flags = flags | (printSetupOnly ? PD_PRINTSETUP : 0);
}

BOOL CPrintDialog::GetDefaults() {
    // PD_RETURNDEFAULT asks for the default printer's data without showing a dialog. It is cleared
    // again whatever the result, so a later use of the record isn't taken for the same request.
    m_pd.Flags |= PD_RETURNDEFAULT;
    const BOOL ok = PrintDlg(&m_pd);
    m_pd.Flags &= ~PD_RETURNDEFAULT;
    return ok;
}

INT_PTR CPrintDialog::DoModal() {
    CStringArray printers;
    // With no printer to offer the dialog never opens: the user gets a message and the caller the
    // same result as for Cancel.
    if (!EnumPrinterNames(printers) || printers.GetSize() == 0) {
        MessageBox(m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr, kNoPrinterMessage, "Print Setup",
                   MB_OK | MB_ICONEXCLAMATION);
        return IDCANCEL;
    }
    return CDialog::DoModal();
}

BOOL CPrintDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_printers.SubclassDlgItem(PRINT_SETUP_PRINTER, this);
    m_paper.SubclassDlgItem(PRINT_SETUP_PAPER, this);
    CComboBox* printers = &m_printers;
    CStringArray names;
    EnumPrinterNames(names);
    for (const CString& name : names) printers->AddString(name);
    CString start = m_pd.devNames.deviceName;
    // The record's printer may be unnamed or no longer installed; then the system's default
    // printer is selected instead.
    if (start.IsEmpty() || printers->FindStringExact(-1, start) < 0) start = GetDefaultPrinterName();
    printers->SelectString(-1, start);
    // Printing to a file belongs to a print job, not to the setup of a printer.
    const bool toFile = !(m_pd.Flags & (PD_HIDEPRINTTOFILE | PD_PRINTSETUP));
    GetDlgItem(PRINT_SETUP_TO_FILE)->ShowWindow(toFile ? SW_SHOW : SW_HIDE);
    // The box is unchecked as well as hidden when printing to a file isn't offered, so OnOK clears
    // PD_PRINTTOFILE in that case.
    CheckDlgButton(PRINT_SETUP_TO_FILE, toFile && (m_pd.Flags & PD_PRINTTOFILE) ? 1 : 0);
    ShowPageRange();
    CComboBox* paper = &m_paper;
    // The paper code travels as item data, so OnOK can read it back whatever the order of the
    // names in the list.
    for (const auto& [code, name] : GetPaperSizes()) paper->SetItemData(paper->AddString(name), code);
    // This replaces m_details as a whole, so it has to run before the record's own settings are
    // put in.
    ShowPrinter(start);
    // The record's own settings win over the printer's when they are for this printer.
    const DEVMODE* own = ::GetDevMode(m_pd.devMode);
    if (own && start == own->dmDeviceName) m_details.devMode = m_pd.devMode;
    const DEVMODE* dm = ::GetDevMode(m_details.devMode);
    // Without settings the paper, orientation and copies stay unset, and OnOK refuses until a
    // printer whose settings can be read is chosen.
    if (!dm) return TRUE;
    // A paper size missing from the list selects nothing, and OnOK then leaves dmPaperSize as it
    // was.
    for (int i = 0; i < paper->GetCount(); ++i)
        if (static_cast<int>(paper->GetItemData(i)) == dm->dmPaperSize) paper->SetCurSel(i);
    CheckRadioButton(PRINT_SETUP_PORTRAIT, PRINT_SETUP_LANDSCAPE,
                     dm->dmOrientation == DMORIENT_LANDSCAPE ? PRINT_SETUP_LANDSCAPE : PRINT_SETUP_PORTRAIT);
    // Copies and collation exist twice, in the record and in the DEVMODE, and the flag says which
    // pair counts. With nCopies 1 and dmCopies 3 in the record's settings for this printer, the
    // edit shows 3 when the flag is set and 1 when it isn't.
    const bool fromDevMode = own && (m_pd.Flags & PD_USEDEVMODECOPIESANDCOLLATE);
    SetDlgItemInt(PRINT_SETUP_COPIES, fromDevMode ? dm->dmCopies : m_pd.nCopies);
    const bool collate = fromDevMode ? dm->dmCollate == DMCOLLATE_TRUE : (m_pd.Flags & PD_COLLATE) != 0;
    CheckDlgButton(PRINT_SETUP_COLLATE, collate ? 1 : 0);
    return TRUE;
}

void CPrintDialog::ShowPrinter(const CString& printer) {
    // If the lookup fails, the details are emptied so that the previous printer's port, driver and
    // settings aren't kept under the new name.
    if (!GetPrinterDetails(printer, m_details)) m_details = PrinterDetails();
    SetDlgItemText(PRINT_SETUP_PORT, m_details.portName);
    SetDlgItemText(PRINT_SETUP_DRIVER, m_details.driverName);
}

void CPrintDialog::OnPrinterChange() {
    CComboBox* printers = &m_printers;
    CString name;
    // With nothing selected the name stays empty and is looked up like any other.
    if (printers->GetCurSel() >= 0) printers->GetLBText(printers->GetCurSel(), name);
    // The choices shown stay; the new printer brings its own other options.
    ShowPrinter(name);
}

// Each check returns before m_pd is touched, so a refused OK leaves the dialog open and the record
// unchanged.
void CPrintDialog::OnOK() {
    BOOL translated = FALSE;
    const UINT copies = GetDlgItemInt(PRINT_SETUP_COPIES, &translated, FALSE);
    // An empty or non-numeric edit leaves translated FALSE. The limit of 9999 also keeps the
    // number within the short of dmCopies.
    if (!translated || copies < 1 || copies > 9999) {
        MessageBox(GetSafeHwnd(), "Enter a number of copies between 1 and 9999.", "Print Setup", MB_OK);
        return;
    }
    // For "All pages" the stored range is the whole document, from nMinPage to nMaxPage.
    UINT from = m_pd.nMinPage, to = m_pd.nMaxPage;
    if (HasPageRange() && IsDlgButtonChecked(PRINT_JOB_PAGES) && !ReadPageRange(from, to)) return;
    // dm points into m_details.devMode, so the choices are written through it first and the
    // settings handed to m_pd afterwards.
    DEVMODE* dm = ::GetDevMode(m_details.devMode);
    if (!dm) {
        MessageBox(GetSafeHwnd(), "The settings of this printer could not be read.", "Print Setup", MB_OK);
        return;
    }
    CComboBox* paper = &m_paper;
    if (paper->GetCurSel() >= 0) dm->dmPaperSize = static_cast<short>(paper->GetItemData(paper->GetCurSel()));
    dm->dmOrientation = IsDlgButtonChecked(PRINT_SETUP_LANDSCAPE) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    dm->dmCopies = static_cast<short>(copies);
    const bool collate = IsDlgButtonChecked(PRINT_SETUP_COLLATE) != 0;
    dm->dmCollate = collate ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
    m_pd.devMode = m_details.devMode;
    m_pd.devNames = {m_details.driverName, m_details.printerName, m_details.portName};
    m_pd.nCopies = static_cast<WORD>(copies);
    // Collation, like the copies, goes into both the DEVMODE and the record, so that a caller
    // finds the same choice whichever it reads.
    if (collate) m_pd.Flags |= PD_COLLATE;
    else m_pd.Flags &= ~PD_COLLATE;
    if (IsDlgButtonChecked(PRINT_SETUP_TO_FILE)) m_pd.Flags |= PD_PRINTTOFILE;
    else m_pd.Flags &= ~PD_PRINTTOFILE;
    // Both branches matter: a record that came in with PD_PAGENUMS would otherwise keep it after
    // the user switched to all pages.
    if (HasPageRange() && IsDlgButtonChecked(PRINT_JOB_PAGES)) m_pd.Flags |= PD_PAGENUMS;
    else m_pd.Flags &= ~PD_PAGENUMS;
    // An open end stays 65535, the largest value a WORD can hold.
    m_pd.nFromPage = static_cast<WORD>(from);
    m_pd.nToPage = static_cast<WORD>(to);
    CDialog::OnOK();
}

// A printer setup has no pages to choose from, and PD_NOPAGENUMS lets a print job rule the choice
// out.
bool CPrintDialog::HasPageRange() const { return !(m_pd.Flags & (PD_PRINTSETUP | PD_NOPAGENUMS)); }

void CPrintDialog::ShowPageRange() {
    const int show = HasPageRange() ? SW_SHOW : SW_HIDE;
    for (int id : {PRINT_JOB_RANGE_GROUP, PRINT_JOB_ALL_PAGES, PRINT_JOB_PAGES, PRINT_JOB_FROM, PRINT_JOB_TO_LABEL,
                   PRINT_JOB_TO})
        GetDlgItem(id)->ShowWindow(show);
    if (!HasPageRange()) return;
    const bool pages = (m_pd.Flags & PD_PAGENUMS) != 0;
    // Filling the edits raises the same change notification as typing; the flag keeps
    // OnPageNumberChange from taking it for the user's choice of "Pages".
    m_bShowingPages = true;
    SetDlgItemInt(PRINT_JOB_FROM, pages ? m_pd.nFromPage : m_pd.nMinPage, FALSE);
    // An end of 65535 is not known yet: the edit stays empty and means "to the last page".
    const UINT to = pages ? m_pd.nToPage : m_pd.nMaxPage;
    if (to == 65535) SetDlgItemText(PRINT_JOB_TO, "");
    else SetDlgItemInt(PRINT_JOB_TO, to, FALSE);
    m_bShowingPages = false;
    // The edits show the full range even while "All pages" is checked, for example 1 and 10 for a
    // ten-page document.
    CheckRadioButton(PRINT_JOB_ALL_PAGES, PRINT_JOB_PAGES, pages ? PRINT_JOB_PAGES : PRINT_JOB_ALL_PAGES);
}

void CPrintDialog::OnPageNumberChange() {
    // Typing a page number selects "Pages", so the number isn't ignored because the other button
    // was still checked.
    if (!m_bShowingPages) CheckRadioButton(PRINT_JOB_ALL_PAGES, PRINT_JOB_PAGES, PRINT_JOB_PAGES);
}

// from and to are written even when the input is refused, so they may be used only after true.
// With pages 1 to 10, "3" and an empty end give 3 to 10, while "12" as the start is refused with a
// message.
bool CPrintDialog::ReadPageRange(UINT& from, UINT& to) {
    const UINT first = m_pd.nMinPage, last = m_pd.nMaxPage;
    BOOL fromRead = FALSE, toRead = FALSE;
    from = GetDlgItemInt(PRINT_JOB_FROM, &fromRead, FALSE);
    // An empty edit must be told apart from a bad number, since GetDlgItemInt reports failure for
    // both; only the empty one means the last page.
    const bool toEmpty = GetDlgItemTextString(PRINT_JOB_TO).Trim().IsEmpty();
    to = toEmpty ? last : GetDlgItemInt(PRINT_JOB_TO, &toRead, FALSE);
    if (fromRead && (toEmpty || toRead) && from >= first && from <= last && to >= first && to <= last) return true;
    CString text;
    // When the last page isn't known, 65535 would mean nothing to the user, so the message names
    // just the lower limit.
    if (last == 65535) text.Format("Enter page numbers of %u or more.", first);
    else text.Format("Enter page numbers between %u and %u.", first, last);
    MessageBox(GetSafeHwnd(), text, "Print", MB_OK);
    return false;
}

void InstallPrintDialog() {
    SetPrintDlgBackend([](PRINTDLG* record) -> BOOL {
        CWnd* owner = record->hwndOwner ? CWnd::FromHandle(record->hwndOwner) : nullptr;
        CPrintDialog dialog(TRUE, record->Flags, owner);
        // The copy also replaces the flags set by the constructor, so the caller's own
        // PD_PRINTSETUP decides between setup and print job, not the TRUE passed above.
        dialog.m_pd = *record;
        // Cancel, or having no printers, returns here before the copy back, so the caller's record
        // stays as it was.
        if (dialog.DoModal() != IDOK) return FALSE;
        *record = dialog.m_pd;
        return TRUE;
    });
}
