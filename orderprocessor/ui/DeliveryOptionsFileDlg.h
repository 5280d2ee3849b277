// CDeliveryOptionsFile: the small dialog that asks for the options file of an export (139) or import (138).
#pragma once

#include "platform/ui/Dialog.h"

class CDeliveryOptionsFile : public CDialog {
public:
    // templateId: IDD_EXPORT_OPTIONS or IDD_IMPORT_OPTIONS. The path starts as the last one chosen.
    explicit CDeliveryOptionsFile(UINT templateId, CWnd* parent = nullptr);
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnBrowse();

    CString m_strPath;
    DECLARE_MESSAGE_MAP()
};
