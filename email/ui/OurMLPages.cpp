// The mailing-list sheet: the pages of the selection criteria, the options
// and the preview, shown inside the mailing-list dialog.
#include "email/ui/OurMLPages.h"

// Holds the five criteria and options pages plus the preview as members and adds them in tab
// order. GetCriteria gathers the pages' values into one structure for the selection, and
// ShowPreview puts the resulting rows on the last page.
COurMLPages::COurMLPages() {
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_psh.dwFlags &= ~PSH_HASHELP;
    for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{&m_main, &m_product, &m_location, &m_orderDetails,
                                                                     &m_options, &m_preview})
        AddPage(page);
}

void COurMLPages::SaveAllPages() {
    m_main.SaveSettings();
    m_product.SaveSettings();
    m_location.SaveSettings();
    m_orderDetails.SaveSettings();
    m_options.SaveSettings();
}

void COurMLPages::ShowPreview(const CMailingListRows& rows, const CString& description) {
    // Activating the page first creates its window if it was never opened, so FillPreview has
    // controls to fill.
    SetActivePage(&m_preview);
    m_preview.FillPreview(rows, description);
}

// The remaining pages are read even when the main page fails, so callers must test mainValid
// before using the rest.
MailingListCriteria COurMLPages::GetCriteria(const CDatabase& db) {
    MailingListCriteria c;
    m_main.SaveSettings();
    m_location.SaveSettings();
    c.mainValid = m_main.BuildSelection(c.mainCondition, c.viewName);
    m_location.BuildCondition(c.locationCondition, c.locationExclude);
    m_options.ReadControls();
    m_options.GetEmailCondition(db, c.blankEmailCondition);
    m_options.GetUniqueFieldColumns(db, c.keyColumn, c.altColumn, c.dummyList);
    bool exclude = false;
    m_product.GetCondition(db, c.productCondition, exclude);
    c.productExclude = exclude;
    c.orderDetailsActive = GetOrderFilter().IsActive();
    return c;
}

MailingListOrderFilter COurMLPages::GetOrderFilter() {
    // A page never opened has no window to read; its filter then comes from the members as they
    // stand.
    if (m_orderDetails.m_hWnd) m_orderDetails.UpdateData(TRUE);
    return m_orderDetails.GetFilter();
}
