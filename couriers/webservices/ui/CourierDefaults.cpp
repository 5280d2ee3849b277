// CCourierDefaults: the courier defaults sheet.
#include "couriers/webservices/ui/CourierDefaults.h"

#include "core/CourierLists.h"
#include "couriers/framework/CourierRules.h"
#include "couriers/framework/LabelCounts.h"

struct CCourierDefaults::Pages {};

BEGIN_MESSAGE_MAP(CCourierDefaults, CPropertySheet)
END_MESSAGE_MAP()

CCourierDefaults::CCourierDefaults(const char* caption, CWnd* parent, UINT selectPage)
    : CPropertySheet(caption, parent, selectPage), m_nStartPage(static_cast<int>(selectPage)) {
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

CCourierDefaults::~CCourierDefaults() { delete m_pPages; }

BOOL CCourierDefaults::OnInitDialog() { return CPropertySheet::OnInitDialog(); }

void CCourierDefaults::SaveSettings() {}

BOOL CCourierDefaults::SetTabText(int, const CString&) { return TRUE; }

INT_PTR RunCourierDefaults(CWnd* parent) {
    CCourierDefaults sheet("Options", parent, 0);
    const INT_PTR answer = sheet.DoModal();
    if (answer != IDOK) return answer;
    sheet.SaveSettings();
    ClearCourierRules();
    ClearCourierLists();
    IncrementTotalLabelsCreated();
    return answer;
}
