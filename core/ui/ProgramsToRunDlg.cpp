// The choice of the program that opens a file just written (dialog 300): the associated program or one the user
// names, remembered per kind of file; once the user asks not to be asked, the file opens at once.
#include "core/ui/ProgramsToRunDlg.h"

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/OpenFilePrompt.h"
#include "core/ui/ThemeProgramResources.h"
#include "platform/ui/FileDialog.h"

BEGIN_MESSAGE_MAP(CProgramsToRunDlg, CDialogBase)
ON_BN_CLICKED(IDC_PROGRAM_BROWSE, OnBrowse)
ON_BN_CLICKED(IDC_USE_OTHER_PROGRAM, OnUseOtherProgram)
ON_BN_CLICKED(IDC_USE_DEFAULT_PROGRAM, OnUseDefaultProgram)
END_MESSAGE_MAP()

CProgramsToRunDlg::CProgramsToRunDlg(const char* file, const char* kind, const char* caption,
                                     const char* defaultProgram, CWnd* parent)
    : CDialogBase(IDD_PROGRAMS_TO_RUN, parent, TRUE, FALSE, FALSE),
      m_strFile(file),
      m_strKind(kind),
      m_strCaption(caption) {
    RegisterThemeProgramResources();
    const ProgramToRun stored = ReadProgramToRun(kind, defaultProgram);
    m_strProgram = stored.Program;
    m_nHow = stored.How == PROGRAM_TO_RUN_DEFAULT ? PROGRAM_TO_RUN_DEFAULT : PROGRAM_TO_RUN_OTHER;
    m_bDontAsk = stored.DontAsk ? TRUE : FALSE;
}

INT_PTR CProgramsToRunDlg::DoModal() {
    // Nobody is there to ask, nor to look at the file: a quiet run opens nothing.
    if (IsQuietRun()) {
        CString line;
        line.Format("%s: %s not opened in a quiet run", m_strCaption, m_strFile);
        theLog.AppendLogLine(line, false, false);
        return IDCANCEL;
    }
    if (!m_bDontAsk) return CDialogBase::DoModal();
    try {
        OpenFile(m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr);
    } catch (...) {
        ReportCurrentException();
    }
    return IDOK;
}

void CProgramsToRunDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, IDC_PROGRAM_PATH, m_strProgram);
    DDX_Radio(dx, IDC_USE_DEFAULT_PROGRAM, m_nHow);
    DDX_Check(dx, IDC_PROGRAM_DONT_ASK, m_bDontAsk);
}

BOOL CProgramsToRunDlg::OnInitDialog() {
    try {
        CDialogBase::OnInitDialog();
        static const UINT kLayout[][2] = {{IDC_PROGRAM_PATH, 0x80},
                                          {IDOK, 0x0A},
                                          {IDCANCEL, 0x0A},
                                          {IDC_PROGRAM_BROWSE, 0x09},
                                          {IDC_USE_DEFAULT_PROGRAM, 0x05},
                                          {IDC_USE_OTHER_PROGRAM, 0x05},
                                          {IDC_PROGRAM_SEPARATOR, 0x86}};
        InitLayout(kLayout, std::size(kLayout));
        SetWindowText(m_strCaption);
        EnableProgramControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void CProgramsToRunDlg::EnableProgramControls() {
    const bool other = m_nHow == PROGRAM_TO_RUN_OTHER;
    if (CWnd* path = GetDlgItem(IDC_PROGRAM_PATH)) path->EnableWindow(other);
    if (CWnd* browse = GetDlgItem(IDC_PROGRAM_BROWSE)) browse->EnableWindow(other);
}

void CProgramsToRunDlg::OnUseDefaultProgram() {
    UpdateData(TRUE);
    m_strProgram.Empty();
    UpdateData(FALSE);
    EnableProgramControls();
}

void CProgramsToRunDlg::OnUseOtherProgram() {
    UpdateData(TRUE);
    EnableProgramControls();
}

void CProgramsToRunDlg::OnBrowse() {
    try {
        UpdateData(TRUE);
        CFileDialog dlg(TRUE, nullptr, m_strProgram.IsEmpty() ? nullptr : m_strProgram.GetString(),
                        OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "All Files (*.*)|*.*|", this);
        if (dlg.DoModal() != IDOK) return;
        m_strProgram = dlg.GetPathName();
        UpdateData(FALSE);
    } catch (...) {
        ReportCurrentException();
    }
}

void CProgramsToRunDlg::OpenFile(HWND window) {
    ProgramToRun choice;
    choice.Program = m_strProgram;
    choice.How = m_nHow;
    StoreProgramToRunChoice(m_strKind, choice);
    if (m_hWnd) ShowWindow(SW_HIDE);
    OpenFileWithProgramToRun(window, m_strFile, choice);
    StoreProgramToRunDontAsk(m_strKind, m_bDontAsk != FALSE);
}

void CProgramsToRunDlg::OnOK() {
    try {
        if (!UpdateData(TRUE)) return;
        OpenFile(GetSafeHwnd());
    } catch (...) {
        ReportCurrentException();
    }
    EndDialog(IDOK);
}
