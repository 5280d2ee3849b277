// The "Import Customers" (242) and "Export Customers" (243) dialogs of the
// customer and supplier manager: the file type, the file and, for imports,
// whether rows of the same ID are overwritten or updated.
#pragma once

#include "core/ui/DialogBase.h"
#include "platform/ui/ComboBox.h"

class CExportCustomersDlg : public CDialogBase {
public:
    // typeWord: "Customer" or "Supplier".
    CExportCustomersDlg(const char* typeWord, int exportType, const CString& file, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowse();

    int m_nType;
    CString m_strFile;
    CComboBox m_type;

    DECLARE_MESSAGE_MAP()

private:
    CString m_strTypeWord;
};

class CImportCustomersDlg : public CDialogBase {
public:
    CImportCustomersDlg(const char* typeWord, int importType, const CString& file, bool overwrite, bool update,
                        CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowse();
    // The update box only while overwrite is ticked.
    void RefreshControls();

    int m_nType;
    CString m_strFile;
    int m_bOverwrite;
    int m_bUpdate;
    CComboBox m_type;

    DECLARE_MESSAGE_MAP()

private:
    CString m_strTypeWord;
};
