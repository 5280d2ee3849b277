// The stored server login: the user's own account or a server user.
#include "database/ServerLoginDetails.h"

#include "core/RegistryKey.h"
#include "core/Scrambler.h"
#include "database/SqlDialect.h"

void ReadStoredLogin(int& type, CString& user, CString& password) {
    CRegistryKey reg;
    type = reg.ReadInt(REG_PRODUCT_UTILITIES, TVLO_SERVER_LOGIN_SECTION, "EntLoginType", 0);
    user = reg.ReadString(REG_PRODUCT_UTILITIES, TVLO_SERVER_LOGIN_SECTION, "Username", "");
    CString scrambled = reg.ReadString(REG_PRODUCT_UTILITIES, TVLO_SERVER_LOGIN_SECTION, "Password", "");
    password.Empty();
    if (!scrambled.IsEmpty()) UnscrambleTextReversed(scrambled, password);
}

bool GetServerLoginDetails(bool& serverLogin, CString& userName, CString& password) {
    if (!IsMySqlMode()) return false;
    int type = 0;
    CString user, stored;
    ReadStoredLogin(type, user, stored);
    serverLogin = type == 1;
    userName = serverLogin ? user : CString();
    password = serverLogin ? stored : CString();
    return true;
}
