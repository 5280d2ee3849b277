// The online order tracking run and the purge of the uploaded pages.
#include "couriers/framework/TrackingRun.h"

#include <vector>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/MainWindowGlobals.h"
#include "core/MutexLock.h"
#include "core/RemoteTransfer.h"
#include "couriers/framework/TrackOrdersSettings.h"
#include "database/DatabaseConnection.h"
#include "database/OrderDataHelpers.h"
#include "database/OrderStatements.h"
#include "database/recordsets/OrderRecordsets.h"
#include "platform/File.h"
#include "platform/Window.h"
#include "printing/OrderDocument.h"
#include "printing/OrderFieldValues.h"

namespace {

void Log(const CString& line) { theLog.AppendLogLine(line, false, false); }

struct TrackedOrder {
    long seq;
    CString salesNumber;
};

// The log into the list box, quiet, for the scope; the lines it took are
// handed out before the box is emptied.
class CRunCapture {
public:
    explicit CRunCapture(HWND listBox) : m_scope(theLog, listBox), m_bQuiet(theLog.SetQuiet(true)) {}
    ~CRunCapture() { theLog.SetQuiet(m_bQuiet); }
    void TakeLines(CStringArray& lines) {
        if (CStringArray* captured = theLog.GetCapturedLines()) lines.Copy(*captured);
        theLog.ResetCapture();
        theLog.Clear();
    }

private:
    CLogListBoxScope m_scope;
    bool m_bQuiet;
};

// FTP transfers as text for the scope (the session takes the type at its log-on).
class CAsciiTransfers {
public:
    explicit CAsciiTransfers(bool on) : m_bOn(on) {
        if (on) m_nType = SetFtpTransferType(FTP_TRANSFER_TYPE_ASCII);
    }
    ~CAsciiTransfers() {
        if (m_bOn) SetFtpTransferType(m_nType);
    }
    CAsciiTransfers(const CAsciiTransfers&) = delete;
    CAsciiTransfers& operator=(const CAsciiTransfers&) = delete;

private:
    bool m_bOn;
    DWORD m_nType = FTP_TRANSFER_TYPE_ASCII;
};

// The ticked orders with at least one line, each once, in the query's order.
bool ReadTrackedOrders(CDatabaseConnection& db, const CString& orderList, std::vector<TrackedOrder>& orders) {
    COrderLineDetail rs(&db.m_database);
    rs.m_strFilter = WithIdList("TOrderLine.nOrderSeq = TOrder.nOrderSeq AND TOrder.nOrderSeq IN (%s)", orderList);
    rs.m_strSort = "TOrder.nOrderSeq, TOrderLine.nOrderLineSeq";
    if (!rs.Open()) return false;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        if (!orders.empty() && orders.back().seq == rs.m_nOrderSeq) continue;
        orders.push_back({rs.m_nOrderSeq, rs.m_sSalesNum});
    }
    rs.Close();
    return true;
}

// The order's page filled from the template into a new "_dwd" file of the
// program folder; empty, after its line, when it could not be made. A
// template that is missing or empty makes no page: nothing empty goes up.
CString WriteOrderPage(const CString& templatePath, const CString& templateText, const COrderRecord& record,
                       CDatabaseConnection& db) {
    if (templateText.IsEmpty()) {
        Log("The order tracking template " + templatePath + " is missing or empty");
        return CString();
    }
    const CString page = BuildOrderDocument(templateText, &record, true, 0, 0, 0, 0, false, false, "", 0, 0,
                                            g_nIncludeCountryPrintName, g_nAddressBlockWidth,
                                            g_bEUFormatForAddresses, &db);
    const CString file = CreateUniqueFile(GetProgramFilePath("_dwdXXXXXX"), 0);
    if (file.IsEmpty()) {
        Log("Can't create temporary file");
        return file;
    }
    if (!WriteFileText(file, page)) {
        Log("Problem saving file to send");
        DeleteFile(file);
        return CString();
    }
    return file;
}

}  // namespace

bool SendTrackingDetails(const CString& orderList, const CTrackingPrintSettings& print, HWND logListBox,
                         long selectedCount, CStringArray& lines) {
    lines.RemoveAll();
    try {
        g_nErrorCode = -12301;
        CTrackOrdersSettings settings;
        settings.Load();
        if (!logListBox || orderList.IsEmpty()) return false;
        CDatabaseConnection db;
        if (!db.IsOpen()) return false;
        std::vector<TrackedOrder> orders;
        if (!ReadTrackedOrders(db, orderList, orders)) return false;

        CRunCapture capture(logListBox);
        long tried = 0, sent = 0;
        try {
            g_nErrorCode = -12302;
            const CString& server = settings.strFtpServer;
            const int port = settings.nFtpPort;
            const bool sftp = IsSftpPath(settings.strFtpDirectory);
            bool canSend = true;
            const CString failurePage =
                TrackingRemoteName(settings.strFtpDirectory, GetFileNameFromPath(settings.strTemplate2));
            if (SendFileToRemote(server, settings.strUserName, settings.strPassword, settings.strTemplate2,
                                 failurePage, settings.bPassiveFtp, port, true) == 0) {
                Log("Tracking failure page loaded to website");
            } else {
                Log("Failed to upload tracking failure page to website");
                canSend = false;
            }
            // One log-on for the whole run when nobody is asked between the orders; its pages go as text.
            const bool oneSession = canSend && !settings.bConfirmEachOrder && !sftp;
            CAsciiTransfers ascii(oneSession);
            CFtpUploadSession session;
            if (oneSession) {
                if (!session.IsReady()) {
                    Log("Can't establish an internet connection. Run failed!");
                    canSend = false;
                } else {
                    Log("Logging onto server (" + server + ")...");
                    if (!session.LogOn(server, settings.strUserName, settings.strPassword, settings.bPassiveFtp,
                                       port)) {
                        Log("Can not log onto website " + server + " (Error " + InternetErrorText(0) + ")");
                        canSend = false;
                    }
                }
            }
            const CString templateText = canSend ? ReadFileText(settings.strTemplate) : CString();
            CViewFieldList noViewFields;
            const CViewFieldList& viewFields = print.viewFields ? *print.viewFields : noViewFields;
            for (size_t i = 0; canSend && i < orders.size(); ++i) {
                const TrackedOrder& order = orders[i];
                COrderRecord record;
                LoadOrderFieldValues(order.seq, record, g_nIncludeCountryPrintName, "", viewFields,
                                     print.pricesIncludeTax, g_bEUFormatForAddresses, print.currentView,
                                     settings.strTemplate, false, &db.m_database);
                if (settings.bConfirmEachOrder) {
                    CString question;
                    question.Format("Do you want to create the tracking information for %s (%s), order number %s?",
                                    record.DEL_CUST_NAME.GetString(), record.DEL_COMPANY.GetString(),
                                    record.ORD_NUM.GetString());
                    if (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES) continue;
                }
                ++tried;
                CString progress;
                progress.Format("Sending tracking details for order %s (%ld of %ld)", order.salesNumber.GetString(),
                                tried, selectedCount);
                Log(progress);
                SetInfoBarText(progress, 5);
                bool uploaded = false;
                const CString unsafe = UnsafeSalesNumberReason(order.salesNumber, sftp);
                if (!unsafe.IsEmpty()) {
                    Log("The sales number of order " + order.salesNumber + " can't name a page on the server: " +
                        unsafe);
                } else if (const CString file = WriteOrderPage(settings.strTemplate, templateText, record, db);
                           !file.IsEmpty()) {
                    const CString remote =
                        TrackingRemoteName(settings.strFtpDirectory, TrackingPageFileName(order.salesNumber));
                    {
                        CLogIndentScope indent(theLog);
                        if (!oneSession) {
                            uploaded = SendFileToRemote(server, settings.strUserName, settings.strPassword, file,
                                                        remote, settings.bPassiveFtp, port, true) == 0;
                        } else {
                            Log("Transfering " + file + " to " + remote);
                            uploaded = session.Upload(file, remote);
                            if (!uploaded) Log("Error copying file (" + InternetErrorText(0) + ")");
                        }
                        if (uploaded) {
                            if (settings.bSetMemo) AppendOrderNote(order.seq, settings.strMemoValue, &db);
                            ++sent;
                        }
                    }
                    DeleteFile(file);
                }
                if (!uploaded) Log("Can't send tracking details to server for " + order.salesNumber);
            }
        } catch (...) {
            ReportCurrentException();
        }
        SetInfoBarText("", 5);
        CString total;
        total.Format("A total of %ld order tracking details were sent, with %ld failures", sent, tried - sent);
        Log(total);
        capture.TakeLines(lines);
        return true;
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}

void PurgeTrackingPages(const CTrackOrdersSettings& settings, HWND logListBox, CStringArray& lines) {
    lines.RemoveAll();
    try {
        g_nErrorCode = -12303;
        CRunCapture capture(logListBox);
        if (IsSftpPath(settings.strFtpDirectory)) {
            Log("The tracking pages can't be removed through SFTP: remove them on the server");
        } else {
            RemoveRemoteFiles(settings.strFtpServer, settings.strUserName, settings.strPassword,
                              settings.strFtpDirectory, "_VN_*.html", settings.bPassiveFtp, settings.nFtpPort, true);
        }
        capture.TakeLines(lines);
    } catch (...) {
        ReportCurrentException();
    }
}
