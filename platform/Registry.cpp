// Win32-shaped registry. HKEY_CURRENT_USER is one SQLite file in the program
// folder (registry.db, WAL, owner-only) shared by every program at once.
// HKEY_LOCAL_MACHINE is answered from Linux facts by read-only providers.
#include "platform/Registry.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/ProgramFolder.h"
#include "platform/Time.h"

// Open registry handle, and the object that carries a call from name to data. OpenOrCreate
// allocates it with a canonical path, reads go through LoadValue or the enumeration listings to a
// provider or to SQLite, writes go through WriteTransaction, and RegCloseKey deletes it. The
// predefined roots are bare numbers rather than objects, so IsPredefined must rule them out before
// a handle is dereferenced. Store, statement cache, providers and batch state are shared under
// g_mutex.
struct HKEY__ {
    HKEY root;
    CString path;  // canonical: root name, "\" separated, no trailing "\"
    // True under HKEY_LOCAL_MACHINE: reads ask the providers and writes are refused.
    bool machine = false;
    // Cached listings for enumeration (refreshed when index 0 is asked).
    CStringArray subKeys;
    // Refilled by RegEnumValue. It belongs to the handle, so two loops over one handle share it.
    std::vector<MachineValue> values;
};

namespace {

// Recursive because a CRegistryWriteBatch holds it for its whole life while the Reg functions
// called inside lock it again on the same thread.
std::recursive_mutex g_mutex;
sqlite3* g_db = nullptr;
// Path g_db was opened from. OpenStore compares it with the current program folder to notice a
// change.
CString g_dbPath;
// Statements of the open store kept prepared, by their text; one in use is
// prepared afresh for a nested use.
struct CachedStatement {
    sqlite3_stmt* st = nullptr;
    // Set while a Stmt has this statement borrowed; a second user must not reset or rebind it
    // midway.
    bool inUse = false;
};
// Stmt keeps a pointer to its entry. That holds while others are added, since unordered_map does
// not move its elements, but no Stmt may be alive when CloseStore clears the map.
std::unordered_map<std::string, CachedStatement> g_statements;

// Bumped by every write of this process and whenever the store closes.
std::atomic<unsigned long> g_writeCount{0};

void CloseStore() {
    ++g_writeCount;
    // Finalized before the close: sqlite3_close refuses a connection that still has prepared
    // statements and leaves it open.
    for (auto& [sql, cached] : g_statements) sqlite3_finalize(cached.st);
    g_statements.clear();
    if (g_db) sqlite3_close(g_db);
    g_db = nullptr;
}
// Newest first; each with the number AddMachineKeyProvider gave it.
struct ProviderEntry {
    int id;
    MachineKeyProvider answer;
};
// MachineLookup takes the first provider that answers, so the order decides which one wins.
std::vector<ProviderEntry> g_providers;
int g_nLastProviderId = 0;

// Compares the handle as a number, without touching memory: 0x80000002 is predefined, a pointer
// from OpenOrCreate is expected to lie outside the range.
bool IsPredefined(HKEY k) {
    auto v = reinterpret_cast<uintptr_t>(k);
    return v >= 0x80000000u && v <= 0x80000003u;
}

// The default also catches values that are no root at all, so call it only after IsPredefined has
// said yes.
const char* RootName(HKEY root) {
    switch (reinterpret_cast<uintptr_t>(root)) {
    case 0x80000000u: return "HKCR";
    case 0x80000001u: return "HKCU";
    case 0x80000002u: return "HKLM";
    default: return "HKU";
    }
}

// Joins the non-empty parts of sub to base with single backslashes: "HKCU" and "/Software//App/"
// give "HKCU\Software\App". Letter case is kept; the NOCASE columns do the matching.
CString Canonical(const CString& base, const char* sub) {
    CString path = base;
    CString rest(sub);
    rest.Replace('/', '\\');
    int start = 0;
    for (;;) {
        CString part = rest.Tokenize("\\", start);
        if (start < 0) break;
        if (part.IsEmpty()) continue;
        if (!path.IsEmpty()) path += '\\';
        path += part;
    }
    return path;
}

// "HKCU\App\View" gives "HKCU\App"; a bare root such as "HKCU" gives an empty string, which ends a
// walk upwards.
CString ParentOf(const CString& path) {
    int slash = path.ReverseFind('\\');
    return slash < 0 ? CString() : path.Left(slash);
}

// Needs an open store. Result rows and the error text are dropped; only success is reported.
bool Exec(const char* sql) { return sqlite3_exec(g_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Called under g_mutex before each use of the store. It returns at once while the path is
// unchanged, and moves to the new file when the program folder has changed. After a failure g_db
// is null, so the next call tries again.
bool OpenStore() {
    CString path = GetProgramFolder() + "registry.db";
    if (g_db && path == g_dbPath) return true;
    CloseStore();
    // Owner-only: the store holds scrambled passwords.
    int fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // The 0600 counts only when the file is created here. The descriptor is closed before SQLite
    // opens the file, because closing any descriptor of a file drops the process's POSIX locks on
    // it.
    if (fd >= 0) ::close(fd);
    if (sqlite3_open_v2(path, &g_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, and it must still be
        // closed.
        if (g_db) sqlite3_close(g_db);
        g_db = nullptr;
        return false;
    }
    // Set before the first statement, so that the journal switch and the table creation also wait
    // up to 30 seconds for another program.
    sqlite3_busy_timeout(g_db, 30000);
    // In WAL mode readers go on while another program writes; there is still one writer at a time.
    Exec("PRAGMA journal_mode=WAL");
    // With WAL, a power cut may lose the latest commits but does not corrupt the file.
    Exec("PRAGMA synchronous=NORMAL");
    // NOCASE folds ASCII letters only, so keys that differ in the case of an accented letter are
    // two keys. The path includes the root name, which keeps HKCU, HKCR and HKU apart in one
    // table.
    Exec(
        "CREATE TABLE IF NOT EXISTS keys(path TEXT PRIMARY KEY COLLATE NOCASE, parent TEXT COLLATE NOCASE, name TEXT)");
    // Serves the lookups by parent: listing subkeys, and the check for subkeys before a plain
    // delete.
    Exec("CREATE INDEX IF NOT EXISTS keys_parent ON keys(parent)");
    // No foreign key ties a value to its key, so DeleteKeyImpl has to clear both tables. seq keeps
    // the order in which values were first stored.
    Exec(
        "CREATE TABLE IF NOT EXISTS vals(path TEXT COLLATE NOCASE, name TEXT COLLATE NOCASE, type INTEGER, data BLOB, "
        "seq INTEGER, PRIMARY KEY(path, name))");
    for (const char* f : {"-wal", "-shm"}) ::chmod(path + f, 0600);
    g_dbPath = path;
    return true;
}

// One use of a statement: borrowed from g_statements when free, otherwise prepared for this object
// alone. After a failed prepare s is null and Step reports SQLITE_ERROR, so callers need only
// check the result of Step.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    CachedStatement* cached = nullptr;
    explicit Stmt(const char* sql) {
        CachedStatement& entry = g_statements[sql];
        if (entry.st && !entry.inUse) {
            s = entry.st;
        } else {
            sqlite3_prepare_v2(g_db, sql, -1, &s, nullptr);
            // A failed prepare leaves the entry empty for another try. If the entry already has a
            // statement, that one is busy, so this copy stays uncached and the destructor
            // finalizes it.
            if (!s || entry.st) return;
            entry.st = s;
        }
        entry.inUse = true;
        cached = &entry;
    }
    ~Stmt() {
        if (!cached) {
            sqlite3_finalize(s);
            return;
        }
        // A SELECT stopped at its first row, as in KeyExists, would otherwise keep its read
        // transaction open.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        cached->inUse = false;
    }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string
    // may be passed.
    Stmt& Bind(int i, const CString& v) {
        sqlite3_bind_text(s, i, v.GetString(), v.GetLength(), SQLITE_TRANSIENT);
        return *this;
    }
    int Step() { return s ? sqlite3_step(s) : SQLITE_ERROR; }
};

// The open write batch of the thread holding g_mutex: its depth, whether its
// transaction began, and whether a write inside it failed.
int g_batchDepth = 0;
// False when the transaction could not start, and again once the outermost Commit has run; writes
// are refused in both cases while the batch object lives.
bool g_batchBegun = false;
// Stays set after one failed write, so the outermost Commit rolls back the whole batch. Commit
// then stores its own result here for repeated calls.
bool g_batchFailed = false;

// IMMEDIATE takes the write lock at the start, so a later write does not fail while upgrading a
// read lock. The pauses add up to one second (50 times 20 ms), on top of the busy timeout that
// each attempt may use up.
bool BeginImmediate() {
    for (int attempt = 0; attempt < 50; ++attempt) {
        int rc = sqlite3_exec(g_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) return true;
        if (rc != SQLITE_BUSY) return false;
        Sleep(20);
    }
    return false;
}

// Retries a whole write when another program holds the store; inside a batch
// the write is part of the batch's transaction.
template <typename F>
bool WriteTransaction(F body) {
    if (g_batchDepth > 0) {
        // After one failure the remaining writes are skipped, since the batch will be rolled back
        // anyway.
        if (!g_batchBegun || g_batchFailed) return false;
        if (body()) return true;
        // No rollback here: the transaction belongs to the outermost batch, whose Commit ends it.
        g_batchFailed = true;
        return false;
    }
    for (int attempt = 0; attempt < 50; ++attempt) {
        int rc = sqlite3_exec(g_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // Only the BEGIN is retried. The body runs at most once, so it may set variables of its
        // caller.
        if (rc == SQLITE_BUSY) {
            Sleep(20);
            continue;
        }
        if (rc != SQLITE_OK) return false;
        // Counted before the body runs, so a transaction that is rolled back moves the number too.
        ++g_writeCount;
        if (body() && Exec("COMMIT")) return true;
        Exec("ROLLBACK");
        return false;
    }
    return false;
}

// Needs an open store. Bare roots have no row and give false, as does a failed query.
bool KeyExists(const CString& path) {
    Stmt st("SELECT 1 FROM keys WHERE path=?");
    st.Bind(1, path);
    return st.Step() == SQLITE_ROW;
}

// Adds the key and its ancestors from the leaf upwards: "HKCU\App\View" adds View under
// "HKCU\App", then App under "HKCU", and stops at the bare root. Existing rows are ignored and
// keep their spelling. Run it inside WriteTransaction, so that a failure leaves no partial chain.
bool InsertKeyChain(const CString& path) {
    CString p = path;
    while (!p.IsEmpty() && p.Find('\\') >= 0) {
        CString parent = ParentOf(p);
        Stmt st("INSERT OR IGNORE INTO keys(path, parent, name) VALUES(?,?,?)");
        // Skips the parent and its backslash: for "HKCU\App" the parent has 4 characters and the
        // name starts at 5.
        st.Bind(1, p).Bind(2, parent).Bind(3, p.Mid(parent.GetLength() + 1));
        if (st.Step() != SQLITE_DONE) return false;
        p = parent;
    }
    return true;
}

// Both outputs belong to the provider that returned true. Nothing is cached here: each call asks
// the providers again.
bool MachineLookup(const CString& path, CStringArray& subKeys, std::vector<MachineValue>& values) {
    // Drop the "HKLM\" root and the 32-bit view's node.
    CString p = path.Mid(5);
    int wow = p.Find("\\WOW6432Node");
    // Twelve characters are the backslash and the node name: "SOFTWARE\WOW6432Node\App" becomes
    // "SOFTWARE\App", so both views get the same answer.
    if (wow >= 0) p.Delete(wow, 12);
    for (auto& provider : g_providers) {
        // Emptied for each provider, so entries left by one that declined do not mix with the next
        // answer.
        subKeys.RemoveAll();
        values.clear();
        if (provider.answer(p, subKeys, values)) return true;
    }
    return false;
}

bool SystemVersionProvider(const CString& path, CStringArray&, std::vector<MachineValue>& values) {
    if (path.CompareNoCase("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion") != 0) return false;
    struct utsname u;
    // The key still exists when uname fails; it just has no values.
    if (uname(&u) != 0) return true;
    int major = 0, minor = 0;
    // A release of "6.8.0-45" gives 6 and 8. Parts that cannot be read stay 0.
    std::sscanf(u.release, "%d.%d", &major, &minor);
    auto dword = [](const char* name, DWORD v) {
        MachineValue m;
        m.name = name;
        m.type = REG_DWORD;
        // The four bytes go in native order, since callers copy them straight back into a DWORD.
        m.data.assign(reinterpret_cast<const char*>(&v), 4);
        return m;
    };
    values.push_back(dword("CurrentMajorVersionNumber", static_cast<DWORD>(major)));
    values.push_back(dword("CurrentMinorVersionNumber", static_cast<DWORD>(minor)));
    CString ver;
    ver.Format("%d.%d", major, minor);
    values.push_back({"CurrentVersion", REG_SZ, ver.str()});
    values.push_back({"ProductName", REG_SZ, std::string(u.sysname) + " " + u.release});
    return true;
}

// Registers the built-in provider during static initialization. It must stay below g_providers and
// g_nLastProviderId, which are initialized in order of definition.
struct ProviderInit {
    ProviderInit() { g_providers.push_back({++g_nLastProviderId, SystemVersionProvider}); }
} g_providerInit;

// Follows the Win32 size protocol. For the string "abc" need is 4: without a buffer size becomes 4
// and the call succeeds, with a 3-byte buffer size becomes 4 and ERROR_MORE_DATA comes back with
// nothing copied. The type is reported in each of these cases.
LONG CopyOut(DWORD type, const std::string& data, LPDWORD typeOut, LPBYTE out, LPDWORD size) {
    if (typeOut) *typeOut = type;
    DWORD need = static_cast<DWORD>(data.size()) + ((type == REG_SZ || type == REG_EXPAND_SZ) ? 1 : 0);
    if (!size) return out ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    if (!out) {
        *size = need;
        return ERROR_SUCCESS;
    }
    if (*size < need) {
        *size = need;
        return ERROR_MORE_DATA;
    }
    std::memcpy(out, data.data(), data.size());
    if (need > data.size()) out[data.size()] = 0;
    *size = need;
    return ERROR_SUCCESS;
}

// The room must include the terminating zero: "abc" needs 4 characters. Nothing is copied when it
// does not fit.
LONG CopyName(const CString& name, char* out, DWORD chars) {
    if (!out || static_cast<DWORD>(name.GetLength()) + 1 > chars) return ERROR_MORE_DATA;
    std::memcpy(out, name.GetString(), static_cast<size_t>(name.GetLength()) + 1);
    return ERROR_SUCCESS;
}

// Resolves root and subkey to one path, then checks that the key exists or creates it. On success
// the caller owns the handle and must give it to RegCloseKey; on failure the result is null.
LONG OpenOrCreate(HKEY root, const char* subKey, bool create, PHKEY result, LPDWORD disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    CString base;
    HKEY realRoot = root;
    if (IsPredefined(root)) {
        base = RootName(root);
    } else if (root) {
        base = root->path;
        realRoot = root->root;
    } else {
        return ERROR_INVALID_HANDLE;
    }
    CString path = Canonical(base, subKey);
    auto* key = new HKEY__();
    key->root = realRoot;
    key->path = path;
    if (realRoot == HKEY_LOCAL_MACHINE) {
        key->machine = true;
        CStringArray subs;
        std::vector<MachineValue> vals;
        // The lookup serves only as an existence test, and its lists are dropped. Creating a
        // machine key succeeds when a provider already knows it, and is denied otherwise.
        if (!MachineLookup(path, subs, vals)) {
            delete key;
            return create ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
        }
        *result = key;
        if (disposition) *disposition = REG_OPENED_EXISTING_KEY;
        return ERROR_SUCCESS;
    }
    if (!OpenStore()) {
        delete key;
        return ERROR_ACCESS_DENIED;
    }
    // A path without a backslash is a bare root, which has no row but counts as existing.
    bool exists = path.Find('\\') < 0 || KeyExists(path);
    if (!exists) {
        if (!create || !WriteTransaction([&] { return InsertKeyChain(path); })) {
            delete key;
            return create ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
        }
    }
    if (disposition) *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = key;
    return ERROR_SUCCESS;
}

// Shared by the query functions and by RegSetValueEx; call it under g_mutex. A false result covers
// a missing value as well as a store that cannot be opened, and leaves type and data untouched.
bool LoadValue(HKEY key, const char* name, DWORD& type, std::string& data) {
    CString n(name);
    if (key->machine) {
        CStringArray subs;
        std::vector<MachineValue> vals;
        if (!MachineLookup(key->path, subs, vals)) return false;
        for (auto& v : vals)
            if (v.name.CompareNoCase(n) == 0) {
                type = v.type;
                data = v.data;
                return true;
            }
        return false;
    }
    if (!OpenStore()) return false;
    Stmt st("SELECT type, data FROM vals WHERE path=? AND name=?");
    st.Bind(1, key->path).Bind(2, n);
    if (st.Step() != SQLITE_ROW) return false;
    type = static_cast<DWORD>(sqlite3_column_int(st.s, 0));
    // SQLite returns a null pointer for an empty blob, hence the fallback to "" below.
    const void* blob = sqlite3_column_blob(st.s, 1);
    int len = sqlite3_column_bytes(st.s, 1);
    data.assign(static_cast<const char*>(blob ? blob : ""), static_cast<size_t>(len));
    return true;
}

}  // namespace

int AddMachineKeyProvider(MachineKeyProvider provider) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    const int id = ++g_nLastProviderId;
    // Put in front, so the newest provider can override older ones and the built-in one.
    g_providers.insert(g_providers.begin(), {id, std::move(provider)});
    return id;
}

// An unknown id removes nothing. Open machine handles hold only a path, so their next read asks
// the providers that remain.
void RemoveMachineKeyProvider(int id) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    std::erase_if(g_providers, [id](const ProviderEntry& e) { return e.id == id; });
}

// Takes the lock until the destructor, so registry calls of other threads wait for the whole
// batch, and the object must be destroyed on the thread that made it. A nested batch joins the
// outer transaction. A failed start shows up as failing writes and a false Commit.
CRegistryWriteBatch::CRegistryWriteBatch() {
    g_mutex.lock();
    if (g_batchDepth++ > 0) return;
    g_batchFailed = false;
    g_batchBegun = OpenStore() && BeginImmediate();
}

bool CRegistryWriteBatch::Commit() {
    if (m_bDone) return !g_batchFailed;
    m_bDone = true;
    // A nested batch only reports whether things went well so far; nothing is durable until the
    // outermost Commit.
    if (g_batchDepth > 1) return !g_batchFailed;
    bool ok = g_batchBegun && !g_batchFailed;
    if (g_batchBegun) {
        if (ok) ok = Exec("COMMIT");
        // Also reached when COMMIT itself failed, so that no transaction stays open on the shared
        // connection.
        if (!ok) Exec("ROLLBACK");
    }
    g_batchBegun = false;
    g_batchFailed = !ok;
    return ok;
}

// Leaving the scope without calling Commit still commits; it does not roll back. Commit must run
// before the depth drops, since it uses the depth to recognise the outermost batch.
CRegistryWriteBatch::~CRegistryWriteBatch() {
    Commit();
    --g_batchDepth;
    g_mutex.unlock();
}

unsigned long RegistryWriteCount() { return g_writeCount.load(); }

// Forgets the path as well; the next registry call that needs the store opens it again.
void CloseRegistryStore() {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    CloseStore();
    g_dbPath.Empty();
}

// The options and the access mask are ignored: a handle opened for reading can also write.
LONG RegOpenKeyEx(HKEY root, const char* subKey, DWORD, REGSAM, PHKEY result) {
    return OpenOrCreate(root, subKey, false, result, nullptr);
}

LONG RegCreateKeyEx(HKEY root, const char* subKey, DWORD, char*, DWORD, REGSAM, void*, PHKEY result,
                    LPDWORD disposition) {
    return OpenOrCreate(root, subKey, true, result, disposition);
}

// Null and the predefined roots are accepted and left alone. Any other handle is freed, so it must
// not be used or closed again.
LONG RegCloseKey(HKEY key) {
    if (!key || IsPredefined(key)) return ERROR_SUCCESS;
    delete key;
    return ERROR_SUCCESS;
}

LONG RegQueryValueEx(HKEY key, const char* name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
    if (!key || IsPredefined(key)) return ERROR_INVALID_HANDLE;
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    DWORD t = REG_NONE;
    std::string d;
    if (!LoadValue(key, name, t, d)) return ERROR_FILE_NOT_FOUND;
    // One stored terminator is dropped because CopyOut adds its own; otherwise "abc" would be
    // reported as 5 bytes instead of 4.
    if ((t == REG_SZ || t == REG_EXPAND_SZ) && !d.empty() && d.back() == '\0') d.pop_back();
    return CopyOut(t, d, type, data, size);
}

LONG RegGetValue(HKEY root, const char* subKey, const char* name, DWORD, LPDWORD type, void* data, LPDWORD size) {
    if (!root) return ERROR_INVALID_HANDLE;
    const HKEY realRoot = IsPredefined(root) ? root : root->root;
    // Machine keys take the ordinary open, query and close path. Other roots skip the handle and
    // its existence check and need a single SELECT.
    if (realRoot == HKEY_LOCAL_MACHINE) {
        HKEY key = nullptr;
        LONG rc = RegOpenKeyEx(root, subKey, 0, KEY_READ, &key);
        if (rc != ERROR_SUCCESS) return rc;
        rc = RegQueryValueEx(key, name, nullptr, type, static_cast<LPBYTE>(data), size);
        RegCloseKey(key);
        return rc;
    }
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    if (!OpenStore()) return ERROR_ACCESS_DENIED;
    // A value is there only while its key is (a key is deleted with its values).
    HKEY__ key;
    // A temporary key on the stack; machine stays false, which sends LoadValue to the store.
    key.root = realRoot;
    key.path = Canonical(IsPredefined(root) ? CString(RootName(root)) : root->path, subKey);
    DWORD t = REG_NONE;
    std::string d;
    if (!LoadValue(&key, name, t, d)) return ERROR_FILE_NOT_FOUND;
    if ((t == REG_SZ || t == REG_EXPAND_SZ) && !d.empty() && d.back() == '\0') d.pop_back();
    return CopyOut(t, d, type, static_cast<LPBYTE>(data), size);
}

LONG RegSetValueEx(HKEY key, const char* name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    if (!key || IsPredefined(key)) return ERROR_INVALID_HANDLE;
    if (key->machine) return ERROR_ACCESS_DENIED;
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    if (!OpenStore()) return ERROR_ACCESS_DENIED;
    // Null data stores an empty value, whatever size says.
    std::string d(reinterpret_cast<const char*>(data ? data : reinterpret_cast<const BYTE*>("")), data ? size : 0);
    // Strings are kept without their terminating zero.
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        // Cuts at the first zero, not just the last byte: "ab\0cd" is stored as "ab".
        size_t nul = d.find('\0');
        if (nul != std::string::npos) d.resize(nul);
    }
    CString n(name);
    // The value stored already is left as it is: no write, so no wait for another program's write.
    DWORD storedType = REG_NONE;
    std::string stored;
    // KeyExists is part of the test so that a value whose key row is absent still goes through the
    // write, which adds the row.
    if (LoadValue(key, name, storedType, stored) && storedType == type && stored == d && KeyExists(key->path))
        return ERROR_SUCCESS;
    bool ok = WriteTransaction([&] {
        // The key may have been deleted since this handle was opened; writing through it creates
        // the key again.
        if (!InsertKeyChain(key->path)) return false;
        // A new value gets the highest seq of its key plus one, or 1 when it is the first. The
        // update branch leaves seq alone, so an overwritten value keeps its place in RegEnumValue.
        Stmt st(
            "INSERT INTO vals(path, name, type, data, seq) VALUES(?,?,?,?,(SELECT IFNULL(MAX(seq),0)+1 FROM vals WHERE "
            "path=?1)) "
            "ON CONFLICT(path, name) DO UPDATE SET type=excluded.type, data=excluded.data");
        st.Bind(1, key->path).Bind(2, n);
        sqlite3_bind_int(st.s, 3, static_cast<int>(type));
        sqlite3_bind_blob(st.s, 4, d.data(), static_cast<int>(d.size()), SQLITE_TRANSIENT);
        return st.Step() == SQLITE_DONE;
    });
    return ok ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG RegDeleteValue(HKEY key, const char* name) {
    if (!key || IsPredefined(key)) return ERROR_INVALID_HANDLE;
    if (key->machine) return ERROR_ACCESS_DENIED;
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    if (!OpenStore()) return ERROR_ACCESS_DENIED;
    int changed = 0;
    bool ok = WriteTransaction([&] {
        Stmt st("DELETE FROM vals WHERE path=? AND name=?");
        st.Bind(1, key->path).Bind(2, CString(name));
        if (st.Step() != SQLITE_DONE) return false;
        // Read right after the DELETE, because sqlite3_changes tells only about the latest
        // completed change. Zero rows becomes ERROR_FILE_NOT_FOUND below.
        changed = sqlite3_changes(g_db);
        return true;
    });
    if (!ok) return ERROR_ACCESS_DENIED;
    return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

static LONG DeleteKeyImpl(HKEY key, const char* subKey, bool tree) {
    if (!key) return ERROR_INVALID_HANDLE;
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    CString base = IsPredefined(key) ? CString(RootName(key)) : key->path;
    if (base.Left(4) == "HKLM") return ERROR_ACCESS_DENIED;
    CString path = Canonical(base, subKey);
    // A bare root cannot be deleted.
    if (path.Find('\\') < 0 || !OpenStore()) return ERROR_ACCESS_DENIED;
    if (!KeyExists(path)) return ERROR_FILE_NOT_FOUND;
    // A plain delete refuses a key that still has subkeys; only the tree form removes them.
    if (!tree) {
        Stmt st("SELECT 1 FROM keys WHERE parent=? LIMIT 1");
        st.Bind(1, path);
        if (st.Step() == SQLITE_ROW) return ERROR_ACCESS_DENIED;
    }
    CString like = path;
    // The escape character is doubled first, or it would also double the marks added for % and _.
    // "HKCU\My_App" becomes "HKCU\My!_App\%"; the backslash before the wildcard keeps
    // "HKCU\My_App2" out.
    like.Replace("!", "!!");
    like.Replace("%", "!%");
    like.Replace("_", "!_");
    like += "\\%";
    // Values and keys go in one transaction, so a failure between the two deletes leaves both
    // tables as they were.
    bool ok = WriteTransaction([&] {
        for (const char* sql : {"DELETE FROM vals WHERE path=?1 OR path LIKE ?2 ESCAPE '!'",
                                "DELETE FROM keys WHERE path=?1 OR path LIKE ?2 ESCAPE '!'"}) {
            Stmt st(sql);
            st.Bind(1, path).Bind(2, like);
            if (st.Step() != SQLITE_DONE) return false;
        }
        return true;
    });
    return ok ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG RegDeleteKey(HKEY key, const char* subKey) { return DeleteKeyImpl(key, subKey, false); }
LONG RegDeleteTree(HKEY key, const char* subKey) { return DeleteKeyImpl(key, subKey, true); }

// Index 0 takes a snapshot of the subkey names in the handle and later indexes read from it, so
// keys deleted during a loop do not shift the rest. Start each loop at 0 to see current keys.
LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, LPDWORD nameChars, LPDWORD, char*, LPDWORD, void*) {
    if (!key || IsPredefined(key)) return ERROR_INVALID_HANDLE;
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    if (index == 0 || key->subKeys.IsEmpty()) {
        key->subKeys.RemoveAll();
        if (key->machine) {
            std::vector<MachineValue> vals;
            MachineLookup(key->path, key->subKeys, vals);
        } else if (OpenStore()) {
            Stmt st("SELECT name FROM keys WHERE parent=? ORDER BY name COLLATE NOCASE");
            st.Bind(1, key->path);
            while (st.Step() == SQLITE_ROW)
                key->subKeys.Add(CString(reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0))));
        }
    }
    if (index >= static_cast<DWORD>(key->subKeys.GetSize())) return ERROR_NO_MORE_ITEMS;
    const CString& n = key->subKeys[static_cast<int>(index)];
    DWORD cap = nameChars ? *nameChars : 0;
    LONG rc = CopyName(n, name, cap);
    // Set to the length without the zero even when the name did not fit; a retry needs one
    // character more.
    if (nameChars) *nameChars = static_cast<DWORD>(n.GetLength());
    return rc;
}

// Works on a copy of the size, so the caller does not learn the length of the name.
LONG RegEnumKey(HKEY key, DWORD index, char* name, DWORD nameChars) {
    DWORD chars = nameChars;
    return RegEnumKeyEx(key, index, name, &chars, nullptr, nullptr, nullptr, nullptr);
}

// Same snapshot rule as RegEnumKeyEx, but it holds the data too: a value changed during the loop
// is still returned as it was at index 0. Values come in the order they were first stored.
LONG RegEnumValue(HKEY key, DWORD index, char* name, LPDWORD nameChars, LPDWORD, LPDWORD type, LPBYTE data,
                  LPDWORD size) {
    if (!key || IsPredefined(key)) return ERROR_INVALID_HANDLE;
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    if (index == 0 || key->values.empty()) {
        key->values.clear();
        if (key->machine) {
            CStringArray subs;
            MachineLookup(key->path, subs, key->values);
        } else if (OpenStore()) {
            Stmt st("SELECT name, type, data FROM vals WHERE path=? ORDER BY seq");
            st.Bind(1, key->path);
            while (st.Step() == SQLITE_ROW) {
                MachineValue v;
                v.name = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
                v.type = static_cast<DWORD>(sqlite3_column_int(st.s, 1));
                const void* blob = sqlite3_column_blob(st.s, 2);
                v.data.assign(static_cast<const char*>(blob ? blob : ""),
                              static_cast<size_t>(sqlite3_column_bytes(st.s, 2)));
                key->values.push_back(v);
            }
        }
    }
    if (index >= key->values.size()) return ERROR_NO_MORE_ITEMS;
    const MachineValue& v = key->values[index];
    DWORD cap = nameChars ? *nameChars : 0;
    LONG rc = CopyName(v.name, name, cap);
    if (nameChars) *nameChars = static_cast<DWORD>(v.name.GetLength());
    // Returns before CopyOut, so type, data and size stay untouched when the name does not fit.
    if (rc != ERROR_SUCCESS) return rc;
    return CopyOut(v.type, v.data, type, data, size);
}
