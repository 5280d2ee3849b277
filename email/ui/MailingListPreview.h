// The "Preview" page of the mailing-list sheet: the people of the last
// collected list, one line each, under the captions of the chosen format.
#pragma once

#include <vector>

#include "email/MailingListRows.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/PropertyPage.h"

class CPreviewList : public CPropertyPage {
public:
    CPreviewList();

    // The header line (captions joined by ", "); an open page relabels its
    // columns and keeps the rows it shows.
    void SetHeader(const CString& header);
    // Shows the entries of the list, each value in its own column.
    void FillPreview(const CMailingListRows& rows, const CString& description);
    // The same for rows of values in the order of the columns.
    void FillPreview(std::vector<std::vector<CString>> rows, const CString& description);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // "&Print...": the printing dialog for the rows shown.
    void OnPrint();

    CListCtrl m_list;
    int m_nFound = 0;
    CString m_strDescription;
    CString m_strHeader;
    BOOL m_bCreated = FALSE;

    DECLARE_MESSAGE_MAP()

private:
    void MakeColumns();
    void ShowRows();

    std::vector<std::vector<CString>> m_rows;
};
