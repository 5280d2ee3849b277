// The Order List Filter Dialog.
#include "views/ui/OrderListFilter.h"

#include <cstdlib>

#include "core/ErrorReport.h"
#include "database/ViewField.h"
#include "database/ui/FieldChoiceCombo.h"
#include "platform/ClassicNumbers.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DateTimeCtrl.h"
#include "views/OrderListFilterChoices.h"
#include "views/ui/ViewsWindowsResources.h"

namespace {
constexpr int kMaxRecentValues = 25;

CComboBox* Combo(CWnd* dialog, UINT id) { return static_cast<CComboBox*>(dialog->GetDlgItem(id)); }
CDateTimeCtrl* Picker(CWnd* dialog, UINT id) { return static_cast<CDateTimeCtrl*>(dialog->GetDlgItem(id)); }

// A stored "yyyy/mm/dd HH:MM" into a date; false for a text of another form.
bool ReadStoredDate(const CString& text, COleDateTime& date) {
    if (text.GetLength() != 16 || text[4] != '/' || text[7] != '/' || text[10] != ' ' || text[13] != ':') return false;
    const int year = atoi(text.Mid(0, 4)), month = atoi(text.Mid(5, 2)), day = atoi(text.Mid(8, 2));
    const int hour = atoi(text.Mid(11, 2)), minute = atoi(text.Mid(14, 2));
    COleDateTime read(year, month, day, hour, minute, 0);
    if (read.GetStatus() != COleDateTime::valid) return false;
    date = read;
    return true;
}

// The day of one picker at the hour and minute of another.
CString PickedDate(CWnd* dialog, UINT dateId, UINT timeId, int hour = -1, int minute = 0) {
    COleDateTime day, time;
    Picker(dialog, dateId)->GetTime(day);
    if (hour < 0) {
        Picker(dialog, timeId)->GetTime(time);
        hour = time.GetHour();
        minute = time.GetMinute();
    }
    COleDateTime at(day.GetYear(), day.GetMonth(), day.GetDay(), hour, minute, 0);
    return at.Format("%Y/%m/%d %H:%M");
}
}  // namespace

BEGIN_MESSAGE_MAP(COrderListFilter, CDialog)
ON_CBN_SELCHANGE(IDC_FILTER_CRITERIA, OnCriteriaChange)
ON_CBN_KILLFOCUS(IDC_FILTER_VALUE, OnValueKillFocus)
END_MESSAGE_MAP()

COrderListFilter::COrderListFilter(const CArray<CViewField*, CViewField*>& fields, int fieldIndex, int view,
                                   long dateCriteria, CWnd* parent)
    : CDialog(IDD_ORDER_LIST_FILTER, parent),
      m_fields(fields),
      m_nField(fieldIndex),
      m_nView(view),
      m_nDateCriteria(dateCriteria),
      m_from(COleDateTime::GetCurrentTime()),
      m_to(m_from) {
    RegisterViewsWindowsResources();
}

CViewField* COrderListFilter::Field() const {
    if (m_nField < 0 || m_nField >= m_fields.GetSize() || m_nView < 0 || m_nView >= kMaxFieldViews) return nullptr;
    return m_fields[m_nField];
}

int COrderListFilter::CriterionCode() const {
    CComboBox* criteria = Combo(const_cast<COrderListFilter*>(this), IDC_FILTER_CRITERIA);
    const int sel = criteria->GetCurSel();
    return sel < 0 ? -1 : static_cast<int>(criteria->GetItemData(sel));
}

void COrderListFilter::FillLists() {
    CViewField* field = Field();
    CComboBox* criteria = Combo(this, IDC_FILTER_CRITERIA);
    CComboBox* values = Combo(this, IDC_FILTER_VALUE);
    criteria->ResetContent();
    values->ResetContent();
    for (const FilterChoice& c : GetFilterCriteria(field->m_nFilterType, m_nDateCriteria))
        criteria->SetItemData(criteria->AddString(c.text), static_cast<DWORD_PTR>(c.data));
    switch (field->m_nFilterType) {
    case 12: FillPaymentMethodCombo(values, FALSE); break;
    case 16:
    case 24:
    case 25: FillFieldChoiceCombo(field->m_nFilterType, CString(), values, field->m_nListID, -1); break;
    default:
        for (const FilterChoice& v : GetFilterValueItems(field->m_nFilterType))
            values->SetItemData(values->AddString(v.text), static_cast<DWORD_PTR>(v.data));
    }
    for (int i = 0; i < field->m_arrValues.GetSize(); ++i) values->AddString(field->m_arrValues[i]);
    const int empty = values->FindStringExact(-1, "");
    values->SetCurSel(empty >= 0 ? empty : 0);
    int selected = 0;
    for (int i = 0; i < criteria->GetCount(); ++i)
        if (static_cast<long>(criteria->GetItemData(i)) == field->m_nInlineFilterType[m_nView]) selected = i;
    if (field->m_nInlineFilterType[m_nView] == kNoInlineFilterCriterion) selected = 0;
    criteria->SetCurSel(criteria->GetCount() ? selected : -1);
}

void COrderListFilter::LoadStoredValues() {
    CViewField* field = Field();
    const CString& value = field->m_sInlineFilterValue[m_nView];
    const CString& value2 = field->m_sInlineFilterValue2[m_nView];
    switch (GetFilterValueKind(field->m_nFilterType)) {
    case FilterValueKind::Date:
        if (ReadStoredDate(value, m_from)) ReadStoredDate(value2, m_to);
        break;
    case FilterValueKind::Number:
        m_dNumber1 = AtofClassic(value);
        m_dNumber2 = AtofClassic(value2);
        break;
    default: {
        CComboBox* values = Combo(this, IDC_FILTER_VALUE);
        CString shown = value;
        const long type = field->m_nFilterType;
        // A stored choice number is shown as its text; an older platform filter stored the text itself.
        if ((type == 24 || type == 25 || type == 16 || type == 12) && !value.IsEmpty()) {
            char* end = nullptr;
            const long number = std::strtol(value, &end, 10);
            if (end && *end == 0) {
                for (int i = 0; i < values->GetCount(); ++i)
                    if (static_cast<long>(values->GetItemData(i)) == number) values->GetLBText(i, shown);
            }
        }
        if (shown == "~~") shown.Empty();
        if (shown.IsEmpty() || values->SelectString(-1, shown) < 0) {
            values->SetCurSel(-1);
            values->SetWindowText(shown);
        }
    }
    }
    Picker(this, IDC_FILTER_FROM_DATE)->SetTime(m_from);
    Picker(this, IDC_FILTER_FROM_TIME)->SetTime(m_from);
    Picker(this, IDC_FILTER_TO_DATE)->SetTime(m_to);
    Picker(this, IDC_FILTER_TO_TIME)->SetTime(m_to);
    SetDlgItemText(IDC_FILTER_NUMBER1, FormatFilterNumber(m_dNumber1));
    SetDlgItemText(IDC_FILTER_NUMBER2, FormatFilterNumber(m_dNumber2));
}

BOOL COrderListFilter::OnInitDialog() {
    try {
        g_nErrorCode = -61250;
        CDialog::OnInitDialog();
        CViewField* field = Field();
        if (!field) {
            EndDialog(IDCANCEL);
            return TRUE;
        }
        SetDlgItemText(IDC_FILTER_FIELD, field->m_sCaption[m_nView]);
        FillLists();
        LoadStoredValues();
        LayoutControls();
    } catch (...) {
        ReportCurrentException();
    }
    return TRUE;
}

void COrderListFilter::Show(UINT id, bool shown) { GetDlgItem(id)->ShowWindow(shown ? SW_SHOW : SW_HIDE); }

void COrderListFilter::LayoutControls() {
    const int code = CriterionCode();
    const FilterValueKind kind = GetFilterValueKind(Field()->m_nFilterType);
    const bool date = kind == FilterValueKind::Date, number = kind == FilterValueKind::Number;
    const bool dateOne = date && (code == 4 || code == 5 || code == 6 || code == 9), dateTwo = date && code == 6;
    const bool between = number && Combo(this, IDC_FILTER_CRITERIA)->GetCurSel() == 5;
    Show(IDC_FILTER_VALUE, !date && !number);
    Show(IDC_FILTER_FROM_DATE, dateOne);
    Show(IDC_FILTER_FROM_TIME, dateOne && code != 9);
    Show(IDC_FILTER_TO_DATE, dateTwo);
    Show(IDC_FILTER_TO_TIME, dateTwo);
    Show(IDC_FILTER_NUMBER1, number);
    Show(IDC_FILTER_NUMBER2, between);
    Show(IDC_FILTER_FROM_LABEL, dateTwo || between);
    Show(IDC_FILTER_TO_LABEL, dateTwo || between);
    Show(IDC_FILTER_VALUE_LABEL, (dateOne && !dateTwo) || (number && !between) || (!date && !number));
}

void COrderListFilter::OnCriteriaChange() {
    try {
        g_nErrorCode = -61251;
        LayoutControls();
    } catch (...) {
        ReportCurrentException();
    }
}

void COrderListFilter::OnValueKillFocus() {
    try {
        g_nErrorCode = -61252;
        CViewField* field = Field();
        if (!field || (field->m_nFilterType != 1 && field->m_nFilterType != 3)) return;
        CComboBox* values = Combo(this, IDC_FILTER_VALUE);
        const CString text = values->GetWindowTextString();
        if (text.IsEmpty() || values->FindStringExact(-1, text) >= 0) return;
        if (values->GetCount() >= kMaxRecentValues) {
            values->DeleteString(0);
            if (field->m_arrValues.GetSize() > 0) field->m_arrValues.RemoveAt(0);
        }
        field->m_arrValues.Add(text);
        values->SetCurSel(values->AddString(text));
    } catch (...) {
        ReportCurrentException();
    }
}

int COrderListFilter::ChosenValueItem() const {
    CComboBox* values = Combo(const_cast<COrderListFilter*>(this), IDC_FILTER_VALUE);
    const int sel = values->GetCurSel();
    if (sel >= 0) return sel;
    const CString text = values->GetWindowTextString();
    return text.IsEmpty() ? -1 : values->FindStringExact(-1, text);
}

void COrderListFilter::OnOK() {
    try {
        g_nErrorCode = -61253;
        CViewField* field = Field();
        if (!field) return;
        OnValueKillFocus();
        const int code = CriterionCode();
        // Without a criterion there is no filter to turn on.
        if (code < 0) {
            EndDialog(IDCANCEL);
            return;
        }
        CString value, value2;
        CComboBox* values = Combo(this, IDC_FILTER_VALUE);
        const int item = ChosenValueItem();
        switch (GetFilterValueKind(field->m_nFilterType)) {
        case FilterValueKind::Date:
            if (code == 4 || code == 5 || code == 6)
                value = PickedDate(this, IDC_FILTER_FROM_DATE, IDC_FILTER_FROM_TIME);
            if (code == 6) value2 = PickedDate(this, IDC_FILTER_TO_DATE, IDC_FILTER_TO_TIME);
            if (code == 9) {
                value = PickedDate(this, IDC_FILTER_FROM_DATE, 0, 0, 0);
                value2 = PickedDate(this, IDC_FILTER_FROM_DATE, 0, 23, 59);
            }
            break;
        case FilterValueKind::Number:
            value = FormatFilterNumber(AtofClassic(GetDlgItemTextString(IDC_FILTER_NUMBER1)));
            value2 = FormatFilterNumber(AtofClassic(GetDlgItemTextString(IDC_FILTER_NUMBER2)));
            break;
        default:
            if (code == 13 || code == 15 || code == 45) {
                value = item < 0 ? CString("99") : FormatClassic("%d", static_cast<int>(values->GetItemData(item)));
            } else if (code == 14) {
                value = FormatClassic("'%c'", item < 0 ? 'Z' : static_cast<char>(values->GetItemData(item)));
            } else {
                value = values->GetWindowTextString();
            }
        }
        field->m_sInlineFilterValue[m_nView] = value;
        field->m_sInlineFilterValue2[m_nView] = value2;
        field->m_nInlineFilterType[m_nView] = code;
        field->m_bInlineFilterOn[m_nView] = 1;
        EndDialog(IDOK);
    } catch (...) {
        ReportCurrentException();
    }
}
