// CViewField: construction and the class tests of its type code.
#include "database/ViewField.h"

// Sets up a field from its loaded settings and sorts its type code into date, number or coded
// kinds. The flags are reduced to 0 or 1 because they are kept in bytes, where a BOOL of 256 would
// be cut to 0. Both sort types start equal, which marks the sort as unchanged.
CViewField::CViewField(long id, const CString& name, long sortType, long width, const CString& fieldSql,
                       long filterType, BOOL enabled, long fieldClass, long order0, BOOL noExport, BOOL total,
                       long defaultWidth, BOOL editable, BOOL editAllowed, long listId)
    : m_nID(id),
      m_sName(name),
      m_nSortType(sortType),
      m_nSortTypeInUse(sortType),
      m_nWidth(width),
      m_nDefaultWidth(defaultWidth),
      m_sFieldSQL(fieldSql),
      m_nFilterType(filterType),
      m_bNoExport(noExport ? 1 : 0),
      m_bTotal(total ? 1 : 0),
      m_bEnabled(enabled ? 1 : 0),
      m_nClass(fieldClass),
      m_bDefaultOrderAssigned(0),
      m_bHasReferences(0),
      m_bViewFlag(0),
      m_nOperator(0),
      m_bEditable(editable ? 1 : 0),
      m_bEditAllowed(editAllowed ? 1 : 0),
      m_nListID(listId) {
    // Only view 0 gets its position here. A 0 is not stored, since an unset view reads as 0 anyway
    // and storing it would allocate a chunk of eight views.
    if (order0 != 0) m_nOrder[0] = order0;
}

CViewField::~CViewField() = default;

BOOL CViewField::IsDateType() const { return m_nFilterType == 2; }

BOOL CViewField::IsNumericType() const {
    switch (m_nFilterType) {
    case 3:
    case 10:
    case 14:
    case 15:
    case 18:
    case 19:
    case 20:
    case 22: return TRUE;
    default: return FALSE;
    }
}

BOOL CViewField::IsCodedType() const {
    switch (m_nFilterType) {
    case 4:
    case 8:
    case 9:
    case 11:
    case 16:
    case 24:
    case 25: return TRUE;
    default: return FALSE;
    }
}

// Forwards to IsNumericType so that the two sets of codes can't drift apart.
BOOL CViewField::IsChoiceType() const { return IsNumericType(); }
