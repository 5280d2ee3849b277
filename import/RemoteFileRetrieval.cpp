// The retrieval step of a remote-file source: the order file fetched from its
// FTP or SFTP server before the import, and removed there afterwards.
#include "core/ErrorReport.h"
#include "core/Log.h"
#include "core/RemoteTransfer.h"
#include "import/ImportOrders.h"
#include "import/RemoteFileDefinition.h"

namespace {
void LogLine(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }

// The folder (with its separator) and the name of a server path: "\" first, then "/", else "./".
void SplitRemotePath(const CString& path, CString& folder, CString& name) {
    int cut = path.ReverseFind('\\');
    if (cut < 0) cut = path.ReverseFind('/');
    if (cut < 0) {
        folder = "./";
        name = path;
        return;
    }
    folder = path.Left(cut + 1);
    name = path.Mid(cut + 1);
}
}  // namespace

CString CImportOrders::DownloadRemoteFile(const CString& definition, long, const CString&, int) {
    CString local;
    try {
        g_nErrorCode = 112101;
        CRemoteFileDefinition remote;
        remote.Read(definition);
        const DWORD previousType = SetFtpTransferType(FTP_TRANSFER_TYPE_BINARY);
        m_strRemotePath.Empty();
        CString fetched;
        const int result =
            GetRemoteFile(remote.strServer, remote.strUserName, remote.strPassword, local, remote.strRemoteFile,
                          remote.bPassive, remote.nTimeout, 1, fetched, remote.nPort, true);
        SetFtpTransferType(previousType);
        if (result != 0 || local.IsEmpty()) {
            LogLine("The order file could not be retrieved from " + remote.strServer, true);
            return CString();
        }
        m_strRemotePath = fetched;
        CString line;
        line.Format("File %s has successfully been downloaded", local.GetString());
        LogLine(line);
        line.Format("TVLO: Importing orders (from orders file %s)", local.GetString());
        LogLine(line);
        // Products of a downloaded file never overwrite those of the same SKU (this run only).
        m_bOverwriteProduct = false;
    } catch (...) {
        ReportCurrentException();
        local.Empty();
    }
    return local;
}

CString CImportOrders::RemoveRemoteFile(const CString& definition) {
    CRemoteFileDefinition remote;
    try {
        g_nErrorCode = 112102;
        remote.Read(definition);
        if (!remote.bRemoveAfterDownload || m_strRemotePath.IsEmpty()) return remote.strRemoteFile;
        if (IsSftpPath(remote.strRemoteFile)) {
            // The tool removes the path it fetched as a name, wildcards and all.
            if (RemoveSftpFile(remote.strServer, remote.strUserName, remote.strPassword, remote.strRemoteFile,
                               m_strRemotePath, remote.nPort) == 0) {
                CString line;
                line.Format("File %s has successfully been removed", m_strRemotePath.GetString());
                LogLine(line);
            } else {
                LogLine("File " + m_strRemotePath + " has not been removed from " + remote.strServer, true);
            }
            return remote.strRemoteFile;
        }
        CString folder, name;
        SplitRemotePath(m_strRemotePath, folder, name);
        // Exactly the file fetched: a name that would match others as a pattern is left on the server.
        if (name.IsEmpty() || name.FindOneOf("*?") >= 0) {
            LogLine("File " + m_strRemotePath + " has not been removed: its name is a pattern", true);
            return remote.strRemoteFile;
        }
        if (RemoveRemoteFiles(remote.strServer, remote.strUserName, remote.strPassword, folder, name, remote.bPassive,
                              remote.nPort) == 0) {
            CString line;
            line.Format("File %s has successfully been removed", m_strRemotePath.GetString());
            LogLine(line);
        }
    } catch (...) {
        ReportCurrentException();
    }
    return remote.strRemoteFile;
}
