// CWizard97Sheet: the Quick Setup Wizard's sheet.
#include "mainwindow/ui/Wizard97Sheet.h"

// Builds the wizard from pages that are members of the sheet and carries the backup settings
// through its run. The owner calls SetBackupValues before showing the sheet and GetBackupValues
// afterwards; both only copy between a plain struct and the backup page, so storing the result is
// left to the owner.
CWizard97Sheet::CWizard97Sheet(int features2, const char* caption, CWnd* parent, UINT startPage, UINT watermarkBitmap,
                               UINT headerBitmap)
    : CPropertySheetEx(caption, parent, startPage, watermarkBitmap, headerBitmap) {
    AddPage(&m_intro);
    // Tested as a mask: 8 or 12 adds the page, 7 doesn't. The indexes of the pages after it, and
    // so the meaning of startPage, shift by one.
    if (features2 & 8) AddPage(&m_company);
    AddPage(&m_printing);
    AddPage(&m_email);
    AddPage(&m_backup);
    AddPage(&m_completion);
    // Or-ed in, so flags already set by the base stay.
    m_psh.dwFlags |= PSH_WIZARD97;
}

void CWizard97Sheet::SetBackupValues(const CBackupValues& v) {
    m_backup.m_strBackupFolder = v.backupFolder;
    m_backup.m_bBackupOrders = v.backupOrders;
    m_backup.m_bBackupSettings = v.backupSettings;
    m_backup.m_nDays = v.days;
    m_backup.m_bOnlyChanged = v.changedOnly;
    m_backup.m_nMode = v.mode;
    m_backup.m_bZip = v.zip;
    m_backup.m_strSettingsFile = v.settingsFile;
}

CBackupValues CWizard97Sheet::GetBackupValues() const {
    CBackupValues v;
    v.backupFolder = m_backup.m_strBackupFolder;
    v.backupOrders = m_backup.m_bBackupOrders;
    v.backupSettings = m_backup.m_bBackupSettings;
    v.days = m_backup.m_nDays;
    v.changedOnly = m_backup.m_bOnlyChanged;
    v.mode = m_backup.m_nMode;
    v.zip = m_backup.m_bZip;
    v.settingsFile = m_backup.m_strSettingsFile;
    return v;
}
