// The batch run of the main window: the window side of the run's steps.
#include "core/RunOptions.h"
#include "mainwindow/BatchRun.h"
#include "mainwindow/ui/MainWindowResources.h"
#include "mainwindow/ui/PellorisDlg.h"

namespace {
// What the batch run needs of the window.
class CPellorisBatchWindow : public CBatchRunWindow {
public:
    explicit CPellorisBatchWindow(CPellorisDlg& window) : m_window(window) {}
    void TickAllOrders() override { m_window.TickAllOrders(); }
    int GetCheckedCount() override {
        int count = 0;
        for (int i = 0; i < m_window.m_lstOrders.GetItemCount(); ++i) count += m_window.m_lstOrders.GetCheck(i) ? 1 : 0;
        return count;
    }
    BOOL RunCommand(UINT id) override { return m_window.RunCommand(id) ? TRUE : FALSE; }
    // Switch T: the e-mail templates by name, one chosen as combo 1086 would.
    void GetEmailTemplateNames(CStringArray& names) override {
        names.RemoveAll();
        for (int i = 0; i < m_window.m_emailTemplates.m_nTemplateCount; ++i)
            names.Add(m_window.m_emailTemplates.m_Templates[static_cast<size_t>(i)].Name);
    }
    void SelectEmailTemplate(int index) override {
        m_window.m_nEmailTemplate = index;
        m_window.m_cmbEmailTemplate.SetCurSel(index);
    }
    // Switch X: no confirmation, at once, no text callback.
    bool ExportOrders(bool append) override {
        m_window.ExportOrdersThroughView(true, true, false, append, false);
        return true;
    }
    void EndDialog(int result) override {
        // Ends without the close path: nothing is saved.
        m_window.m_bClosing = true;
        m_window.EndDialog(result);
    }

private:
    CPellorisDlg& m_window;
};
}  // namespace

void CPellorisDlg::RunBatch() {
    CPellorisBatchWindow window(*this);
    CWnd* log = GetDlgItem(IDC_WINDOW_LOG);
    ::RunBatch(window, log ? log->m_hWnd : nullptr);
}
