// Files to and from remote servers: FTP, SFTP through an external tool, and
// whole-URL downloads.
#pragma once

#include "platform/Collections.h"

#define FTP_TRANSFER_TYPE_ASCII 0x00000001
#define FTP_TRANSFER_TYPE_BINARY 0x00000002

// With askTls the FTP log-on asks for TLS (certificate checked) and falls
// back to plain FTP, saying so in the log, only when the server offers none.
int SendFileToRemote(const char* server, const char* userName, const char* password, const char* localFile,
                     const char* remotePath, bool passive, int port, bool askTls = false);
int GetRemoteFile(const char* server, const char* userName, const char* password, CString& localFile,
                  const char* remotePath, bool passive, int timeoutSeconds, int delaySeconds, CString& remoteFetched,
                  int port, bool asWorker);
// askTls as SendFileToRemote's.
int RemoveRemoteFiles(const char* server, const char* userName, const char* password, const char* remoteFolder,
                      const char* pattern, bool passive, int port, bool askTls = false);
// Removes exactly remoteFile (never a pattern) through the default SFTP tool,
// with the settings of the SFTP form's template; a form that names its own
// tool removes nothing (-2). 0 when the file was removed.
int RemoveSftpFile(const char* server, const char* userName, const char* password, const char* sftpPath,
                   const char* remoteFile, int port);
DWORD SetFtpTransferType(DWORD type);

// One FTP log-on kept for a run of uploads to one server, TLS asked for as
// SendFileToRemote's askTls does. After a false answer InternetErrorText(0)
// tells why.
class CFtpUploadSession {
public:
    CFtpUploadSession();
    ~CFtpUploadSession();
    CFtpUploadSession(const CFtpUploadSession&) = delete;
    CFtpUploadSession& operator=(const CFtpUploadSession&) = delete;

    // False when no transfer handle could be made.
    bool IsReady() const;
    bool LogOn(const char* server, const char* userName, const char* password, bool passive, int port);
    bool Upload(const char* localFile, const char* remotePath);

private:
    struct Impl;
    Impl* m_pImpl;
};

// The FTP time-out in seconds: "FtpTimeoutSeconds" of the product key
// (default 60), the most a log-on or transfer waits for a byte.
int GetFtpTimeoutSeconds();
// 0: the calling thread's last transfer error.
CString InternetErrorText(DWORD error);
// Runs the tool (an argument vector); its output goes to "SFTPLog.txt" in the
// program folder. shownCommand is what a failure report shows (no password).
int RunSftpTool(const CStringArray& arguments, const char* shownCommand, const char* marker);
int DownloadUrlToFile(CString& target, const char* url, bool toFile, HWND parent, long expectedSize);
bool FetchUrlText(const char* url, CString& result, DWORD& responseError, const char* filePath);

// The SFTP form "{SFTP}{command line}{script template}{remote path}".
struct CSftpFields {
    CString commandLine;
    CString templatePath;
    CString remotePath;
};
bool IsSftpPath(const char* remotePath);
CSftpFields ReadSftpFields(const char* remotePath);
// The tool used when the SFTP form gives no command line, and its scripts.
// Every value put into a script is quoted by lftp's rules for where its
// placeholder stands (in double quotes, in single quotes or bare), so no
// value can end a command; a value with a line break or a server that is not
// a host name is refused. Besides the placeholders of the SFTP form, the
// scripts know "[REMOTEPATH]" (the remote path alone) and, for a download,
// "[DOWNLOADFILE]" (where the file must land: the program folder and the
// remote file's name); a download succeeds only when that file is there.
const char* DefaultSftpCommandLine();
const char* DefaultSftpScript(bool upload);
