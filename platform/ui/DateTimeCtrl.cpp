// The date-time picker: its time, or "none" with DTS_SHOWNONE.
#include "platform/ui/DateTimeCtrl.h"

#include <QDateTimeEdit>

// Reads and writes the time of the QDateTimeEdit behind the control, using the widget's minimum
// time as "none" when it has a special value text.
DWORD CDateTimeCtrl::GetTime(COleDateTime& time) const {
    auto* d = qobject_cast<QDateTimeEdit*>(m_pWidget);
    if (!d) return GDT_NONE;
    QDateTime t = d->dateTime();
    // Without a special value text the minimum is an ordinary time and is returned as such. On
    // GDT_NONE the caller's time stays untouched.
    if (!d->specialValueText().isEmpty() && t == d->minimumDateTime()) return GDT_NONE;
    // Whole seconds are the finest unit carried over; milliseconds are dropped.
    time = COleDateTime(t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                        t.time().second());
    return GDT_VALID;
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& time) {
    auto* d = qobject_cast<QDateTimeEdit*>(m_pWidget);
    if (!d) return FALSE;
    d->setDateTime(QDateTime(QDate(time.GetYear(), time.GetMonth(), time.GetDay()),
                             QTime(time.GetHour(), time.GetMinute(), time.GetSecond())));
    return TRUE;
}

BOOL CDateTimeCtrl::SetTimeNone() {
    auto* d = qobject_cast<QDateTimeEdit*>(m_pWidget);
    if (!d || d->specialValueText().isEmpty()) return FALSE;  // only with DTS_SHOWNONE
    d->setDateTime(d->minimumDateTime());
    return TRUE;
}

BOOL CDateTimeCtrl::SetFormat(const char* format) {
    auto* d = qobject_cast<QDateTimeEdit*>(m_pWidget);
    if (!d || !format) return FALSE;
    d->setDisplayFormat(QString::fromUtf8(format));
    return TRUE;
}
