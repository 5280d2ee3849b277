// The server of MySQL sites under "\ChangeSiteOptions".
#include "database/SiteServerOptions.h"

#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"

namespace {
// Carries the MySQL server settings between the registry, a SiteServerOptions value and the
// globals a connection is made from. The password is scrambled only in the registry; the struct
// and g_strDbPassword hold it in the clear. ReadSiteServerChoice ties these together by loading
// the options and publishing them.
const char kSection[] = "\\ChangeSiteOptions";
}

SiteServerOptions ReadSiteServerOptions() {
    CRegistryKey reg;
    SiteServerOptions o;
    o.server = reg.ReadString(REG_PRODUCT_TVLO, kSection, "Server", "");
    o.user = reg.ReadString(REG_PRODUCT_TVLO, kSection, "Username", "");
    CString scrambled = reg.ReadString(REG_PRODUCT_TVLO, kSection, "Password", "");
    // An empty entry means no password and skips the unscrambling, as the write side stores empty
    // text unscrambled.
    if (!scrambled.IsEmpty()) UnscrambleTextReversed(scrambled, o.password);
    o.port = reg.ReadInt(REG_PRODUCT_TVLO, kSection, "Port", 3306);
    return o;
}

void WriteSiteServerOptions(const SiteServerOptions& o) {
    CRegistryKey reg;
    reg.WriteString(REG_PRODUCT_TVLO, kSection, "Server", o.server);
    reg.WriteString(REG_PRODUCT_TVLO, kSection, "Username", o.user);
    CString scrambled;
    if (!o.password.IsEmpty()) ScrambleTextReversed(o.password, scrambled);
    reg.WriteString(REG_PRODUCT_TVLO, kSection, "Password", scrambled);
    reg.WriteDWord(REG_PRODUCT_TVLO, kSection, "Port", o.port);
}

void SetSiteDatabase(bool remote, int port, const CString& server) {
    g_bRemoteDatabase = remote ? 1 : 0;
    g_nDbPort = port;
    g_strDbServer = server;
}

void ReadSiteServerChoice() {
    CRegistryKey reg;
    // Must come before IsMySqlMode, which reads this setting. When it is off, the server globals
    // keep their earlier values.
    SetMySqlSetting(reg.ReadInt(REG_PRODUCT_TVLO, "", "MySQLDatabase", 0) != 0);
    if (!IsMySqlMode()) return;
    const SiteServerOptions server = ReadSiteServerOptions();
    SetSiteDatabase(true, server.port, server.server);
    g_strDbUser = server.user;
    g_strDbPassword = server.password;
}
