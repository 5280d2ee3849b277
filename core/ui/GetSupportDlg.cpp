// The Get Support dialog.
#include "core/ui/GetSupportDlg.h"

#include "core/RegistryKey.h"
#include "core/ui/ServiceResources.h"

namespace {
// Writes the value back after reading it, so the page in use is present under the product key as
// an editable setting even when the fallback supplied it.
CString ReadPage(const char* name, const char* fallback) {
    CRegistryKey reg;
    const CString page = reg.ReadString(REG_PRODUCT_TVLO, "", name, fallback);
    reg.WriteString(REG_PRODUCT_TVLO, "", name, page);
    return page;
}

// The intro and both links take up extra width, while OK keeps its size and follows the bottom
// right corner.
const UINT kLayout[][2] = {
    {IDC_SUPPORT_INTRO, ANCHOR_STRETCH_RIGHT},
    {IDC_SUPPORT_KNOWLEDGEBASE, ANCHOR_STRETCH_RIGHT},
    {IDC_SUPPORT_TICKET, ANCHOR_STRETCH_RIGHT},
    {IDOK, ANCHOR_MOVE_RIGHT | ANCHOR_MOVE_DOWN},
};
}  // namespace

// The resources are registered in the constructor, before the dialog can be opened from its
// template.
CGetSupportDlg::CGetSupportDlg(CWnd* parent) : CDialogBase(IDD_GET_SUPPORT, parent) { RegisterServiceResources(); }

CString CGetSupportDlg::KnowledgebasePage() {
    return ReadPage("SupportKnowledgebasePage", "https://www.tarvelloorders.co.uk/knowledgebase");
}
CString CGetSupportDlg::TicketPage() {
    return ReadPage("SupportTicketPage", "https://www.tarvelloorders.co.uk/support/new-ticket");
}

void CGetSupportDlg::DoDataExchange(CDataExchange* dx) {
    CDialogBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_SUPPORT_KNOWLEDGEBASE, m_lnkKnowledgebase);
    DDX_Control(dx, IDC_SUPPORT_TICKET, m_lnkTicket);
}

BOOL CGetSupportDlg::OnInitDialog() {
    CDialogBase::OnInitDialog();
    InitLayout(kLayout, static_cast<UINT>(std::size(kLayout)));
    // The address is set apart from the visible text, which the control takes from its window
    // caption.
    m_lnkKnowledgebase.SetLink(KnowledgebasePage());
    m_lnkTicket.SetLink(TicketPage());
    return TRUE;
}
