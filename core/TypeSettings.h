// The "\TVLO" values of one import type: each name numbered by the type id
// (NumberedName, threshold 0), read with a default and written back.
#pragma once

#include "core/RegistryKey.h"
#include "platform/CString.h"

class CTypeSettings {
public:
    explicit CTypeSettings(long importTypeId) : m_nId(importTypeId) {}

    // The value's name for this type.
    CString Name(const CString& name) const;
    // Booleans are true only when stored as exactly 1.
    bool Bool(const CString& name, bool def);
    int Int(const CString& name, int def);
    CString Text(const CString& name, const CString& def);
    void Put(const CString& name, bool value);
    void Put(const CString& name, int value);
    void Put(const CString& name, const CString& value);
    void Put(const CString& name, const char* value) { Put(name, CString(value)); }

private:
    long m_nId;
    CRegistryKey m_reg;
};
