// Courier setting texts filled from the order's record by the template engine.
#include "couriers/framework/LabelText.h"

#include "core/ErrorReport.h"
#include "printing/OrderDocument.h"
#include "printing/OrderRecord.h"

CString RenderLabelText(const CString& text, const COrderRecord& record) {
    if (text.Find("[%") < 0) return text;
    try {
        g_nErrorCode = -7130;
        return BuildOrderDocument(text, &record, false, 0, 0, 0, 0, false, false, "", 0, 0, 0, 0, 0);
    } catch (...) {
        ReportCurrentException();
        return text;
    }
}
