// CAmazonResultsFile: asks for the processing report file of an Amazon
// shipment upload (dialog 373) or stock upload (6312), remembered per kind.
#pragma once

#include "platform/ui/Dialog.h"

class CAmazonResultsFile : public CDialog {
public:
    CAmazonResultsFile(UINT dialogId, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    void OnBrowse();
    // A file that exists is remembered and ends the dialog; else "Select the Results file".
    void OnOK() override;

    UINT m_nDialogId;
    CString m_strPath;
    DECLARE_MESSAGE_MAP()

private:
    // "AmazonResultsFile" for the shipment results, "AmazonResultsFile2" for any other.
    const char* SettingName() const;
};
