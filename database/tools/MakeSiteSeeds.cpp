// Build tool: writes the seed files made from the schema definition, the
// empty master site database (SQLite, version 65) and the MariaDB set-up
// script.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "database/DatabaseConnection.h"
#include "database/SiteSchema.h"
#include "platform/File.h"
#include "platform/odbc/ConnectString.h"

namespace fs = std::filesystem;

namespace {

// The master file is made under a temporary name and renamed, so a stopped
// build leaves no half-made database behind.
bool MakeMaster(const fs::path& target) {
    fs::path temp = target;
    temp += ".tmp";
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(temp.string() + suffix, ec);
    bool ok = false;
    {
        CDatabaseConnection conn(
            TRUE, CString("ODBC;DRIVER={SQLite3};") + MakeConnectPart("Database", temp.string().c_str()) + ";");
        ok = conn.IsOpen() && CreateSiteSchema(conn);
    }
    if (ok) fs::rename(temp, target, ec);
    return ok && !ec;
}

bool WriteScript(const fs::path& target) {
    fs::path temp = target;
    temp += ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    CString script = BuildMySqlSetupScript();
    bool ok = std::fwrite(script.GetString(), 1, script.GetLength(), f) == static_cast<size_t>(script.GetLength());
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(temp, target, ec);
    return ok && !ec;
}

}  // namespace

// MakeSiteSeeds MASTER_FILE [SCRIPT_FILE]
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s master.mdb [script.sql]\n", argv[0]);
        return 2;
    }
    // The tool's own program folder, so a build never touches the user's.
    CString folder = CreatePrivateTempFolder("tvlo-seeds-");
    if (folder.IsEmpty()) return 1;
    fs::path home(folder.GetString());
    setenv("TVLO_HOME", home.c_str(), 1);
    setenv("TVLO_RESOURCES", home.c_str(), 1);
    int rc = 0;
    if (!MakeMaster(argv[1])) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        rc = 1;
    }
    if (argc > 2 && !WriteScript(argv[2])) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        rc = 1;
    }
    std::error_code ec;
    fs::remove_all(home, ec);
    return rc;
}
