// How the program signs in to a database server: the user's own account or a
// server user name and password (stored scrambled).
#pragma once

#include "platform/CString.h"

#define TVLO_SERVER_LOGIN_SECTION "REZuraradoza"
#define TVLO_PASSWORD_PLACEHOLDER "XXXXXXXXXXXX"

// Whether the program runs against a database server; then the stored choice:
// serverLogin for a server user, with its name and password (else both empty).
bool GetServerLoginDetails(bool& serverLogin, CString& userName, CString& password);
// The stored choice as the dialog keeps it: 0 own account, 1 server user; the password unscrambled.
void ReadStoredLogin(int& type, CString& user, CString& password);
