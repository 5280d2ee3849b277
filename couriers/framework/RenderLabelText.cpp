// A courier setting text with its order placeholders filled for one order.
#include "couriers/framework/RenderLabelText.h"

#include "printing/OrderDocument.h"
#include "printing/OrderRecord.h"

CString RenderLabelText(const CString& text, const COrderRecord& record) {
    if (text.Find("[%") < 0) return text;
    return BuildOrderDocument(text, &record, false, 0, 0, 0, 0, false, false, "", 0, 0, 0, 0, 0);
}
