// Win32-shaped registry. HKEY_CURRENT_USER is one SQLite file in the program
// folder (registry.db, WAL, owner-only) shared by every program at once.
// HKEY_LOCAL_MACHINE is answered from Linux facts by read-only providers.
#pragma once

#include <functional>
#include <vector>

#include "platform/Collections.h"

struct HKEY__;
typedef HKEY__* HKEY;
typedef HKEY* PHKEY;
typedef DWORD REGSAM;

#define HKEY_CLASSES_ROOT ((HKEY)(uintptr_t)0x80000000)
#define HKEY_CURRENT_USER ((HKEY)(uintptr_t)0x80000001)
#define HKEY_LOCAL_MACHINE ((HKEY)(uintptr_t)0x80000002)
#define HKEY_USERS ((HKEY)(uintptr_t)0x80000003)

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_MULTI_SZ 7
#define REG_QWORD 11

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F
#define KEY_WOW64_32KEY 0x0200
#define KEY_WOW64_64KEY 0x0100
#define REG_OPTION_NON_VOLATILE 0
#define REG_CREATED_NEW_KEY 1
#define REG_OPENED_EXISTING_KEY 2

LONG RegOpenKeyEx(HKEY root, const char* subKey, DWORD options, REGSAM access, PHKEY result);
LONG RegCreateKeyEx(HKEY root, const char* subKey, DWORD reserved, char* keyClass, DWORD options, REGSAM access,
                    void* security, PHKEY result, LPDWORD disposition);
LONG RegCloseKey(HKEY key);
// data null: only the type and size are returned. A buffer too small gives ERROR_MORE_DATA.
LONG RegQueryValueEx(HKEY key, const char* name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
// A value of a sub-key read in one look-up, without opening the key; the flags
// are RRF_RT_ANY. ERROR_FILE_NOT_FOUND when the key or the value is missing.
#define RRF_RT_ANY 0x0000ffff
LONG RegGetValue(HKEY root, const char* subKey, const char* name, DWORD flags, LPDWORD type, void* data, LPDWORD size);
LONG RegSetValueEx(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegDeleteValue(HKEY key, const char* name);
// Deletes a key that has no sub-keys (as Windows does); RegDeleteTree deletes a whole branch.
LONG RegDeleteKey(HKEY key, const char* subKey);
LONG RegDeleteTree(HKEY key, const char* subKey);
LONG RegEnumKey(HKEY key, DWORD index, char* name, DWORD nameChars);
LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, LPDWORD nameChars, LPDWORD reserved, char* keyClass,
                  LPDWORD classChars, void* lastWrite);
LONG RegEnumValue(HKEY key, DWORD index, char* name, LPDWORD nameChars, LPDWORD reserved, LPDWORD type, LPBYTE data,
                  LPDWORD size);

// One read-only value of a machine key.
struct MachineValue {
    CString name;
    DWORD type = REG_SZ;
    std::string data;  // REG_SZ: the text without terminator; REG_DWORD: 4 bytes
};
// Answers HKEY_LOCAL_MACHINE: fills the sub-key names and values of a key path
// ("SOFTWARE\ODBC\ODBCINST.INI" ...) and returns true when it knows the key.
using MachineKeyProvider =
    std::function<bool(const CString& path, CStringArray& subKeys, std::vector<MachineValue>& values)>;
// The newest provider answers first. Gives the number RemoveMachineKeyProvider
// takes it back by.
int AddMachineKeyProvider(MachineKeyProvider provider);
void RemoveMachineKeyProvider(int id);

// Gathers this thread's HKEY_CURRENT_USER writes into one transaction of the
// store, committed when the batch ends (a nested batch joins the outer one).
// Other threads' registry calls wait meanwhile.
class CRegistryWriteBatch {
public:
    CRegistryWriteBatch();
    ~CRegistryWriteBatch();
    CRegistryWriteBatch(const CRegistryWriteBatch&) = delete;
    CRegistryWriteBatch& operator=(const CRegistryWriteBatch&) = delete;
    // Commits now; false when a write failed or the commit did (nothing is then kept).
    bool Commit();

private:
    bool m_bDone = false;
};

// Changes whenever this process writes to the store or the store closes, so that
// a caller keeping values it read can tell they may be old.
unsigned long RegistryWriteCount();

// Closes the store (tests that change the program folder call it; it also
// reopens by itself when the program folder changes).
void CloseRegistryStore();
