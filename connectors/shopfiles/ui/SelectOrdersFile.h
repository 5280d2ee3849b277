// CSelectOrdersFile: the Select orders file dialog (230), asking for the order
// file of one import type just before it is imported.
#pragma once

#include "core/ui/DialogBase.h"

class CSelectOrdersFile : public CDialogBase {
public:
    CSelectOrdersFile(const CString& path, long orderType, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnBrowse();

    // The open-file chooser's default extension and filter for an order type.
    static void FileFilterOfOrderType(long orderType, CString& defaultExt, CString& filter);

    // The chosen path (read after DoModal gives IDOK).
    CString m_strPath;
    long m_nOrderType;
    DECLARE_MESSAGE_MAP()
};
