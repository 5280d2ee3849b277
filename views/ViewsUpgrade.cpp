// One-time conversion of the inline filters stored with the views.
#include "views/ViewsUpgrade.h"

#include "core/ErrorReport.h"
#include "core/IniFile.h"
#include "views/InlineFilter.h"

namespace {
const char* kFieldsIni = "QW_TarvelloOrderFields.ini";
const char* kUserFieldsIni = "QW_TarvelloOrderUsrFields.ini";

CString Numbered(const char* name, long n) {
    CString s;
    s.Format("%s%ld", name, n);
    return s;
}
}  // namespace

int InlineFilterTypeFor(int filterType, int criteriaSelected) {
    try {
        g_nErrorCode = -112640;
        return ConvertStoredCriterion(filterType, criteriaSelected);
    } catch (...) {
        ReportCurrentException();
        return INLINE_FILTER_NONE;
    }
}

void ConvertViewInlineFilters() {
    try {
        g_nErrorCode = -112641;
        CIniCache fields(kFieldsIni);
        CIniCache user(kUserFieldsIni, true, true, true);
        int views = 0;
        user.GetInt("Views", "NumViews", views, 0);
        for (long f = 1;; ++f) {
            const CString section = Numbered("Field", f);
            int id = 0;
            CString idText;
            if (!fields.GetString(section, "ID", idText, "") || idText.IsEmpty()) break;
            id = atoi(idText);
            int filterType = 1;
            fields.GetInt(section, "FilterType", filterType, 1);
            for (long i = 0; i < views; ++i) {
                int viewId = 0;
                user.GetInt("Views", Numbered("ViewID", i + 1), viewId, 0);
                int type = INLINE_FILTER_NONE;
                user.GetInt(section, Numbered("InlineFilterType", i), type, INLINE_FILTER_NONE);
                if (type != INLINE_FILTER_NONE) continue;  // this view is converted already
                CString a, b;
                user.GetString(section, Numbered("LastString", i), a, "");
                user.GetString(section, Numbered("LastString2", i), b, "");
                if (!a.IsEmpty()) user.WriteString(section, Numbered("InlineFilterValue", i), a);
                if (!b.IsEmpty()) user.WriteString(section, Numbered("InlineFilterValue2", i), b);
                int criteria = 0;
                user.GetInt(section, Numbered("CriteriaSelected", i), criteria, 0);
                type = InlineFilterTypeFor(filterType, criteria);
                const bool needsValue = type == 0 || type == 10 || type == 13 || type == 15 || type == 16 || type == 45;
                if (type != INLINE_FILTER_NONE && (!needsValue || !a.IsEmpty() || !b.IsEmpty()))
                    user.WriteInt(section, Numbered("InlineFilterType", i), type);
                if (viewId == id && viewId != 0) {
                    user.WriteInt("Views", Numbered("ViewID", i + 1), 0);
                    user.WriteInt(section, Numbered("InlineFilterOn", i), 1);
                }
            }
        }
    } catch (...) {
        ReportCurrentException();
    }
}

void UpgradeViewsIni() {
    try {
        g_nErrorCode = -112642;
        int version = 0;
        {
            CIniCache user(kUserFieldsIni);
            user.GetInt("Views", "Version", version, 0);
        }
        if (version > 0) return;
        ConvertViewInlineFilters();
        CIniCache user(kUserFieldsIni);
        user.WriteInt("Views", "Version", 1);
    } catch (...) {
        ReportCurrentException();
    }
}
