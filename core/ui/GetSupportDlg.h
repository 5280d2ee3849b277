// CGetSupportDlg (dialog 322 "Get Support"): the links to the knowledge base and
// to the page for a new support ticket; both addresses are settings.
#pragma once

#include "core/ui/DialogBase.h"
#include "core/ui/HyperlinkStatic.h"

class CGetSupportDlg : public CDialogBase {
public:
    explicit CGetSupportDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // "SupportKnowledgebasePage" and "SupportTicketPage" of the product key, written back as read.
    static CString KnowledgebasePage();
    static CString TicketPage();

    CHyperlinkStatic m_lnkKnowledgebase;
    CHyperlinkStatic m_lnkTicket;
};
