// The server of MySQL sites as the Change Site dialog keeps it under
// "\ChangeSiteOptions", and the current site's database server.
#pragma once

#include "platform/CString.h"

struct SiteServerOptions {
    CString server;
    CString user;
    // In the clear here; stored scrambled (reversed), as the server login is.
    CString password;
    int port = 3306;
};

SiteServerOptions ReadSiteServerOptions();
void WriteSiteServerOptions(const SiteServerOptions& options);

// The database server of the current site: in use or not, its port and name.
void SetSiteDatabase(bool remote, int port, const CString& server);

// The database of the sites as the Change Site dialog left it: a MySQL server
// ("MySQLDatabase") with its server, port and login, or site files.
void ReadSiteServerChoice();
