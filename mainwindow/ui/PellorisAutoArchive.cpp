// The main window's "Auto Archive Options" (32861): the current site's
// automatic archive settings, the next check due at once after OK; "&Archive
// Now" (32825); the automatic archive check (1721, posted after each list query).
#include <algorithm>

#include "commands/ArchiveMove.h"
#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/ProgramProfile.h"
#include "core/RegistryKey.h"
#include "core/RunOptions.h"
#include "core/ui/MessageWindow.h"
#include "database/BoundQuery.h"
#include "database/DatabaseConnection.h"
#include "database/SiteServerOptions.h"
#include "database/SqlDialect.h"
#include "mainwindow/CommandDispatcher.h"
#include "mainwindow/ui/PellorisDlg.h"
#include "platform/Time.h"
#include "platform/WaitCursor.h"
#include "sites/ui/AutoArchiveDlg.h"
#include "sites/ui/MoveOrdersDlg.h"
#include "views/DateCriterionRange.h"

namespace {
constexpr UINT kAutoArchiveOptions = 32861;
constexpr UINT kArchiveNow = 32825;
constexpr UINT kArchiveByAge = 1721;

long CountIds(const CString& ids) {
    if (ids.IsEmpty()) return 0;
    return 1 + static_cast<long>(std::count(ids.str().begin(), ids.str().end(), ','));
}

const char* AgeName(int code) {
    switch (code) {
    case 32: return "a Week";
    case 33: return "10 days";
    case 34: return "30 days";
    case 35: return "60 days";
    case 36: return "90 days";
    case 40: return "6 Months";
    case 41: return "a Year";
    default: return "";
    }
}

void CloseMessageWindow(CMessageWindow*& window) {
    if (!window) return;
    window->DestroyWindow();
    delete window;
    window = nullptr;
}
}  // namespace

void CPellorisDlg::InstallAutoArchiveCommand() {
    m_commands.Install(kAutoArchiveOptions, [this] { OnAutoArchiveOptions(); });
    m_commands.Install(kArchiveNow, [this] { OnArchiveNow(); });
    m_commands.Install(kArchiveByAge, [this] { OnArchiveByAge(); });
}

// Posted in batch mode too: the check itself does nothing while the batch runs, and after a batch run without Q
// the window it leaves checks as after any refresh.
void CPellorisDlg::PostArchiveCheck() {
    if (!RunOptions.bArchiveAllowed || !GetSafeHwnd()) return;
    PostMessage(WM_COMMAND, kArchiveByAge, 0);
}

ArchiveMoveResult CPellorisDlg::MoveOrdersToArchive(const ArchiveMoveRequest& request) {
    ArchiveMoveResult result;
    {
        // The source connection stays open while the archive is the current site.
        CDatabaseConnection source;
        if (!source.IsOpen()) return result;
        CWaitCursor wait;
        EnableProcessingButtons(false);
        result = MoveOrdersToArchiveSite(source, request);
    }
    if (result.strRemoved.IsEmpty()) return result;
    StopAutoRefresh();
    Sleep(500);
    RefreshOrderList(true, "");
    PostOrderChangeNotice();
    QueryOrderList();
    return result;
}

void CPellorisDlg::OnArchiveNow() {
    CBusyScope busy;
    try {
        g_nErrorCode = -1235;
        if (CheckSelectionLimit() || !RunOptions.bArchiveAllowed || m_lstOrders.GetItemCount() == 0) return;
        CString ticked;
        GetTickedOrderIds(&ticked, false);
        CMoveOrdersDlg dialog(CountIds(ticked), 0, GetSiteDatabaseLocation(true), GetCurrentSiteName(), this);
        dialog.m_pMainOrderList = &m_lstOrders;
        dialog.m_nWhich = m_bMoveAllOrdersSelection ? 1 : 0;
        dialog.m_strChosenSite = m_strMoveAllOrdersTo;
        dialog.m_nOverwrite = m_bMoveOverwriteOrders ? 1 : 0;
        if (dialog.DoModal() != IDOK || dialog.m_strChosenSite.IsEmpty()) return;
        const bool copyPrintFields =
            AfxMessageBox("Do you want to copy the Printing Fields and Company Information to the Archive Site?",
                          MB_YESNO | MB_ICONQUESTION) == IDYES;
        m_bMoveAllOrdersSelection = dialog.m_nWhich == 1;
        m_strMoveAllOrdersTo = dialog.m_strChosenSite;
        m_bMoveOverwriteOrders = dialog.m_nOverwrite != 0;
        ArchiveMoveRequest request;
        request.strArchiveSite = dialog.m_strChosenSite;
        request.strOrderIds = dialog.m_nWhich == 1 ? ticked : CString();
        // "Selected" with nothing ticked moves nothing, never every order.
        if (dialog.m_nWhich == 1 && ticked.IsEmpty()) return;
        request.bOverwrite = m_bMoveOverwriteOrders;
        request.bUpdateStockOnPaid = m_bOtherOptionsUpdateStockOnPaid;
        request.bCopyPrintFields = copyPrintFields;
        if (IsMySqlMode()) {
            const SiteServerOptions server = ReadSiteServerOptions();
            if (!server.server.IsEmpty()) {
                SetSiteDatabase(true, server.port, server.server);
                g_strDbUser = server.user;
                g_strDbPassword = server.password;
            }
        }
        MoveOrdersToArchive(request);
        EnableProcessingButtons(true);
        UpdateButtonTexts();
    } catch (...) {
        EnableProcessingButtons(true);
        ReportCurrentException();
    }
}

void CPellorisDlg::OnArchiveByAge() {
    // Nobody answers the automation's unseen window.
    if (m_bArchiveCheckRunning || !RunOptions.bArchiveAllowed || !m_bAutoArchiveOn || RunOptions.bBatch ||
        GetProgramProfile() == ProgramProfile::Automation)
        return;
    m_bArchiveCheckRunning = true;
    CMessageWindow* checking = nullptr;
    CMessageWindow* archiving = nullptr;
    try {
        g_nErrorCode = -1239;
        CRegistryKey reg;
        const CString site = GetCurrentSiteName();
        const CString section = "\\" + site;
        const CString older = reg.ReadString(REG_PRODUCT_TVLO, site, "CheckLastAutoArchiveDate", "");
        const CString last = reg.ReadString(REG_PRODUCT_TVLO, section, "CheckLastAutoArchiveDate", older);
        const CTime now = CTime::GetCurrentTime();
        bool due = last.IsEmpty();
        if (!due) {
            const CTime at = ParseStoredTime(last);
            due = (now - at).GetTotalSeconds() > static_cast<long long>(m_nAutoArchiveDaysCheck) * 86400;
        }
        auto record = [&] {
            reg.WriteString(REG_PRODUCT_TVLO, section, "CheckLastAutoArchiveDate",
                            FormatStoredTime(CTime::GetCurrentTime()));
        };
        if (due && !m_strAutoArchiveTo.IsEmpty() && m_strAutoArchiveTo != site) {
            checking = ShowMessageWindow(m_hWnd, IDD_MESSAGE_WINDOW,
                                         "Please wait while orders are checked to see if they need to be archived",
                                         FALSE, "Tarvello Order Processing");
            CString cutOff, to, olderFormat, twoBound;
            GetDateRange(m_nAutoArchiveDate, cutOff, to, olderFormat, twoBound);
            CDatabaseConnection conn;
            bool anyOld = false;
            if (!cutOff.IsEmpty() && conn.IsOpen()) {
                CString first;
                QueryBound(conn, "select nOrderSeq from TOrder where sOrderDate < ? ", {BoundText(cutOff)}, first,
                           &anyOld);
            }
            if (cutOff.IsEmpty() || !conn.IsOpen()) {
                // Nothing can be chosen: no date recorded, nothing moved.
            } else if (!anyOld) {
                record();
            } else {
                CString question;
                question.Format("Do you want to archive orders older than %s?", AgeName(m_nAutoArchiveDate));
                CloseMessageWindow(checking);
                if (!m_bAutoArchiveNoAsk && AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES) {
                    record();
                } else {
                    long limit = reg.ReadInt(REG_PRODUCT_TVLO, "", "AutoArchiveMax", 1000);
                    reg.WriteInt(REG_PRODUCT_TVLO, "", "AutoArchiveMax", limit);
                    if (limit < 1) limit = 1000;
                    CString text;
                    text.Format("Please wait while up to %ld orders are archived", limit);
                    archiving = ShowMessageWindow(m_hWnd, IDD_MESSAGE_WINDOW, text, FALSE, "Tarvello Order Processing");
                    std::vector<CStringArray> rows;
                    if (QueryBoundRows(conn, "SELECT nOrderSeq FROM TOrder WHERE sOrderDate < ? ORDER BY nOrderSeq",
                                       {BoundText(cutOff)}, rows, static_cast<size_t>(limit))) {
                        CString ids;
                        for (const CStringArray& row : rows) ids += (ids.IsEmpty() ? "" : ",") + row[0];
                        conn.m_database.Close();
                        ArchiveMoveRequest request;
                        request.strArchiveSite = m_strAutoArchiveTo;
                        request.strOrderIds = ids;
                        request.bOverwrite = m_bAutoArchiveOverWrite;
                        request.bUpdateStockOnPaid = m_bOtherOptionsUpdateStockOnPaid;
                        request.bAutomatic = true;
                        // The check is posted again by the move's refresh while old orders remain; a batch that
                        // moved nothing would only find the same orders again, so it ends the round.
                        const ArchiveMoveResult moved = MoveOrdersToArchive(request);
                        EnableProcessingButtons(true);
                        UpdateButtonTexts();
                        if (static_cast<long>(rows.size()) < limit || moved.strRemoved.IsEmpty()) record();
                    }
                }
            }
        }
    } catch (...) {
        ReportCurrentException();
    }
    m_bArchiveCheckRunning = false;
    CloseMessageWindow(checking);
    CloseMessageWindow(archiving);
}

void CPellorisDlg::OnAutoArchiveOptions() {
    CBusyScope busy;
    try {
        g_nErrorCode = -1237;
        const CString site = GetCurrentSiteName();
        CAutoArchiveDlg dialog(GetSiteDatabaseLocation(true), site, this);
        dialog.m_strChosenSite = m_strAutoArchiveTo;
        dialog.m_nAgeCode = m_nAutoArchiveDate;
        dialog.m_nAutomatic = m_bAutoArchiveOn ? 1 : 0;
        dialog.m_nOverwrite = m_bAutoArchiveOverWrite ? 1 : 0;
        dialog.m_nNoAsk = m_bAutoArchiveNoAsk ? 1 : 0;
        dialog.m_nDays = m_nAutoArchiveDaysCheck;
        if (dialog.DoModal() != IDOK) return;
        m_strAutoArchiveTo = dialog.m_strChosenSite;
        m_nAutoArchiveDate = dialog.m_nAgeCode;
        m_bAutoArchiveOn = dialog.m_nAutomatic != 0;
        m_bAutoArchiveOverWrite = dialog.m_nOverwrite != 0;
        m_bAutoArchiveNoAsk = dialog.m_nNoAsk != 0;
        m_nAutoArchiveDaysCheck = dialog.m_nDays;
        CRegistryKey reg;
        const CString section = "\\" + site;
        reg.WriteString(REG_PRODUCT_TVLO, section, "AutoArchiveTo", m_strAutoArchiveTo);
        reg.WriteInt(REG_PRODUCT_TVLO, section, "AutoArchiveDate", m_nAutoArchiveDate);
        reg.WriteBool(REG_PRODUCT_TVLO, section, "AutoArchiveOn", m_bAutoArchiveOn);
        reg.WriteBool(REG_PRODUCT_TVLO, section, "AutoArchiveOverWrite", m_bAutoArchiveOverWrite);
        reg.WriteBool(REG_PRODUCT_TVLO, section, "AutoArchiveNoAsk", m_bAutoArchiveNoAsk);
        reg.WriteInt(REG_PRODUCT_TVLO, section, "AutoArchiveDaysCheck", m_nAutoArchiveDaysCheck);
        // The next check runs at once.
        reg.WriteString(REG_PRODUCT_TVLO, section, "CheckLastAutoArchiveDate", "");
    } catch (...) {
        ReportCurrentException();
    }
}
