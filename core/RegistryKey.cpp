// Typed settings under the registry key of a product code.
#include "core/RegistryKey.h"

#include <cstdlib>
#include <memory>

#include "core/ProductGeneration.h"

namespace {

const int kNoValue = -99;

CString VersionText(int version) {
    if (version == -1) return GetProductGenerationText();
    CString t;
    t.Format("%d", version);
    return t;
}

}  // namespace

CRegistryKey::CRegistryKey(const char*, const char* userName, HKEY root) : m_hRoot(root), m_strUserName(userName) {
    // A remote machine's user hive is not used by this system.
    m_strUserName.Empty();
}

CString CRegistryKey::GetProductSubKey(int code) const {
    switch (code) {
    case REG_PRODUCT_TVLO: return "\\TVLO";
    case REG_PRODUCT_UTILITIES: return "\\Utilities";
    case REG_PRODUCT_MAILING_LISTS: return "\\MaillingLists";
    case REG_PRODUCT_REPORTS: return "\\Reports";
    case REG_PRODUCT_ORDER_PROCESSING: return "\\Order Processing";
    case REG_PRODUCT_PELLORIS: return "\\Pelloris";
    default: return "";
    }
}

CString CRegistryKey::MakerRoot(int code, int version) const {
    switch (code) {
    case REG_PRODUCT_TVLO: return "Software\\TarvelloOrders";
    case REG_PRODUCT_WHOLE_PATH: return "";
    case REG_PRODUCT_SELLERDECK: {
        int number = version == -1 ? GetProductGeneration() : version;
        switch (number) {
        case 12: return "Software\\Sellerdeck\\2013";
        case 14: return "Software\\Sellerdeck\\2014";
        case 16: return "Software\\Sellerdeck\\2016";
        case 18: return "Software\\Sellerdeck\\V18";
        default: return "Software\\Actinic\\Catalog" + VersionText(version);
        }
    }
    default:
        // Codes 6, 7, 9, 11, 12, 17 and any other code: the maker's root.
        if (GetProductGeneration() >= 20) return "Software\\Vantorel";
        return "Software\\Vantorel\\V" + VersionText(version);
    }
}

CString CRegistryKey::BuildKeyPath(int code, const CString& section, int version) const {
    CString path;
    path.Format("%s%s%s%s%s", "", MakerRoot(code, version), "", GetProductSubKey(code), section);
    return path;
}

CString CRegistryKey::ReadString(int code, const CString& section, const CString& name, const CString& defaultValue,
                                 int version) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(m_hRoot, BuildKeyPath(code, section, version), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return defaultValue;
    CString value = defaultValue;
    DWORD size = 0, type = 0;
    if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && size > 0) {
        std::unique_ptr<BYTE[]> buf(new BYTE[size + 1]());
        if (RegQueryValueEx(key, name, nullptr, &type, buf.get(), &size) == ERROR_SUCCESS) {
            CString text(reinterpret_cast<const char*>(buf.get()));
            if (!text.IsEmpty()) value = text;
        }
    }
    RegCloseKey(key);
    return value;
}

int CRegistryKey::ReadInt(int code, const CString& section, const CString& name, int defaultValue) {
    const CString path = BuildKeyPath(code, section);
    int32_t value = kNoValue;
    DWORD size = sizeof value, type = 0;
    // One look-up; a value that is missing still has its key made, as a read always did.
    LONG rc = RegGetValue(m_hRoot, path, name, RRF_RT_ANY, &type, &value, &size);
    if (rc == ERROR_FILE_NOT_FOUND) {
        HKEY key = nullptr;
        if (RegCreateKeyEx(m_hRoot, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ, nullptr, &key, nullptr) ==
            ERROR_SUCCESS)
            RegCloseKey(key);
    }
    if (rc != ERROR_SUCCESS || value == kNoValue) return defaultValue;
    return value;
}

bool CRegistryKey::ReadBool(int code, const CString& section, const CString& name, bool defaultValue) {
    return ReadInt(code, section, name, defaultValue ? 1 : 0) == 1;
}

double CRegistryKey::ReadDouble(int code, const CString& section, const CString& name, double defaultValue) {
    CString def;
    def.Format("%f", defaultValue);
    return std::atof(ReadString(code, section, name, def));
}

BYTE* CRegistryKey::ReadBinary(int code, const CString& section, const CString& name, DWORD* size, int version) {
    if (size) *size = 0;
    HKEY key = nullptr;
    if (RegOpenKeyEx(m_hRoot, BuildKeyPath(code, section, version), 0, KEY_READ, &key) != ERROR_SUCCESS) return nullptr;
    BYTE* data = nullptr;
    DWORD len = 0, type = 0;
    if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &len) == ERROR_SUCCESS && len > 0) {
        data = new BYTE[len];
        if (RegQueryValueEx(key, name, nullptr, &type, data, &len) == ERROR_SUCCESS) {
            if (size) *size = len;
        } else {
            delete[] data;
            data = nullptr;
        }
    }
    RegCloseKey(key);
    return data;
}

namespace {
void WriteValue(HKEY root, const CString& path, const CString& name, DWORD type, const BYTE* data, DWORD size) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueEx(key, name, 0, type, data, size);
    RegCloseKey(key);
}
}  // namespace

void CRegistryKey::WriteString(int code, const CString& section, const CString& name, const CString& value) {
    WriteValue(m_hRoot, BuildKeyPath(code, section), name, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()),
               static_cast<DWORD>(value.GetLength()) + 1);
}

void CRegistryKey::WriteInt(int code, const CString& section, const CString& name, int value) {
    int32_t v = value;
    WriteValue(m_hRoot, BuildKeyPath(code, section), name, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
}

void CRegistryKey::WriteBool(int code, const CString& section, const CString& name, bool value) {
    WriteInt(code, section, name, value ? 1 : 0);
}

void CRegistryKey::WriteDouble(int code, const CString& section, const CString& name, double value) {
    CString text;
    text.Format("%f", value);
    WriteString(code, section, name, text);
}

void CRegistryKey::WriteBinary(int code, const CString& section, const CString& name, const BYTE* data, DWORD size) {
    if (!data) return;
    WriteValue(m_hRoot, BuildKeyPath(code, section), name, REG_BINARY, data, size);
}

void CRegistryKey::EnumSubKeys(int code, CStringArray& names, const CString& section, int version) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(m_hRoot, BuildKeyPath(code, section, version), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    names.RemoveAll();
    char name[261];
    for (DWORD i = 0; RegEnumKey(key, i, name, sizeof name) == ERROR_SUCCESS; ++i) names.Add(CString(name));
    RegCloseKey(key);
}

void CRegistryKey::EnumValues(int code, CStringArray& names, const CString& section, int version, bool allTypes) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(m_hRoot, BuildKeyPath(code, section, version), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    names.RemoveAll();
    for (DWORD i = 0;; ++i) {
        char name[261];
        DWORD chars = sizeof name, type = 0;
        if (RegEnumValue(key, i, name, &chars, nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS) break;
        if (allTypes || type == REG_SZ) names.Add(CString(name));
    }
    RegCloseKey(key);
}
