// Typed settings under the registry key of a product code.
#pragma once

#include "platform/Collections.h"
#include "platform/Registry.h"

// Product codes.
enum : int {
    REG_PRODUCT_SELLERDECK = 3,
    REG_PRODUCT_AUTOSIZES = 6,
    REG_PRODUCT_ORDER_PROCESSING = 7,
    REG_PRODUCT_REPORTS = 9,
    REG_PRODUCT_MAILING_LISTS = 11,
    REG_PRODUCT_PELLORIS = 12,
    REG_PRODUCT_WHOLE_PATH = 16,
    REG_PRODUCT_UTILITIES = 17,
    REG_PRODUCT_TVLO = 36,
};

// Its only data are a root handle and a user name. The product code, section and value name come
// with each call, so one object can serve several products in turn.
class CRegistryKey {
public:
    // With no arguments the root is HKEY_CURRENT_USER and both names are empty. The machine name
    // has no field of its own, so it matters during construction only.
    CRegistryKey(const char* machineName = "", const char* userName = "", HKEY root = HKEY_CURRENT_USER);
    virtual ~CRegistryKey() = default;

    CString ReadString(int code, const CString& section, const CString& name, const CString& defaultValue,
                       int version = -1);
    int ReadInt(int code, const CString& section, const CString& name, int defaultValue);
    // Forwards to ReadInt, so the result is signed: a 32-bit value with its top bit set can only
    // come back as a negative int.
    int ReadDWord(int code, const CString& section, const CString& name, int defaultValue) {
        return ReadInt(code, section, name, defaultValue);
    }
    bool ReadBool(int code, const CString& section, const CString& name, bool defaultValue);
    double ReadDouble(int code, const CString& section, const CString& name, double defaultValue);
    // A new buffer (delete[]) or null; size 0 when nothing was read.
    BYTE* ReadBinary(int code, const CString& section, const CString& name, DWORD* size, int version = -1);

    void WriteString(int code, const CString& section, const CString& name, const CString& value);
    void WriteInt(int code, const CString& section, const CString& name, int value);
    // Forwards to WriteInt, the counterpart of ReadDWord, so both pairs share one stored form.
    void WriteDWord(int code, const CString& section, const CString& name, int value) {
        WriteInt(code, section, name, value);
    }
    void WriteBool(int code, const CString& section, const CString& name, bool value);
    void WriteDouble(int code, const CString& section, const CString& name, double value);
    void WriteBinary(int code, const CString& section, const CString& name, const BYTE* data, DWORD size);

    void EnumSubKeys(int code, CStringArray& names, const CString& section, int version = -1);
    void EnumValues(int code, CStringArray& names, const CString& section, int version = -1, bool allTypes = false);

    CString GetProductSubKey(int code) const;
    CString BuildKeyPath(int code, const CString& section, int version = -1) const;

    // The destructor is defaulted and closes nothing, so this handle is not released with the
    // object.
    HKEY m_hRoot;
    CString m_strUserName;

private:
    CString MakerRoot(int code, int version) const;
};
