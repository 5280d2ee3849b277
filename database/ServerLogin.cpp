#include "database/ServerLogin.h"

#include "core/RegistryKey.h"
#include "database/SqlDialect.h"

BOOL GetServerLoginDetails(BOOL& serverLogin, CString& user, CString& password) {
    if (!IsMySqlMode()) return FALSE;
    CRegistryKey reg;
    int type = reg.ReadInt(REG_PRODUCT_UTILITIES, "\\REZuraradoza", "EntLoginType", 0);
    serverLogin = type == 1;
    if (serverLogin) {
        user = reg.ReadString(REG_PRODUCT_UTILITIES, "\\REZuraradoza", "Username", "");
        // The stored password is scrambled; its reader comes with the text
        // scrambler. The connection itself only needs the login type.
        password.Empty();
    } else {
        user.Empty();
        password.Empty();
    }
    return TRUE;
}
