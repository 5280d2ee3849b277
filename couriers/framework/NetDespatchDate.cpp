// Times as the NetDespatch service takes them.
#include "couriers/framework/NetDespatchDate.h"

#include <cstdio>

#include "platform/Time.h"

std::string FormatNetDespatchDate(time_t time, bool shortForm, bool utc) {
    struct tm parts = {};
    CTime moment(time);
    if (utc) {
        // Needed only for its summer time flag; the date itself comes from the UTC breakdown
        // below.
        struct tm local = {};
        if (!moment.GetLocalTm(&local)) return std::string();
        // Where summer time is one hour ahead of UTC, this gives the local clock time: 12:00 on 1
        // July is 11:00 UTC and comes out as 12:00. Winter times stay plain UTC.
        if (local.tm_isdst > 0) moment = CTime(time + 3600);
        if (!moment.GetGmtTm(&parts)) return std::string();
    } else if (!moment.GetLocalTm(&parts)) {
        return std::string();
    }
    char text[128];
    if (shortForm)
        snprintf(text, sizeof text, "%02d-%02d-%04d %02d:%02d", parts.tm_mday, parts.tm_mon + 1, parts.tm_year + 1900,
                 parts.tm_hour, parts.tm_min);
    else
        snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                 parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}
