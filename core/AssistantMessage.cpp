#include "core/AssistantMessage.h"

#include <cstring>
#include <mutex>

#include "core/CoreResources.h"
#include "core/RegistryKey.h"
#include "platform/Time.h"

namespace {
std::mutex g_mutex;
bool g_batch = false;
CString g_appName = "Tarvello Order Processing";
const char* kSuppressed = "<|>";

bool IsSuppressedText(const CString& text) { return text.GetLength() > 3 && text.Left(3) == kSuppressed; }
}  // namespace

void SetAssistantBatchMode(bool batch) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_batch = batch;
}
bool IsAssistantBatchMode() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_batch;
}
void SetAssistantApplicationName(const char* name) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_appName = name;
}
CString GetAssistantApplicationName() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_appName;
}
CString AssistantMessageSection() { return "\\" + GetAssistantApplicationName(); }

CString MakeMessageKey(const char* text) {
    CString key;
    const int length = static_cast<int>(std::strlen(text ? text : ""));
    for (int i = 0; i < length; i += 3) {
        char c = text[i];
        if (c != '\r' && c != '\n' && c != ' ' && c != '\t') key += c;
    }
    return key;
}

bool ShowAssistantMessage(const char* text, bool* answer) {
    if (IsAssistantBatchMode()) return true;
    const CString name = MakeMessageKey(text);
    const CString section = AssistantMessageSection();
    CRegistryKey reg;
    CString stored;
    for (int i = 0; i < 4; ++i) {
        stored = reg.ReadString(REG_PRODUCT_UTILITIES, section, name, "");
        Sleep(1);
        if (!stored.IsEmpty()) break;
    }
    const bool show = !IsSuppressedText(stored);
    const bool allOff = reg.ReadInt(REG_PRODUCT_UTILITIES, section, "FutureMessages", 0) != 0;
    if (!show) return true;

    CAssistantMessage dlg(text, answer != nullptr);
    INT_PTR result = -1;
    if (!allOff) result = dlg.DoModal();
    CString value = text ? text : "";
    if (dlg.m_bDontShowAgain || allOff) value = kSuppressed + value;
    reg.WriteString(REG_PRODUCT_UTILITIES, section, name, value);
    if (answer && !allOff) *answer = result == IDCANCEL;
    return false;
}

void ShowAssistantMessagesDialog() {
    CAssistantMessages dlg(nullptr);
    dlg.DoModal();
}

CString FormatSystemError(const char* text, DWORD errorCode) {
    // The system's texts of the codes this system meets.
    static const struct { DWORD code; const char* message; } kMessages[] = {
        {0, "The operation completed successfully.\r\n"},
        {2, "The system cannot find the file specified.\r\n"},
        {3, "The system cannot find the path specified.\r\n"},
        {5, "Access is denied.\r\n"},
        {6, "The handle is invalid.\r\n"},
        {8, "Not enough memory resources are available to process this command.\r\n"},
        {32, "The process cannot access the file because it is being used by another process.\r\n"},
        {80, "The file exists.\r\n"},
        {87, "The parameter is incorrect.\r\n"},
        {112, "There is not enough space on the disk.\r\n"},
        {183, "Cannot create a file when that file already exists.\r\n"},
        {1013, "The configuration registry key could not be written.\r\n"},
        {12002, "The operation timed out\r\n"},
        {12007, "The server name or address could not be resolved\r\n"},
        {12029, "A connection with the server could not be established\r\n"},
    };
    CString message;
    for (const auto& m : kMessages)
        if (m.code == errorCode) message = m.message;
    if (message.IsEmpty()) message.Format("Unknown error %lu.\r\n", static_cast<unsigned long>(errorCode));
    message.Replace(".\r\n", "");
    CString out;
    out.Format("%s [%s]", text ? text : "", message);
    return out;
}

// ---- the assistant message box ----

CAssistantMessage::CAssistantMessage(const char* text, bool question, CWnd* parent)
    : CDialog(IDD_ASSISTANT_MESSAGE, parent), m_strText(text), m_bQuestion(question) {
    RegisterCoreResources();
}

BOOL CAssistantMessage::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(GetAssistantApplicationName());
    m_label.SetBackgroundColour(RGB(255, 255, 255), false);
    m_label.m_nOffsetX = 6;
    m_label.m_nOffsetY = 6;
    SetDlgItemText(IDC_MESSAGE_TEXT, m_strText);
    if (m_bQuestion) {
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
    UpdateData(TRUE);
    EndDialog(IDCANCEL);
}

// ---- the list of remembered messages ----

BEGIN_MESSAGE_MAP(CAssistantMessages, CDialog)
    ON_BN_CLICKED(IDC_SHOW_ALL_MESSAGES, OnShowAll)
    ON_BN_CLICKED(IDC_HIDE_ALL_MESSAGES, OnHideAll)
END_MESSAGE_MAP()

CAssistantMessages::CAssistantMessages(CWnd* parent) : CDialog(IDD_ASSISTANT_MESSAGES, parent) {
    RegisterCoreResources();
    m_nFutureMessages = CRegistryKey().ReadInt(REG_PRODUCT_UTILITIES, AssistantMessageSection(), "FutureMessages", 0) != 0 ? 1 : 0;
}

void CAssistantMessages::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_ASSISTANT_MESSAGE_LIST, m_list);
    DDX_Radio(dx, IDC_CONTINUE_MESSAGES, m_nFutureMessages);
}

BOOL CAssistantMessages::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(0, "Show", LVCFMT_LEFT, 45);
    m_list.InsertColumn(1, "Message", LVCFMT_LEFT, 400);
    CRegistryKey reg;
    CStringArray names;
    reg.EnumValues(REG_PRODUCT_UTILITIES, names, AssistantMessageSection());
    for (int i = 0; i < names.GetSize(); ++i) {
        if (names[i] == "FutureMessages") continue;
        CString text = reg.ReadString(REG_PRODUCT_UTILITIES, AssistantMessageSection(), names[i], "");
        const bool suppressed = text.Left(3) == kSuppressed;
        if (suppressed) text = text.Mid(3);
        int row = m_list.InsertItem(m_list.GetItemCount(), "");
        m_list.SetItemText(row, 1, text);
        m_list.SetCheck(row, !suppressed);
    }
    return TRUE;
}

void CAssistantMessages::OnShowAll() {
    for (int i = 0; i < m_list.GetItemCount(); ++i) m_list.SetCheck(i, TRUE);
}

void CAssistantMessages::OnHideAll() {
    for (int i = 0; i < m_list.GetItemCount(); ++i) m_list.SetCheck(i, FALSE);
}

void CAssistantMessages::OnOK() {
    UpdateData(TRUE);
    CRegistryKey reg;
    const CString section = AssistantMessageSection();
    reg.WriteInt(REG_PRODUCT_UTILITIES, section, "FutureMessages", m_nFutureMessages == 1 ? 1 : 0);
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        CString text = m_list.GetItemText(i, 1);
        reg.WriteString(REG_PRODUCT_UTILITIES, section, MakeMessageKey(text), m_list.GetCheck(i) ? text : kSuppressed + text);
    }
    EndDialog(IDOK);
}
