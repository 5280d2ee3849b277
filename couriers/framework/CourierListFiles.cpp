// The courier files of the current site, read into the courier lists and
// written for the user's choices and services.
#include "couriers/framework/CourierListFiles.h"

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ImportTypes.h"
#include "core/IniFile.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "platform/File.h"

namespace {

// The number follows the word with no padding, so Numbered("Service", 12) gives "Service12"; the
// section and ID key names in both courier files are built this way.
CString Numbered(const char* word, long n) {
    CString name;
    name.Format("%s%ld", word, n);
    return name;
}

// The user file's value of the key, else the shipped file's; fromUser tells which.
bool ReadEither(CIniCache& user, CIniCache& shipped, const CString& section, const CString& key, CString& value,
                bool* fromUser = nullptr) {
    if (fromUser) *fromUser = false;
    if (user.GetString(section, key, value)) {
        if (fromUser) *fromUser = true;
        return true;
    }
    return shipped.GetString(section, key, value);
}

// The default counts only when neither file has the key. A value that is there but is not a number
// comes back as 0 from atol, not as def.
long ReadEitherLong(CIniCache& user, CIniCache& shipped, const CString& section, const CString& key, long def) {
    CString text;
    return ReadEither(user, shipped, section, key, text) ? atol(text) : def;
}

CourierEntry* FindLoaded(std::vector<CourierEntry*>& loaded, long id) {
    for (CourierEntry* courier : loaded)
        if (courier->m_nId == id) return courier;
    return nullptr;
}

// One service section; false when it has no service (ID absent or -1).
bool LoadService(CIniCache& user, CIniCache& shipped, long n, std::vector<CourierEntry*>& loaded) {
    // Each key is looked up on its own, so a user section holding just a name still takes its ID,
    // courier and code from the shipped section of the same number.
    const CString section = Numbered("Service", n);
    const long id = ReadEitherLong(user, shipped, section, "ID", -1);
    if (id == -1) return false;
    const long courierId = ReadEitherLong(user, shipped, section, "Courier", 0);
    CString code, name;
    ReadEither(user, shipped, section, "Code", code);
    bool nameFromUser = false;
    ReadEither(user, shipped, section, "Name", name, &nameFromUser);
    CourierEntry* courier = FindLoaded(loaded, courierId);
    // A service of a courier that was not loaded is passed over, yet the answer is true because
    // the section exists: the loop from 1000 in LoadCourierLists would otherwise end here and lose
    // the services after it.
    if (!courier) return true;
    CString chosen;
    // This is the mark WriteEnabledCourierServices leaves. Only the presence of the key counts;
    // the "1" stored with it is not looked at.
    const bool listed = user.GetString(Numbered("Courier", courierId), Numbered("ID", id), chosen);
    // A name from the user file enables a service without any mark, so the user's own services are
    // on as soon as they are written, while a service named in the shipped file needs its ID key.
    // The name of a deleted service switches it off in either case.
    const bool enabled = name != TVLO_DISABLED_COURIER_NAME && (listed || nameFromUser);
    AddLoadedCourierService(*courier, id, name, code, enabled);
    return true;
}

bool IsReadableIniLine(CString line) {
    line.Trim();
    if (line.IsEmpty() || line[0] == ';' || line[0] == '#') return true;
    // The bracket must stand past position 1, so "[A]" is a section and "[]" is reported.
    if (line[0] == '[') return line.Find(']') > 1;
    // At least one character must come before the equals sign: "Name=" passes, "=5" does not.
    return line.Find('=') > 0;
}

}  // namespace

CString GetCourierSiteFilePath(const char* fileName) {
    return GetSiteFilePath("").IsEmpty() ? GetProgramFilePath(fileName) : GetSiteFilePath(fileName);
}

void CopyCourierFileIntoSite(const char* fileName) {
    try {
        const CString site = GetCourierSiteFilePath(fileName);
        if (PathFileExists(site)) return;
        const CString shipped = GetProgramFilePath(fileName);
        if (!PathFileExists(shipped)) return;
        // TRUE makes CopyFile fail if the target exists, so a site file that appears after the
        // test above is not overwritten.
        if (!CopyFile(shipped, site, TRUE))
            theLog.AppendLogLine("Unable to copy " + shipped + " into the site folder", false, true);
    } catch (...) {
        ReportCurrentException();
    }
}

void LogUnreadableIniLines(const CString& path) {
    try {
        const CString text = ReadFileText(path);
        int number = 0;
        for (int start = 0; start < text.GetLength();) {
            int end = text.Find('\n', start);
            if (end < 0) end = text.GetLength();
            CString line = text.Mid(start, end - start);
            start = end + 1;
            ++number;
            line.TrimRight("\r");
            if (IsReadableIniLine(line)) continue;
            CString message;
            message.Format("%s line %d is not understood and was passed over: %s", GetFileNameFromPath(path).GetString(),
                           number, line.GetString());
            theLog.AppendLogLine(message, false, true);
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void LoadCourierLists() {
    if (IsCourierListLoaded()) return;
    try {
        g_nErrorCode = -10110;
        // Takes away what an earlier load left behind if it was broken off by an exception.
        ClearCourierLists();
        // The copy comes before the files are opened, so that a new site reads the shipped
        // couriers at its first load.
        CopyCourierFileIntoSite(TVLO_COURIER_FIELDS_FILE);
        const CString shippedPath = GetCourierSiteFilePath(TVLO_COURIER_FIELDS_FILE);
        const CString userPath = GetCourierSiteFilePath(TVLO_COURIER_USER_FIELDS_FILE);
        LogUnreadableIniLines(shippedPath);
        LogUnreadableIniLines(userPath);
        CIniCache shipped(shippedPath, false, true);
        CIniCache user(userPath, false, true);
        std::vector<CourierEntry*> loaded;
        CRegistryKey reg;
        for (long n = 0; static_cast<int>(loaded.size()) < kMaxCouriers; ++n) {
            const CString section = Numbered("Courier", n);
            CString idText;
            // Couriers are numbered without gaps, and the shipped file alone decides how many
            // there are: the user file can rename one but not add one.
            if (!shipped.GetString(section, "ID", idText)) break;
            const long id = atol(idText);
            CString name;
            ReadEither(user, shipped, section, "Name", name);
            // A courier with no stored switch counts as enabled.
            const bool enabled = reg.ReadBool(REG_PRODUCT_TVLO, Numbered("\\CourierLabel", id), "EnableCourier", true);
            CourierEntry* courier = AddLoadedCourier(id, name, enabled);
            if (!courier) break;
            loaded.push_back(courier);
        }
        // Below 800 the numbers may have gaps, so each is tried and the answer ignored. From 1000
        // the first number without an ID ends the loop, which works because
        // GetNextFreeServiceNumber hands out the lowest free number and a deleted service keeps
        // its ID.
        for (long n = 0; n < 800; ++n) LoadService(user, shipped, n, loaded);
        for (long n = 1000; LoadService(user, shipped, n, loaded); ++n) {
        }
        // Set last: after an exception the lists still count as not loaded, and the next call
        // starts over.
        SetCourierListsLoaded();
    } catch (...) {
        ReportCurrentException();
    }
}

void WriteEnabledCourierServices(int courierPosition) {
    try {
        g_nErrorCode = -10111;
        const CourierEntry* courier = GetCourierByIndex(courierPosition);
        CIniCache user(GetCourierSiteFilePath(TVLO_COURIER_USER_FIELDS_FILE), false, true, true);
        const CString section = Numbered("Courier", courierPosition);
        // The old marks must go before the new ones are written. LoadService looks only for the
        // presence of a key, so a service switched off may leave none behind.
        user.DeleteEntry(section, "");
        if (!courier) return;
        for (const auto& service : courier->m_services)
            if (service->m_bEnabled) user.WriteString(section, Numbered("ID", service->m_nId), "1");
    } catch (...) {
        ReportCurrentException();
    }
}

void ReadCourierServiceTexts(CString& courierName, CString& serviceName, CString& code, long serviceId,
                             long courierId) {
    // The texts are emptied before anything can fail, so the caller does not see values of an
    // earlier call.
    courierName.Empty();
    serviceName.Empty();
    code.Empty();
    try {
        g_nErrorCode = -10112;
        CIniCache shipped(GetCourierSiteFilePath(TVLO_COURIER_FIELDS_FILE), false, true);
        CIniCache user(GetCourierSiteFilePath(TVLO_COURIER_USER_FIELDS_FILE), false, true);
        ReadEither(user, shipped, Numbered("Courier", courierId), "Name", courierName);
        ReadEither(user, shipped, Numbered("Service", serviceId), "Name", serviceName);
        ReadEither(user, shipped, Numbered("Service", serviceId), "Code", code);
    } catch (...) {
        ReportCurrentException();
    }
}

void WriteUserServiceEntry(const CString& courierName, const CString& serviceName, const CString& code,
                           long serviceId, long courierId) {
    try {
        g_nErrorCode = -10113;
        CIniCache user(GetCourierSiteFilePath(TVLO_COURIER_USER_FIELDS_FILE), false, true, true);
        const CString service = Numbered("Service", serviceId);
        // An empty text writes nothing, so an entry can be changed in part: a call with just a
        // code leaves the stored names as they are.
        if (!courierName.IsEmpty()) user.WriteString(Numbered("Courier", courierId), "Name", courierName);
        if (courierId > 0 && !serviceName.IsEmpty()) user.WriteInt(service, "Courier", static_cast<int>(courierId));
        if (serviceId > 0 && !serviceName.IsEmpty()) user.WriteString(service, "Name", serviceName);
        if (!code.IsEmpty())
            user.WriteString(serviceId > 0 || courierId > 0 ? service : Numbered("Courier", courierId), "Code", code);
        // LoadService and GetNextFreeServiceNumber take a section without an ID for an empty one,
        // so the ID is what makes the entry a service.
        if (serviceId > 0) user.WriteInt(service, "ID", static_cast<int>(serviceId));
    } catch (...) {
        ReportCurrentException();
    }
}

void WriteUserService(const CourierServiceEntry& entry) {
    try {
        g_nErrorCode = -10114;
        CIniCache user(GetCourierSiteFilePath(TVLO_COURIER_USER_FIELDS_FILE), false, true, true);
        const CString section = Numbered("Service", entry.m_nId);
        // Unlike WriteUserServiceEntry, this writes empty texts as well. The name in the user file
        // also enables the service at the next load, unless it is the deleted mark.
        user.WriteString(section, "Name", entry.m_strName);
        user.WriteString(section, "Code", entry.m_strCode);
        user.WriteInt(section, "ID", static_cast<int>(entry.m_nId));
        if (entry.m_pCourier) user.WriteInt(section, "Courier", static_cast<int>(entry.m_pCourier->m_nId));
    } catch (...) {
        ReportCurrentException();
    }
}

long GetNextFreeServiceNumber() {
    try {
        g_nErrorCode = -10115;
        CIniCache user(GetCourierSiteFilePath(TVLO_COURIER_USER_FIELDS_FILE), false, true);
        // With Service1000 in use and Service1001 marked as deleted the answer is 1001, whose
        // section is then written over. Taking the lowest free number keeps the row without gaps,
        // as LoadCourierLists needs it.
        for (long n = 1000;; ++n) {
            const CString section = Numbered("Service", n);
            CString id, name;
            if (!user.GetString(section, "ID", id)) return n;
            if (user.GetString(section, "Name", name) && name == TVLO_DISABLED_COURIER_NAME) return n;
        }
    } catch (...) {
        ReportCurrentException();
    }
    return 1000;
}
