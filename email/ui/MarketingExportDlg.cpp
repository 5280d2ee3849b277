// Dialog 1102, "Tarvello Order Processing Marketing": the mailing-list sheet
// with the preview and the export of the list to a file.
#include "email/ui/MarketingExportDlg.h"

#include <algorithm>
#include <iterator>

#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/WaitWindow.h"
#include "database/DatabaseConnection.h"
#include "email/MailingListExport.h"
#include "email/MailingListFieldMap.h"
#include "email/MailingListSchema.h"
#include "email/MailingListSelection.h"
#include "email/ui/MailingListSheetResources.h"
#include "mainwindow/CommandDispatcher.h"
#include "platform/WaitCursor.h"
#include "platform/ui/FileDialog.h"
#include "resources/tvlo/ViewsResource.h"

namespace {
// Hosts the mailing-list sheet in a dialog with a format, a file name and buttons that preview or
// export the list. Both buttons read the controls, have CollectRows turn the pages' criteria into
// m_rows, and pass the rows to the preview page or to the file writer. One database connection,
// made in the constructor, serves every collection. The destructor saves the format and file name,
// while OnClose has the sheet save its pages.
const char kCaption[] = "Tarvello Order Processing Marketing";
// The controls that PlaceBelowSheet moves; a control added under the sheet must be listed here, or
// it stays where the template put it.
const int kBelowSheet[] = {IDC_ML_FILE_LABEL, IDC_ML_FILE_NAME,      IDC_ML_BROWSE_FILE,   IDC_ML_FORMAT_LABEL,
                           IDC_ML_FORMAT,     IDC_ML_PREVIEW_BUTTON, IDC_ML_EXPORT_BUTTON, IDC_ML_STATUS};
}  // namespace

BEGIN_MESSAGE_MAP(CMarketingExportDlg, CDialogBase)
ON_BN_CLICKED(IDC_ML_PREVIEW_BUTTON, OnPreviewList)
ON_BN_CLICKED(IDC_ML_EXPORT_BUTTON, OnExportList)
ON_BN_CLICKED(IDC_ML_BROWSE_FILE, OnCtl1058)
ON_CBN_SELCHANGE(IDC_ML_FORMAT, OnFormatSelChange)
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CMarketingExportDlg::CMarketingExportDlg(CWnd* parent) : CDialogBase(IDD_MARKETING_EXPORT, parent) {
    RegisterMailingListSheetResources();
    try {
        m_pSheet = new COurMLPages();
        m_pConnection = std::make_unique<CDatabaseConnection>();
        // The views are made only on an open connection. If this is false the dialog still opens,
        // OnInitDialog says so in the status line, and CollectRows refuses to run.
        m_bObjectsMade = m_pConnection->IsOpen() && CreateMailingListObjects(*m_pConnection);
        CRegistryKey reg;
        m_nFormat = reg.ReadInt(REG_PRODUCT_MAILING_LISTS, MAILING_LIST_MAIN_SECTION, "Export Format", 0);
        // An index outside the two format choices, such as 5, falls back to 0, the Microsoft
        // format.
        if (m_nFormat < 0 || m_nFormat > 1) m_nFormat = 0;
        m_strFileName = reg.ReadString(REG_PRODUCT_MAILING_LISTS, MAILING_LIST_MAIN_SECTION, "Export Filename", "");
    } catch (...) {
        ReportCurrentException();
    }
}

CMarketingExportDlg::~CMarketingExportDlg() {
    try {
        SaveMain();
    } catch (...) {
        ReportCurrentException();
    }
    delete m_pSheet;
}

void CMarketingExportDlg::SaveMain() {
    CRegistryKey reg;
    reg.WriteInt(REG_PRODUCT_MAILING_LISTS, MAILING_LIST_MAIN_SECTION, "Export Format", m_nFormat < 0 ? 0 : m_nFormat);
    reg.WriteString(REG_PRODUCT_MAILING_LISTS, MAILING_LIST_MAIN_SECTION, "Export Filename", m_strFileName);
}

void CMarketingExportDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_ML_FORMAT, m_cmbFormat);
    DDX_Text(dx, IDC_ML_FILE_NAME, m_strFileName);
    DDX_CBIndex(dx, IDC_ML_FORMAT, m_nFormat);
    // No selection reads as -1, which HeaderLine would treat like the standard format.
    if (dx->m_bSaveAndValidate && m_nFormat < 0) m_nFormat = 0;
}

CString CMarketingExportDlg::HeaderLine() const { return MailingListHeader(m_nFormat == 0); }

void CMarketingExportDlg::PlaceBelowSheet() {
    // The sheet's size follows its pages and the font: the controls go below it.
    CRect sheet, first;
    m_pSheet->GetWindowRect(&sheet);
    ScreenToClient(&sheet);
    GetDlgItem(IDC_ML_FILE_NAME)->GetWindowRect(&first);
    ScreenToClient(&first);
    // All listed controls move by the distance that puts the file name 4 pixels under the sheet,
    // so their spacing stays. With the sheet's bottom at 300 and the field's top at 250, dy is 54,
    // and the window grows by 54 as well.
    const int dy = sheet.bottom + 4 - first.top;
    for (int id : kBelowSheet) {
        CWnd* w = GetDlgItem(id);
        if (!w) continue;
        CRect r;
        w->GetWindowRect(&r);
        ScreenToClient(&r);
        w->MoveWindow(r.left, r.top + dy, r.Width(), r.Height());
    }
    CRect client, window;
    GetClientRect(&client);
    GetWindowRect(&window);
    // Widens the client area only when the sheet needs it. A client 500 wide with the sheet's
    // right edge at 520 becomes 524; a window 516 wide then gets 516 - 500 + 524 = 540, which
    // leaves room for its borders.
    const int width = std::max(client.Width(), sheet.right + 4);
    SetWindowPos(nullptr, 0, 0, window.Width() - client.Width() + width, window.Height() + dy,
                 SWP_NOMOVE | SWP_NOZORDER);
}

BOOL CMarketingExportDlg::OnInitDialog() {
    try {
        // The choices exist before the base exchanges the chosen index.
        if (CWnd* format = GetDlgItem(IDC_ML_FORMAT))
            for (const char* item : {"Microsoft Format (Outlook, Outlook Express, Word etc.)", "Standard Format"})
                format->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        CDialogBase::OnInitDialog();
        SetWindowText(kCaption);
        m_pSheet->Create(this, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
        PlaceBelowSheet();
        m_pSheet->m_options.ApplyUniqueFieldRule();
        m_pSheet->m_preview.SetHeader(HeaderLine());
        static const UINT kLayout[][2] = {{1004, 6},   {1005, 6},   {1070, 6},  {1071, 6},
                                          {1059, 134}, {1062, 134}, {1058, 10}, {1097, 5}};
        InitLayout(kLayout, static_cast<UINT>(std::size(kLayout)));
        OnFormatSelChange();
        if (!m_bObjectsMade) SetDlgItemText(IDC_ML_STATUS, "The mailing-list views could not be made on this site.");
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CMarketingExportDlg::OnFormatSelChange() {
    try {
        UpdateData(TRUE);
        m_pSheet->m_preview.SetHeader(HeaderLine());
    } catch (...) {
        ReportCurrentException();
    }
}

bool CMarketingExportDlg::CollectRows(bool preview) {
    // Emptied first, so a refused collection leaves no rows of an earlier run.
    m_rows.Clear();
    m_strDescription.Empty();
    if (!m_pConnection || !m_pConnection->IsOpen() || !m_bObjectsMade) return false;
    CDatabaseConnection& conn = *m_pConnection;
    const MailingListCriteria criteria = m_pSheet->GetCriteria(conn.m_database);
    MailingListSelection selection;
    if (!BuildMailingListSelection(conn, criteria, selection)) {
        // When no selection can be built, the main page comes to the front and the caller gets
        // false, so it neither shows nor writes a list.
        m_pSheet->SetActivePage(&m_pSheet->m_main);
        m_pSheet->m_options.SaveSettings();
        return false;
    }
    m_strDescription = selection.description;
    (void)preview;  // the preview and the export read the same rows
    return m_rows.Collect(conn, selection, m_pSheet->m_options.m_keyRule, m_pSheet->GetOrderFilter());
}

void CMarketingExportDlg::OnPreviewList() {
    try {
        m_pSheet->SetActivePage(&m_pSheet->m_preview);
        UpdateData(TRUE);
        // The key rule and the export options come from the options page, so its controls are read
        // before the collection starts.
        m_pSheet->m_options.ReadControls();
        m_pSheet->m_options.ApplyUniqueFieldRule();
        {
            CWaitWindow wait(m_hWnd, IDD_MESSAGE_WINDOW, "Please wait ...", FALSE, kCaption);
            // On false the preview keeps the rows and the count it had.
            if (CollectRows(true)) m_pSheet->ShowPreview(m_rows, m_strDescription);
        }
        m_rows.Clear();
    } catch (...) {
        m_rows.Clear();
        ReportCurrentException();
    }
}

void CMarketingExportDlg::OnExportList() { ExportList(); }

void CMarketingExportDlg::ExportList() {
    try {
        CWaitCursor busy;
        UpdateData(TRUE);
        // Only the copy is trimmed, so the field keeps what was typed; a name made of blanks
        // counts as empty.
        CString name = m_strFileName;
        name.TrimLeft();
        if (name.IsEmpty()) {
            theLog.ShowAndLog("Please enter a filename before clicking the export button", "", MB_OK);
            return;
        }
        m_pSheet->m_options.ReadControls();
        m_pSheet->m_options.ApplyUniqueFieldRule();
        const CString header = HeaderLine();
        CWaitWindow wait(m_hWnd, IDD_MESSAGE_WINDOW, "Please wait ...", FALSE, kCaption);
        if (CollectRows(false)) {
            MailingListExportOptions options;
            m_pSheet->m_options.FillExportOptions(options);
            // Set after the options page has filled the structure, so these two values are the
            // ones that stand.
            options.fileName = name;
            options.siteName = GetCurrentSiteName();
            WriteMailingListFile(m_rows, header, options);
        }
        m_rows.Clear();
    } catch (...) {
        m_rows.Clear();
        ReportCurrentException();
    }
}

void CMarketingExportDlg::OnCtl1058() {
    try {
        // Reads the fields first, so the file dialog starts from the typed name and the later
        // UpdateData(FALSE) does not put back an old format choice.
        UpdateData(TRUE);
        CFileDialog dlg(FALSE, "*.csv, *.txt, *.dat", m_strFileName, OFN_OVERWRITEPROMPT,
                        "Comma Separated Files(*.csv)|*.csv|Text Files (*.txt)|*.txt|Datafiles (*.dat)|*.dat|All Files "
                        "(*.*)|*.*|",
                        this);
        if (dlg.DoModal() == IDOK) {
            m_strFileName = dlg.GetPathName();
            UpdateData(FALSE);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void CMarketingExportDlg::OnClose() {
    try {
        // Brings the format and file name into the members that the destructor saves. An error
        // while the pages are saved is reported and the dialog still closes.
        UpdateData(TRUE);
        m_pSheet->SaveAllPages();
    } catch (...) {
        ReportCurrentException();
    }
    EndDialog(IDCANCEL);
}

void CMarketingExportDlg::OnDestroy() {
    // The sheet's window goes before the dialog's, which holds it.
    if (m_pSheet && m_pSheet->m_hWnd) m_pSheet->DestroyWindow();
}

void InstallMailingListCommand() {
    SetProgramCommand(32888, [] {
        // The dialog object lives for one run of the command; its destructor then saves the format
        // and file name and frees the sheet.
        CMarketingExportDlg dlg;
        dlg.DoModal();
    });
}
