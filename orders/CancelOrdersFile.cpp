// Cancelling and holding orders from a file of sales numbers, one a line, on
// this computer or fetched from a remote server.
#include "orders/CancelOrdersFile.h"

#include <cstdlib>

#include "core/AssistantMessage.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RemoteTransfer.h"
#include "core/TextFiles.h"
#include "core/TextHelpers.h"
#include "database/BoundQuery.h"
#include "platform/File.h"

namespace {
// Turns a list of sales numbers into order numbers and changes the shipped status of those orders.
// RetrieveCancelOrdersFile settles which path to read, fetching a remote file first;
// FindOrderBySalesNumber looks up the lines of that path; SetOrderCancelledOrOnHold takes the
// resulting comma list and the action. Only strings pass between the steps, and the two database
// steps each open their own connection. Exceptions are reported inside each step, so a caller gets
// an empty or partial result instead of a throw.
void Log(const CString& line) { theLog.AppendLogLine(line, false, false); }
}  // namespace

CString CancelOrdersRemoteName(const CCancelOrdersOptions& o) {
    // Under a folder only the file field's name part counts (the field may hold a browsed local path).
    return o.m_strFolder.IsEmpty() ? o.m_strFile : o.m_strFolder + "/" + GetFileNameFromPath(o.m_strFile);
}

CString CancelOrdersLocalCopy(const CCancelOrdersOptions& o) {
    return GetProgramFilePath("_CANCELIMPORT_/") + GetFileNameFromPath(CancelOrdersRemoteName(o));
}

CString RetrieveCancelOrdersFile(const CCancelOrdersOptions& o, bool test, bool quiet) {
    CString path;
    try {
        g_nErrorCode = -1195;
        if (!o.m_bRemote) {
            if (WaitForFile(o.m_strFile, 1, 1000)) return o.m_strFile;
            Log(o.m_strFile + " does not exist");
            return path;
        }
        path = CancelOrdersLocalCopy(o);
        CreateFolderPath(path, true);
        // The previous copy goes first: the path is returned even when the download fails, so a
        // copy left in place would be read and acted on again.
        DeleteFile(path);
        // A port outside 1 to 65535, such as 0, falls back to 21, the standard FTP port; a timeout
        // of 0 or less likewise becomes 30.
        const int port = o.m_nPort >= 1 && o.m_nPort <= 65535 ? o.m_nPort : 21;
        CString fetched, remoteFetched;
        const int result =
            GetRemoteFile(o.m_strServer, o.m_strUsername, o.m_strPassword, fetched, CancelOrdersRemoteName(o),
                          o.m_bPassive, o.m_nTimeout > 0 ? o.m_nTimeout : 30, 0, remoteFetched, port, true);
        // The download lands in the program folder; its copy goes where the caller reads it.
        const bool ok = result == 0 && !fetched.IsEmpty() && MoveFileEx(fetched, path, MOVEFILE_REPLACE_EXISTING);
        const CString name = GetFileNameFromPath(path);
        if (ok) {
            CString line;
            line.Format("File %s has successfully been downloaded", name);
            if (!test) Log(line);
            else if (!quiet) ShowAssistantMessage(line);
        } else {
            // Reached with a file name when the download arrived but could not be moved; the stray
            // file is removed unless it already is the destination.
            if (!fetched.IsEmpty() && fetched != path) DeleteFile(fetched);
            CString line;
            line.Format("File %s could not be downloaded", name);
            Log(line);
        }
    } catch (...) {
        ReportCurrentException();
    }
    return path;
}

CString FindOrderBySalesNumber(const CString& path) {
    CString orders;
    try {
        g_nErrorCode = -1196;
        CTextFile file;
        if (path.IsEmpty() || !file.Open(path, 1)) return orders;
        CDatabaseConnection connection;
        if (!connection.IsOpen()) return orders;
        bool end = false;
        while (!end) {
            CString line;
            // The result is tested only after the body has run, so text that arrives together with
            // the end signal is still looked up.
            end = file.ReadLine(line);
            if (line.IsEmpty()) continue;
            const long order =
                QueryBoundLong(connection, "SELECT nOrderSeq FROM TOrder WHERE sSalesNum = ?", {BoundText(line)});
            if (order > 0) {
                CString number;
                number.Format("%ld", order);
                orders = AppendToCommaList(orders, number);
            }
            CString logLine;
            logLine.Format("Order %s %sfound", line, order > 0 ? "" : "not ");
            Log(logLine);
        }
        file.Close();
    } catch (...) {
        ReportCurrentException();
    }
    return orders;
}

void SetOrderCancelledOrOnHold(int action, const CString& orders) {
    try {
        g_nErrorCode = -1197;
        CDatabaseConnection connection;
        if (!connection.IsOpen()) return;
        // The added comma gives the last item an end too, so Find always succeeds and rest shrinks
        // until empty: "12,15" becomes "12,15," and yields 12, then 15.
        CString rest = orders + ",";
        while (!rest.IsEmpty()) {
            const int comma = rest.Find(',');
            CString item = rest.Left(comma);
            rest = rest.Mid(comma + 1);
            item.Trim();
            if (item.IsEmpty()) continue;
            const long order = std::atol(item);
            const long status =
                QueryBoundLong(connection, "SELECT nShippedStatus FROM TOrder WHERE nOrderSeq = ?", {BoundLong(order)});
            // 4 is on hold and 8 cancelled, so 0, 4, 8 and 12 are the values with no other bit
            // set. With action 0, status 12 becomes 8, while status 1 takes the hold value 4.
            const bool cancel = action == 0 && (status == 0 || status == 4 || status == 8 || status == 12);
            const long written = cancel ? 8 : 4;
            // A status of -1 skips the update; the order then gets the problem line in the log and
            // the loop goes on to the next one.
            const bool ok =
                status != -1 && ExecuteBound(connection, "UPDATE TOrder SET nShippedStatus = ? WHERE nOrderSeq = ?",
                                             {BoundLong(written), BoundLong(order)});
            // The log says what was written.
            const char* what = written == 8 ? "cancelled" : "put on hold";
            CString line;
            if (ok) line.Format("Order %s has been %s", item, what);
            else line.Format("There has been a problem, order %s has not been %s", item, what);
            Log(line);
        }
    } catch (...) {
        ReportCurrentException();
    }
}
