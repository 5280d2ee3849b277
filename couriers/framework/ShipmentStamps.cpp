// The order's tracking texts: bracketed lists and shipment stamps.
#include "couriers/framework/ShipmentStamps.h"

#include "core/ErrorReport.h"
#include "couriers/framework/CourierClock.h"
#include "database/FieldValueFormat.h"
#include "platform/Time.h"

CString AppendBracketedText(const CString& list, const CString& item) {
    CString result;
    try {
        g_nErrorCode = -7101;
        result = list;
        if (!result.IsEmpty() && result.Find('[') < 0) result = "[" + result + "]";
        result += "[" + item + "]";
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}

CString MakeShipmentStamp(const CString& reference) {
    CString stamp;
    try {
        g_nErrorCode = -7102;
        struct tm t = {};
        CTime(GetCourierTime()).GetLocalTm(&t);
        stamp.Format("%s|%04d%02d%02d%02d%02d|", reference.GetString(), t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                     t.tm_hour, t.tm_min);
    } catch (...) {
        ReportCurrentException();
    }
    return stamp;
}

CString StripShipmentStamp(const CString& stamp) {
    CString reference;
    try {
        g_nErrorCode = -7103;
        int bar = stamp.Find('|');
        reference = bar < 0 ? stamp : stamp.Left(bar);
    } catch (...) {
        ReportCurrentException();
    }
    return reference;
}

CString FormatShipmentStampDate(const CString& stamp) {
    CString result;
    try {
        g_nErrorCode = -7104;
        int first = stamp.Find('|');
        if (first < 0) return result;
        int second = stamp.Find('|', first + 1);
        if (second < 0) return result;
        CString digits = stamp.Mid(first + 1, second - first - 1);
        CString stored;
        stored.Format("%s/%s/%s %s:%s", digits.Mid(0, 4).GetString(), digits.Mid(4, 2).GetString(),
                      digits.Mid(6, 2).GetString(), digits.Mid(8, 2).GetString(), digits.Mid(10, 2).GetString());
        result = FormatDateForDisplay(stored, 1);
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}
