// "Computers logged on" (messages to other computers, requests to the
// automation program) and the dialog shown when an order is in use elsewhere.
#include "core/ui/LoggedOnDialogs.h"

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/RecordFiles.h"
#include "core/RegistryKey.h"
#include "core/ui/ServiceResources.h"

namespace {
// Lets the user post text to other computers or a coded request to the automation program, and
// asks what to do when an order is being edited elsewhere. CLoggedOnDlg writes through two queue
// objects handed in by its caller, either of which may be null, and FormatQueueMessage builds the
// record for both. COrderInUseDlg posts nothing itself: it collects the answer, the ticks and the
// message in its members for the caller. Both dialogs keep their last texts in the registry,
// storing them on OK and reading them in the constructor.
const char* const kRequestNames[] = {"Run Default Task", "Pause Scheduler", "Restart Scheduler"};
// Runs parallel to kRequestNames, as the combo box index picks the code: index 1, "Pause
// Scheduler", sends "PWS". A new request needs an entry at the same place in both arrays.
const char* const kRequestCodes[] = {"DLR", "PWS", "SRT"};
const char* const kQueueInUse =
    "The message can not be sent. The message file is in use by another computer, please try again";

CString ReadSetting(const char* name, const char* defaultValue) {
    return CRegistryKey().ReadString(REG_PRODUCT_TVLO, "", name, defaultValue);
}
}  // namespace

// Target "PC2", sender "PC1" and text "Hi" give "PC2||PC1~~Hi".
CString FormatQueueMessage(const CString& target, const CString& sender, const CString& text) {
    CString message;
    message.Format("%s||%s~~%s", (const char*)target, (const char*)sender, (const char*)text);
    return message;
}

// ---- computers logged on ----

BEGIN_MESSAGE_MAP(CLoggedOnDlg, CDialogBase)
ON_BN_CLICKED(IDC_SEND_MESSAGE, OnSend)
ON_BN_CLICKED(IDC_RUN_REQUEST, OnRun)
ON_BN_CLICKED(IDC_RESET_LOGGED_ON, OnReset)
ON_BN_CLICKED(IDC_ALLOW_AUTOMATION, OnAllowAutomation)
ON_EN_CHANGE(IDC_LOGGED_ON_MESSAGE, UpdateSendButton)
ON_LBN_SELCHANGE(IDC_LOGGED_ON_LIST, UpdateSendButton)
END_MESSAGE_MAP()

CLoggedOnDlg::CLoggedOnDlg(const char* folder, CMessageQueueFile* messageQueue, CMessageQueueFile* requestQueue,
                           const CStringArray& computerNames, int allowAutomation, CWnd* parent)
    : CDialogBase(IDD_LOGGED_ON, parent),
      m_pMessageQueue(messageQueue),
      m_pRequestQueue(requestQueue),
      m_strFolder(folder ? folder : ""),
      m_bAllowAutomation(allowAutomation) {
    // The templates must be registered before the dialog is created from IDD_LOGGED_ON.
    RegisterServiceResources();
    m_arrComputerNames.Copy(computerNames);
    // Set before the dialog opens, so the first data exchange shows it in the edit box.
    m_strMessage = ReadSetting("LastMessageSent", "");
}

void CLoggedOnDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_AUTOMATION_REQUEST, m_comboRequest);
    DDX_Control(dx, IDC_LOGGED_ON_LIST, m_listComputers);
    DDX_Text(dx, IDC_LOGGED_ON_MESSAGE, m_strMessage);
    // Has to follow the DDX_Text of the same field, because the check applies to the control
    // exchanged last.
    DDV_MaxChars(dx, m_strMessage, 100);
    DDX_CBIndex(dx, IDC_AUTOMATION_REQUEST, m_nRequestIndex);
    DDX_Check(dx, IDC_ALLOW_AUTOMATION, m_bAllowAutomation);
}

BOOL CLoggedOnDlg::OnInitDialog() {
    // Runs first because the data exchange in it attaches m_listComputers and m_comboRequest,
    // which are used below.
    CDialogBase::OnInitDialog();
    // The list takes the growth; the message and automation groups below it
    // move down with the bottom edge and widen, their buttons keep to the right.
    static const UINT kLayout[][2] = {{IDC_LOGGED_ON_LIST, 0x180},   {IDOK, 0xA},
                                      {IDC_COMPUTERS_GROUP, 0x86},   {IDC_REQUEST_GROUP, 0x86},
                                      {IDC_SEND_MESSAGE, 0xA},       {IDC_LOGGED_ON_MESSAGE, 0x86},
                                      {IDC_RESET_LOGGED_ON, 0x6},    {IDC_REQUEST_LABEL, 0x6},
                                      {IDC_RUN_REQUEST, 0xA},        {IDC_ALLOW_AUTOMATION, 0x6},
                                      {IDC_AUTOMATION_REQUEST, 0x86}};
    InitLayout(kLayout, std::size(kLayout));
    // Stops typing at the same 100 characters that DoDataExchange checks.
    if (CWnd* edit = GetDlgItem(IDC_LOGGED_ON_MESSAGE)) edit->SendMessage(EM_LIMITTEXT, 100);
    for (int i = 0; i < m_arrComputerNames.GetSize(); ++i) m_listComputers.AddString(m_arrComputerNames[i]);
    if (m_listComputers.GetCount() > 0) m_listComputers.SetCurSel(0);
    for (const char* name : kRequestNames) m_comboRequest.AddString(name);
    // m_nRequestIndex starts at -1, so the first exchange selects nothing; the first request is
    // chosen here once the names are in.
    m_comboRequest.SetCurSel(0);
    // The two handlers are called directly to give the buttons their first state, before the user
    // has changed anything.
    OnAllowAutomation();
    UpdateSendButton();
    return TRUE;
}

// Send needs both a text and at least one selected computer, so this runs on every change of
// either and after the list is filled or emptied.
void CLoggedOnDlg::UpdateSendButton() {
    const bool text = !GetDlgItemTextString(IDC_LOGGED_ON_MESSAGE).IsEmpty();
    const bool selected = m_listComputers.SendMessage(LB_GETSELCOUNT) > 0;
    if (CWnd* send = GetDlgItem(IDC_SEND_MESSAGE)) send->EnableWindow(text && selected);
}

void CLoggedOnDlg::OnAllowAutomation() {
    const BOOL allow = IsDlgButtonChecked(IDC_ALLOW_AUTOMATION) != 0;
    m_comboRequest.EnableWindow(allow);
    if (CWnd* run = GetDlgItem(IDC_RUN_REQUEST)) run->EnableWindow(allow);
}

// Posts one record for each selected computer, with the same sender and text. A full or locked
// queue ends the loop at once: with three selected and the second refused, the first keeps its
// message, the third gets none and "Message sent" is not shown.
void CLoggedOnDlg::OnSend() {
    try {
        g_nErrorCode = 110601;
        // A text over the limit fails the exchange, and the dialog stays open with nothing posted.
        if (!UpdateData(TRUE) || !m_pMessageQueue) return;
        const CString sender = GetUserAndComputerName(false);
        for (int i = 0; i < m_listComputers.GetCount(); ++i) {
            // LB_GETSEL gives a positive value for a selected row, 0 for an unselected one and a
            // negative one on error.
            if (m_listComputers.SendMessage(LB_GETSEL, static_cast<WPARAM>(i)) <= 0) continue;
            CString computer;
            m_listComputers.GetText(i, computer);
            const int result = m_pMessageQueue->Post(m_strFolder, FormatQueueMessage(computer, sender, m_strMessage));
            if (result == RECORD_FILE_FULL) {
                AfxMessageBox("The message can not be sent. There are too many messages waiting to be read", MB_OK);
                return;
            }
            if (result == RECORD_FILE_LOCKED) {
                AfxMessageBox(kQueueInUse, MB_OK);
                return;
            }
        }
        ShowAssistantMessage("Message sent");
    } catch (...) {
        ReportCurrentException();
    }
}

void CLoggedOnDlg::OnRun() {
    try {
        g_nErrorCode = 110602;
        if (!UpdateData(TRUE) || !m_pRequestQueue) return;
        // A combo box without a selection gives -1, which must not reach the array.
        if (m_nRequestIndex < 0 || m_nRequestIndex >= static_cast<int>(std::size(kRequestCodes))) return;
        // The fixed target takes the place of a computer name and the code that of the text, as in
        // "!TVLO!||PC1~~DLR".
        const CString request =
            FormatQueueMessage(TVLO_AUTOMATION_TARGET, GetUserAndComputerName(false), kRequestCodes[m_nRequestIndex]);
        // An empty folder lets this post through the update throttle.
        m_pRequestQueue->SetFolder("");
        const int result = m_pRequestQueue->Post(m_strFolder, request);
        if (result == RECORD_FILE_FULL) AfxMessageBox("There are already too many requests for Automation", MB_OK);
        else if (result == RECORD_FILE_LOCKED) AfxMessageBox(kQueueInUse, MB_OK);
        else ShowAssistantMessage("The Automation task request has been made");
    } catch (...) {
        ReportCurrentException();
    }
}

void CLoggedOnDlg::OnReset() {
    try {
        g_nErrorCode = 110603;
        // No is the default button, so pressing Enter by habit does not reset anything.
        if (AfxMessageBox("Are you sure that you want to reset the Logged on Users?", MB_YESNO | MB_DEFBUTTON2) !=
            IDYES)
            return;
        if (m_pMessageQueue) {
            // A queue that has not posted yet learns the site folder first.
            if (m_pMessageQueue->m_strFolder.IsEmpty()) m_pMessageQueue->SetFolder(m_strFolder);
            m_pMessageQueue->DeleteRegisterFile();
        }
        // The list is emptied even without a message queue. No row is selected afterwards, so the
        // update below disables Send.
        m_listComputers.ResetContent();
        UpdateSendButton();
    } catch (...) {
        ReportCurrentException();
    }
}

// Sends nothing; it keeps the text for the next opening. The exchange also leaves the automation
// tick in m_bAllowAutomation, where the caller can read it after the dialog closes.
void CLoggedOnDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    CRegistryKey().WriteString(REG_PRODUCT_TVLO, "", "LastMessageSent", m_strMessage);
    EndDialog(IDOK);
}

// ---- order in use ----

BEGIN_MESSAGE_MAP(COrderInUseDlg, CDialogBase)
ON_BN_CLICKED(IDC_SEND_LOCK_MESSAGE, OnSendMessageTicked)
END_MESSAGE_MAP()

COrderInUseDlg::COrderInUseDlg(const char* otherComputer, CWnd* parent, bool takeOver)
    : CDialogBase(IDD_ORDER_IN_USE, parent), m_bTakeOver(takeOver) {
    RegisterServiceResources();
    // The dialog has two forms. With takeOver the user is about to change the order regardless;
    // without it, the question is whether to ask the other computer.
    if (takeOver) m_strPrompt.Format("You are going to change an order currently being changed by %s", otherComputer);
    else
        m_strPrompt.Format(
            "This order is being changed by %s\n\nWould you like to tell them that you want to change this order?",
            otherComputer);
    // Each form has its own stored text, so editing one does not alter the other. OnOK picks the
    // name by the same flag.
    m_strMessage = takeOver ? ReadSetting("LockMessageToSend2", "I am now editing this order")
                            : ReadSetting("LockMessageToSend", "I would like to change the order that you are editing");
    // The ticks belong to the take-over form. In the other form they stay 0.
    if (takeOver) {
        CRegistryKey reg;
        m_bEditAnyway = reg.ReadBool(REG_PRODUCT_TVLO, "", "LockOrderNow", false) ? 1 : 0;
        m_bSendMessage = reg.ReadBool(REG_PRODUCT_TVLO, "", "SendLockMessageNow", false) ? 1 : 0;
    }
}

void COrderInUseDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Text(dx, IDC_ORDER_IN_USE_PROMPT, m_strPrompt);
    DDX_Text(dx, IDC_LOGGED_ON_MESSAGE, m_strMessage);
    DDX_Check(dx, IDC_EDIT_ANYWAY, m_bEditAnyway);
    DDX_Check(dx, IDC_SEND_LOCK_MESSAGE, m_bSendMessage);
}

BOOL COrderInUseDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    // One template serves both forms, so the title and button texts are set here. In the asking
    // form Yes is IDOK and No is IDCANCEL.
    if (m_bTakeOver) {
        SetWindowText("The order is currently being edited");
        SetDlgItemText(IDOK, "OK");
        SetDlgItemText(IDCANCEL, "Cancel");
    } else {
        SetWindowText("Send a message to the PC that is editing the order");
        SetDlgItemText(IDOK, "&Yes");
        SetDlgItemText(IDCANCEL, "&No");
    }
    for (int id : {IDC_EDIT_ANYWAY, IDC_SEND_LOCK_MESSAGE})
        if (CWnd* check = GetDlgItem(id)) check->ShowWindow(m_bTakeOver ? SW_SHOW : SW_HIDE);
    // Sets the first state of the edit box from the tick that the exchange has just put in place.
    OnSendMessageTicked();
    return TRUE;
}

void COrderInUseDlg::OnSendMessageTicked() {
    // When asking, the message is the point of the dialog and stays editable. When taking over, it
    // can be edited only while the tick to send it is set.
    const BOOL enable = !m_bTakeOver || IsDlgButtonChecked(IDC_SEND_LOCK_MESSAGE) != 0;
    if (CWnd* edit = GetDlgItem(IDC_LOGGED_ON_MESSAGE)) edit->EnableWindow(enable);
}

// The exchange comes first, as the values written are the members it fills. When it fails, nothing
// is stored and the dialog stays open.
void COrderInUseDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_TVLO, "", m_bTakeOver ? "LockMessageToSend2" : "LockMessageToSend", m_strMessage);
    reg.WriteBool(REG_PRODUCT_TVLO, "", "LockOrderNow", m_bEditAnyway != 0);
    reg.WriteBool(REG_PRODUCT_TVLO, "", "SendLockMessageNow", m_bSendMessage != 0);
    EndDialog(IDOK);
}
