// The "You have received a message" dialog: a message sent from another
// computer, taken out of the queue when shown, with a reply posted back.
#pragma once

#include "core/ui/DialogBase.h"

class CMessageQueueFile;

class CReplyMessageDlg : public CDialogBase {
public:
    // record: "target||sender~~message" as the queue holds it.
    CReplyMessageDlg(const char* folder, const char* record, CMessageQueueFile* queue, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    CString m_strFolder;
    CString m_strRecord;
    CString m_strSender;
    CString m_strReceived;
    CString m_strReply;  // at most 100 characters
    CMessageQueueFile* m_pQueue;
    // Whether the received message left the queue (a record without "||" or "~~" stays).
    bool m_bTakenFromQueue = false;
};
