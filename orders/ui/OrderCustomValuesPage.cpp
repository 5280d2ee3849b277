// The "Custom values" page of the order details sheet: the order's fifty
// custom values, of which only those the user changed are written, and the
// renaming of a value's caption for the current view.
#include "orders/ui/OrderCustomValuesPage.h"

#include "core/RegistryKey.h"
#include "orders/OrderChangedFlags.h"
#include "orders/ui/CharacterLimits.h"
#include "orders/ui/CustomValueNameDlg.h"
#include "orders/ui/OrderDetailsResources.h"

namespace {
// Shows an order's custom values and writes back only the columns the user edited. LoadValues
// fills m_strLoaded with the database's values and m_strValue with what is shown; OnCommand marks
// edits in m_bValueChanged, and SaveValues uses the three together to build an INSERT or UPDATE. A
// save is refused if the row has appeared or vanished, or an edited column has changed, since the
// last load. Captions live in the shared CCustomValueNames object: a rename changes them there and
// sets a flag, but this page does not store them.
const char* kHideUnused = "HideUnusedCustom";

// "C1, C2, ..." of the columns, from the fixed column numbers.
CString ColumnList(const int* indexes, int count) {
    // Indexes are 0-based and columns 1-based, so {0, 4} gives "C1, C5". Only numbers enter the
    // SQL text, never user input.
    CString list;
    for (int i = 0; i < count; ++i) {
        CString column;
        column.Format("%sC%d", i ? ", " : "", indexes[i] + 1);
        list += column;
    }
    return list;
}
}  // namespace

COrderCustomValuesPage::COrderCustomValuesPage(COrderDetailsShared* shared, CCustomValueNames* names)
    : COrderDetailsPage(IDD_CUSTOM_VALUES_PAGE, shared, POSITION), m_pNames(names) {
    // Read here because LoadValues uses it to choose the visible rows before the user can touch
    // the box.
    m_bHideUnused = CRegistryKey().ReadBool(REG_PRODUCT_TVLO, "", kHideUnused, false) ? 1 : 0;
    SetOrderDetailChanged(ORDER_CUSTOM_VALUES_CHANGED, false);
    SetOrderDetailChanged(ORDER_CUSTOM_VALUE_NAMES_CHANGED, false);
}

void COrderCustomValuesPage::DoDataExchange(CDataExchange* dx) {
    COrderDetailsPage::DoDataExchange(dx);
    // The edit controls must have consecutive IDs, because the value index is added to the first
    // one. The length check is limited to edited values, so a long stored value the user never
    // touched can't block the page.
    for (int i = 0; i < TVLO_CUSTOM_VALUE_COUNT; ++i) {
        DDX_Text(dx, IDC_CUSTOM_VALUE_FIRST + i, m_strValue[i]);
        // A column holds 255 characters, whatever their bytes.
        if (m_bValueChanged[i]) DDV_MaxChars(dx, m_strValue[i], TVLO_CUSTOM_VALUE_MAX_CHARS);
    }
    DDX_Check(dx, IDC_HIDE_UNUSED_CUSTOM, m_bHideUnused);
    DDX_Control(dx, IDC_CUSTOM_VALUES_INFO, m_info);
}

BOOL COrderCustomValuesPage::OnInitDialog() {
    COrderDetailsPage::OnInitDialog();
    m_info.SetBackgroundColour(RGB(255, 255, 151), true);
    LoadValues();
    // Called directly to put the focus on the first visible edit once LoadValues has hidden the
    // unused ones.
    OnSetActive();
    return TRUE;
}

bool COrderCustomValuesPage::IsUnused(int index) const {
    // Unused refers to the caption alone: a value whose caption was never renamed counts as
    // unused, and can be hidden, even when this order holds text in it.
    return m_pNames->m_sCaption[index] == m_pNames->m_sDefaultCaption[index];
}

void COrderCustomValuesPage::LoadValues() {
    CStringArray caption;
    if (ReadOrderRow(m_pShared->m_connection, "SELECT sSalesNum FROM TOrder WHERE nOrderSeq = ?",
                     {CDBValue::FromLong(m_pShared->m_nOrderSeq)}, caption))
        SetSheetCaption(caption[0]);
    int all[TVLO_CUSTOM_VALUE_COUNT];
    for (int i = 0; i < TVLO_CUSTOM_VALUE_COUNT; ++i) all[i] = i;
    CStringArray row;
    // The column count is checked too, because row is indexed up to the last custom value below.
    m_bHasRow =
        ReadOrderRow(m_pShared->m_connection,
                     "SELECT " + ColumnList(all, TVLO_CUSTOM_VALUE_COUNT) + " FROM TCustomValues WHERE nOrderSeq = ?",
                     {CDBValue::FromLong(m_pShared->m_nOrderSeq)}, row) &&
        row.GetSize() == TVLO_CUSTOM_VALUE_COUNT;
    for (int i = 0; i < TVLO_CUSTOM_VALUE_COUNT; ++i) {
        // The database's value is kept apart from the shown one, since the save compares against
        // it. For example, an empty column with default "None" shows "None" but is remembered as
        // empty, and the default is not written unless the user edits that field.
        m_strLoaded[i] = m_bHasRow ? row[i] : CString();
        // An edit not yet saved survives a reload; only m_strLoaded is renewed for it.
        if (!m_bValueChanged[i])
            m_strValue[i] = m_strLoaded[i].IsEmpty() ? m_pNames->m_sDefaultValue[i] : m_strLoaded[i];
        // Without a window only the members are filled.
        if (!m_hWnd) continue;
        SetDlgItemText(IDC_CUSTOM_NAME_FIRST + i, CCustomValueNames::ButtonText(m_pNames->m_sCaption[i]));
        const int show = m_bHideUnused && IsUnused(i) ? SW_HIDE : SW_SHOW;
        GetDlgItem(IDC_CUSTOM_NAME_FIRST + i)->ShowWindow(show);
        GetDlgItem(IDC_CUSTOM_VALUE_FIRST + i)->ShowWindow(show);
    }
    if (m_hWnd) UpdateData(FALSE);
}

void COrderCustomValuesPage::ApplyReadOnly(bool readOnly) {
    for (int i = 0; i < TVLO_CUSTOM_VALUE_COUNT; ++i)
        if (CWnd* edit = GetDlgItem(IDC_CUSTOM_VALUE_FIRST + i))
            edit->SendMessage(EM_SETREADONLY, readOnly ? TRUE : FALSE);
}

BOOL COrderCustomValuesPage::OnSetActive() {
    BOOL result = COrderDetailsPage::OnSetActive();
    for (int i = 0; i < TVLO_CUSTOM_VALUE_COUNT; ++i) {
        // Hidden edits can't take the focus; the loop stops at the first one that is shown.
        if (m_bHideUnused && IsUnused(i)) continue;
        if (CWnd* edit = GetDlgItem(IDC_CUSTOM_VALUE_FIRST + i)) edit->SetFocus();
        break;
    }
    return result;
}

BOOL COrderCustomValuesPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == EN_CHANGE && id >= IDC_CUSTOM_VALUE_FIRST && id < IDC_CUSTOM_VALUE_FIRST + TVLO_CUSTOM_VALUE_COUNT) {
        // Only the user's typing counts: the page's own showing leaves the edit read-only or unchanged.
        CWnd* edit = GetDlgItem(id);
        if (edit && edit->GetWindowTextString() != m_strValue[id - IDC_CUSTOM_VALUE_FIRST]) {
            // The mark is not taken back: typing "AB" over "A" and then "A" again still writes the
            // column.
            m_bValueChanged[id - IDC_CUSTOM_VALUE_FIRST] = true;
            SetOrderDetailChanged(ORDER_CUSTOM_VALUES_CHANGED);
        }
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_HIDE_UNUSED_CUSTOM) {
        // The typed texts and the box's new state have to be in the members first, since
        // LoadValues shows the controls from them. If the exchange fails, the rows stay as they
        // were.
        if (UpdateData(TRUE)) LoadValues();
        return TRUE;
    }
    if (code == BN_CLICKED && id >= IDC_CUSTOM_NAME_FIRST && id < IDC_CUSTOM_NAME_FIRST + TVLO_CUSTOM_VALUE_COUNT) {
        OnRenameCustomValue(id - IDC_CUSTOM_NAME_FIRST);
        return TRUE;
    }
    return COrderDetailsPage::OnCommand(wParam, lParam);
}

void COrderCustomValuesPage::OnRenameCustomValue(int index) {
    // While the order is read-only nothing can be renamed.
    if (!IsUnlocked()) return;
    CCustomValueNameDlg dlg(m_pNames->m_sCaption[index], this);
    if (dlg.DoModal() != IDOK) return;
    // The names object belongs to the caller, so the new caption is visible outside this page at
    // once, before OK.
    m_pNames->m_sCaption[index] = dlg.m_strName;
    m_pNames->m_bCaptionChanged[index] = true;
    SetDlgItemText(IDC_CUSTOM_NAME_FIRST + index, CCustomValueNames::ButtonText(dlg.m_strName));
    SetOrderDetailChanged(ORDER_CUSTOM_VALUE_NAMES_CHANGED);
}

bool COrderCustomValuesPage::SaveValues() {
    if (m_hWnd && !UpdateData(TRUE)) return false;
    // Collects the edited indexes in ascending order; the column list, the parameters and the
    // comparison below follow this order.
    int changed[TVLO_CUSTOM_VALUE_COUNT];
    int count = 0;
    for (int i = 0; i < TVLO_CUSTOM_VALUE_COUNT; ++i)
        if (m_bValueChanged[i]) changed[count++] = i;
    // Nothing edited counts as success, and no save session is begun.
    if (count == 0) return true;
    COrderSaveSession* session = BeginSave();
    if (!session) return false;
    const CDBValue key = CDBValue::FromLong(m_pShared->m_nOrderSeq);
    CStringArray found;
    const bool hasRow = ReadOrderRow(session->GetConnection(),
                                     "SELECT nOrderSeq FROM TCustomValues WHERE nOrderSeq = ?", {key}, found, TRUE);
    // The choice between INSERT and UPDATE rests on whether the row exists. If that differs from
    // the load, another program has added or removed it, and the save is refused.
    if (hasRow != m_bHasRow) {
        session->Refuse(TVLO_ORDER_CHANGED_ELSEWHERE);
        return false;
    }
    const CString columns = ColumnList(changed, count);
    CDBParams values;
    for (int i = 0; i < count; ++i) values.push_back(CDBValue::FromText(m_strValue[changed[i]].str()));
    if (!hasRow) {
        // With C1 and C5 edited this gives "(nOrderSeq, C1, C5) VALUES (?, ?, ?)", so the key goes
        // in front of the values.
        CString sql = "INSERT INTO TCustomValues (nOrderSeq, " + columns + ") VALUES (?";
        for (int i = 0; i < count; ++i) sql += ", ?";
        values.insert(values.begin(), key);
        return session->Execute(sql + ")", values);
    }
    // The columns written must still hold what was loaded; the others are left alone.
    CStringArray loaded;
    for (int i = 0; i < count; ++i) loaded.Add(m_strLoaded[changed[i]]);
    if (!session->StoredValuesUnchanged("SELECT " + columns + " FROM TCustomValues WHERE nOrderSeq = ?", {key}, loaded))
        return false;
    CString sql = "UPDATE TCustomValues SET ";
    for (int i = 0; i < count; ++i) {
        CString set;
        set.Format("%sC%d = ?", i ? ", " : "", changed[i] + 1);
        sql += set;
    }
    // In the UPDATE the key belongs to the WHERE clause, whose placeholder comes last.
    values.push_back(key);
    return session->Execute(sql + " WHERE nOrderSeq = ?", values);
}

void COrderCustomValuesPage::OnOK() {
    m_bSaveSucceeded = true;
    // The changed flag avoids a save when nothing was typed. After a failure the hide setting is
    // still written and the base OnOK still runs.
    if (IsOrderDetailChanged(ORDER_CUSTOM_VALUES_CHANGED) && !SaveValues()) SaveFailed();
    CRegistryKey().WriteBool(REG_PRODUCT_TVLO, "", kHideUnused, m_bHideUnused != 0);
    CPropertyPage::OnOK();
}
