// The courier list readers by position.
#include "database/CourierLists.h"

#include "core/CourierEntryPoints.h"
#include "core/CourierLists.h"
#include "core/ErrorReport.h"

namespace {
// Turns list positions into courier names, service names and service ids. A courier id of -1 reads
// the list of all services, while another id goes through GetCourierServiceByIndex to the services
// of that courier. Exceptions are reported here and do not reach the caller, who gets an empty
// text or, for a number, the position itself.
CString NameOrBlank(const CString& name) { return name.IsEmpty() ? CString(" ") : name; }
}  // namespace

CString GetCourierNameAt(int position) {
    try {
        const std::vector<CString>& names = GetLoadedCourierNames();
        if (position < 0 || position >= static_cast<int>(names.size())) return CString();
        return NameOrBlank(names[static_cast<size_t>(position)]);
    } catch (...) {
        ReportCurrentException();
    }
    return CString();
}

CString GetCourierServiceText(int position, long courierId) {
    try {
        if (courierId == -1) {
            const std::vector<CString>& names = GetLoadedServiceNames();
            if (position >= 0 && position < static_cast<int>(names.size()))
                return NameOrBlank(names[static_cast<size_t>(position)]);
            // A position outside the list, a negative one too, is passed on as a service id. Of
            // the three texts read, only the service name is used.
            CString courierName, serviceName, code;
            ReadCourierServiceTextsThroughTable(courierName, serviceName, code, position, 0);
            return serviceName;
        }
        const CourierServiceEntry* service = GetCourierServiceByIndex(courierId, position);
        if (!service) return CString();
        // An enabled service with an empty name gives an empty text here, without the blank of
        // NameOrBlank.
        return service->m_bEnabled ? service->m_strName : CString(TVLO_DISABLED_COURIER_NAME);
    } catch (...) {
        ReportCurrentException();
    }
    return CString();
}

long GetCourierServiceNumber(int position, long courierId) {
    try {
        if (courierId == -1) {
            const std::vector<long>& ids = GetLoadedServiceIds();
            if (position >= 0 && position < static_cast<int>(ids.size())) return ids[static_cast<size_t>(position)];
            return position;
        }
        const CourierServiceEntry* service = GetCourierServiceByIndex(courierId, position);
        if (!service) return position;
        return service->m_bEnabled ? service->m_nId : -1;
    } catch (...) {
        ReportCurrentException();
    }
    return position;
}
