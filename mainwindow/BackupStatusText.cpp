// The texts of when the site was last backed up, the settings last saved and
// the database last compacted.
#include "mainwindow/BackupStatusText.h"

#include "core/CurrentSite.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "database/DatabaseInfo.h"
#include "platform/Time.h"

CString GetLastBackupText(const CString& format, int kind) {
    CString name;
    switch (kind) {
    case 2: name = "LastSetupBackupDate"; break;
    case 3: name = LastCompactValueName(); break;
    default: name = "LastBackupDate" + GetCurrentSiteName(); break;
    }
    const CString stored = CRegistryKey().ReadString(REG_PRODUCT_TVLO, "", name, "");
    const CString date = stored.IsEmpty() ? CString("Never") : ParseStoredTime(stored).Format("%c");
    CString text = format.IsEmpty() ? CString("%s") : format;
    // The date goes in as text, so a "%" in it or in the format stays as it is.
    const int at = text.Find("%s");
    if (at >= 0) text = text.Left(at) + date + text.Mid(at + 2);
    return text;
}

CString GetBackupStatusTip() {
    return GetLastBackupText("Last Backup : %s", 1) + "\n" + GetLastBackupText("Settings saved : %s", 2);
}
