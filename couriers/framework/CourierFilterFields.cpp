// The order fields a courier rule may test.
#include "couriers/framework/CourierFilterFields.h"

#include <vector>

#include "core/ErrorReport.h"
#include "core/ImportTypes.h"
#include "core/IniFile.h"
#include "core/ProgramState.h"
#include "couriers/framework/CourierListFiles.h"

namespace {

std::vector<CourierFilterField> g_fields;
bool g_bLoaded = false;
const bool kStateResetRegistered = RegisterProgramStateReset(ClearCourierFilterFields);

CString Numbered(const char* word, long n) {
    CString name;
    name.Format("%s%ld", word, n);
    return name;
}

}  // namespace

void ClearCourierFilterFields() {
    g_fields.clear();
    g_bLoaded = false;
}

void LoadCourierFilterFields() {
    if (g_bLoaded) return;
    try {
        g_nErrorCode = -10116;
        g_fields.clear();
        CopyCourierFileIntoSite(TVLO_COURIER_FILTER_FIELDS_FILE);
        const CString path = GetCourierSiteFilePath(TVLO_COURIER_FILTER_FIELDS_FILE);
        LogUnreadableIniLines(path);
        CIniCache filter(path, false, true);
        CIniCache orderFields("QW_TarvelloOrderFields.ini", true, true);
        CIniCache userFields("QW_TarvelloOrderUsrFields.ini", true, true);
        for (long k = 1; static_cast<int>(g_fields.size()) < kMaxCourierFilterFields; ++k) {
            CString idText;
            if (!filter.GetString(Numbered("Field", k), "FieldID", idText)) break;
            const CString section = Numbered("Field", atol(idText));
            CString id;
            if (!orderFields.GetString(section, "ID", id)) continue;
            CourierFilterField field;
            field.m_nFieldId = atol(id);
            int number = 1;
            orderFields.GetString(section, "Name", field.m_strName);
            orderFields.GetString(section, "FieldSQL", field.m_strFieldSql);
            orderFields.GetInt(section, "Class", number, 1);
            field.m_nClass = number;
            orderFields.GetString(section, "LookupSQL", field.m_strLookupSql);
            if (!userFields.GetInt(section, "FilterType", number, 1)) orderFields.GetInt(section, "FilterType", number, 1);
            field.m_nFilterType = number;
            g_fields.push_back(field);
        }
        g_bLoaded = true;
    } catch (...) {
        ReportCurrentException();
    }
}

const CourierFilterField* FindCourierFilterField(long fieldId) {
    LoadCourierFilterFields();
    for (const CourierFilterField& field : g_fields)
        if (field.m_nFieldId == fieldId) return &field;
    return nullptr;
}

const CourierFilterField* GetCourierFilterFieldByIndex(int position) {
    LoadCourierFilterFields();
    if (position < 0 || position >= static_cast<int>(g_fields.size())) return nullptr;
    return &g_fields[static_cast<size_t>(position)];
}
