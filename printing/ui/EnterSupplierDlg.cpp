// CEnterSupplier: the "Enter Supplier " dialog (284), its supplier search, and the report question that opens it.
#include "printing/ui/EnterSupplierDlg.h"

#include <iterator>

#include "core/ErrorReport.h"
#include "core/RegistryKey.h"
#include "database/DatabaseConnection.h"
#include "database/SqlQuoting.h"
#include "database/recordsets/CustomerAddressRecordset.h"
#include "platform/Utf8.h"
#include "platform/Window.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "resources/tvlo/EnterSupplierResource.h"

namespace {
#include "resources/tvlo/EnterSupplierDialogs.inc"

// Asks for one supplier ID, offers the last one used, and can complete a partly typed ID from the
// live suppliers in the database. Find fills the edit field only; OK is what copies the field into
// m_strSupplier and the registry. When a search gives several rows, the choice is handed to the
// function stored in g_picker, which has to be set before Find is of use. ChooseReportSupplier
// wraps the dialog behind a Yes/No question.
constexpr int kMaxSupplierLength = 50;

EnterSupplierPicker g_picker;

// Whether the edit takes the text whole: it counts UTF-16 units and would cut the rest off.
bool FitsTheField(const CString& text) {
    // Counting the bytes of the UTF-8 text would refuse IDs that fit: fifty "é" are 100 bytes but
    // only 50 units. A character outside the basic plane counts as two units.
    return Utf8ToUtf16(text.GetString()).size() <= static_cast<size_t>(kMaxSupplierLength);
}
}  // namespace

void SetEnterSupplierPicker(EnterSupplierPicker picker) { g_picker = std::move(picker); }

BEGIN_MESSAGE_MAP(CEnterSupplier, CDialog)
ON_BN_CLICKED(IDC_ES_FIND, OnFind)
END_MESSAGE_MAP()

CEnterSupplier::CEnterSupplier(CWnd* parent) : CDialog(IDD_ENTER_SUPPLIER, parent) {
    RegisterResourceTables(kEnterSupplierDialogs, std::size(kEnterSupplierDialogs));
    CRegistryKey reg;
    m_strSupplier = reg.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "LastSupplier", "");
}

BOOL CEnterSupplier::OnInitDialog() {
    CDialog::OnInitDialog();
    static_cast<CEdit*>(GetDlgItem(IDC_ES_SUPPLIER))->LimitText(kMaxSupplierLength);
    SetDlgItemText(IDC_ES_SUPPLIER, m_strSupplier);
    return TRUE;
}

void CEnterSupplier::OnOK() {
    m_strSupplier = GetDlgItemTextString(IDC_ES_SUPPLIER);
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_TVLO, "\\TVLO", "LastSupplier", m_strSupplier);
    CDialog::OnOK();
}

void CEnterSupplier::OnFind() {
    if (!g_picker) {
        AfxMessageBox("This command is not available yet.", MB_ICONINFORMATION);
        return;
    }
    const CString typed = GetDlgItemTextString(IDC_ES_SUPPLIER);
    CString found;
    bool taken = false;
    try {
        g_nErrorCode = -28401;
        CDatabaseConnection conn;
        if (!conn.IsOpen()) return;
        CTVLOAddress rows(&conn.m_database);
        // The parameters are bound by position, so their order must follow the question marks. The
        // escape character '!' has to be the one ContainsLikePattern uses, or a typed "%" or "_"
        // would act as a wildcard.
        rows.m_strFilter = "nType = ? AND nState = ? AND sBuyerID LIKE ? ESCAPE '!'";
        rows.m_params = {CDBValue::FromLong(CTVLOAddress::kSupplier), CDBValue::FromLong(CTVLOAddress::kLive),
                         CDBValue::FromText(ContainsLikePattern(typed))};
        if (rows.Open() && !(rows.IsBOF() && rows.IsEOF())) {
            // Stepping once past the first row tells whether there is a second. With one match
            // this reaches the end, several is false and that row is taken without asking;
            // otherwise the picker starts from the first row again.
            rows.MoveNext();
            const bool several = !rows.IsEOF();
            rows.MoveFirst();
            g_nErrorCode = -28402;
            // The picker works on this same recordset and may close it or run it to the end, so
            // its TRUE counts only while a current row remains.
            taken = !several || (g_picker(this, rows, conn) && rows.IsOpen() && !rows.IsEOF());
            // The ID is copied out here because the recordset and its connection end with the try
            // block.
            if (taken) found = rows.m_sBuyerID;
        }
    } catch (...) {
        ReportCurrentException();
        return;
    }
    if (!taken) {
        AfxMessageBox("No matching supplier found", MB_ICONINFORMATION);
        return;
    }
    // Cut short it would name another supplier, or none.
    if (!FitsTheField(found)) {
        CString text;
        text.Format("The supplier ID \"%s\" is longer than %d characters and cannot be entered here", found.GetString(),
                    kMaxSupplierLength);
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        return;
    }
    SetDlgItemText(IDC_ES_SUPPLIER, found);
}

// The caller's supplier is left untouched unless the result is true. A true result can still carry
// an empty identifier, since OK accepts an empty field.
bool ChooseReportSupplier(const char* question, CString& supplier) {
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
    CEnterSupplier dialog;
    if (dialog.DoModal() != IDOK) return false;
    supplier = dialog.m_strSupplier;
    return true;
}
