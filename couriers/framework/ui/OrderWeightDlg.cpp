// COrderWeightDlg: the notes, weight and size prompt of the courier runs.
#include "couriers/framework/ui/OrderWeightDlg.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/TextHelpers.h"
#include "couriers/framework/CourierPrompts.h"
#include "couriers/framework/ui/OrderWeightResources.h"
#include "database/BoundQuery.h"
#include "platform/ClassicNumbers.h"

namespace {

// Asks for an order's weight, its size, both, or a note, with one dialog class over four
// templates. The two flags given to the constructor pick the template and then decide which boxes
// are exchanged, laid out and checked, so the flags and the template must always agree. OnOK lets
// the dialog close only when each number asked for is above 0, and InstallOrderWeightPrompt offers
// the whole as a prompt that copies the members into the caller's answer.
UINT TemplateOf(bool askWeight, bool askSize) {
    // The case of both comes first, since either single test would also match it.
    if (askWeight && askSize) return IDD_ORDER_WEIGHT_SIZE;
    if (askWeight) return IDD_ORDER_WEIGHT;
    if (askSize) return IDD_ORDER_SIZE;
    return IDD_ORDER_NOTES;
}

// A number above 0 as the couriers read it ("." or "," as the decimal point).
bool IsPositiveNumber(CString& text) {
    // Works on the caller's own text, so a successful check also leaves it in its final form: "
    // 2,5 " becomes "2.5".
    text.Trim();
    text.Replace(',', '.');
    // The first and last point must be the same one. Without a point both searches give -1 and
    // agree; "1.2.3" gives 1 and 3 and is refused. The value is converted last, which rules out 0.
    return !text.IsEmpty() && IsNumericText(text) && text.Find('.') == text.ReverseFind('.') && AtofClassic(text) > 0;
}

}  // namespace

COrderWeightDlg::COrderWeightDlg(long orderSeq, bool askWeight, bool askSize, CWnd* parent)
    : CDialogBase(TemplateOf(askWeight, askSize), parent, TRUE, FALSE, FALSE),
      m_nOrderSeq(orderSeq),
      m_bAskWeight(askWeight),
      m_bAskSize(askSize) {
    // The templates have to be registered before the dialog is opened.
    RegisterOrderWeightResources();
}

void COrderWeightDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    // Only boxes that the chosen template contains may be exchanged, so the conditions here mirror
    // TemplateOf.
    if (!m_bAskWeight && !m_bAskSize) DDX_Text(dx, IDC_OW_NOTE, m_strNote);
    if (m_bAskWeight) DDX_Text(dx, IDC_OW_WEIGHT, m_strWeight);
    if (m_bAskSize) {
        DDX_Text(dx, IDC_OW_WIDTH, m_strWidth);
        DDX_Text(dx, IDC_OW_HEIGHT, m_strHeight);
        DDX_Text(dx, IDC_OW_DEPTH, m_strDepth);
    }
}

BOOL COrderWeightDlg::OnInitDialog() {
    try {
        CDialogBase::OnInitDialog();
        // The note template has a layout of its own and no order heading, so it is finished here.
        if (!m_bAskWeight && !m_bAskSize) {
            static const UINT kLayout[][2] = {{IDC_OW_NOTE_HINT, ANCHOR_STRETCH_RIGHT},
                                              {IDC_OW_NOTE, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN},
                                              {IDC_OW_NOTE_BLANK, ANCHOR_STRETCH_RIGHT | ANCHOR_MOVE_DOWN},
                                              {IDOK, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
                                              {IDCANCEL, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT}};
            InitLayout(kLayout, std::size(kLayout));
            return TRUE;
        }
        // One table serves the weight, the size and the combined template.
        static const UINT kLayout[][2] = {{IDC_OW_ORDER, ANCHOR_STRETCH_RIGHT},
                                          {IDC_OW_WEIGHT, ANCHOR_STRETCH_RIGHT},
                                          {IDC_OW_WIDTH, ANCHOR_STRETCH_RIGHT},
                                          {IDC_OW_HEIGHT, ANCHOR_STRETCH_RIGHT},
                                          {IDC_OW_DEPTH, ANCHOR_STRETCH_RIGHT},
                                          {IDOK, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
                                          {IDCANCEL, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT}};
        InitLayout(kLayout, std::size(kLayout));
        const char* what = m_bAskWeight && m_bAskSize ? "weight and size" : m_bAskWeight ? "weight" : "size";
        CString text;
        // A negative order number means that one answer is to serve the whole run, so there is no
        // order to look up.
        if (m_nOrderSeq < 0) {
            text.Format("Enter the %s for all the orders of this run", what);
        } else {
            // The order as the user knows it: its sales number, else its number.
            CString salesNumber;
            // A site that does not open is only logged: the heading then shows the number.
            const bool quiet = theLog.SetQuiet(true);
            CDatabaseConnection connection(TRUE);
            // Puts back the earlier state instead of simply switching quiet off, so a caller that
            // had already silenced the log keeps it so.
            theLog.SetQuiet(quiet);
            if (connection.IsOpen())
                QueryBound(connection, "SELECT sSalesNum FROM TOrder WHERE nOrderSeq = ?", {BoundLong(m_nOrderSeq)},
                           salesNumber, nullptr, TRUE);
            // Covers a connection that did not open, an order that was not found and an empty
            // sales number alike: order 1042 is then shown as "1042".
            if (salesNumber.IsEmpty()) salesNumber.Format("%ld", m_nOrderSeq);
            text.Format("Enter the %s of order %s", what, salesNumber.GetString());
        }
        SetDlgItemText(IDC_OW_ORDER, text);
    } catch (...) {
        // A failure here costs only the heading; the dialog still opens and can be answered.
        ReportCurrentException();
    }
    return TRUE;
}

void COrderWeightDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // One row for each number, with the flag that says whether it was asked for. For a note no
    // flag is set, so nothing is checked and even an empty note is accepted.
    struct {
        bool asked;
        CString* text;
        int id;
        const char* name;
    } fields[] = {{m_bAskWeight, &m_strWeight, IDC_OW_WEIGHT, "weight"},
                  {m_bAskSize, &m_strWidth, IDC_OW_WIDTH, "width"},
                  {m_bAskSize, &m_strHeight, IDC_OW_HEIGHT, "height"},
                  {m_bAskSize, &m_strDepth, IDC_OW_DEPTH, "depth"}};
    for (auto& field : fields) {
        if (!field.asked || IsPositiveNumber(*field.text)) continue;
        CString text;
        text.Format("Please enter the %s as a number above 0", field.name);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* control = GetDlgItem(field.id)) control->SetFocus();
        // Returning without the base call keeps the dialog open at the first box that fails.
        return;
    }
    // The numbers as the couriers read them.
    UpdateData(FALSE);
    // MFC's own OnOK reads the boxes into the members again. The corrected texts had to be written
    // back first, or a typed "2,5" would replace the "2.5" in the member.
    CDialogBase::OnOK();
}

void InstallOrderWeightPrompt() {
    CourierPrompts prompts;
    prompts.askOrderWeight = [](long orderSeq, bool askWeight, bool askSize, OrderWeightAnswer& answer) {
        COrderWeightDlg dialog(orderSeq, askWeight, askSize);
        // Any result but IDOK leaves the answer untouched.
        if (dialog.DoModal() != IDOK) return false;
        // All five texts are copied whatever was asked; those not asked for still have the value
        // the dialog started with.
        answer.weight = dialog.m_strWeight;
        answer.width = dialog.m_strWidth;
        answer.height = dialog.m_strHeight;
        answer.depth = dialog.m_strDepth;
        answer.note = dialog.m_strNote;
        return true;
    };
    AddCourierPrompts(prompts);
}
