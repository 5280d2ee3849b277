// "You have received a message": a message that another computer sent to this
// one, taken out of the user-message queue as it shows, and the reply.
#pragma once

#include "core/ui/DialogBase.h"

class CMessageQueueFile;

class CReplyMessageDlg : public CDialogBase {
public:
    // The raw record "target||sender~~text" as the queue of the folder holds it.
    CReplyMessageDlg(const char* folder, const CString& record, CMessageQueueFile* queue, CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strRecord;
    CString m_strSender;
    CString m_strReceived;
    CString m_strReply;
    CString m_strFolder;
    CMessageQueueFile* m_pQueue;

    DECLARE_MESSAGE_MAP()
};
