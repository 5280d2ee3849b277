// The order fields a courier rule may test: the ids of "QW_CourierFilterFields.ini"
// in the site folder, described by the order field lists of the program folder.
#pragma once

#include "platform/CString.h"

#define TVLO_COURIER_FILTER_FIELDS_FILE "QW_CourierFilterFields.ini"

struct CourierFilterField {
    CString m_strName;
    long m_nFieldId = 0;
    long m_nClass = 1;
    CString m_strFieldSql;
    long m_nFilterType = 1;
    CString m_strLookupSql;
};

inline constexpr int kMaxCourierFilterFields = 200;

// Loads the list when it is not loaded.
void LoadCourierFilterFields();
const CourierFilterField* FindCourierFilterField(long fieldId);
const CourierFilterField* GetCourierFilterFieldByIndex(int position);
// Frees the list (a new program, or a test).
void ClearCourierFilterFields();
