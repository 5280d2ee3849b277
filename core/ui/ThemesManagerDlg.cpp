// The Themes Manager (dialog 2258): the list of themes to add, copy, edit, delete and enable; a row's theme is
// shown as soon as the row changes, and the list is saved by OK only.
#include "core/ui/ThemesManagerDlg.h"

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ThemeStyles.h"
#include "core/ui/ThemeEditorDlg.h"
#include "core/ui/ThemeList.h"
#include "core/ui/ThemeLook.h"
#include "core/ui/ThemeProgramResources.h"

BEGIN_MESSAGE_MAP(CThemesManagerDlg, CDialog)
ON_BN_CLICKED(IDC_THEME_NEW, OnNew)
ON_BN_CLICKED(IDC_THEME_COPY, OnCopy)
ON_BN_CLICKED(IDC_THEME_EDIT, OnEdit)
ON_BN_CLICKED(IDC_THEME_DELETE, OnDelete)
ON_NOTIFY(NM_CLICK, IDC_THEME_LIST, OnListClick)
ON_NOTIFY(NM_DBLCLK, IDC_THEME_LIST, OnListDoubleClick)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_THEME_LIST, OnItemChanged)
END_MESSAGE_MAP()

CThemesManagerDlg::CThemesManagerDlg(CWnd* parent) : CDialog(IDD_THEMES_MANAGER, parent) {
    RegisterThemeProgramResources();
}

void CThemesManagerDlg::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_THEME_LIST, m_list); }

BOOL CThemesManagerDlg::OnInitDialog() {
    try {
        CDialog::OnInitDialog();
        m_bReady = false;
        FillThemeList(m_list);
        m_bReady = true;
        UpdateDeleteButton();
    } catch (...) {
        m_bReady = true;
        ReportCurrentException();
    }
    return TRUE;
}

int CThemesManagerDlg::SelectedRow() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

// The native look's row stays: it cannot be deleted.
void CThemesManagerDlg::UpdateDeleteButton() {
    const int row = SelectedRow();
    if (CWnd* button = GetDlgItem(IDC_THEME_DELETE))
        button->EnableWindow(row >= 0 && m_list.GetItemText(row, 1) != THEME_SYSTEM_STYLE);
}

void CThemesManagerDlg::OnListClick(NMHDR*, LRESULT* result) {
    UpdateDeleteButton();
    *result = 0;
}

void CThemesManagerDlg::OnListDoubleClick(NMHDR*, LRESULT* result) {
    OnEdit();
    *result = 0;
}

void CThemesManagerDlg::OnItemChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    if (!m_bReady || change->iItem < 0) return;
    try {
        // Selecting, ticking or unticking a row shows its theme at once.
        const CString styleFile = m_list.GetItemText(change->iItem, 1);
        const CString format = m_list.GetItemText(change->iItem, 2);
        if (styleFile != m_strShownFile || format != m_strShownFormat) {
            ShowThemeStyle(styleFile, format);
            m_strShownFile = styleFile;
            m_strShownFormat = format;
        }
        UpdateDeleteButton();
    } catch (...) {
        ReportCurrentException();
    }
}

bool CThemesManagerDlg::EditTheme(bool editing, int row, CString& name, CString& styleFile, CString& format) {
    CThemeEditorDlg editor(&m_list, editing, row, this);
    editor.m_strName = name;
    editor.m_strStyleFile = styleFile;
    editor.m_strFormat = format;
    if (editor.DoModal() != IDOK) return false;
    name = editor.m_strName;
    styleFile = editor.m_strStyleFile;
    format = editor.m_strFormat;
    return true;
}

void CThemesManagerDlg::AppendTheme(const CString& name, const CString& styleFile, const CString& format) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), name);
    m_list.SetItemText(row, 1, GetFileNameFromPath(styleFile));
    m_list.SetItemText(row, 2, format);
    m_list.SetCheck(row, TRUE);
}

void CThemesManagerDlg::OnNew() {
    try {
        CString name, styleFile, format;
        if (EditTheme(false, -1, name, styleFile, format)) AppendTheme(name, styleFile, format);
    } catch (...) {
        ReportCurrentException();
    }
}

void CThemesManagerDlg::OnCopy() {
    try {
        const int row = SelectedRow();
        if (row < 0) return;
        CString name = m_list.GetItemText(row, 0) + "_Copy";
        CString styleFile = m_list.GetItemText(row, 1);
        CString format = m_list.GetItemText(row, 2);
        if (EditTheme(false, -1, name, styleFile, format)) AppendTheme(name, styleFile, format);
    } catch (...) {
        ReportCurrentException();
    }
}

void CThemesManagerDlg::OnEdit() {
    try {
        const int row = SelectedRow();
        if (row < 0) return;
        CString name = m_list.GetItemText(row, 0);
        CString styleFile = m_list.GetItemText(row, 1);
        CString format = m_list.GetItemText(row, 2);
        if (!EditTheme(true, row, name, styleFile, format)) return;
        m_list.SetItemText(row, 0, name);
        m_list.SetItemText(row, 1, styleFile);
        m_list.SetItemText(row, 2, format);
        UpdateDeleteButton();
    } catch (...) {
        ReportCurrentException();
    }
}

void CThemesManagerDlg::OnDelete() {
    try {
        const int row = SelectedRow();
        if (row < 0 || m_list.GetItemText(row, 1) == THEME_SYSTEM_STYLE) return;
        m_list.DeleteItem(row);
        UpdateDeleteButton();
    } catch (...) {
        ReportCurrentException();
    }
}

void CThemesManagerDlg::OnOK() {
    try {
        m_bReady = false;
        SaveThemeList(m_list);
        m_bReady = true;
        EndDialog(IDOK);
    } catch (...) {
        m_bReady = true;
        ReportCurrentException();
    }
}
