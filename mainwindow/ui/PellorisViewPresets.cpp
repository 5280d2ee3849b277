// "&Add" of the View menu: a ready-made view imported from the program folder and made current, or the courier
// defaults sheet on the page of a courier that is set up there.
#include "core/ErrorReport.h"
#include "couriers/webservices/ui/CourierDefaults.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/OrderViews.h"
#include "mainwindow/ViewPresets.h"
#include "mainwindow/ui/PellorisDlg.h"

void CPellorisDlg::InstallViewPresetCommands() {
    for (const CViewPresetCommand& c : kViewPresetCommands) {
        if (c.file) m_commands.Install(c.id, [this, file = c.file] { ImportPresetView(file); });
        else m_commands.Install(c.id, [this, page = c.courierPage] { OpenCourierDefaultsForPreset(page); });
    }
}

void CPellorisDlg::ImportPresetView(const char* fileName) {
    CBusyScope busy;
    try {
        g_nErrorCode = -17930;
        if (!m_pViews) return;
        int target = -1;
        CString message;
        const ViewPresetResult result = ImportViewPreset(
            *m_pViews, fileName, target,
            [](const CString& question) { return AfxMessageBox(question, MB_YESNOCANCEL); }, message);
        if (result != ViewPresetResult::Imported) {
            if (!message.IsEmpty()) AfxMessageBox(message);
            return;
        }
        SaveViewSettings();
        m_nCurrentView = target;
        FillViewCombo();
        Reopen(true);
    } catch (...) {
        ReportCurrentException();
    }
}

void CPellorisDlg::OpenCourierDefaultsForPreset(int page) {
    try {
        g_nErrorCode = -17931;
        // No parent, as the courier setup's other openers; the courier's own tab shown first.
        RunCourierDefaults(nullptr, static_cast<UINT>(page));
    } catch (...) {
        ReportCurrentException();
    }
}
