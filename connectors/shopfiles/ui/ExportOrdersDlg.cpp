// CExportOrders: the dialog's controls over its record, the enabling rules,
// the preview of the ticked orders and the export button's rules.
#include "connectors/shopfiles/ui/ExportOrdersDlg.h"

#include <iterator>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ui/DialogItems.h"
#include "core/ui/ProgramsToRunDlg.h"
#include "core/ui/RemoteServerDlg.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FileDialog.h"
#include "resources/tvlo/ExportOrdersResource.h"

namespace {
#include "resources/tvlo/ExportOrdersDialogs.inc"

// Runs the export dialog over m_record, a working copy of the caller's settings that goes back
// only when the dialog ends with IDOK. Tables tie tick boxes and text fields to members of
// CExportView, and DoDataExchange moves them all in either direction. Nearly every click ends in
// UpdateControls, which reads the controls into the record and derives the enabling and the
// button's text from it. A handler that changes the record itself therefore has to show it with
// UpdateData(FALSE) before calling UpdateControls. OnOK tests a copy of the record and keeps it
// only when the export is accepted.
struct Flag {
    int id;
    bool CExportView::*member;
};
// A new tick box needs just one more pair here, because the exchange loops over the table.
const Flag kFlags[] = {
    {IDC_EO_HEADERS, &CExportView::IncHeaders},         {IDC_EO_QUOTE, &CExportView::IncQuotes},
    {IDC_EO_LINEFEEDS, &CExportView::RemoveLineFeeds},  {IDC_EO_FOOTER, &CExportView::IncFooter},
    {IDC_EO_HEADER, &CExportView::IncHeader},           {IDC_EO_TOTALS, &CExportView::IncTots},
    {IDC_EO_ALL_FIELDS, &CExportView::ExportAllFields}, {IDC_EO_ADD_MEMO, &CExportView::IncMemo},
    {IDC_EO_SAME_LINE, &CExportView::OrdersSameLine},   {IDC_EO_GROUP_FIRST, &CExportView::GroupOrdersByDay},
    {IDC_EO_UNIQUE, &CExportView::InvoiceNumber},       {IDC_EO_NAMED, &CExportView::IncludeColumn},
    {IDC_EO_QUICK_EXPORT, &CExportView::Exportable}};
// Pairs an edit field with the CString member it fills, as Flag does for tick boxes.
struct Text {
    int id;
    CString CExportView::*member;
};
const Text kTexts[] = {
    {IDC_EO_FILE, &CExportView::ExportFile},           {IDC_EO_SEPARATOR, &CExportView::Separator},
    {IDC_EO_QUOTE_TEXT, &CExportView::QuoteChar},      {IDC_EO_FOOTER_TEXT, &CExportView::FooterTxt},
    {IDC_EO_HEADER_TEXT, &CExportView::HeaderTxt},     {IDC_EO_MEMO, &CExportView::ExportMemo},
    {IDC_EO_UNIQUE_VALUE, &CExportView::InvoiceValue}, {IDC_EO_NAMED_VALUE, &CExportView::IncludeColumnValue}};

// Changes the control and not the record, so callers follow it with UpdateControls, which reads
// the box back. BM_SETCHECK sends no click message, so ticking one box from another's handler does
// not start that box's own handler.
void Tick(CWnd& dialog, int id, bool on) {
    if (CWnd* box = dialog.GetDlgItem(id)) box->SendMessage(BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}
}  // namespace

BEGIN_MESSAGE_MAP(CExportOrders, CDialogBase)
ON_BN_CLICKED(IDC_EO_BROWSE, OnBrowse)
ON_BN_CLICKED(IDC_EO_ALL, UpdateControls)
ON_BN_CLICKED(IDC_EO_SELECTED, UpdateControls)
ON_BN_CLICKED(IDC_EO_QUOTE, UpdateControls)
ON_BN_CLICKED(IDC_EO_HEADER, UpdateControls)
ON_BN_CLICKED(IDC_EO_FOOTER, UpdateControls)
ON_BN_CLICKED(IDC_EO_ALL_FIELDS, UpdateControls)
ON_BN_CLICKED(IDC_EO_ADD_MEMO, UpdateControls)
ON_BN_CLICKED(IDC_EO_CSV, UpdateControls)
ON_BN_CLICKED(IDC_EO_XLS, UpdateControls)
ON_BN_CLICKED(IDC_EO_UPLOAD, UpdateControls)
ON_EN_CHANGE(IDC_EO_FILE, UpdateControls)
ON_BN_CLICKED(IDC_EO_XML, OnXml)
ON_BN_CLICKED(IDC_EO_SAME_LINE, OnSameLine)
ON_BN_CLICKED(IDC_EO_GROUP_FIRST, OnGroupFirst)
ON_BN_CLICKED(IDC_EO_UNIQUE, OnUnique)
ON_BN_CLICKED(IDC_EO_NAMED, OnNamed)
ON_BN_CLICKED(IDC_EO_SERVER_SETTINGS, OnServerSettings)
ON_BN_CLICKED(IDC_EO_VIEW, OnView)
END_MESSAGE_MAP()

void RegisterExportOrdersResources() { RegisterResourceTables(kExportOrdersDialogs, std::size(kExportOrdersDialogs)); }

// The caller's values are copied into m_record here, so edits made in the dialog do not reach them
// directly.
CExportOrders::CExportOrders(const CExportView& values, const CExportDialogContext& context, CWnd* parent)
    : CDialogBase(IDD_EXPORT_ORDERS, parent), m_context(context) {
    RegisterExportOrdersResources();
    OpenExportDialogRecord(values, context.listOrders, context.checkedCount, context.settingsOnly, m_record);
}

void CExportOrders::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_EO_PREVIEW, m_preview);
    DDX_Control(dx, IDC_EO_SPECIAL, m_special);
    DDX_Control(dx, IDC_EO_ENCODING, m_encoding);
    CExportView& v = m_record.values;
    // The exchange functions need int variables, while the record holds some of these as bool. The
    // locals are loaded before the exchange and written back after it, so the same code serves
    // both directions: when the dialog is being filled, the write-back stores what was already
    // there. IncAll true means index 1, the second button of the group that starts at IDC_EO_ALL,
    // and false means the first.
    int orders = v.IncAll ? 1 : 0, format = v.OutputFormat, special = v.SpecialFormat, encoding = v.UTF8;
    DDX_Radio(dx, IDC_EO_ALL, orders);
    DDX_Radio(dx, IDC_EO_CSV, format);
    DDX_CBIndex(dx, IDC_EO_SPECIAL, special);
    DDX_CBIndex(dx, IDC_EO_ENCODING, encoding);
    for (const Flag& f : kFlags) {
        // The int copy is needed because DDX_Check takes an int reference and cannot be given a
        // bool member.
        int on = (v.*f.member) ? 1 : 0;
        DDX_Check(dx, f.id, on);
        v.*f.member = on != 0;
    }
    int upload = m_record.upload ? 1 : 0;
    DDX_Check(dx, IDC_EO_UPLOAD, upload);
    m_record.upload = upload != 0;
    for (const Text& t : kTexts) DDX_Text(dx, t.id, v.*t.member);
    v.IncAll = orders == 1;
    v.OutputFormat = format;
    v.SpecialFormat = special;
    v.UTF8 = encoding;
}

BOOL CExportOrders::OnInitDialog() {
    CDialogBase::OnInitDialog();
    try {
        g_nErrorCode = 116801;
        // The position in this list is the stored SpecialFormat: 0 is "Standard" and 2 is
        // "QuickBooks (IIF)". Reordering the entries would change the meaning of saved settings.
        for (const char* item : {"Standard", "RoyalMail - Despatch Express (Batch)", "QuickBooks (IIF)"})
            m_special.AddString(item);
        // The position is stored in UTF8, so 0 is "ANSI", 1 is "UTF-8" and 2 adds the BOM.
        for (const char* item : {"ANSI", "UTF-8", "UTF-8 with BOM"}) m_encoding.AddString(item);
        // Runs before UpdateControls because it sets m_record.tickedOrders, and the button's text
        // is worked out from the record.
        FillPreview();
        // With no order ticked there is nothing to choose, except when only the settings are
        // edited, where the choice is stored for later.
        if (m_context.checkedCount == 0 && !m_context.settingsOnly) EnableDlgItem(*this, IDC_EO_SELECTED, false);
        // The exchange in the base class ran while the two lists were still empty and could select
        // nothing in them, so the record is shown again now.
        UpdateData(FALSE);
        const UINT layout[][2] = {{IDC_EO_ORDERS_GROUP, 389},
                                  {IDC_EO_PREVIEW, 389},
                                  {IDC_EO_ALL, 5},
                                  {IDC_EO_SELECTED, 5},
                                  {IDC_EO_COUNT, 134},
                                  {IDC_EO_FILE_LABEL, 6},
                                  {IDC_EO_FILE, 134},
                                  {IDC_EO_HEADER_TEXT, 134},
                                  {IDC_EO_FOOTER_TEXT, 134},
                                  {IDC_EO_HEADER_GROUP, 134},
                                  {IDC_EO_FORMAT_GROUP, 134},
                                  {IDC_EO_MEMO, 134},
                                  {IDC_EO_SPECIAL, 134},
                                  {IDC_EO_UNIQUE_VALUE, 134},
                                  {IDC_EO_NAMED_VALUE, 134},
                                  {IDC_EO_QUICK_EXPORT, 134},
                                  {IDC_EO_ENCODING, 134},
                                  {IDC_EO_HEADERS, 6},
                                  {IDC_EO_QUOTE, 6},
                                  {IDC_EO_LINEFEEDS, 6},
                                  {IDC_EO_QUOTE_TEXT, 6},
                                  {IDC_EO_SEPARATOR_LABEL, 6},
                                  {IDC_EO_SEPARATOR, 6},
                                  {IDC_EO_LAYOUT_LABEL, 6},
                                  {IDC_EO_HEADER, 6},
                                  {IDC_EO_FOOTER, 6},
                                  {IDC_EO_TOTALS, 6},
                                  {IDC_EO_ALL_FIELDS, 6},
                                  {IDC_EO_ADD_MEMO, 6},
                                  {IDC_EO_FORMAT_LABEL, 6},
                                  {IDC_EO_UPLOAD, 6},
                                  {IDC_EO_CSV, 6},
                                  {IDC_EO_XLS, 6},
                                  {IDC_EO_XML, 6},
                                  {IDC_EO_SAME_LINE, 6},
                                  {IDC_EO_UNIQUE, 6},
                                  {IDC_EO_NAMED, 6},
                                  {IDC_EO_ENCODING_LABEL, 6},
                                  {IDC_EO_BROWSE, 10},
                                  {IDOK, 10},
                                  {IDCANCEL, 10},
                                  {IDC_EO_VIEW, 6},
                                  {IDC_EO_SERVER_SETTINGS, 10},
                                  {IDC_EO_GROUP_FIRST, 6}};
        InitLayout(layout, static_cast<UINT>(std::size(layout)));
        // Until this is set, UpdateControls returns at once. A change message arriving during the
        // set-up thus cannot read half-filled controls into the record.
        m_bReady = true;
        UpdateControls();
        if (!m_context.viewName.IsEmpty()) SetWindowText("Export order details using " + m_context.viewName + " view");
        // Posted and not called directly, so OnOK runs from the message loop after the set-up has
        // finished. If the record is refused there, the dialog stays open for the user to correct
        // it.
        if (m_context.exportAtOnce) PostMessage(WM_COMMAND, IDOK, 0);
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Copies the ticked rows into the preview list and counts them. It runs once, while the dialog
// opens.
void CExportOrders::FillPreview() {
    m_preview.SetExtendedStyle(m_preview.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    // Without columns or rows, the record keeps the order count it was opened with.
    if (!m_context.columns || !m_context.rows) return;
    // Maps each preview column to its source column. If the second of three columns is not
    // exported, shown is {0, 2}, and preview column 1 takes its text from source column 2.
    std::vector<int> shown;
    for (size_t c = 0; c < m_context.columns->size(); ++c) {
        const CExportColumn& column = (*m_context.columns)[c];
        if (column.notExported && !m_record.values.ExportAllFields) continue;
        m_preview.InsertColumn(static_cast<int>(shown.size()), column.caption.Left(255), LVCFMT_LEFT, 90);
        shown.push_back(static_cast<int>(c));
    }
    long copied = 0;
    for (int row = 0; row < m_context.rows->GetRowCount(); ++row) {
        if (!m_context.rows->GetCheck(row)) continue;
        // With no column to show, the text comes from source column 0, since shown[0] would not
        // exist. The row is still added and counted.
        const int item =
            m_preview.InsertItem(static_cast<int>(copied), m_context.rows->GetText(row, shown.empty() ? 0 : shown[0]));
        // Starts at 1 because InsertItem has already set the text of the first column.
        for (size_t i = 1; i < shown.size(); ++i)
            m_preview.SetItemText(item, static_cast<int>(i), m_context.rows->GetText(row, shown[i]));
        ++copied;
    }
    // The rows actually found ticked decide the count, and a count of 0 is stored as well. Only
    // the label is left alone in that case.
    m_record.tickedOrders = copied;
    if (copied > 0) {
        CString count;
        count.Format("%ld Orders", copied);
        SetDlgItemText(IDC_EO_COUNT, count);
    }
}

// Brings the enabling and the button's text into line with the controls. It can be called at any
// time, because everything is derived afresh from the record.
void CExportOrders::UpdateControls() {
    if (!m_bReady) return;
    try {
        g_nErrorCode = 116802;
        UpdateData(TRUE);
        const CExportView& v = m_record.values;
        // Any other format, such as XML, leaves both false: the quote and separator fields are
        // then disabled, while the footer stays available.
        const bool csv = v.OutputFormat == 0, xls = v.OutputFormat == 1;
        EnableDlgItem(*this, IDC_EO_PREVIEW, v.IncAll);
        EnableDlgItem(*this, IDC_EO_QUOTE_TEXT, v.IncQuotes && csv);
        EnableDlgItem(*this, IDC_EO_HEADER_TEXT, v.IncHeader);
        EnableDlgItem(*this, IDC_EO_FOOTER_TEXT, v.IncFooter && !xls);
        // Each change in the file field leads here, so this test runs at every keystroke and has
        // to stay quick. The empty name is ruled out first.
        EnableDlgItem(*this, IDC_EO_VIEW, !v.ExportFile.IsEmpty() && WaitForFile(v.ExportFile, 1, 0));
        EnableDlgItem(*this, IDC_EO_MEMO, v.IncMemo);
        EnableDlgItem(*this, IDC_EO_FOOTER, !xls);
        EnableDlgItem(*this, IDC_EO_QUOTE, csv);
        EnableDlgItem(*this, IDC_EO_SEPARATOR, csv);
        EnableDlgItem(*this, IDC_EO_SEPARATOR_LABEL, csv);
        // Totals cannot be chosen while an order's lines are put on one line.
        EnableDlgItem(*this, IDC_EO_TOTALS, !v.OrdersSameLine);
        EnableDlgItem(*this, IDC_EO_UNIQUE_VALUE, v.InvoiceNumber);
        EnableDlgItem(*this, IDC_EO_NAMED_VALUE, v.IncludeColumn);
        EnableDlgItem(*this, IDC_EO_SERVER_SETTINGS, m_record.upload);
        CString button;
        button.Format("Export %ld orders", ExportButtonOrders(m_record));
        // When only the settings are edited nothing is exported, so the button names no orders and
        // there is no file to view.
        if (m_context.settingsOnly) {
            button = "OK";
            if (CWnd* view = GetDlgItem(IDC_EO_VIEW)) view->ShowWindow(SW_HIDE);
        }
        SetDlgItemText(IDOK, button);
    } catch (...) {
        ReportCurrentException();
    }
}

// Ends the dialog only after the record is accepted and, where asked for, the user has confirmed.
// On every other path the dialog stays open.
void CExportOrders::OnOK() {
    try {
        g_nErrorCode = 116803;
        UpdateData(TRUE);
        CString message;
        // AcceptExportDialogRecord works on a copy, so after a refusal or a "No" the record still
        // matches what the dialog shows.
        CExportDialogRecord accepted = m_record;
        if (!AcceptExportDialogRecord(accepted, message)) {
            AfxMessageBox(message, MB_OK);
            return;
        }
        // The question is left out for an export started at once, for editing settings, for an
        // upload and when the caller wants no confirmation.
        if (!m_context.exportAtOnce && !m_context.settingsOnly && !m_record.upload && !m_context.noConfirmation) {
            CString question;
            // Counts from m_record, as UpdateControls does, so the question and the button give
            // the same number.
            question.Format("Are you sure that you want to export %ld orders?", ExportButtonOrders(m_record));
            // "No" and "Cancel" both lead back to the open dialog.
            if (AfxMessageBox(question, MB_YESNOCANCEL) != IDYES) return;
        }
        m_record = accepted;
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}

void CExportOrders::OnBrowse() {
    try {
        g_nErrorCode = 116804;
        // Reads the pending edits first, because the UpdateData(FALSE) after choosing a file
        // rewrites all fields from the record.
        UpdateData(TRUE);
        CFileDialog chooser(FALSE, "*.csv, *.txt, *.dat",
                            m_record.values.ExportFile.IsEmpty() ? nullptr : m_record.values.ExportFile.GetString(),
                            OFN_OVERWRITEPROMPT,
                            "Comma Separated Files(*.csv)|*.csv|Text Files (*.txt)|*.txt|Datafiles (*.dat)|*.dat|All "
                            "Files (*.*)|*.*|",
                            this);
        if (chooser.DoModal() != IDOK) return;
        m_record.values.ExportFile = chooser.GetPathName();
        // The chosen name has to be in the field before UpdateControls reads it, or the old name
        // would replace it.
        UpdateData(FALSE);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CExportOrders::OnXml() {
    UpdateData(TRUE);
    CExportView& v = m_record.values;
    // Both parts are switched on together, because the root element opens in the header and closes
    // in the footer.
    v.IncHeader = v.IncFooter = true;
    // Only an empty text is filled in, so the user's own header survives and clicking again adds
    // nothing.
    if (v.HeaderTxt.IsEmpty()) v.HeaderTxt = "<?xml version=\"1.0\"?>[%NEW_LINE%]<Orders>";
    if (v.FooterTxt.IsEmpty()) v.FooterTxt = "</Orders>";
    UpdateData(FALSE);
    UpdateControls();
}

void CExportOrders::OnSameLine() {
    ShowAssistantMessage(
        "To use this feature your orders with multiple lines shown must be next to each other "
        "(e.g. sorted by order number or date)");
    // One line per order and grouping by the first column exclude each other. Each of the two
    // handlers clears the other's box.
    Tick(*this, IDC_EO_GROUP_FIRST, false);
    // Column headers are switched on along with this option, but the user can clear them again
    // afterwards.
    Tick(*this, IDC_EO_HEADERS, true);
    UpdateControls();
}

void CExportOrders::OnGroupFirst() {
    ShowAssistantMessage(
        "Orders will be grouped (and totalled) by the first column. To use this feature your orders "
        "should be sorted by the first columndate order (e.g. Order date)");
    // The counterpart of the step in OnSameLine. Clearing this box also makes the totals box
    // available again in UpdateControls.
    Tick(*this, IDC_EO_SAME_LINE, false);
    UpdateControls();
}

void CExportOrders::OnUnique() {
    UpdateControls();
    ShowAssistantMessage(
        "This feature can be useful if you need to have consecutive invoice numbers in another product (e.g. "
        "QuickBooks).");
}

void CExportOrders::OnNamed() {
    UpdateControls();
    ShowAssistantMessage("This feature can be useful if you want to display more fields than you want exported");
}

// Passes the upload target through a second dialog. The record is changed only when that dialog is
// confirmed, so cancelling it keeps all the old details.
void CExportOrders::OnServerSettings() {
    try {
        g_nErrorCode = 116805;
        // The file name typed here is handed to the second dialog, so it has to be read from the
        // field first.
        UpdateData(TRUE);
        CExportRemoteTarget& s = m_record.server;
        CRemoteServerDetailsDlg details(this);
        details.m_strRemoteFile = m_record.values.ExportFile;
        details.m_strRemoteServer = s.server;
        // The password goes out as the record keeps it and comes back without any conversion, so
        // the details dialog has to return it in the same form.
        details.m_strPassword = s.scrambledPassword;
        details.m_bPassive = s.passive;
        details.m_bEncryptDetails = s.encrypt;
        details.m_nPort = static_cast<int>(s.port);
        details.m_bRemoveAfterUpload = s.removeAfter;
        details.m_nTimeout = static_cast<int>(s.timeout);
        details.m_strUserName = s.userName;
        if (details.DoModal() != IDOK) return;
        // The remote file and the export file are one and the same setting, so a name changed
        // there replaces the one in this dialog.
        m_record.values.ExportFile = details.m_strRemoteFile;
        s.server = details.m_strRemoteServer;
        s.scrambledPassword = details.m_strPassword;
        s.passive = details.m_bPassive != 0;
        s.encrypt = details.m_bEncryptDetails != 0;
        s.port = details.m_nPort;
        s.removeAfter = details.m_bRemoveAfterUpload != 0;
        s.timeout = details.m_nTimeout;
        s.userName = details.m_strUserName;
        // Shows the new file name. Without it, the next UpdateData(TRUE) would put the old text
        // back into the record.
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CExportOrders::OnView() {
    try {
        g_nErrorCode = 116806;
        // Makes sure the program is offered the file name now in the field and not an earlier one.
        UpdateData(TRUE);
        CProgramsToRunDlg programs(m_record.values.ExportFile, "ExportedOrdersEditor",
                                   "Select program to view exported data with", PROGRAM_TO_RUN_OPENER, this);
        programs.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}

// Registers a function that shows this dialog, so code that asks for it through the hook needs no
// knowledge of CExportOrders. The caller's values are replaced only on IDOK, and the dialog's
// result is returned in every case.
void InstallExportOrdersDialog() {
    SetExportOrdersDialog([](CExportView& values, const CExportDialogContext& context) {
        CExportOrders dialog(values, context);
        const int result = static_cast<int>(dialog.DoModal());
        if (result == IDOK) values = dialog.m_record.values;
        return result;
    });
}
