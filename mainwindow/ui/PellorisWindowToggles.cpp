// Window toggles and small commands of the main window: the tick-all box (1386), "&Show Grid"
// (32805), "&Setup Available Features" (32), "&Manage Assistant Messages"
// (32820), "&Find..." (32791) and "&Manage Themes" (35011).
#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/ui/ChooseFeaturesDlg.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "resources/tvlo/MainWindowResource.h"

namespace {
constexpr UINT kSetupAvailableFeatures = 32;
constexpr UINT kShowGrid = 32805;
constexpr UINT kManageAssistantMessages = 32820;
constexpr UINT kFind = 32791;
constexpr UINT kManageThemes = 35011;

// The toolbar buttons that follow a feature bit.
struct ToolbarFeature {
    UINT command;
    int bit;
    bool secondMask;
};
constexpr ToolbarFeature kToolbarFeatures[] = {
    {32842, 0x2, false},     {32783, 0x40000, false}, {32782, 0x10, true},
    {32794, 0x400, false},   {32793, 0x80000, false}, {32879, 0x200, false},
};
}  // namespace

void CPellorisDlg::InstallSmallWindowCommands() {
    m_commands.Install(IDC_UNTICK_CHECK, [this] { OnTickAll(); });
    m_commands.Install(kShowGrid, [this] { OnShowGrid(); });
    m_commands.Install(kSetupAvailableFeatures, [this] { OnSetupAvailableFeatures(); });
    m_commands.Install(kManageAssistantMessages, [] { ShowAssistantMessagesDialog(); });
    m_commands.Install(kFind, [this] { OnFind(); });
    m_commands.Install(kManageThemes, [this] { OnManageThemes(); });
}

void CPellorisDlg::OnTickAll() {
    if (IsDlgButtonChecked(IDC_UNTICK_CHECK)) TickAllOrders();
    else UntickAllOrders();
}

void CPellorisDlg::OnShowGrid() {
    m_bShowGrid = !m_bShowGrid;
    if (!m_lstOrders.GetSafeHwnd()) return;
    const DWORD style = m_lstOrders.GetExtendedStyle();
    m_lstOrders.SetExtendedStyle(m_bShowGrid ? (style | LVS_EX_GRIDLINES) : (style & ~DWORD{LVS_EX_GRIDLINES}));
    m_lstOrders.Invalidate(TRUE);
    m_lstOrders.UpdateWindow();
}

void CPellorisDlg::OnSetupAvailableFeatures() {
    try {
        g_nErrorCode = -1241;
        CChooseFeaturesDlg dialog(static_cast<UINT>(m_nFeaturesAvailable), static_cast<UINT>(m_nFeaturesAvailable2),
                                  this);
        if (dialog.DoModal() != IDOK) return;
        m_nFeaturesAvailable = static_cast<int>(dialog.m_nFeaturesA);
        m_nFeaturesAvailable2 = static_cast<int>(dialog.m_nFeaturesB);
        UpdateButtonTexts();
        ShowToolbarFeatures();
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::ShowToolbarFeatures() {
    if (!m_toolBar.GetSafeHwnd()) return;
    for (const ToolbarFeature& f : kToolbarFeatures)
        m_toolBar.ShowButton(f.command, IsFeatureOn(f.bit, f.secondMask) ? TRUE : FALSE);
}

void CPellorisDlg::OnFind() {
    if (CWnd* search = GetDlgItem(IDC_SEARCH_TEXT)) search->SetFocus();
    ShowAssistantMessage("Type in the text to search for and press F3");
}
