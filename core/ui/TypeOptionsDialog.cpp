// The caption and the OK step of the import types' options dialogs.
#include "core/ui/TypeOptionsDialog.h"

#include "core/ErrorReport.h"
#include "core/ImportTypes.h"

void SetImportTypeOptionsCaption(CWnd& dialog, int position) {
    CString caption;
    caption.Format("%s Options", ReadImportTypes(position, -1, -1).GetString());
    dialog.SetWindowText(caption);
}

void SaveOptionsOnOK(CDialog& dialog, int32_t errorCode, const std::function<void()>& save) {
    try {
        g_nErrorCode = errorCode;
        if (!dialog.UpdateData(TRUE)) return;
        save();
    } catch (...) {
        ReportCurrentException();
        return;
    }
    dialog.EndDialog(IDOK);
}
