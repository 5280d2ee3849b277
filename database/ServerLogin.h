// The stored login of the database server.
#pragma once

#include "platform/CString.h"

// Whether the program runs against a database server (MySQL mode). Only then
// are the outputs set: the flag when the stored login type is the server's
// own user name and password, with that name and password.
BOOL GetServerLoginDetails(BOOL& serverLogin, CString& user, CString& password);
