// The "Orders Database Information" dialog: the size and counts of the
// current site's database and its compact and repair run.
#include "database/ui/DatabaseInfoDlg.h"

#include <iterator>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "database/DatabaseConnection.h"
#include "database/DatabaseRepair.h"
#include "database/SchemaVersion.h"
#include "database/SqlDialect.h"
#include "database/ui/DatabaseResources.h"
#include "database/ui/DatabaseVersionDlg.h"
#include "platform/WaitCursor.h"

// Gathers the figures of the current site's database and runs its repair, as a shown dialog or, in
// auto mode, without one. The constructor loads the version and the stored repair options,
// OnInitDialog reads the figures through a connection of its own, and DoDataExchange moves all of
// them between members and controls. A repair takes the options from the check box members, so
// they can differ from the stored ones until OnOK saves them. The click handlers catch exceptions
// themselves and pass them to ReportCurrentException.
BEGIN_MESSAGE_MAP(CDatabaseInfoDlg, CDialogBase)
ON_BN_CLICKED(IDC_INFO_REPAIR, OnRepairClicked)
ON_BN_CLICKED(IDC_INFO_COPY, OnCopyInfo)
ON_CONTROL(STN_CLICKED, IDC_INFO_VERSION, OnDatabaseVersion)
END_MESSAGE_MAP()

CDatabaseInfoDlg::CDatabaseInfoDlg(BYTE autoMode, CWnd* parent)
    : CDialogBase(IDD_DATABASE_INFO, parent), m_bAutoMode(autoMode) {
    try {
        g_nErrorCode = -1681;
        RegisterDatabaseResources();
        // The version is only needed for its label, so auto mode does not read it.
        if (!m_bAutoMode) {
            CSchemaVersion version;
            m_strVersion.Format("%ld", static_cast<long>(version.GetVersion("TVLO", -1)));
        }
        CRepairOptions options;
        options.Load();
        for (int i = 0; i < CRepairOptions::COUNT; ++i) m_bOption[i] = options.on[i] ? 1 : 0;
    } catch (...) {
        ReportCurrentException();
    }
}

void CDatabaseInfoDlg::DoDataExchange(CDataExchange* dx) {
    g_nErrorCode = -1683;
    DDX_Control(dx, IDC_INFO_LOG, m_log);
    DDX_Control(dx, IDC_INFO_VERSION, m_versionLabel);
    DDX_Text(dx, IDC_INFO_CUSTOMERS, m_strCustomers);
    DDX_Text(dx, IDC_INFO_SIZE, m_strSize);
    DDX_Text(dx, IDC_INFO_ORDERS, m_strOrders);
    DDX_Text(dx, IDC_INFO_DELETED_ORDERS, m_strDeletedOrders);
    DDX_Text(dx, IDC_INFO_PRODUCTS, m_strProducts);
    DDX_Text(dx, IDC_INFO_DELETED_PRODUCTS, m_strDeletedProducts);
    DDX_Text(dx, IDC_INFO_VERSION, m_strVersion);
    DDX_Text(dx, IDC_INFO_LAST_REPAIR, m_strLastRepair);
    // The check box ids must run on from IDC_INFO_OPTION1 in the order of CRepairOptions::on:
    // option 2 belongs to IDC_INFO_OPTION1 + 2.
    for (int i = 0; i < CRepairOptions::COUNT; ++i) DDX_Check(dx, IDC_INFO_OPTION1 + i, m_bOption[i]);
}

CRepairOptions CDatabaseInfoDlg::Options() const {
    CRepairOptions options;
    // Only the checked state 1 counts as on; any other value of the int that DDX_Check fills reads
    // as off.
    for (int i = 0; i < CRepairOptions::COUNT; ++i) options.on[i] = m_bOption[i] == 1;
    return options;
}

BOOL CDatabaseInfoDlg::OnInitDialog() {
    try {
        CDialogBase::OnInitDialog();
        g_nErrorCode = -1685;
        static const UINT kLayout[][2] = {{IDC_INFO_LOG, ANCHOR_STRETCH_RIGHT | ANCHOR_STRETCH_DOWN},
                                          {IDC_INFO_COPY, ANCHOR_MOVE_DOWN},
                                          {IDOK, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT},
                                          {IDCANCEL, ANCHOR_MOVE_DOWN | ANCHOR_MOVE_RIGHT}};
        InitLayout(kLayout, std::size(kLayout));
        {
            // The inner block ends the connection before the dialog waits for the user, so it is
            // not held while a repair may be started.
            CDatabaseConnection connection;
            CDatabaseInfo info;
            ReadDatabaseInfo(connection, info);
            m_strCustomers = info.customers;
            m_strSize = info.size;
            m_strOrders = info.orders;
            m_strDeletedOrders = info.deletedOrders;
            m_strProducts = info.products;
            m_strDeletedProducts = info.deletedProducts;
        }
        m_strLastRepair.Format("Last Compact and Repair:%s", FormatCompactTime(GetLastCompactTime()).GetString());
        UpdateData(FALSE);
        if (IsMySqlMode()) {
            for (int id : {IDC_INFO_SIZE_LABEL, IDC_INFO_SIZE, IDC_INFO_LAST_REPAIR})
                if (CWnd* control = GetDlgItem(id)) control->ShowWindow(SW_HIDE);
            SetDlgItemText(IDC_INFO_REPAIR, "&Repair Orders Database");
        }
    } catch (...) {
        ReportCurrentException();
    }
    // TRUE leaves it to the dialog manager to set the first focus, also after a reported failure.
    return TRUE;
}

bool CDatabaseInfoDlg::OnRepair() {
    CWaitCursor wait;
    // The log's list box and quiet flag are shared by the whole program, so both are saved here
    // and put back after the catch block, on success and failure alike.
    const HWND savedListBox = theLog.GetListBox();
    const bool savedQuiet = theLog.SetQuiet(true);
    bool ok = false;
    try {
        g_nErrorCode = -1684;
        // Without a window there are no controls to read; the run then uses the options as the
        // constructor loaded them.
        if (m_hWnd && !m_bAutoMode) {
            theLog.SetListBox(m_log.m_hWnd);
            UpdateData(TRUE);
        }
        CDatabaseRepair run(Options(), m_bAutoMode != 0, m_hWnd);
        ok = run.Run();
        if (ok && !m_bAutoMode && m_hWnd) {
            m_strLastRepair.Format("Last Compact and Repair:\n%s", FormatCompactTime(run.GetStartTime()).GetString());
            // Writes this one control directly, so that the others keep what they show.
            SetDlgItemText(IDC_INFO_LAST_REPAIR, m_strLastRepair);
        }
    } catch (...) {
        ReportCurrentException();
    }
    theLog.SetListBox(savedListBox);
    theLog.SetQuiet(savedQuiet);
    return ok;
}

void CDatabaseInfoDlg::OnDatabaseVersion() {
    try {
        // The version label is read back as text: "65" gives 65, and an empty label gives 0.
        UpdateData(TRUE);
        CDatabaseVersionDlg dialog(this);
        dialog.m_nVersion = atoi(m_strVersion);
        if (dialog.DoModal() != IDOK) return;
        m_strVersion.Format("%ld", static_cast<long>(dialog.m_nVersion));
        CSchemaVersion version;
        // Stored before the label is refreshed: if this throws, the label still shows the old
        // number.
        version.SetVersion("TVLO", dialog.m_nVersion);
        UpdateData(FALSE);
        ShowAssistantMessage("You should now stop and restart Tarvello Order Processing to apply the database version");
    } catch (...) {
        ReportCurrentException();
    }
}

void CDatabaseInfoDlg::OnCopyInfo() {
    try {
        g_nErrorCode = -81100;
        // The member keeps the text of the last copy, so without this a second copy would be added
        // to the first.
        m_strClipboardText.Empty();
        for (int i = 0; i < m_log.GetCount(); ++i) {
            CString line;
            m_log.GetText(i, line);
            // Each line gets its own line end, the last one too: "A" and "B" become "A\r\nB\r\n".
            m_strClipboardText += line + "\r\n";
        }
        CopyTextToClipboard(m_strClipboardText);
    } catch (...) {
        ReportCurrentException();
    }
}

void CDatabaseInfoDlg::OnOK() {
    try {
        g_nErrorCode = -811001;
        if (!UpdateData(TRUE)) return;
        // Saving comes before the base call closes the dialog, so an exception here leaves it
        // open.
        Options().Save();
        CDialogBase::OnOK();
    } catch (...) {
        ReportCurrentException();
    }
}
