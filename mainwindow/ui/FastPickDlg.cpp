// CFastPickDlg: "Tarvello Order Processing FastPick".
#include "mainwindow/ui/FastPickDlg.h"

#include <algorithm>
#include <iterator>

#include "commands/FastPickOrders.h"
#include "commands/ProduceReport.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "database/DatabaseConnection.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "resources/tvlo/FastPickResource.h"
#include "views/ui/ScanBarcodes.h"

namespace {

#include "resources/tvlo/FastPickDialogs.inc"

// The constructor reads and SaveSettings writes under this key. A value name changed in only one
// of them makes the setting fall back to its default at the next opening.
constexpr const char* kSection = "\\QuickPick";

// Bits of the main window's available-features mask that the tasks need.
constexpr int kFeatureShip = 0x100;
// TaskAvailable asks for a nonzero overlap, so one of these four bits is enough: a mask holding
// just 0x2000 still allows viewing the order.
constexpr int kFeatureViewOrder = 0x800 | 0x1000 | 0x2000 | 0x10000;
constexpr int kFeatureInvoicesAndCouriers = 0x200000;
constexpr int kFeaturePackingLists = 0x400000;

int TaskFeature(UINT taskId) {
    switch (taskId) {
    case IDC_FP_PACKING_LIST: return kFeaturePackingLists;
    case IDC_FP_INVOICE:
    case IDC_FP_SEND_TO_COURIER: return kFeatureInvoicesAndCouriers;
    case IDC_FP_VIEW_ORDER: return kFeatureViewOrder;
    case IDC_FP_SHIP_ORDER: return kFeatureShip;
    // A mask of 0 overlaps with nothing, so with a main window an id that has no case here is
    // never available. A new task needs its own case.
    default: return 0;
    }
}

// Restores the program's FastPick flag and the log's indent at the end of the tasks.
class CTaskScope {
public:
    // The former value is kept rather than assumed false, because OnOK reads the same flag to
    // decide whether closing the dialog also closes the main window.
    CTaskScope() : m_bFastPick(RunOptions.bFastPick) {
        RunOptions.bFastPick = true;
        theLog.Indent(1);
    }
    ~CTaskScope() {
        theLog.Indent(-1);
        RunOptions.bFastPick = m_bFastPick;
    }
    CTaskScope(const CTaskScope&) = delete;
    CTaskScope& operator=(const CTaskScope&) = delete;

private:
    bool m_bFastPick;
};

}  // namespace

BEGIN_MESSAGE_MAP(CFastPickDlg, CDialogBase)
ON_BN_CLICKED(IDC_FP_USE_SCANNER, OnEnable)
ON_BN_CLICKED(IDC_FP_COMMENT_ON, OnEnable)
ON_BN_CLICKED(IDC_FP_TO_MEMO, OnStoreInMemoDetails)
ON_BN_CLICKED(IDC_FP_TO_CUSTOM, OnStoreInMemoDetails)
ON_BN_CLICKED(IDC_FP_ORDER_START_ON, OnStoreInMemoDetails)
ON_BN_CLICKED(IDC_FP_COMMENT_START_ON, OnStoreInMemoDetails)
ON_BN_CLICKED(IDC_FP_BY_ORDER, OnStoreInMemoDetails)
ON_BN_CLICKED(IDC_FP_BY_INVOICE, OnStoreInMemoDetails)
ON_BN_CLICKED(IDC_FP_RUN, OnScanOrdersToRunTasks)
END_MESSAGE_MAP()

CFastPickDlg::CFastPickDlg(CPellorisDlg* mainWindow, CWnd* parent)
    : CDialogBase(IDD_FAST_PICK, parent), m_pMain(mainWindow) {
    // A function-local static is initialised once, so the tables are registered by the first
    // dialog made and later ones skip it.
    static const bool registered = (RegisterResourceTables(kFastPickDialogs, std::size(kFastPickDialogs)), true);
    (void)registered;
    try {
        CRegistryKey reg;
        // The check members are int for the data exchange, so the stored bool becomes exactly 1 or
        // 0.
        auto flag = [&](const char* name, bool value) { return reg.ReadBool(REG_PRODUCT_TVLO, kSection, name, value) ? 1 : 0; };
        m_bUseScanner = flag("UseScanner", true);
        // Anything other than 1 in the registry counts as 0, so the radio pair gets a valid index.
        m_nFindBy = reg.ReadInt(REG_PRODUCT_TVLO, kSection, "OrderID", 0) == 1 ? 1 : 0;
        m_bUseOrderStart = flag("UseOrderStartCharacter", false);
        m_strOrderStart = reg.ReadString(REG_PRODUCT_TVLO, kSection, "OrderStartChars", "+");
        m_strOrderEnd = reg.ReadString(REG_PRODUCT_TVLO, kSection, "OrderEndChars", "+");
        m_bCommentEnabled = flag("Enable", false);
        m_bUseCommentStart = flag("UseCommentStartCharacter", false);
        m_strCommentStart = reg.ReadString(REG_PRODUCT_TVLO, kSection, "CommentStartChars", "%");
        m_strComment = reg.ReadString(REG_PRODUCT_TVLO, kSection, "Comment", "");
        m_strCommentEnd = reg.ReadString(REG_PRODUCT_TVLO, kSection, "CommentEndChars", "%");
        // The value holds the radio index, not what its name suggests: true is index 1, the custom
        // field, and false is index 0, the memo. SaveSettings writes it the same way round.
        m_nStoreMemo = flag("StoreMemo", true);
        // The registry holds the field number 1 to 50 and the combo an index from 0. A stored 7
        // gives index 6, while a stored 0 or 80 is clamped first and gives 0 or 49.
        m_nCustomField = std::clamp(reg.ReadInt(REG_PRODUCT_TVLO, kSection, "CustomID", 1), 1, 50) - 1;
        m_bPackingList = flag("PackingList", false);
        m_bPrintInvoice = flag("PrintInvoice", false);
        m_bViewOrder = flag("ViewOrder", false);
        m_bSendToCourier = flag("SendToCourier", false);
        m_bShipOrder = flag("ShipOrder", false);
    } catch (...) {
        // Members not yet read when an exception comes keep the defaults from their declarations,
        // so the dialog can still open.
        ReportCurrentException();
    }
}

void CFastPickDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Check(dx, IDC_FP_USE_SCANNER, m_bUseScanner);
    // The exchange takes the first button of the group and counts from it, so 0 is by order and 1
    // is by invoice. The memo and custom field pair below works alike.
    DDX_Radio(dx, IDC_FP_BY_ORDER, m_nFindBy);
    DDX_Check(dx, IDC_FP_ORDER_START_ON, m_bUseOrderStart);
    DDX_Text(dx, IDC_FP_ORDER_START, m_strOrderStart);
    DDX_Text(dx, IDC_FP_NUMBER, m_strOrderNumber);
    DDX_Text(dx, IDC_FP_ORDER_END, m_strOrderEnd);
    DDX_Check(dx, IDC_FP_COMMENT_ON, m_bCommentEnabled);
    DDX_Check(dx, IDC_FP_COMMENT_START_ON, m_bUseCommentStart);
    DDX_Text(dx, IDC_FP_COMMENT_START, m_strCommentStart);
    DDX_Text(dx, IDC_FP_COMMENT, m_strComment);
    DDX_Text(dx, IDC_FP_COMMENT_END, m_strCommentEnd);
    DDX_Radio(dx, IDC_FP_TO_MEMO, m_nStoreMemo);
    DDX_CBIndex(dx, IDC_FP_CUSTOM_FIELD, m_nCustomField);
    DDX_Check(dx, IDC_FP_PACKING_LIST, m_bPackingList);
    DDX_Check(dx, IDC_FP_INVOICE, m_bPrintInvoice);
    DDX_Check(dx, IDC_FP_VIEW_ORDER, m_bViewOrder);
    DDX_Check(dx, IDC_FP_SEND_TO_COURIER, m_bSendToCourier);
    DDX_Check(dx, IDC_FP_SHIP_ORDER, m_bShipOrder);
}

BOOL CFastPickDlg::OnInitDialog() {
    try {
        if (CWnd* combo = GetDlgItem(IDC_FP_CUSTOM_FIELD)) {
            // The numbers are added before the base OnInitDialog, so that they exist when the
            // exchange selects one by index. They go in as 1 to 50 in order because index plus 1
            // is used as the field number.
            for (int i = 1; i <= 50; ++i) {
                CString item;
                item.Format("%d", i);
                combo->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.GetString()));
            }
        }
        CDialogBase::OnInitDialog();
        static const UINT kLayout[][2] = {
            {IDC_FP_USE_SCANNER, 0},
            {IDC_FP_BY_ORDER, 0},
            {IDC_FP_BY_INVOICE, 0},
            {IDC_FP_NUMBER, 0},
            {IDC_FP_ORDER_START_ON, 0},
            {IDC_FP_ORDER_START, 0},
            {IDC_FP_ORDER_END_LABEL, 0},
            {IDC_FP_ORDER_END, 0},
            {IDC_FP_COMMENT_GROUP, ANCHOR_STRETCH_RIGHT},
            {IDC_FP_COMMENT_ON, 0},
            {IDC_FP_COMMENT, 0},
            {IDC_FP_COMMENT_START_ON, 0},
            {IDC_FP_COMMENT_START, 0},
            {IDC_FP_COMMENT_END_LABEL, 0},
            {IDC_FP_COMMENT_END, 0},
            {IDC_FP_TO_MEMO, 0},
            {IDC_FP_TO_CUSTOM, 0},
            {IDC_FP_CUSTOM_FIELD, 0},
            {IDC_FP_TASKS_GROUP, ANCHOR_STRETCH_RIGHT},
            {IDC_FP_PACKING_LIST, 0},
            {IDC_FP_INVOICE, 0},
            {IDC_FP_VIEW_ORDER, 0},
            {IDC_FP_SEND_TO_COURIER, 0},
            {IDC_FP_SHIP_ORDER, 0},
            {IDC_FP_EXPLANATION, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN},
            {IDC_FP_RUN, ANCHOR_MOVE_DOWN},
            {IDOK, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
        };
        InitLayout(kLayout, static_cast<UINT>(std::size(kLayout)));
        m_explanation.SubclassDlgItem(IDC_FP_EXPLANATION, this);
        m_explanation.SetBackgroundColour(RGB(255, 255, 151), false);
        UpdateControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

// Without a main window this answers yes for every task, so RunTasks checks m_pMain itself before
// the tasks that call into the window. With a mask of 0x100, only shipping is available.
bool CFastPickDlg::TaskAvailable(UINT taskId) const {
    return !m_pMain || (m_pMain->m_nFeaturesAvailable & TaskFeature(taskId)) != 0;
}

// Works from the members, not from the controls, so a click has to go through UpdateData(TRUE)
// first, as OnEnable does. Otherwise the controls would follow the state before the click.
void CFastPickDlg::UpdateControls() {
    const bool scanner = m_bUseScanner != 0, comment = m_bCommentEnabled != 0;
    auto show = [this](int id, bool on) {
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    auto enable = [this](int id, bool on) {
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
    };
    // Only the controls for start and end characters and the explanation depend on the scanner.
    // The number and comment edits stay visible, since typed orders need them too.
    for (int id : {IDC_FP_EXPLANATION, IDC_FP_ORDER_START_ON, IDC_FP_COMMENT_START_ON, IDC_FP_ORDER_END_LABEL,
                   IDC_FP_COMMENT_END_LABEL, IDC_FP_ORDER_START, IDC_FP_ORDER_END, IDC_FP_COMMENT_START,
                   IDC_FP_COMMENT_END})
        show(id, scanner);
    SetDlgItemText(IDC_FP_RUN, scanner ? "Scan Orders to Run Tasks" : "Run Tasks");
    for (int id : {IDC_FP_COMMENT_START_ON, IDC_FP_COMMENT, IDC_FP_COMMENT_END_LABEL, IDC_FP_COMMENT_END, IDC_FP_TO_MEMO,
                   IDC_FP_TO_CUSTOM})
        enable(id, comment);
    enable(IDC_FP_CUSTOM_FIELD, comment && m_nStoreMemo == 1);
    enable(IDC_FP_ORDER_START, m_bUseOrderStart != 0);
    enable(IDC_FP_COMMENT_START, m_bUseCommentStart != 0);
    // Disabling a check box does not clear its tick, which is why RunTasks asks TaskAvailable
    // again before it runs a task.
    for (int id : {IDC_FP_PACKING_LIST, IDC_FP_INVOICE, IDC_FP_VIEW_ORDER, IDC_FP_SEND_TO_COURIER, IDC_FP_SHIP_ORDER})
        enable(id, TaskAvailable(static_cast<UINT>(id)));
}

void CFastPickDlg::OnEnable() {
    UpdateData(TRUE);
    UpdateControls();
}

void CFastPickDlg::OnStoreInMemoDetails() { OnEnable(); }

// Stores the members as they are, so the callers bring them up to date first. The order number is
// not among the stored values. If a write throws, the values written before it remain.
void CFastPickDlg::SaveSettings() {
    try {
        CRegistryKey reg;
        auto flag = [&](const char* name, int value) { reg.WriteBool(REG_PRODUCT_TVLO, kSection, name, value != 0); };
        flag("UseScanner", m_bUseScanner);
        reg.WriteInt(REG_PRODUCT_TVLO, kSection, "OrderID", m_nFindBy);
        flag("UseOrderStartCharacter", m_bUseOrderStart);
        reg.WriteString(REG_PRODUCT_TVLO, kSection, "OrderStartChars", m_strOrderStart);
        reg.WriteString(REG_PRODUCT_TVLO, kSection, "OrderEndChars", m_strOrderEnd);
        flag("Enable", m_bCommentEnabled);
        flag("UseCommentStartCharacter", m_bUseCommentStart);
        reg.WriteString(REG_PRODUCT_TVLO, kSection, "CommentStartChars", m_strCommentStart);
        reg.WriteString(REG_PRODUCT_TVLO, kSection, "Comment", m_strComment);
        reg.WriteString(REG_PRODUCT_TVLO, kSection, "CommentEndChars", m_strCommentEnd);
        flag("StoreMemo", m_nStoreMemo);
        // The reverse of the constructor's step: index 6 is stored as 7. An index of -1, which a
        // combo without a selection gives, becomes 0 and is clamped to 1.
        reg.WriteInt(REG_PRODUCT_TVLO, kSection, "CustomID", std::clamp(m_nCustomField + 1, 1, 50));
        flag("PackingList", m_bPackingList);
        flag("PrintInvoice", m_bPrintInvoice);
        flag("ViewOrder", m_bViewOrder);
        flag("SendToCourier", m_bSendToCourier);
        flag("ShipOrder", m_bShipOrder);
    } catch (...) {
        ReportCurrentException();
    }
}

FastPickScanSettings CFastPickDlg::GetScanSettings() const {
    FastPickScanSettings s;
    s.commentEnabled = m_bCommentEnabled != 0;
    s.useCommentStart = m_bUseCommentStart != 0;
    s.useOrderStart = m_bUseOrderStart != 0;
    s.commentStart = m_strCommentStart;
    s.commentEnd = m_strCommentEnd;
    s.orderStart = m_strOrderStart;
    s.orderEnd = m_strOrderEnd;
    return s;
}

// The member and the control are set together because RunTasks reads the member without an
// UpdateData of its own. Before the window exists only the member is set, and the first exchange
// shows it.
void CFastPickDlg::SetComment(const CString& comment) {
    m_strComment = comment;
    if (m_hWnd) SetDlgItemText(IDC_FP_COMMENT, m_strComment);
}

void CFastPickDlg::SetOrderNumber(const CString& number) {
    m_strOrderNumber = number;
    if (m_hWnd) SetDlgItemText(IDC_FP_NUMBER, m_strOrderNumber);
}

void CFastPickDlg::OnScanOrdersToRunTasks() {
    try {
        // Needed on both paths: RunTasks and GetScanSettings read the members, so without it they
        // would use the values from before the last edit. With the scanner off, the typed number
        // is run once and no scan window opens.
        UpdateData(TRUE);
        if (!m_bUseScanner) {
            RunTasks();
            return;
        }
        CScanBarcodes scan(this, this);
        scan.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}

void CFastPickDlg::PrintDocument(long orderSeq, bool invoice) {
    // Each task prints what its name says, whatever the window's "print both" option.
    CReportRequest request;
    request.kind = 1;
    request.orderIds.Format("%ld", orderSeq);
    // The two flags are always opposite, so one call prints one document. RunTasks calls twice
    // when both are ticked.
    request.invoice = invoice;
    request.packingList = !invoice;
    request.batchRun = RunOptions.bBatch;
    const CReportOutcome outcome = ProduceReport(request);
    // The report is produced with or without a main window; only the follow-up needs one.
    if (m_pMain) m_pMain->FinishReportRun(request, outcome);
}

// Runs the ticked tasks on one order in a fixed order: packing list, invoice, view, courier,
// shipping, comment. An exception in one of them is reported and the remaining ones are skipped.
void CFastPickDlg::RunTasks() {
    try {
        SaveSettings();
        CDatabaseConnection db;
        // The typed text may be an order or an invoice number, but the result identifies the order
        // itself and is what all tasks use. A result below 1 means that no order was found.
        const long orderSeq = FindFastPickOrder(db, m_strOrderNumber, m_nFindBy == 1);
        theLog.AppendLogLine("--------------------------", false, false);
        CString line;
        if (orderSeq < 1) {
            line.Format("%s not found", m_strOrderNumber.GetString());
            theLog.AppendLogLine(line, false, false);
            return;
        }
        // Made after the not-found return, so only real tasks run with the flag and the indent.
        // Its destructor also runs when a task throws, before the catch block reports the
        // exception.
        CTaskScope scope;
        line.Format("%s found", m_strOrderNumber.GetString());
        theLog.AppendLogLine(line, false, false);
        CString id;
        id.Format("%ld", orderSeq);
        // The tick alone is not enough, as it may come from the registry while the window's mask
        // no longer allows the task.
        auto chosen = [this](int checked, UINT task) { return checked && TaskAvailable(task); };
        if (chosen(m_bPackingList, IDC_FP_PACKING_LIST)) {
            theLog.AppendLogLine("Printing Packing List", false, false);
            PrintDocument(orderSeq, false);
        }
        if (chosen(m_bPrintInvoice, IDC_FP_INVOICE)) {
            theLog.AppendLogLine("Printing Invoice", false, false);
            PrintDocument(orderSeq, true);
        }
        if (m_pMain && chosen(m_bViewOrder, IDC_FP_VIEW_ORDER)) {
            theLog.AppendLogLine("Displaying Order", false, false);
            m_pMain->OpenOrderDetailsOf(orderSeq, -1, this);
        }
        if (m_pMain && chosen(m_bSendToCourier, IDC_FP_SEND_TO_COURIER)) {
            theLog.AppendLogLine("Sending to Courier", false, false);
            m_pMain->SendToCouriers(id);
        }
        if (m_pMain && chosen(m_bShipOrder, IDC_FP_SHIP_ORDER)) {
            theLog.AppendLogLine("Shipping Order", false, false);
            m_pMain->ShipOrdersInSelection(id);
        }
        if (m_bCommentEnabled) {
            theLog.AppendLogLine("Adding Comment : " + m_strComment, false, false);
            // The radio decides between memo and custom field; the field number is passed in both
            // cases, index 4 going as 5.
            StoreFastPickComment(db, orderSeq, m_strComment, m_nStoreMemo == 0, m_nCustomField + 1);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void CFastPickDlg::OnOK() {
    try {
        UpdateData(TRUE);
        SaveSettings();
        // CTaskScope puts the flag back after each run, so having run tasks does not by itself
        // make closing this dialog close the main window.
        if (RunOptions.bFastPick && m_pMain) {
            m_pMain->m_bDoNotSave = true;
            // Posted, not sent: the message waits in the queue until this handler has returned, so
            // EndDialog comes before the main window's close.
            m_pMain->PostMessage(WM_CLOSE);
        }
    } catch (...) {
        ReportCurrentException();
    }
    // Outside the try block, so the dialog closes even when saving the settings failed.
    EndDialog(IDOK);
}

// The window's only button is "Close": Escape and the close box close it the same way, settings kept.
void CFastPickDlg::OnCancel() { OnOK(); }
