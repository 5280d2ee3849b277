// Tests of the settings store, with two processes writing at once.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ChildRole.h"
#include "TestSupport.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"

namespace {

// Path below HKEY_CURRENT_USER for the tests of typed and missing values. Other tests spell out
// their own paths, several of them below this one.
const char* kProduct = "Software\\TarvelloOrders\\TVLO";

// Opens the key if it is there already, otherwise creates it with its missing parents. EXPECT is
// used because ASSERT can only leave a void function; after a failure the test runs on, so a
// caller that depends on the handle checks it for null. The caller closes the handle.
HKEY Create(const char* path) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    return key;
}

LONG SetString(HKEY key, const char* name, const CString& value) {
    // The size counts the terminator, as the registry API expects for REG_SZ: "Office 2016" has 11
    // characters and is passed as 12 bytes.
    return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()), value.GetLength() + 1);
}

LONG SetDword(HKEY key, const char* name, DWORD value) {
    return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

// The text of a string value; "<missing>" when there is none.
CString GetString(HKEY key, const char* name) {
    char buf[512] = {};
    DWORD size = sizeof buf, type = 0;
    // Any error ends up as "<missing>", including ERROR_MORE_DATA for a value that doesn't fit the
    // 512 bytes, so keep test strings shorter.
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) != ERROR_SUCCESS)
        return "<missing>";
    // A value of another type fails the test here, but its bytes are still returned as text.
    EXPECT_EQ(type, (DWORD)REG_SZ);
    return CString(buf);
}

std::vector<std::string> SubKeys(HKEY key) {
    std::vector<std::string> out;
    char name[256];
    // Stops at the first result other than success, so an error looks the same as the end of the
    // list.
    for (DWORD i = 0; RegEnumKey(key, i, name, sizeof name) == ERROR_SUCCESS; ++i) out.push_back(name);
    return out;
}

std::vector<std::string> ValueNames(HKEY key) {
    std::vector<std::string> out;
    char name[256];
    for (DWORD i = 0;; ++i) {
        // chars goes in as the buffer size and comes back as the name's length. It has to be set
        // again each turn, or a short name would leave too little room for a longer one after it.
        DWORD chars = sizeof name;
        if (RegEnumValue(key, i, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        out.push_back(name);
    }
    return out;
}

// Adds nothing to ProgramFolderTest; it gives these tests their own suite name.
class Registry : public ProgramFolderTest {};

TEST_F(Registry, KeepsTypedValues) {
    HKEY key = Create(kProduct);
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(SetString(key, "Theme", "Office 2016"), ERROR_SUCCESS);
    // Above the signed 32-bit range, so a sign error on the way through the store would show.
    ASSERT_EQ(SetDword(key, "Count", 0xDEADBEEF), ERROR_SUCCESS);
    // The zeros at the start and in the middle would cut the data short if it were handled as
    // terminated text.
    const BYTE blob[] = {0, 1, 2, 0, 255};
    ASSERT_EQ(RegSetValueEx(key, "Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);

    EXPECT_EQ(GetString(key, "Theme"), "Office 2016");
    DWORD type = 0, size = 0;
    // A null data pointer asks for type and size only, and counts as success.
    ASSERT_EQ(RegQueryValueEx(key, "Theme", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 12u);  // with its terminator
    char small[4];
    size = sizeof small;
    // Four bytes can't hold twelve: the call fails, yet size is overwritten with the length
    // needed, so a caller can allocate and try again.
    EXPECT_EQ(RegQueryValueEx(key, "Theme", nullptr, &type, reinterpret_cast<BYTE*>(small), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 12u);

    DWORD n = 0;
    // size still holds 12 from the failed call and must state the new buffer's size before each
    // query.
    size = sizeof n;
    ASSERT_EQ(RegQueryValueEx(key, "Count", nullptr, &type, reinterpret_cast<BYTE*>(&n), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, (DWORD)REG_DWORD);
    EXPECT_EQ(n, 0xDEADBEEFu);

    BYTE got[16] = {};
    size = sizeof got;
    ASSERT_EQ(RegQueryValueEx(key, "Blob", nullptr, &type, got, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, (DWORD)REG_BINARY);
    ASSERT_EQ(size, sizeof blob);
    EXPECT_EQ(std::memcmp(got, blob, sizeof blob), 0);

    // Writing again replaces value and type.
    ASSERT_EQ(SetDword(key, "Theme", 7), ERROR_SUCCESS);
    size = sizeof n;
    ASSERT_EQ(RegQueryValueEx(key, "Theme", nullptr, &type, reinterpret_cast<BYTE*>(&n), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, (DWORD)REG_DWORD);
    EXPECT_EQ(n, 7u);
    RegCloseKey(key);

    // Another open of the store (the next program start) sees the same.
    CloseRegistryStore();
    HKEY again = nullptr;
    // The store was closed in between, so the handle and the value read through it come from a
    // fresh connection, not from memory.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kProduct, 0, KEY_READ, &again), ERROR_SUCCESS);
    size = sizeof n;
    EXPECT_EQ(RegQueryValueEx(again, "Count", nullptr, &type, reinterpret_cast<BYTE*>(&n), &size), ERROR_SUCCESS);
    EXPECT_EQ(n, 0xDEADBEEFu);
    RegCloseKey(again);
}

TEST_F(Registry, MissingKeysAndValuesAreNotFound) {
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Nobody\\Here", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // After a failed open the handle is still null, so there is nothing to close.
    EXPECT_EQ(key, nullptr);
    // The key exists from here on, so the next two results are about the missing value and not a
    // missing key.
    key = Create(kProduct);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(key, "Nothing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValue(key, "Nothing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Nobody"), ERROR_FILE_NOT_FOUND);
    // A null handle gets its own error code and is not reported as a missing value.
    EXPECT_EQ(RegQueryValueEx(nullptr, "x", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    RegCloseKey(key);
}

TEST_F(Registry, NamesIgnoreCase) {
    HKEY key = Create("Software\\TarvelloOrders\\TVLO\\Log");
    ASSERT_EQ(SetString(key, "LogToFile", "1"), ERROR_SUCCESS);
    RegCloseKey(key);

    HKEY other = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\tarvelloorders\\tvlo\\LOG", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &other, &disposition),
              ERROR_SUCCESS);
    // Tells that the existing key was found; a case-sensitive look-up would have created a second
    // one.
    EXPECT_EQ(disposition, (DWORD)REG_OPENED_EXISTING_KEY);
    EXPECT_EQ(GetString(other, "logtofile"), "1");
    ASSERT_EQ(SetString(other, "LOGTOFILE", "0"), ERROR_SUCCESS);
    // Writing under another case changes the data but keeps the spelling of the first write, and
    // adds no second entry.
    EXPECT_EQ(ValueNames(other), std::vector<std::string>{"LogToFile"});
    EXPECT_EQ(GetString(other, "LogToFile"), "0");
    RegCloseKey(other);

    HKEY parent = Create("software\\TARVELLOORDERS");
    // Parent keys are matched without case as well. Only direct children are listed, so Log, one
    // level further down, does not appear.
    EXPECT_EQ(SubKeys(parent), std::vector<std::string>{"TVLO"});
    RegCloseKey(parent);
}

TEST_F(Registry, EnumeratesKeysByNameAndValuesAsWritten) {
    HKEY sites = Create("Software\\TarvelloOrders\\TVLO\\Sites");
    // Created out of order and in mixed case, so that the sorted result below can't come from
    // creation order.
    for (const char* name : {"zeta", "Alpha", "beta", "Gamma"})
        RegCloseKey(Create((CString("Software\\TarvelloOrders\\TVLO\\Sites\\") + name)));
    for (const char* name : {"Second", "first", "Third"}) ASSERT_EQ(SetString(sites, name, name), ERROR_SUCCESS);
    // Sorted without regard to case; plain byte order would give Alpha, Gamma, beta, zeta.
    EXPECT_EQ(SubKeys(sites), (std::vector<std::string>{"Alpha", "beta", "Gamma", "zeta"}));
    // Values, unlike keys, keep the order in which they were first written.
    EXPECT_EQ(ValueNames(sites), (std::vector<std::string>{"Second", "first", "Third"}));

    char name[4];  // too small for "Second"
    DWORD chars = sizeof name;
    // "Second" needs seven characters with its terminator and the buffer has four.
    EXPECT_EQ(RegEnumValue(sites, 0, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    char big[64];
    DWORD type = 0, size = sizeof big;
    chars = sizeof big;
    char data[64];
    size = sizeof data;
    ASSERT_EQ(RegEnumValue(sites, 2, big, &chars, nullptr, &type, reinterpret_cast<BYTE*>(data), &size), ERROR_SUCCESS);
    EXPECT_STREQ(big, "Third");
    // The name's length comes back without the terminator, unlike the size of string data, which
    // includes it.
    EXPECT_EQ(chars, 5u);
    EXPECT_STREQ(data, "Third");
    chars = sizeof big;
    // Three values have indexes 0 to 2, so index 3 is past the end.
    EXPECT_EQ(RegEnumValue(sites, 3, big, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(sites);
}

TEST_F(Registry, DeletesValuesKeysAndTreesOnly) {
    HKEY root = Create("Software\\Shops");
    // Creating the deep path also creates Shop_1 between, which gives that key the sub-key the
    // deletions below depend on.
    RegCloseKey(Create("Software\\Shops\\Shop_1\\Orders"));
    HKEY look = Create("Software\\Shops\\ShopX1\\Orders");  // "_" must not match any character
    ASSERT_EQ(SetString(look, "Keep", "yes"), ERROR_SUCCESS);
    RegCloseKey(look);
    // Taken as an SQL LIKE pattern, "100%" would also match "1000"; both exist so that a deletion
    // by pattern would show.
    HKEY percent = Create("Software\\Shops\\100%");
    RegCloseKey(percent);
    RegCloseKey(Create("Software\\Shops\\1000"));

    EXPECT_EQ(RegDeleteKey(root, "Shop_1"), ERROR_ACCESS_DENIED);  // has a sub-key
    // The refused RegDeleteKey left the key in place; the tree call removes it together with
    // Orders.
    EXPECT_EQ(RegDeleteTree(root, "Shop_1"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKey(root, "100%"), ERROR_SUCCESS);
    // Only the exact names went: "_" did not take ShopX1, and "%" did not take 1000.
    EXPECT_EQ(SubKeys(root), (std::vector<std::string>{"1000", "ShopX1"}));
    HKEY kept = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Shops\\ShopX1\\Orders", 0, KEY_READ, &kept), ERROR_SUCCESS);
    EXPECT_EQ(GetString(kept, "Keep"), "yes");
    EXPECT_EQ(RegDeleteValue(kept, "Keep"), ERROR_SUCCESS);
    EXPECT_EQ(GetString(kept, "Keep"), "<missing>");
    RegCloseKey(kept);
    HKEY gone = nullptr;
    // The level below the deleted key is gone too, not merely cut off from its parent.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Shops\\Shop_1\\Orders", 0, KEY_READ, &gone),
              ERROR_FILE_NOT_FOUND);
    RegCloseKey(root);
}

// RegGetValue reads through a sub-key path in one look-up, relative to an open
// key as well, and finds nothing once the key is deleted with its values.
TEST_F(Registry, ValuesReadWithoutOpeningTheirKey) {
    HKEY key = Create("Software\\Shops\\Shop 1");
    ASSERT_EQ(SetDword(key, "Orders", 12), ERROR_SUCCESS);
    // The quote and the backslash are special in SQL text and in key paths; as data they have to
    // come back unchanged.
    ASSERT_EQ(SetString(key, "Name", "Bob's \\ shop"), ERROR_SUCCESS);
    RegCloseKey(key);
    DWORD value = 0, size = sizeof value, type = 0;
    // No handle to the key itself is open now, and both the path and the value name differ in case
    // from what was written.
    EXPECT_EQ(RegGetValue(HKEY_CURRENT_USER, "software\\shops\\SHOP 1", "orders", RRF_RT_ANY, &type, &value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(value, 12u);
    EXPECT_EQ(type, (DWORD)REG_DWORD);
    HKEY shops = Create("Software\\Shops");
    char text[64] = {};
    size = sizeof text;
    EXPECT_EQ(RegGetValue(shops, "Shop 1", "Name", RRF_RT_ANY, &type, text, &size), ERROR_SUCCESS);
    EXPECT_STREQ(text, "Bob's \\ shop");
    size = 4;
    // The text takes 13 bytes with its terminator, so a size of 4 is refused.
    EXPECT_EQ(RegGetValue(shops, "Shop 1", "Name", RRF_RT_ANY, &type, text, &size), ERROR_MORE_DATA);
    EXPECT_EQ(RegGetValue(shops, "Shop 1", "Missing", RRF_RT_ANY, &type, text, &size), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegDeleteTree(shops, "Shop 1"), ERROR_SUCCESS);
    size = sizeof value;
    // Orders was read successfully above, so an answer remembered from then would be caught here.
    EXPECT_EQ(RegGetValue(shops, "Shop 1", "Orders", RRF_RT_ANY, &type, &value, &size), ERROR_FILE_NOT_FOUND);
    HKEY gone = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Shops\\Shop 1", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
    RegCloseKey(shops);
}

// Child roles: "write" adds 1000 values named after its argument; "read"
// expects the value "Shared" to hold its argument.
TEST(RegistryChild, Role) {
    // Comes first so that an ordinary run leaves the store untouched; the rest is for a process
    // started through StartChild.
    SKIP_UNLESS_CHILD();
    CString role(ChildRole()), arg(std::getenv("TVLO_TEST_ARG"));
    HKEY key = Create("Software\\TarvelloOrders\\TVLO\\Concurrent");
    ASSERT_NE(key, nullptr);
    if (role == "write") {
        for (int i = 0; i < 1000; ++i) {
            CString name;
            // Zero padding gives names of equal length, from A0000 to A0999 for the argument A.
            name.Format("%s%04d", arg, i);
            // Stops at the first write that fails and names it; the failed test then gives the
            // child a non-zero exit code.
            ASSERT_EQ(SetDword(key, name, static_cast<DWORD>(i)), ERROR_SUCCESS) << name;
        }
    } else if (role == "read") {
        EXPECT_EQ(GetString(key, "Shared"), arg);
        ASSERT_EQ(SetString(key, "Answer", "from the child"), ERROR_SUCCESS);
    }
    RegCloseKey(key);
}

TEST_F(Registry, TwoProcessesWritingAtOnceLoseNothing) {
    HANDLE a = StartChild("RegistryChild.Role", "write", "A");
    // The second child starts before the first is waited for, so that their writes can overlap.
    HANDLE b = StartChild("RegistryChild.Role", "write", "B");
    // Zero means that the child's own assertions held.
    EXPECT_EQ(FinishChild(a), 0u);
    EXPECT_EQ(FinishChild(b), 0u);
    HKEY key = Create("Software\\TarvelloOrders\\TVLO\\Concurrent");
    std::vector<std::string> names = ValueNames(key);
    // The prefixes keep the two sets of 1000 names apart, so one lost write would make the count
    // fall short.
    EXPECT_EQ(names.size(), 2000u);
    for (const char* prefix : {"A", "B"}) {
        // Steps of 111 sample ten values, 0, 111 and so on up to 999, which include the first and
        // the last.
        for (int i = 0; i < 1000; i += 111) {
            CString name;
            name.Format("%s%04d", prefix, i);
            DWORD n = 0, size = sizeof n;
            EXPECT_EQ(RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&n), &size), ERROR_SUCCESS)
                << name;
            EXPECT_EQ(n, static_cast<DWORD>(i));
        }
    }
    RegCloseKey(key);
}

TEST_F(Registry, AValueOneProgramWritesAnotherReads) {
    HKEY key = Create("Software\\TarvelloOrders\\TVLO\\Concurrent");
    // C3 A9 is one accented letter in UTF-8, so the text has to pass through the store and the
    // child's argument byte for byte.
    ASSERT_EQ(SetString(key, "Shared", "caf\xC3\xA9 42"), ERROR_SUCCESS);
    EXPECT_EQ(FinishChild(StartChild("RegistryChild.Role", "read", "caf\xC3\xA9 42")), 0u);
    // Proves that the child really ran its role: an exit code of zero alone could also come from a
    // skipped test.
    EXPECT_EQ(GetString(key, "Answer"), "from the child");
    RegCloseKey(key);
}

// Another program holds the store's write lock for a while: writing what is stored already goes on at once, in
// every type and whatever the name's case; a new value waits for the lock and lands.
TEST_F(Registry, WritingTheStoredValueAgainWaitsForNoOtherWriter) {
    HKEY key = Create("Software\\TarvelloOrders\\TVLO\\Same");
    const BYTE blob[] = {1, 0, 2, 0};
    ASSERT_EQ(SetDword(key, "Count", 7), ERROR_SUCCESS);
    ASSERT_EQ(SetString(key, "Text", "a;b]c"), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
    sqlite3* other = nullptr;
    // A second SQLite connection to the same file competes for locks as another program would.
    ASSERT_EQ(sqlite3_open(GetProgramFolder() + "registry.db", &other), SQLITE_OK);
    // IMMEDIATE takes the write lock now and not at the first write. Reading stays possible, which
    // is what lets an unchanged value be recognised meanwhile.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The lock has to be released from another thread, because this one is about to block on it in
    // SetString.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(SetDword(key, "count", 7), ERROR_SUCCESS);
    EXPECT_EQ(SetString(key, "Text", "a;b]c"), ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueEx(key, "BLOB", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
    // The lock is held for about 1.5 s, so even one of the three writes waiting for it would take
    // the total past 1.0.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    // Another type or other bytes is a change: it is written once the other program lets go.
    EXPECT_EQ(SetString(key, "Count", "7"), ERROR_SUCCESS);
    // "7" as text differs in type from the number 7, so this write needed the lock. The bound is
    // below 1.5 because the release thread started its sleep before the clock was read.
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    // Same length as before with only the last byte changed, so comparing type and size would not
    // be enough.
    EXPECT_EQ(SetString(key, "Text", "a;b]d"), ERROR_SUCCESS);
    // Joined before the close, as the thread still uses the connection for its COMMIT.
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(GetString(key, "Count"), "7");
    EXPECT_EQ(GetString(key, "Text"), "a;b]d");
    BYTE back[8] = {};
    DWORD size = sizeof back, type = 0;
    ASSERT_EQ(RegQueryValueEx(key, "Blob", nullptr, &type, back, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, (DWORD)REG_BINARY);
    EXPECT_EQ(size, sizeof blob);
    EXPECT_EQ(std::memcmp(back, blob, sizeof blob), 0);
    std::vector<std::string> names = ValueNames(key);
    // The writes as "count" and "BLOB" added no entries, and Count kept its first place although
    // its type changed.
    EXPECT_EQ(names, (std::vector<std::string>{"Count", "Text", "Blob"}));
    RegCloseKey(key);
}

TEST_F(Registry, MachineKeysAnswerFromProvidersUntilTakenBack) {
    HKEY key = nullptr;
    {
        // The provider answers only while this object lives; the end of the block takes it back.
        ScopedMachineKeyProvider odbc(
            [](const CString& path, CStringArray& subKeys, std::vector<MachineValue>& values) {
                // Returning false says that the path is not this provider's, which is why
                // SOFTWARE\Unknown below is not found.
                if (path.CompareNoCase("SOFTWARE\\ODBC\\ODBCINST.INI") != 0) return false;
                subKeys.Add("SQLite3");
                values.push_back({"Driver", REG_SZ, "libsqlite3odbc.so"});
                return true;
            });
        // The provider accepts only the path without WOW6432Node, so that part must have been
        // dropped before it was asked.
        ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\WOW6432Node\\ODBC\\ODBCINST.INI", 0, KEY_READ, &key),
                  ERROR_SUCCESS);
        EXPECT_EQ(SubKeys(key), std::vector<std::string>{"SQLite3"});
        EXPECT_EQ(GetString(key, "driver"), "libsqlite3odbc.so");
        // Machine keys can't be written, even through an open handle.
        EXPECT_EQ(SetString(key, "Driver", "x"), ERROR_ACCESS_DENIED);
        RegCloseKey(key);
        EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Unknown", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    }
    key = nullptr;
    // The system may or may not have an answer of its own for this key. Both are accepted, as long
    // as the value is not the one supplied above.
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\ODBC\\ODBCINST.INI", 0, KEY_READ, &key) == ERROR_SUCCESS) {
        EXPECT_NE(GetString(key, "Driver"), "libsqlite3odbc.so") << "the provider is gone";
        RegCloseKey(key);
    }
}

}  // namespace

namespace {

// The stored text of a value as another program reads it ("" when missing).
std::string ReadByOtherProgram(const char* path, const char* name) {
    // Each call opens its own connection, so it sees only what has been committed, not the pending
    // writes of this program.
    sqlite3* other = nullptr;
    std::string text;
    if (sqlite3_open(GetProgramFolder() + "registry.db", &other) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(other, "SELECT data FROM vals WHERE path=? AND name=?", -1, &st, nullptr);
        // The store keeps the root key as a prefix of the path, so "Software\X" is looked up as
        // "HKCU\Software\X".
        const std::string full = std::string("HKCU\\") + path;
        // SQLITE_TRANSIENT has SQLite take its own copy of the text; -1 means up to the
        // terminator.
        sqlite3_bind_text(st, 1, full.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, name, -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            text.assign(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
        // The statement goes first, because sqlite3_close refuses to close a connection that still
        // has one open.
        sqlite3_finalize(st);
    }
    // Also runs when opening failed, since SQLite can hand back a handle that still has to be
    // released.
    sqlite3_close(other);
    return text;
}

}  // namespace

// A write batch is one transaction: other programs see none of its values until it
// commits, then all of them; this program reads its own writes meanwhile.
TEST_F(Registry, AWriteBatchLandsWhole) {
    HKEY key = Create("Software\\TarvelloOrders\\TVLO\\Batch");
    // Written before the batch begins and so committed at once; this is the value that others go
    // on seeing.
    ASSERT_EQ(SetString(key, "A", "old"), ERROR_SUCCESS);
    {
        CRegistryWriteBatch batch;
        ASSERT_EQ(SetString(key, "A", "new a"), ERROR_SUCCESS);
        ASSERT_EQ(SetString(key, "B", "new b"), ERROR_SUCCESS);
        HKEY inner = Create("Software\\TarvelloOrders\\TVLO\\Batch\\Inner");
        {
            // A batch inside a batch: its end must not commit the outer transaction, which the
            // reads of "old" and "" below confirm.
            CRegistryWriteBatch nested;
            ASSERT_EQ(SetDword(inner, "N", 5), ERROR_SUCCESS);
        }
        RegCloseKey(inner);
        // This program reads through the connection that holds the transaction and so sees its own
        // pending write.
        EXPECT_EQ(GetString(key, "A"), "new a");
        // The match is on exact length, so the store holds the three bytes of "old" without a
        // terminator.
        EXPECT_EQ(ReadByOtherProgram("Software\\TarvelloOrders\\TVLO\\Batch", "A"), "old");
        EXPECT_EQ(ReadByOtherProgram("Software\\TarvelloOrders\\TVLO\\Batch", "B"), "");
        // Checked inside the block, while the batch still exists; the reads after the block then
        // find both values.
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(ReadByOtherProgram("Software\\TarvelloOrders\\TVLO\\Batch", "A"), "new a");
    EXPECT_EQ(ReadByOtherProgram("Software\\TarvelloOrders\\TVLO\\Batch", "B"), "new b");
    RegCloseKey(key);
}
