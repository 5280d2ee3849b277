// The "Preview" page of the mailing-list sheet.
#include "email/ui/MailingListPreview.h"

#include "core/ErrorReport.h"
#include "email/ui/MailingListPrintDlg.h"
#include "email/ui/MailingListResources.h"

// Shows a collected list in a grid whose columns come from a header line and whose rows are kept
// in m_rows. SetHeader and FillPreview may be called before the page has a window: they then only
// store their data, and OnInitDialog builds the grid from it. Once m_bCreated is set they redraw
// at once.
BEGIN_MESSAGE_MAP(CPreviewList, CPropertyPage)
ON_BN_CLICKED(IDC_ML_PRINT, OnPrint)
END_MESSAGE_MAP()

CPreviewList::CPreviewList() : CPropertyPage(IDD_ML_PREVIEW) { RegisterMailingListResources(); }

void CPreviewList::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_ML_PREVIEW_LIST, m_list);
    DDX_Text(dx, IDC_ML_FOUND, m_nFound);
    DDX_Text(dx, IDC_ML_FILTERED_BY, m_strDescription);
}

BOOL CPreviewList::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    MakeColumns();
    ShowRows();
    m_bCreated = TRUE;
    return TRUE;
}

void CPreviewList::MakeColumns() {
    while (m_list.GetColumnCount() > 0) m_list.DeleteColumn(0);
    int column = 0, start = 0;
    const CString& header = m_strHeader;
    // For "Name, City" the first pass takes "Name" and moves start to 5; the second takes " City",
    // which Trim cuts to "City". The <= lets a trailing comma yield one last empty caption, while
    // an empty header makes no column.
    while (start <= header.GetLength() && !header.IsEmpty()) {
        int comma = header.Find(',', start);
        CString caption = comma < 0 ? header.Mid(start) : header.Mid(start, comma - start);
        caption.Trim();
        m_list.InsertColumn(column, caption, LVCFMT_LEFT, column == 0 ? 150 : 100);
        ++column;
        if (comma < 0) break;
        start = comma + 1;
    }
}

void CPreviewList::ShowRows() {
    m_list.DeleteAllItems();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const std::vector<CString>& values = m_rows[i];
        // A row without values still gets a blank line, so the lines agree with the count in
        // m_nFound.
        int item = m_list.InsertItem(static_cast<int>(i), values.empty() ? "" : values[0].GetString());
        for (size_t v = 1; v < values.size(); ++v) m_list.SetItemText(item, static_cast<int>(v), values[v]);
    }
}

void CPreviewList::SetHeader(const CString& header) {
    m_strHeader = header;
    if (!m_bCreated) return;
    MakeColumns();
    ShowRows();
}

void CPreviewList::FillPreview(const CMailingListRows& rows, const CString& description) {
    std::vector<std::vector<CString>> values;
    // Copies the values, so the caller may clear its list afterwards.
    for (int i = 0; i < rows.GetCount(); ++i) values.push_back(rows.GetEntry(i).values);
    FillPreview(std::move(values), description);
}

void CPreviewList::FillPreview(std::vector<std::vector<CString>> rows, const CString& description) {
    m_strDescription = description;
    m_rows = std::move(rows);
    // Counted from m_rows, since rows has been moved from.
    m_nFound = static_cast<int>(m_rows.size());
    if (!m_bCreated) return;
    ShowRows();
    UpdateData(FALSE);
}

void CPreviewList::OnPrint() {
    try {
        // The dialog reads its rows from the list control itself, so it works on the text shown.
        CMailingListPrintDlg dlg(this, &m_list);
        dlg.DoModal();
    } catch (...) {
        ReportCurrentException();
    }
}
