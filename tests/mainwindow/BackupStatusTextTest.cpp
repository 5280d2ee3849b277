// The backup, settings-save and compact date texts, and the "&Backup Site" tip.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "core/CurrentSite.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "mainwindow/BackupStatusText.h"
#include "platform/Time.h"

namespace {

using BackupStatusTextTest = ProgramStateTest;

TEST_F(BackupStatusTextTest, EachKindReadsItsDateOrSaysNever) {
    SetCurrentSiteName("Zoë's Shop");
    const CTime backup(2024, 3, 5, 14, 30, 7), saved(2023, 12, 31, 23, 59, 0), compacted(2022, 1, 2, 3, 4, 5);
    CRegistryKey reg;
    EXPECT_EQ(GetLastBackupText("Last Backup : %s", 1), "Last Backup : Never");
    reg.WriteString(REG_PRODUCT_TVLO, "", "LastBackupDateZoë's Shop", FormatStoredTime(backup));
    reg.WriteString(REG_PRODUCT_TVLO, "", "LastSetupBackupDate", FormatStoredTime(saved));
    reg.WriteString(REG_PRODUCT_TVLO, "", "LastCompactDateZoë's Shop", FormatStoredTime(compacted));
    reg.WriteString(REG_PRODUCT_TVLO, "", "LastBackupDateOther", FormatStoredTime(saved));
    struct Case {
        const char* format;
        int kind;
        CString expected;
    } cases[] = {
        {"Last Backup : %s", 1, "Last Backup : " + backup.Format("%c")},
        {"&Save Settings (last saved : %s)", 2, "&Save Settings (last saved : " + saved.Format("%c") + ")"},
        {"Last compacted : %s", 3, "Last compacted : " + compacted.Format("%c")},
        {"%s", 7, backup.Format("%c")},  // any other kind is the backup
        {"", 2, saved.Format("%c")},     // an empty format counts as "%s"
        {"100% sure: %s %s", 1, "100% sure: " + backup.Format("%c") + " %s"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetLastBackupText(c.format, c.kind), c.expected) << c.format;
    EXPECT_EQ(GetBackupStatusTip(),
              "Last Backup : " + backup.Format("%c") + "\nSettings saved : " + saved.Format("%c"));
    // Another site has its own backup and compact dates; the settings save is one for all.
    SetCurrentSiteName("Second");
    EXPECT_EQ(GetBackupStatusTip(), "Last Backup : Never\nSettings saved : " + saved.Format("%c"));
    EXPECT_EQ(GetLastBackupText("%s", 3), "Never");
}

}  // namespace
