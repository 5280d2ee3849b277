// The assistant message dialog and the list of remembered messages.
#include "core/ui/AssistantMessageDlg.h"

#include <algorithm>
#include <iterator>

#include "core/AssistantMessage.h"
#include "core/RegistryKey.h"
#include "core/ui/CoreResources.h"

namespace {
// This marker goes in front of the stored text of a message that is not to be shown.
// CAssistantMessages::OnInitDialog compares and strips exactly three characters, so its length has
// to stay three.
const char* kSuppressed = TVLO_ASSISTANT_SUPPRESSED;

INT_PTR ShowMessageDialog(const char* text, bool question, bool& dontShowAgain) {
    CAssistantMessage dlg(text, question);
    // DoModal has to return before the tick is read, because m_bDontShowAgain gets its final value
    // from the data exchange that runs as the dialog closes.
    const INT_PTR result = dlg.DoModal();
    dontShowAgain = dlg.m_bDontShowAgain != FALSE;
    return result;
}

void ShowMessageList() {
    CAssistantMessages dlg(nullptr);
    dlg.DoModal();
}

// The table has static lifetime because InstallAssistantMessageWindows hands out its address; a
// local one would leave a dangling pointer.
const AssistantMessageWindows kWindows = {ShowMessageDialog, ShowMessageList};
}  // namespace

void InstallAssistantMessageWindows() { SetAssistantMessageWindows(&kWindows); }

// ---- the assistant message box ----

CAssistantMessage::CAssistantMessage(const char* text, bool question, CWnd* parent)
    : CDialog(IDD_ASSISTANT_MESSAGE, parent), m_strText(text), m_bQuestion(question) {
    RegisterCoreResources();
}

BOOL CAssistantMessage::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches m_label to its control; the label and
    // button steps below rely on that.
    CDialog::OnInitDialog();
    SetWindowText(GetAssistantApplicationName());
    m_label.SetBackgroundColour(RGB(255, 255, 255), false);
    m_label.m_nOffsetX = 6;
    m_label.m_nOffsetY = 6;
    SetDlgItemText(IDC_MESSAGE_TEXT, m_strText);
    if (m_bQuestion) {
        // For a question IDOK becomes the "No" button and IDCANCEL gives the opposite answer, so a
        // caller must not take IDOK for agreement. A plain message hides IDCANCEL and leaves one
        // button to close it.
        SetDlgItemText(IDOK, "&No");
        if (CWnd* yes = GetDlgItem(IDCANCEL)) yes->ShowWindow(SW_SHOW);
    } else {
        if (CWnd* yes = GetDlgItem(IDCANCEL)) yes->ShowWindow(SW_HIDE);
        SetDlgItemText(IDOK, "&Close");
    }
    return TRUE;
}

void CAssistantMessage::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_MESSAGE_TEXT, m_label);
    DDX_Check(dx, IDC_DONT_SHOW_AGAIN, m_bDontShowAgain);
}

void CAssistantMessage::OnCancel() {
    // Cancelling does not normally collect the controls. Without this call a ticked "don't show
    // again" box would be lost when the user leaves through IDCANCEL.
    UpdateData(TRUE);
    EndDialog(IDCANCEL);
}

// ---- the list of remembered messages ----

BEGIN_MESSAGE_MAP(CAssistantMessages, CDialogBase)
ON_WM_SIZE()
ON_BN_CLICKED(IDC_SHOW_ALL_MESSAGES, OnShowAll)
ON_BN_CLICKED(IDC_HIDE_ALL_MESSAGES, OnHideAll)
END_MESSAGE_MAP()

CAssistantMessages::CAssistantMessages(CWnd* parent) : CDialogBase(IDD_ASSISTANT_MESSAGES, parent) {
    RegisterCoreResources();
    // Any nonzero stored number becomes 1, so a stored 5 still gives a valid radio index. A
    // missing value gives 0, the IDC_CONTINUE_MESSAGES button.
    m_nFutureMessages =
        CRegistryKey().ReadInt(REG_PRODUCT_UTILITIES, AssistantMessageSection(), "FutureMessages", 0) != 0 ? 1 : 0;
}

void CAssistantMessages::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_ASSISTANT_MESSAGE_LIST, m_list);
    DDX_Radio(dx, IDC_CONTINUE_MESSAGES, m_nFutureMessages);
}

BOOL CAssistantMessages::OnInitDialog() {
    CDialogBase::OnInitDialog();
    static const UINT kLayout[][2] = {
        {IDC_ASSISTANT_MESSAGES_GROUP, ANCHOR_MOVE_DOWN},
        {IDC_ASSISTANT_MESSAGE_LIST, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN},
        {IDC_ASSISTANT_MESSAGES_NOTE, ANCHOR_STRETCH_RIGHT | ANCHOR_MOVE_DOWN},
        {IDOK, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
        {IDCANCEL, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
        {IDC_SHOW_ALL_MESSAGES, ANCHOR_MOVE_DOWN},
        {IDC_HIDE_ALL_MESSAGES, ANCHOR_MOVE_DOWN},
        {IDC_CONTINUE_MESSAGES, ANCHOR_MOVE_DOWN},
        {IDC_NO_MORE_MESSAGES, ANCHOR_MOVE_DOWN},
    };
    InitLayout(kLayout, static_cast<UINT>(std::size(kLayout)));
    m_list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    CRect client;
    // The client width is read after InitLayout, which may have restored a saved size. The two
    // columns then share the real width: at 400 pixels the second gets 353, and it never starts
    // below 40.
    GetClientRect(&client);
    m_list.InsertColumn(0, "Show", LVCFMT_LEFT, 45);
    m_list.InsertColumn(1, "Message", LVCFMT_LEFT, std::max(40, static_cast<int>(client.Width()) - 47));
    CRegistryKey reg;
    CStringArray names;
    reg.EnumValues(REG_PRODUCT_UTILITIES, names, AssistantMessageSection());
    for (int i = 0; i < names.GetSize(); ++i) {
        // The radio setting lives in the same section as the messages, so it must not turn up as a
        // row.
        if (names[i] == "FutureMessages") continue;
        CString text = reg.ReadString(REG_PRODUCT_UTILITIES, AssistantMessageSection(), names[i], "");
        // A text of the marker alone (or shorter) is a message, not a marked one.
        const bool suppressed = text.GetLength() > 3 && text.Left(3) == kSuppressed;
        // The list holds the bare text, and the suppressed state survives only as a cleared check
        // box. OnOK joins the two again.
        if (suppressed) text = text.Mid(3);
        int row = m_list.InsertItem(m_list.GetItemCount(), "");
        m_list.SetItemText(row, 1, text);
        m_list.SetCheck(row, !suppressed);
    }
    return TRUE;
}

void CAssistantMessages::OnSize(UINT type, int cx, int cy) {
    CDialogBase::OnSize(type, cx, cy);
    // A size message can arrive before DoDataExchange has attached the list, hence the test of the
    // handle.
    if (m_list.m_hWnd) m_list.SetColumnWidth(1, std::max(40, cx - 47));
}

void CAssistantMessages::OnShowAll() {
    // This changes ticks only. Nothing reaches the registry until OnOK, so cancelling the dialog
    // discards it.
    for (int i = 0; i < m_list.GetItemCount(); ++i) m_list.SetCheck(i, TRUE);
}

void CAssistantMessages::OnHideAll() {
    for (int i = 0; i < m_list.GetItemCount(); ++i) m_list.SetCheck(i, FALSE);
}

void CAssistantMessages::OnOK() {
    UpdateData(TRUE);
    CRegistryKey reg;
    const CString section = AssistantMessageSection();
    // An index other than 1, including -1 for no button selected, is stored as 0.
    reg.WriteInt(REG_PRODUCT_UTILITIES, section, "FutureMessages", m_nFutureMessages == 1 ? 1 : 0);
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        CString text = m_list.GetItemText(i, 1);
        // The key is made from the text without the marker, so ticking or clearing a row rewrites
        // the same value instead of adding a second one.
        reg.WriteString(REG_PRODUCT_UTILITIES, section, MakeMessageKey(text),
                        m_list.GetCheck(i) ? text : kSuppressed + text);
    }
    EndDialog(IDOK);
}
