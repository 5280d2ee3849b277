// Dialog 151, "Email": edits one e-mail template (name, recipients, message
// file, attachments, memo entries and e-mail flags).
#include "email/ui/EmailTemplateDlg.h"

#include <iterator>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ProgramsToRun.h"
#include "core/RegistryKey.h"
#include "core/SharedConstants.h"
#include "core/TextHelpers.h"
#include "core/ui/PrintApplicationDlg.h"
#include "core/ui/ProgramsToRunDlg.h"
#include "email/EmailFlagNames.h"
#include "email/EmailMessageBodies.h"
#include "email/ui/EmailEditorResources.h"
#include "email/ui/EmailFlagNamesDlg.h"
#include "platform/File.h"
#include "platform/Process.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/FileDialog.h"

namespace {
// Edits a template in the dialog's own members: the constructor copies the fields in and reads the
// message file, and CopyTo hands the fields back to a template. DoDataExchange carries the fields
// except the format, which OnFormatChanged and OnOK take from the combo box. The message text is
// shown from its file and changed in an external editor through OnChange. UpdateControls enables
// controls by the state of the check boxes, and the handlers that change that state call it again.
// Two free functions find the PDF converter named by the stored command line.
const int kFlagRadios[4] = {IDC_ETPL_FLAG1, IDC_ETPL_FLAG2, IDC_ETPL_FLAG3, IDC_ETPL_FLAG4};
const int kReportRadios[5] = {IDC_ETPL_INVOICE, IDC_ETPL_PACKING_LIST, IDC_ETPL_PURCHASE_ORDER, IDC_ETPL_LABELS,
                              IDC_ETPL_CUSTOM_REPORT};

const UINT kLayout[][2] = {
    {1106, 128}, {1114, 128}, {1124, 128}, {1117, 384}, {1116, 5},   {1107, 134}, {1104, 6},   {1040, 134}, {1108, 10},
    {1125, 10},  {1118, 6},   {1089, 134}, {1110, 134}, {1112, 134}, {1109, 6},   {1041, 134}, {1111, 10},  {1621, 10},
    {1, 10},     {1120, 6},   {1121, 134}, {1115, 10},  {1122, 384}, {2, 10},     {1155, 10},  {1156, 10},  {1158, 10},
    {1159, 10},  {1157, 10},  {1119, 6},   {1192, 5},   {1193, 5},   {1194, 5},   {1195, 5},   {1215, 6},   {1300, 6},
    {1301, 6},   {1190, 134}, {1295, 134}, {1488, 134}, {1494, 6},   {1490, 6},   {1491, 6},   {1492, 6},   {1493, 6},
    {1743, 134}, {1742, 6},   {1741, 10},  {1489, 6},   {1996, 6},   {1807, 10}};

bool Checked(CWnd* dlg, int id) { return dlg->IsDlgButtonChecked(id) == BST_CHECKED; }
void Enable(CWnd* dlg, int id, bool on) {
    if (CWnd* w = dlg->GetDlgItem(id)) w->EnableWindow(on);
}
}  // namespace

// Takes the program from the part of the command line before the FileName placeholder; without
// one, or with it at the very start, the result is empty. The character just before the
// placeholder is dropped because it may be its opening quote: in a line of conv, a space and the
// quoted placeholder, the quote is at 5 and the placeholder at 6, so Left(5) gives conv with a
// space and TrimRight leaves conv. StripQuotes then removes quotes around the program itself.
CString ConverterProgramOf(const CString& commandLine) {
    const int p = commandLine.Find("<FileName>");
    if (p <= 0) return "";
    CString program = commandLine.Left(p - 1);
    program.TrimRight();
    return StripQuotes(program);
}

// Looks where the program could be found: a name with a slash is checked as a path, and a bare
// name is tried beside this program and then in the PATH folders. An empty name counts as not
// installed.
bool IsConverterInstalled(const CString& program) {
    if (program.IsEmpty()) return false;
    if (program.FindOneOf("/\\") >= 0) return WaitForFile(program, 1, 0);
    if (PathFileExists(GetSiblingProgramPath(program))) return true;
    const CString path = GetEnvironmentVariable("PATH");
    // The walk ends once start has passed the end of the text: for /usr/bin:/bin, of length 13,
    // end is 8 and then 13, giving /usr/bin and /bin, and start becomes 14. Empty entries are
    // skipped.
    for (int start = 0; start <= path.GetLength();) {
        int end = path.Find(':', start);
        if (end < 0) end = path.GetLength();
        const CString folder = path.Mid(start, end - start);
        if (!folder.IsEmpty() && PathFileExists(folder + "/" + program)) return true;
        start = end + 1;
    }
    return false;
}

BEGIN_MESSAGE_MAP(CEmailTemplateDlg, CDialogBase)
ON_CBN_SELCHANGE(IDC_ETPL_FORMAT, OnFormatChanged)
ON_BN_CLICKED(IDC_ETPL_CHANGE, OnChange)
ON_BN_CLICKED(IDC_ETPL_BROWSE_MESSAGE, OnCtl1115)
ON_BN_CLICKED(IDC_ETPL_BROWSE_REPORT, OnCtl1108)
ON_BN_CLICKED(IDC_ETPL_BROWSE_FILE, OnCtl1111)
ON_BN_CLICKED(IDC_ETPL_BROWSE_CONVERTER, OnCtl1125)
ON_BN_CLICKED(IDC_ETPL_INCLUDE_FILE, OnIncludeFile)
ON_BN_CLICKED(IDC_ETPL_INCLUDE_REPORT, OnIncludeReport)
ON_BN_CLICKED(IDC_ETPL_ADD_COMMENT, OnAddCommentToOrderMemoWhenSent)
ON_BN_CLICKED(IDC_ETPL_SET_FLAG, OnSetFlagAfterEmailIsSent)
ON_BN_CLICKED(IDC_ETPL_DONT_SEND_IF_FLAG, OnSetFlagAfterEmailIsSent)
ON_BN_CLICKED(IDC_ETPL_CONFIGURE, OnConfigure)
ON_EN_CHANGE(IDC_ETPL_MESSAGE_FILE, UpdateControls)
ON_BN_CLICKED(IDC_ETPL_INVOICE, UpdateControls)
ON_BN_CLICKED(IDC_ETPL_PACKING_LIST, UpdateControls)
ON_BN_CLICKED(IDC_ETPL_PURCHASE_ORDER, UpdateControls)
ON_BN_CLICKED(IDC_ETPL_LABELS, UpdateControls)
ON_BN_CLICKED(IDC_ETPL_CUSTOM_REPORT, UpdateControls)
END_MESSAGE_MAP()

CEmailTemplateDlg::CEmailTemplateDlg(const CEmailTemplate& t, CWnd* parent)
    : CDialogBase(IDD_EMAIL_TEMPLATE, parent),
      CC(t.CC),
      BCC(t.BCC),
      Name(t.Name),
      Subject(t.Subject),
      FileName(t.FileName),
      Format(t.Format),
      IncludeFile(t.IncludeFile),
      IncludeReport(t.IncludeReport),
      ReportName(t.ReportName),
      ZipReport(t.ZipReport),
      MessageFile(t.MessageFile),
      ReportType(t.ReportType),
      SendTo(t.SendTo),
      Edit(t.Edit),
      AddToMemo(t.AddToMemo),
      AddToMemo2(t.AddToMemo2),
      AddToMemoText(t.AddToMemoText),
      ChckEmailBeforeSentNum(t.ChckEmailBeforeSentNum),
      CheckEmailBeforeSent(t.CheckEmailBeforeSent),
      SetFlagWhenSent(t.SetFlagWhenSent) {
    RegisterEmailEditorResources();
    try {
        if (!MessageFile.IsEmpty()) m_strMessageText = ReadFileText(MessageFile);
        ReadFlagNames();
    } catch (...) {
        ReportCurrentException();
    }
}

// The check box members are ints for the exchange and become bool again here. Sample is not among
// the fields, so t keeps its own.
void CEmailTemplateDlg::CopyTo(CEmailTemplate& t) const {
    t.CC = CC;
    t.BCC = BCC;
    t.Name = Name;
    t.Subject = Subject;
    t.FileName = FileName;
    t.Format = Format;
    t.IncludeFile = IncludeFile != 0;
    t.IncludeReport = IncludeReport != 0;
    t.ReportName = ReportName;
    t.ZipReport = ZipReport != 0;
    t.MessageFile = MessageFile;
    t.ReportType = ReportType;
    t.SendTo = SendTo;
    t.Edit = Edit;
    t.AddToMemo = AddToMemo != 0;
    t.AddToMemo2 = AddToMemo2 != 0;
    t.AddToMemoText = AddToMemoText;
    t.ChckEmailBeforeSentNum = ChckEmailBeforeSentNum;
    t.CheckEmailBeforeSent = CheckEmailBeforeSent != 0;
    t.SetFlagWhenSent = SetFlagWhenSent != 0;
}

void CEmailTemplateDlg::ReadFlagNames() {
    GetEmailFlagNames(m_strFlagNames[0], m_strFlagNames[1], m_strFlagNames[2], m_strFlagNames[3]);
}

void CEmailTemplateDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    // The combo box is attached before the text fields are filled: setting the message file field
    // can raise EN_CHANGE, and UpdateControls then already uses m_cmbFormat.
    DDX_Control(dx, IDC_ETPL_FORMAT, m_cmbFormat);
    DDX_Text(dx, IDC_ETPL_CC, CC);
    DDX_Text(dx, IDC_ETPL_BCC, BCC);
    DDX_Text(dx, IDC_ETPL_NAME, Name);
    DDX_Text(dx, IDC_ETPL_SUBJECT, Subject);
    // Shown but not read back: the text belongs to the message file, and OnChange reloads it from
    // there.
    if (!dx->m_bSaveAndValidate) DDX_Text(dx, IDC_ETPL_MESSAGE_TEXT, m_strMessageText);
    DDX_Text(dx, IDC_ETPL_FILE, FileName);
    DDX_Check(dx, IDC_ETPL_INCLUDE_FILE, IncludeFile);
    DDX_Check(dx, IDC_ETPL_INCLUDE_REPORT, IncludeReport);
    DDX_Text(dx, IDC_ETPL_CUSTOM_REPORT_FILE, ReportName);
    DDX_Check(dx, IDC_ETPL_SEND_AS_ZIP, ZipReport);
    DDX_Text(dx, IDC_ETPL_MESSAGE_FILE, MessageFile);
    DDX_Radio(dx, IDC_ETPL_INVOICE, ReportType);
    DDX_Radio(dx, IDC_ETPL_SEND_TO_CUSTOMER, SendTo);
    DDX_Radio(dx, IDC_ETPL_DONT_EDIT, Edit);
    DDX_Check(dx, IDC_ETPL_ADD_COMMENT, AddToMemo);
    DDX_Check(dx, IDC_ETPL_ADD_EMAIL, AddToMemo2);
    DDX_Text(dx, IDC_ETPL_MEMO_TEXT, AddToMemoText);
    // OnInitDialog sets the same limit of 255 on the control; change both together.
    DDV_MaxChars(dx, AddToMemoText, 255);
    DDX_Radio(dx, IDC_ETPL_FLAG1, ChckEmailBeforeSentNum);
    DDX_Check(dx, IDC_ETPL_DONT_SEND_IF_FLAG, CheckEmailBeforeSent);
    DDX_Check(dx, IDC_ETPL_SET_FLAG, SetFlagWhenSent);
    // The flag names are the captions of the four radio buttons, so a read also copies the
    // captions back into m_strFlagNames.
    for (int i = 0; i < 4; ++i) DDX_Text(dx, kFlagRadios[i], m_strFlagNames[i]);
    if (dx->m_bSaveAndValidate) {
        // A radio group with nothing chosen reads as its first choice.
        for (int* radio : {&ReportType, &SendTo, &Edit, &ChckEmailBeforeSentNum})
            if (*radio < 0) *radio = 0;
    }
}

BOOL CEmailTemplateDlg::OnInitDialog() {
    try {
        CDialogBase::OnInitDialog();
        InitLayout(kLayout, static_cast<UINT>(std::size(kLayout)));
        const int html = m_cmbFormat.AddString("Hyper Text Markup Language (HTML)");
        m_cmbFormat.SetItemData(html, EMAIL_FORMAT_HTML);
        // PDF must stay at position 1 and HTML at 0: UpdateControls tests for 1 and
        // OnFormatChanged falls back to 0, though the format itself is read from the item data.
        const int pdf = m_cmbFormat.AddString("Portable Document Format (PDF)");
        m_cmbFormat.SetItemData(pdf, EMAIL_FORMAT_PDF);
        m_cmbFormat.SetCurSel(Format == EMAIL_FORMAT_PDF ? pdf : html);
        if (CWnd* memo = GetDlgItem(IDC_ETPL_MEMO_TEXT)) memo->SendMessage(EM_LIMITTEXT, 255);
        if (MessageFile.IsEmpty()) {
            bool yes = false;
            ShowAssistantMessage(
                "To create your own email message you should first enter the name to save the "
                "message to in the 'Store message as' field.\n\nWould you like to enter the filename "
                "now?",
                &yes);
            if (yes) {
                // With the focus set here the function returns FALSE, since TRUE would let the
                // dialog move it to its first control. That return passes by the call further
                // down, so UpdateControls is called here too.
                if (CWnd* file = GetDlgItem(IDC_ETPL_MESSAGE_FILE)) file->SetFocus();
                UpdateControls();
                return FALSE;
            }
        }
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Reads the controls and not the members, so it is right straight after a click, before any
// UpdateData.
void CEmailTemplateDlg::UpdateControls() {
    if (!m_hWnd) return;
    const bool report = Checked(this, IDC_ETPL_INCLUDE_REPORT);
    const bool custom = Checked(this, IDC_ETPL_CUSTOM_REPORT);
    const bool file = Checked(this, IDC_ETPL_INCLUDE_FILE);
    Enable(this, IDC_ETPL_CUSTOM_REPORT_FILE, report && custom);
    Enable(this, IDC_ETPL_BROWSE_REPORT, report && custom);
    Enable(this, IDC_ETPL_BROWSE_CONVERTER, report && m_cmbFormat.GetCurSel() == 1);
    Enable(this, IDC_ETPL_FORMAT, report);
    for (int id : kReportRadios) Enable(this, id, report);
    Enable(this, IDC_ETPL_SEND_AS_ZIP, report || file);
    Enable(this, IDC_ETPL_FILE, file);
    Enable(this, IDC_ETPL_BROWSE_FILE, file);
    // OnChange reads and writes the message file, so it needs a name to work on.
    Enable(this, IDC_ETPL_CHANGE, !GetDlgItemTextString(IDC_ETPL_MESSAGE_FILE).IsEmpty());
    Enable(this, IDC_ETPL_MEMO_TEXT, Checked(this, IDC_ETPL_ADD_COMMENT));
    // Both flag options use the same flag number, so either one enables the four choices.
    const bool flags = Checked(this, IDC_ETPL_DONT_SEND_IF_FLAG) || Checked(this, IDC_ETPL_SET_FLAG);
    for (int id : kFlagRadios) Enable(this, id, flags);
}

void CEmailTemplateDlg::OnFormatChanged() {
    try {
        UpdateData(TRUE);
        const int sel = m_cmbFormat.GetCurSel();
        if (sel >= 0) Format = static_cast<int>(m_cmbFormat.GetItemData(sel));
        if (Format == EMAIL_FORMAT_PDF) {
            const CString commandLine = CRegistryKey().ReadString(REG_PRODUCT_TVLO, EMAIL_TEMPLATES_SECTION,
                                                                  TEMPLATE_PDF_WRITER, DEFAULT_PDF_WRITER);
            const CString program = ConverterProgramOf(commandLine);
            if (!IsConverterInstalled(program)) {
                // Nothing is downloaded and run: the converter comes from the system's packages.
                if (commandLine.Find("wkhtmltopdf") >= 0)
                    AfxMessageBox(
                        "The PDF converter wkhtmltopdf is not installed. Please install it with the "
                        "system's package manager (package \"wkhtmltopdf\").",
                        MB_OK | MB_ICONINFORMATION);
                ShowAssistantMessage("You do not have the export application installed (refer to the help): " +
                                     program);
                // Setting the selection in code sends no CBN_SELCHANGE, so Format still says PDF
                // here; OnOK takes it from the selection again before the dialog ends.
                m_cmbFormat.SetCurSel(0);
            }
        }
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CEmailTemplateDlg::OnChange() {
    try {
        UpdateData(TRUE);
        // A file that does not exist yet can first be given a starter body. Cancel in either
        // question ends here with nothing written, while No to the first goes on to the editor
        // without creating the file.
        if (!WaitForFile(MessageFile, 1, 0)) {
            const int create =
                AfxMessageBox("Do you want to create a template for your email?", MB_YESNOCANCEL | MB_ICONQUESTION);
            if (create == IDCANCEL) return;
            if (create == IDYES) {
                const int kind =
                    AfxMessageBox("Do you want to create an HTML email template?", MB_YESNOCANCEL | MB_ICONQUESTION);
                if (kind == IDCANCEL) return;
                WriteFileText(MessageFile, kind == IDYES ? BuildHtmlEmailBody() : BuildPlainEmailBody());
            }
        }
        // The proposed editor waits until its window closes, so the file is read back after the edit.
        CProgramsToRunDlg chooser(MessageFile, TEMPLATE_EMAIL_EDITOR, "Select program to edit email message",
                                  DesktopTextEditor(), this);
        if (chooser.DoModal() == IDOK) {
            m_strMessageText = ReadFileText(MessageFile);
            UpdateData(FALSE);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void CEmailTemplateDlg::OnCtl1115() {
    try {
        UpdateData(TRUE);
        // FALSE makes this a save chooser: the file need not exist yet, as OnChange can create it,
        // but its folder must.
        CFileDialog dlg(FALSE, "*.txt", MessageFile, OFN_PATHMUSTEXIST,
                        "Text files(*.txt)|*.txt|All Files (*.*)|*.*|Html Files (*.html)|*.html|", this);
        if (dlg.DoModal() == IDOK) MessageFile = dlg.GetPathName();
        UpdateData(FALSE);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CEmailTemplateDlg::OnCtl1108() {
    try {
        UpdateData(TRUE);
        // An existing report is picked here, so this is an open chooser that insists on the file.
        CFileDialog dlg(TRUE, "*.html, *.*", ReportName, OFN_FILEMUSTEXIST,
                        "HTML files(*.html)|*.html|All Files (*.*)|*.*|", this);
        if (dlg.DoModal() == IDOK) ReportName = dlg.GetPathName();
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CEmailTemplateDlg::OnCtl1111() {
    try {
        UpdateData(TRUE);
        CFileDialog dlg(TRUE, "*.txt, *.*", FileName, OFN_FILEMUSTEXIST, "Text files(*.txt)|*.txt|All Files (*.*)|*.*|",
                        this);
        if (dlg.DoModal() == IDOK) FileName = dlg.GetPathName();
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CEmailTemplateDlg::OnCtl1125() {
    try {
        UpdateData(TRUE);
        // Nothing is read back afterwards, as OnFormatChanged fetches the command line from the
        // registry each time.
        CPrintApplicationDlg dlg(this);
        dlg.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}

void CEmailTemplateDlg::OnAddCommentToOrderMemoWhenSent() {
    try {
        UpdateControls();
        UpdateData(TRUE);
        // The subject is proposed as the memo text only when there is none yet, so text typed
        // earlier survives the box being cleared and ticked again.
        if (AddToMemo && AddToMemoText.IsEmpty()) {
            AddToMemoText = Subject;
            UpdateData(FALSE);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void CEmailTemplateDlg::OnSetFlagAfterEmailIsSent() {
    UpdateData(TRUE);
    UpdateControls();
}

void CEmailTemplateDlg::OnConfigure() {
    try {
        UpdateData(TRUE);
        CEmailFlagNamesDlg dlg(this);
        dlg.DoModal();
        // Must follow UpdateData(TRUE), which reads the old captions back into m_strFlagNames. The
        // names are fetched after Cancel too, when that dialog has reloaded the stored ones.
        ReadFlagNames();
        UpdateData(FALSE);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void CEmailTemplateDlg::OnOK() {
    try {
        if (!UpdateData(TRUE)) return;
        const int sel = m_cmbFormat.GetCurSel();
        Format = sel >= 0 ? static_cast<int>(m_cmbFormat.GetItemData(sel)) : EMAIL_FORMAT_HTML;
        // A custom choice left over from an unticked report does not count: the report file is
        // then neither required nor looked for.
        const bool custom = IncludeReport && ReportType == EMAIL_REPORT_CUSTOM;
        const char* problem = nullptr;
        // The first failing check gives the single message shown, so the report name is tested for
        // being empty before the file is looked up.
        if (Name.IsEmpty()) problem = "You must enter a name";
        else if (custom && ReportName.IsEmpty()) problem = "You must enter file to attach";
        else if (IncludeFile && FileName.IsEmpty()) problem = "You must enter a file to attach";
        else if (custom && !WaitForFile(ReportName, 1, 0)) problem = "The report to attach does not exist";
        else if (SendTo == EMAIL_SEND_TO_CC && CC.IsEmpty()) problem = "You must enter an email address to send to";
        if (problem) {
            AfxMessageBox(problem, MB_OK);
            return;
        }
        // The caller's template is not touched here; the fields reach it through CopyTo.
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}
