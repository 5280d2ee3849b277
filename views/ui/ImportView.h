// CImportView: the Import / Restore View dialog, which asks for the path of a view file to import or export.
#pragma once

#include "platform/ui/Dialog.h"

class CImportView : public CDialog {
public:
    // The path starts as "ImportExportViewFile" of the view's own section, else of the product key.
    CImportView(bool import, const CString& viewName, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // The path is kept in the view's section for the next time.
    void OnOK() override;
    void OnBrowse();

    bool m_bImport;
    CString m_strViewName;
    CString m_strPath;
    DECLARE_MESSAGE_MAP()
};
