// The date tokens of templates.
#include "core/DatePlaceholders.h"

#include "platform/Time.h"

void ReplaceDatePlaceholders(CString& text) {
    if (text.Find("[%") < 0) return;
    CTime now = CTime::GetCurrentTime();
    CTime tomorrow = now + CTimeSpan(86400);
    text.Replace("[%DATE%]", now.Format("%d/%m/%Y"));
    text.Replace("[%DATETIME%]", now.Format("%d/%m/%Y %H:%M"));
    text.Replace("[%TOMORROW_DATE%]", tomorrow.Format("%d/%m/%Y"));
    text.Replace("[%TOMORROW_DATETIME%]", tomorrow.Format("%d/%m/%Y %H:%M"));
}
