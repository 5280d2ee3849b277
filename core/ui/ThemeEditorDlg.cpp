// The Theme Editor (dialog 353): one theme's name, style file and format, shown at once as they change.
#include "core/ui/ThemeEditorDlg.h"

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ThemeStyles.h"
#include "core/ui/ThemeLook.h"
#include "core/ui/ThemeProgramResources.h"
#include "platform/Window.h"
#include "platform/ui/FileDialog.h"

BEGIN_MESSAGE_MAP(CThemeEditorDlg, CDialog)
ON_BN_CLICKED(IDC_THEME_BROWSE, OnBrowse)
ON_EN_KILLFOCUS(IDC_THEME_STYLE_FILE, OnStyleFileKillFocus)
ON_CBN_SELCHANGE(IDC_THEME_FORMAT, OnFormatChange)
END_MESSAGE_MAP()

CThemeEditorDlg::CThemeEditorDlg(CListCtrl* themeList, bool editing, int row, CWnd* parent)
    : CDialog(IDD_THEME_EDITOR, parent), m_pThemeList(themeList), m_bEditing(editing), m_nRow(row) {
    RegisterThemeProgramResources();
}

void CThemeEditorDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Text(dx, IDC_THEME_NAME, m_strName);
    DDX_Text(dx, IDC_THEME_STYLE_FILE, m_strStyleFile);
    DDX_Control(dx, IDC_THEME_FORMAT, m_formats);
}

BOOL CThemeEditorDlg::OnInitDialog() {
    try {
        CDialog::OnInitDialog();
        ListFormats();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// The formats of the style file in the box; the one chosen before stays chosen when the file still holds it.
void CThemeEditorDlg::ListFormats() {
    CString remembered = m_strFormat;
    remembered.MakeUpper();
    m_formats.ResetContent();
    const CString styleFile = GetDlgItemTextString(IDC_THEME_STYLE_FILE);
    CStringArray formats;
    if (styleFile.IsEmpty() || !ListThemeStyleFormats(styleFile, formats)) return;
    for (int i = 0; i < formats.GetSize(); ++i) m_formats.AddString(formats[i]);
    int chosen = 0;
    for (int i = 0; i < formats.GetSize(); ++i) {
        if (formats[i] != remembered) continue;
        chosen = i;
        break;
    }
    m_formats.SetCurSel(chosen);
    m_formats.EnableWindow(m_formats.GetCount() > 1);
    UpdateData(TRUE);
    m_strFormat.Empty();
    if (m_formats.GetCount() > 0) m_formats.GetLBText(chosen, m_strFormat);
    ShowTheme();
}

void CThemeEditorDlg::ShowTheme() {
    if (m_strStyleFile == m_strShownFile && m_strFormat == m_strShownFormat) return;
    ShowThemeStyle(m_strStyleFile, m_strFormat);
    m_strShownFile = m_strStyleFile;
    m_strShownFormat = m_strFormat;
}

void CThemeEditorDlg::OnBrowse() {
    try {
        UpdateData(TRUE);
        const CString start =
            GetProgramFilePath("Themes/") + (m_strStyleFile.IsEmpty() ? CString("*.qss") : m_strStyleFile);
        CFileDialog dlg(TRUE, "*.qss", start, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                        "Style Files (*.qss)|*.qss|All Files (*.*)|*.*|", this);
        if (dlg.DoModal() != IDOK) return;
        m_strStyleFile = GetFileNameFromPath(dlg.GetPathName());
        SetDlgItemText(IDC_THEME_STYLE_FILE, m_strStyleFile);
        ListFormats();
    } catch (...) {
        ReportCurrentException();
    }
}

void CThemeEditorDlg::OnStyleFileKillFocus() {
    try {
        // The box also loses the focus when OK closes the dialog: the texts OK kept stay as they are.
        if (IsRunningModal()) ListFormats();
    } catch (...) {
        ReportCurrentException();
    }
}

void CThemeEditorDlg::OnFormatChange() {
    try {
        UpdateData(TRUE);
        int chosen = m_formats.GetCurSel();
        if (chosen < 0) chosen = 0;
        m_strFormat.Empty();
        if (chosen < m_formats.GetCount()) m_formats.GetLBText(chosen, m_strFormat);
        ShowTheme();
    } catch (...) {
        ReportCurrentException();
    }
}

void CThemeEditorDlg::OnOK() {
    try {
        UpdateData(TRUE);
        m_strName.Trim();
        m_strStyleFile.Trim();
        auto refuse = [this](const char* message, int control) {
            AfxMessageBox(message, MB_OK);
            if (CWnd* box = GetDlgItem(control)) box->SetFocus();
        };
        if (m_strName.IsEmpty()) return refuse("Please enter a name for this theme", IDC_THEME_NAME);
        if (m_strStyleFile.IsEmpty())
            return refuse("Please specify the style file for this theme", IDC_THEME_STYLE_FILE);
        for (int row = 0; m_pThemeList && row < m_pThemeList->GetItemCount(); ++row) {
            if (m_bEditing && row == m_nRow) continue;
            if (m_pThemeList->GetItemText(row, 0) == m_strName)
                return refuse("That theme name has already been used, please enter a different name", IDC_THEME_NAME);
        }
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}
