// The numbered "\TVLO" values of one import type.
#include "core/TypeSettings.h"

#include "core/NumberFormat.h"

namespace {
// Reads and writes the settings of one import type by turning each plain name into a numbered one
// with Name and passing it to the registry key object, so Put and its matching reader meet at the
// same value.
const char kSection[] = "\\TVLO";
}  // namespace

// m_nId is set at construction, so one object serves one type.
CString CTypeSettings::Name(const CString& name) const { return NumberedName(name, m_nId, 0); }

bool CTypeSettings::Bool(const CString& name, bool def) {
    return m_reg.ReadBool(REG_PRODUCT_TVLO, kSection, Name(name), def);
}

int CTypeSettings::Int(const CString& name, int def) {
    return m_reg.ReadInt(REG_PRODUCT_TVLO, kSection, Name(name), def);
}

CString CTypeSettings::Text(const CString& name, const CString& def) {
    return m_reg.ReadString(REG_PRODUCT_TVLO, kSection, Name(name), def);
}

void CTypeSettings::Put(const CString& name, bool value) {
    m_reg.WriteBool(REG_PRODUCT_TVLO, kSection, Name(name), value);
}

void CTypeSettings::Put(const CString& name, int value) {
    m_reg.WriteInt(REG_PRODUCT_TVLO, kSection, Name(name), value);
}

void CTypeSettings::Put(const CString& name, const CString& value) {
    m_reg.WriteString(REG_PRODUCT_TVLO, kSection, Name(name), value);
}
