// CMailer: sends e-mail over SMTP or hands it to the desktop's mail program,
// and writes the e-mail log.
#include "email/Mailer.h"

#include <algorithm>
#include <filesystem>

#include "core/ErrorReport.h"
#include "core/ExternalPrograms.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/SharedConstants.h"
#include "core/ZipArchive.h"
#include "email/EmailLog.h"
#include "email/EmailServerSettings.h"
#include "email/MimeMessage.h"
#include "platform/Process.h"
#include "platform/Time.h"
#include "platform/net/SmtpConnection.h"

namespace {

// Sends messages through an SMTP connection or a command-line mail program, a choice made once in
// the constructor, and logs each outcome. The constructor gathers the settings, then looks for the
// program or logs on through Connect, and sets m_bReady on success; without it Send attempts
// nothing. Both sending routes collect files through CollectAttachments and report problems
// through Fail, which sets the result code and adds the reason to the subject. Send works on its
// own copy of the message, so that text reaches the log line but not the caller.
constexpr int kAttempts = 5;
constexpr int kMaxMapiRecipients = 99;
constexpr int kMaxMapiAttachments = 19;
constexpr DWORD kMailProgramWaitMs = 120000;
const char* const kKeepSourcePrefix = "_-_";

void LogLine(const CString& text) { theLog.AppendLogLine(text, false, false); }

// Either variable is enough, for X11 or Wayland. This shows that a desktop session is set up, not
// that its display answers.
bool HasDisplay() {
    return !GetEnvironmentVariable("DISPLAY").IsEmpty() || !GetEnvironmentVariable("WAYLAND_DISPLAY").IsEmpty();
}

// The four methods form a ring, so the five attempts of Connect can try each of them from any
// start: PLAIN, LOGIN, CRAM_MD5, NONE, PLAIN. An unknown method stays as it is.
int NextAuthMethod(int method) {
    switch (method) {
    case SMTP_AUTH_NONE: return SMTP_AUTH_PLAIN;
    case SMTP_AUTH_PLAIN: return SMTP_AUTH_LOGIN;
    case SMTP_AUTH_LOGIN: return SMTP_AUTH_CRAM_MD5;
    case SMTP_AUTH_CRAM_MD5: return SMTP_AUTH_NONE;
    default: return method;
    }
}

// The files of a folder (not its sub-folders), in name order.
CStringArray FolderFiles(const CString& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // The error code makes a folder that cannot be opened an empty list instead of an exception.
    // The iterator gives names in no defined order, hence the sort below.
    for (const auto& entry : std::filesystem::directory_iterator(ToNativePath(folder).GetString(), error))
        if (entry.is_regular_file(error)) names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    CStringArray files;
    for (const std::string& name : names) files.Add(name.c_str());
    return files;
}

}  // namespace

// The text must start with the bare tag, in any letter case. A leading space, a doctype or an
// attribute inside the tag makes it plain text.
bool IsHtmlText(const CString& text) { return text.Left(6).CompareNoCase("<HTML>") == 0; }

void SslLockingCallback(int, int, const char*, int) {}

CMailer::CMailer(CMailerSettings settings)
    : m_nSettingsProductCode(settings.settingsProductCode), m_bSSL(settings.ssl) {
    try {
        g_nErrorCode = -11001;
        // A negative mail type asks for the saved settings of the site; otherwise 0 means the mail
        // program and a higher number SMTP with the values passed in.
        if (settings.mailType < 0) {
            CEmailServerSettings saved(settings.site);
            m_bMapiMode = saved.m_nMailType == EMAIL_TYPE_MAPI;
            m_strHost = saved.GetServerName();
            m_nPort = saved.GetPort();
            m_strSenderName = saved.GetSenderName();
            m_strSenderAddress = saved.GetReplyAddress();
            m_strUserName = saved.GetUserName();
            m_strPassword = saved.GetPassword();
            m_bSSL = saved.GetSSL();
            // The getter returns the stored choice less 1: choice 0 gives -1, which lets Connect
            // pick the method, and choice 1 gives method 0.
            settings.connectionType = saved.GetAuthenticationMethod();
        } else {
            m_bMapiMode = settings.mailType == 0;
            m_strHost = settings.host;
            m_nPort = settings.port;
            m_strSenderName = settings.senderName;
            m_strSenderAddress = settings.senderAddress;
            m_strUserName = settings.userName;
            m_strPassword = settings.password;
        }
        g_nErrorCode = -11002;
        if (m_bMapiMode) {
            m_strMailProgram = FindProgramOnPath(MAILER_MAIL_PROGRAM);
            if (m_strMailProgram.IsEmpty()) {
                LogLine("Can't find " MAILER_MAIL_PROGRAM " (MAPI32.DLL)");
            } else if (!HasDisplay()) {
                LogLine("Can't find all MAPI functions (no display for " MAILER_MAIL_PROGRAM ")");
            } else {
                m_bReady = true;
            }
            // m_pConnection stays null in this mode, which is why the destructor tests it.
            return;
        }
        // Read from the registry for passed-in settings as well, since this port is not among
        // them.
        m_nImplicitTlsPort = CRegistryKey().ReadInt(REG_PRODUCT_UTILITIES, EMAIL_SERVER_SECTION,
                                                    EMAIL_IMPLICIT_TLS_PORT, SMTP_DEFAULT_IMPLICIT_TLS_PORT);
        Connect(settings.connectionType);
    } catch (...) {
        ReportCurrentException();
    }
}

void CMailer::Connect(int connectionType) {
    CRegistryKey reg;
    int method = reg.ReadInt(REG_PRODUCT_UTILITIES, "", EMAIL_CONNECTION_TYPE,
                             m_strUserName.IsEmpty() ? SMTP_AUTH_NONE : SMTP_AUTH_PLAIN);
    // -1 keeps the method that last succeeded, or the default chosen by whether there is a user
    // name. Any other value overrides both.
    if (connectionType != -1) method = connectionType;
    m_pConnection = std::make_unique<CSmtpConnection>();
    for (int attempt = 0; attempt < kAttempts && !m_bReady; ++attempt) {
        CSmtpServer server;
        server.host = m_strHost;
        server.port = m_nPort;
        server.authMethod = method;
        server.userName = m_strUserName;
        server.password = m_strPassword;
        server.ssl = m_bSSL != 0;
        server.implicitTlsPort = m_nImplicitTlsPort;
        const CNetResult result = m_pConnection->Connect(server);
        if (result.ok) {
            m_bReady = true;
            // Remembered so that the next mailer without a fixed method starts with the one that
            // worked. It is a single value, shared by all sites.
            reg.WriteInt(REG_PRODUCT_UTILITIES, "", EMAIL_CONNECTION_TYPE, method);
            break;
        }
        CString warning;
        warning.Format("Warning: %s error %x", (const char*)result.errorText, (unsigned)result.error);
        LogLine(warning);
        // Only a refused log-on is worth another method; any other failure ends the attempts.
        if (result.error != NET_ERROR_LOGIN_FAILURE) break;
        // Another method makes sense only with a user name to log on with; without one the next
        // attempt repeats the same method on the same connection object.
        if (!m_strUserName.IsEmpty()) {
            m_pConnection = std::make_unique<CSmtpConnection>();
            method = NextAuthMethod(method);
        }
    }
}

CMailer::~CMailer() {
    try {
        // A connection that never became ready has no session to end. The catch matters because an
        // exception leaving a destructor would end the program.
        if (m_pConnection && m_bReady) m_pConnection->Disconnect();
        m_pConnection.reset();
    } catch (...) {
        ReportCurrentException();
    }
}

// The position is the cursor and becomes -1 after the last item. "ann; ;bob" gives "ann" (position
// 4), an empty item (6) and "bob" (-1). An empty item is therefore not the end: callers loop on
// the position and skip blanks.
CString CMailer::NextListItem(int& position, const CString& list) {
    if (position < 0) return CString();
    const int end = list.Find(';', position);
    CString item = end < 0 ? list.Mid(position) : list.Mid(position, end - position);
    position = end < 0 ? -1 : end + 1;
    return item.Trim();
}

// May run several times for one message: the reasons pile up in the subject while the last code
// wins. "Invoice" becomes "Invoice-Too many attachments have been specified".
void CMailer::Fail(CMailMessage& message, int& result, int code, const CString& text) {
    LogLine(text);
    result = code;
    message.subject += "-" + text;
}

// Accepts a list separated by semicolons or, after "!", a folder whose files are all taken. The
// "_-_" mark sets keepSource, which matters only when zipping. A limit of 0 means no limit.
// Problems are put into result, and the paths found so far are still returned, so callers must
// test result before sending.
CStringArray CMailer::CollectAttachments(CMailMessage& message, int limit, int& result) {
    CStringArray paths;
    CString attachmentList = message.attachments;
    attachmentList.Trim();
    if (attachmentList.IsEmpty()) return paths;
    struct CItem {
        CString path;
        bool keepSource;
    };
    std::vector<CItem> items;
    bool folderForm = false;
    bool keepAll = false;
    // The order of the marks depends on the mode: "!_-_out" for the mail program and "_-_!out"
    // over SMTP both end as folder "out" with keepAll set.
    if (m_bMapiMode && attachmentList.Left(1) == "!") {
        folderForm = true;
        attachmentList = attachmentList.Mid(1);
        if (attachmentList.Left(3) == kKeepSourcePrefix) attachmentList = attachmentList.Mid(3), keepAll = true;
    } else if (!m_bMapiMode && (attachmentList.Left(1) == "!" || attachmentList.Left(4) == "_-_!")) {
        folderForm = true;
        if (attachmentList.Left(3) == kKeepSourcePrefix) attachmentList = attachmentList.Mid(3), keepAll = true;
        attachmentList = attachmentList.Mid(1);
    }
    if (folderForm) {
        const CStringArray files = FolderFiles(attachmentList);
        for (int i = 0; i < files.GetSize(); ++i) items.push_back({files[i], keepAll});
    } else {
        int position = 0;
        while (position >= 0) {
            CString path = NextListItem(position, attachmentList);
            if (path.IsEmpty()) continue;
            bool keep = false;
            if (path.Left(3) == kKeepSourcePrefix) path = path.Mid(3), keep = true;
            if (!WaitForFile(path, 10, 200)) {
                CString text;
                text.Format("Attachment %s does not exist", (const char*)path);
                Fail(message, result, MAILER_ATTACHMENT_MISSING, text);
                // Going on with the list gets every missing file into the log, not just the first.
                continue;
            }
            items.push_back({path, keep});
        }
    }
    for (CItem& item : items) {
        // Tested before zipping, so surplus files are left alone. With a limit of 19 and 20 files,
        // the last one fails and the message is not sent.
        if (limit > 0 && paths.GetSize() >= limit) {
            Fail(message, result, MAILER_TOO_MANY_ATTACHMENTS, "Too many attachments have been specified");
            continue;
        }
        if (message.zipAttachments) {
            CString zipped = item.path;
            // ZipFile puts the archive's path into its first argument, so it works on a copy. If
            // zipping fails, item.path still names the original, which is attached unzipped
            // without failing the message.
            const int code = ZipFile(zipped, nullptr, true, !item.keepSource, nullptr, false, false, nullptr);
            if (code == 0) {
                item.path = zipped;
            } else {
                CString text;
                text.Format("Error zipping '%s' (%ld)", (const char*)item.path, (long)code);
                LogLine(text);
            }
        }
        paths.Add(item.path);
        CString text;
        text.Format("Adding '%s' as an attachment", (const char*)item.path);
        LogLine(text);
    }
    return paths;
}

int CMailer::Send(CMailMessage message) {
    int result = MAILER_SENT;
    // Taken before sending, so the log line carries the time the attempt began, however long it
    // took.
    const CTime now = CTime::GetCurrentTime();
    try {
        g_nErrorCode = -11101;
        if (!m_bReady) {
            result = MAILER_NOT_READY;
        } else {
            result = m_bMapiMode ? SendWithMailProgram(message) : SendSmtp(message);
        }
        g_nErrorCode = -11102;
        CString line;
        // Also written when the mailer was not ready. In mail program mode success means only that
        // the program ended with code 0, hence the different wording.
        line.Format("%04d/%02d/%02d-%02d:%02d.%02d %s %s to %s. %s(%ld)", now.GetYear(), now.GetMonth(), now.GetDay(),
                    now.GetHour(), now.GetMinute(), now.GetSecond(),
                    m_bMapiMode && result == MAILER_SENT ? "Handed to the mail program:" : "Sent",
                    (const char*)message.subject, (const char*)message.to, result == MAILER_SENT ? "OK" : "Error",
                    (long)result);
        WriteEmailLog(line);
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}

int CMailer::SendSmtp(CMailMessage& message) {
    int result = MAILER_SENT;
    LogLine("Creating (SMTP) email message");
    CLogIndentScope indent(theLog, 1);
    CMimeMessage mime;
    CString text;
    if (m_strSenderAddress.IsEmpty()) {
        Fail(message, result, MAILER_NO_SENDER, "Return email address hasn't been specified.");
        return result;
    }
    mime.SetFrom(m_strSenderName, m_strSenderAddress);
    mime.SetReplyTo(m_strSenderName, m_strSenderAddress);
    text.Format("Sending Email as %s(%s)", (const char*)m_strSenderName, (const char*)m_strSenderAddress);
    LogLine(text);
    // Cleared by a bad address or an attachment that cannot be added. The loops carry on so that
    // the log lists each problem, and the message is refused further down.
    bool addressesOk = true;
    const CString* lists[3] = {&message.to, &message.cc, &message.bcc};
    for (int kind = MIME_TO; kind <= MIME_BCC; ++kind) {
        // The MIME_ kinds index the array above, so its order must follow theirs.
        if (lists[kind]->IsEmpty() || mime.AddRecipients(*lists[kind], kind)) continue;
        text.Format("Warning: %s error %x", (const char*)mime.Error(), (unsigned)NET_ERROR_GENERAL);
        LogLine(text);
        addressesOk = false;
    }
    const CStringArray files = CollectAttachments(message, 0, result);
    for (int i = 0; i < files.GetSize(); ++i) {
        if (mime.AddAttachment(files[i])) continue;
        text.Format("Warning: %s error %x", (const char*)mime.Error(), (unsigned)NET_ERROR_GENERAL);
        LogLine(text);
        addressesOk = false;
    }
    // Leaves with the code that CollectAttachments set; going on could replace it with
    // MAILER_REFUSED.
    if (result != MAILER_SENT) return result;
    mime.SetSubject(message.subject);
    if (IsHtmlText(message.body)) {
        mime.SetMime(true);
        mime.SetHtmlBody(message.body);
    } else {
        mime.SetTextBody(message.body);
    }
    text.Format("Sending email with a subject of '%s' to %s", (const char*)message.subject, (const char*)message.to);
    LogLine(text);
    CString reply;
    if (!addressesOk) {
        reply = mime.Error();
    } else {
        // SMTP delivers to the envelope recipients, not to the addresses in the headers, so the
        // list is passed beside the built message.
        const CNetResult sent = m_pConnection->Send(m_strSenderAddress, mime.GetEnvelopeRecipients(), mime.Build());
        if (sent.ok) {
            LogLine("Email successfully sent");
            return result;
        }
        text.Format("Warning: %s error %x", (const char*)sent.errorText, (unsigned)sent.error);
        LogLine(text);
        // The server's own reply is preferred as the reason; the connection's error text serves
        // when there was no reply.
        reply = m_pConnection->LastReply().IsEmpty() ? sent.errorText : m_pConnection->LastReply();
    }
    text.Format("Can't send message (%s)", (const char*)reply);
    Fail(message, result, MAILER_REFUSED, text);
    return result;
}

int CMailer::SendWithMailProgram(CMailMessage& message) {
    int result = MAILER_SENT;
    LogLine("Creating (MAPI) email message");
    CLogIndentScope indent(theLog, 1);
    CStringArray argv;
    argv.Add(m_strMailProgram);
    argv.Add("--utf8");
    // Plain recipients are bare arguments and are held back until all options have been added,
    // while cc and bcc names each follow their option.
    CStringArray to;
    int count = 0;
    const char* const options[3] = {nullptr, "--cc", "--bcc"};
    const CString* lists[3] = {&message.to, &message.cc, &message.bcc};
    for (int kind = 0; kind < 3; ++kind) {
        int position = 0;
        while (position >= 0) {
            const CString name = NextListItem(position, *lists[kind]);
            if (name.IsEmpty()) continue;
            CString text;
            // The mail program resolves names itself; one that it would read as an option is refused.
            if (name[0] == '-') {
                text.Format("Can't find recipient %s, (0X%X)", (const char*)name, 0xE);
                Fail(message, result, MAILER_RECIPIENT_UNKNOWN, text);
                break;
            }
            // Counted over all three lists: with 60 in To and 50 in Cc, the first 39 of Cc fit and
            // the other 11 are each logged as too many.
            if (count >= kMaxMapiRecipients) {
                Fail(message, result, MAILER_TOO_MANY_RECIPIENTS, "Too many recipients have been specified");
                continue;
            }
            ++count;
            if (options[kind]) {
                argv.Add(options[kind]);
                argv.Add(name);
            } else {
                to.Add(name);
            }
            text.Format("Adding recipient '%s' to email", (const char*)name);
            LogLine(text);
        }
        // The break above leaves only the current list; this one skips the remaining lists.
        if (result == MAILER_RECIPIENT_UNKNOWN) break;
    }
    const CStringArray files = CollectAttachments(message, kMaxMapiAttachments, result);
    // Placed after the attachments so that their problems are logged together with those of the
    // recipients.
    if (result != MAILER_SENT) return result;
    argv.Add("--subject");
    argv.Add(message.subject);
    argv.Add("--body");
    argv.Add(message.body);
    for (int i = 0; i < files.GetSize(); ++i) {
        argv.Add("--attach");
        argv.Add(files[i]);
    }
    for (int i = 0; i < to.GetSize(); ++i) argv.Add(to[i]);
    CString text;
    text.Format("Sending email with a subject of '%s' to %s", (const char*)message.subject, (const char*)message.to);
    LogLine(text);
    PROCESS_INFORMATION info;
    // Starts as a failure, so a program that could not be started is reported like one that ended
    // with an error.
    DWORD code = 1;
    if (CreateProcessArgv(argv, 0, nullptr, &info)) {
        // A program still running after two minutes is ended with exit code 1, so that a hanging
        // one cannot block the caller for good.
        if (WaitForSingleObject(info.hProcess, kMailProgramWaitMs) != 0) TerminateProcess(info.hProcess, 1);
        GetExitCodeProcess(info.hProcess, &code);
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
    }
    if (code != 0) {
        text.Format("Can't send message (0X%X)", (unsigned)code);
        Fail(message, result, MAILER_REFUSED, text);
        return result;
    }
    LogLine("Email handed to the mail program");
    return result;
}

void CMailer::WriteEmailLog(const CString& line) {
    // The false skips reading all the settings; only those for the log are loaded. They are read
    // for each line, so a changed log file or switch applies to a mailer already in use.
    CEmailServerSettings settings("", false);
    settings.ReadLogSettings();
    if (!settings.m_bLogEmails) return;
    AppendEmailLogLine(settings.GetLogFileName(), line);
}
