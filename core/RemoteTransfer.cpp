// Files to and from remote servers: FTP, SFTP through an external tool, and
// whole-URL downloads.
#include "core/RemoteTransfer.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/HttpRequest.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "core/WaitWindow.h"
#include "platform/AtomicFile.h"
#include "platform/File.h"
#include "platform/LockedFile.h"
#include "platform/Process.h"
#include "platform/Time.h"
#include "platform/net/NetTransfer.h"
#include "resources/tvlo/ViewsResource.h"

namespace {

// Shared by the whole process and read once for each server that MakeServer builds. A change
// therefore reaches later transfers only; one already set up keeps its own binary flag.
std::atomic<DWORD> g_transferType{FTP_TRANSFER_TYPE_ASCII};
// Each thread has its own last result, which InternetErrorText(0) turns into text. That text must
// be asked for on the thread that ran the transfer, before another transfer there replaces it.
thread_local CNetResult t_lastTransfer;

const char kScriptName[] = "_dwScpt.txt";
const char kSftpLogName[] = "SFTPLog.txt";

// The transfer lock and completion event, made on first use and kept.
HANDLE TransferLock() {
    // A named mutex is shared with other processes that open the same name in the session, so
    // downloads wait for each other across programs. FALSE means that creating it does not take
    // it.
    static HANDLE lock = CreateMutex(nullptr, FALSE, "TVLOXWEBMUTEX0");
    return lock;
}
HANDLE CompletionEvent() {
    // Manual reset, initially unset: once signalled it stays set until ResetEvent. That is why
    // GetRemoteFile resets it before starting a worker and again after a wake-up that was not for
    // its own job.
    static HANDLE event = CreateEvent(nullptr, TRUE, FALSE, "XWebEvent");
    return event;
}
// Guards g_lockHeld, and is held while the flag and the mutex change together.
std::mutex g_heldMutex;
// True while a GetRemoteFile call of this process owns the transfer lock. A call that finds it
// true goes on without waiting and leaves the release to the owner.
bool g_lockHeld = false;

void Log(const CString& line) { theLog.AppendLogLine(line, false, false); }

// Indents the log for one scope. The destructor takes the same step back, so early returns and
// exceptions keep the indentation balanced.
class CLogIndent {
public:
    explicit CLogIndent(int step = 1) : m_step(step) { theLog.Indent(step); }
    ~CLogIndent() { theLog.Indent(-m_step); }

private:
    int m_step;
};

// Port 0 is refused too, which also catches text without a leading number, because atoi turns that
// into 0.
bool ValidPort(int port) { return port >= 1 && port <= 65535; }

// Collects the settings of one connection without checking them: callers test the port themselves
// before logging on. The TLS mode is left at the structure's own default unless LogOnAskingTls
// changes it.
CNetFtpServer MakeServer(const char* server, const char* userName, const char* password, bool passive, int port) {
    CNetFtpServer s;
    s.host = server;
    s.userName = userName;
    s.password = password;
    s.passive = passive;
    s.port = port;
    s.binary = g_transferType.load() == FTP_TRANSFER_TYPE_BINARY;
    const int timeout = GetFtpTimeoutSeconds();
    s.stalledSeconds = timeout;
    // Connecting gets at most 30 seconds, however patient the transfer may be. A timeout of 60
    // gives 60 for a stall and 30 for connecting; a timeout of 10 gives 10 for both.
    s.connectTimeoutSeconds = std::min(timeout, 30);
    return s;
}

// Hands the result straight back, so a call can be recorded and its ok flag tested in one
// expression.
CNetResult Remember(const CNetResult& result) {
    t_lastTransfer = result;
    return result;
}

// A log-on that asks for TLS, the certificate checked: for the data too,
// else for the log-on only; a server that offers none is logged on by plain
// FTP, and the log says so. A certificate that fails its check ends it.
template <class LogOnCall>
CNetResult LogOnAskingTls(CNetFtpServer& s, LogOnCall&& logOn) {
    // The server structure belongs to the caller, and the mode set last stays in it. The transfers
    // made with it afterwards therefore use the mode that the log-on succeeded with.
    s.tls = CNetFtpServer::Tls::All;
    CNetResult result = logOn(s);
    // Only a refusal of TLS itself leads to the next, weaker mode. A wrong password or a failed
    // certificate check returns here, so the password is not sent again in a less protected way.
    if (result.ok || !result.tlsRefused) return result;
    s.tls = CNetFtpServer::Tls::Control;
    result = logOn(s);
    if (result.ok) Log("The server " + s.host + " offers no TLS for files: they go unencrypted, the log-on encrypted");
    if (result.ok || !result.tlsRefused) return result;
    Log("The server " + s.host + " offers no TLS: logging on by plain FTP (the password goes unencrypted)");
    // Reached only after both TLS modes were refused. The outcome of this last try is returned
    // whatever it is.
    s.tls = CNetFtpServer::Tls::None;
    return logOn(s);
}

// A name taken from a server listing, reduced to a plain file name; empty
// when nothing of it may be used as one.
CString SafeListedName(const CString& listed) {
    CString name = listed;
    // Either slash may separate folders in a listing, so the later one counts. For "a/b\c.txt" the
    // positions are 1 and 3, which leaves "c.txt"; with no slash the cut is -1 and the whole name
    // stays.
    int cut = std::max(name.ReverseFind('/'), name.ReverseFind('\\'));
    name = name.Mid(cut + 1);
    // These two name folders, not files. A listed name that ends in a slash also comes out empty,
    // because nothing follows the cut.
    if (name == "." || name == "..") return CString();
    return name;
}

// Splits at the last backslash, or at the last slash if there is no backslash. The separator tells
// two empty folders apart: "/x.txt" gives an empty folder with "/", while "x.txt" gives an empty
// folder with no separator.
CString FolderPart(const CString& remotePath, CString& separator) {
    int cut = remotePath.ReverseFind('\\');
    separator = "\\";
    if (cut < 0) {
        cut = remotePath.ReverseFind('/');
        separator = "/";
    }
    if (cut < 0) {
        separator.Empty();
        return CString();
    }
    return remotePath.Left(cut);
}

// Per download: the worker writes here only, so a late worker never reaches a
// later transfer or the caller's texts.
struct CFtpDownload {
    CNetFtpServer server;
    CString remotePath;
    int delaySeconds = 0;
    CString localPath;
    CString remoteFetched;
    // A plain int, so with a worker it may be read only after done is seen to be true.
    int result = 0;
    // Set after the paths and the result are written. The atomic store makes those writes visible
    // to a caller that reads true.
    std::atomic<bool> done{false};
    // Taken by the worker as it finishes, or by the caller that stopped waiting:
    // whichever takes it first decides whether the result counts.
    std::atomic_flag settled = ATOMIC_FLAG_INIT;
};

// Logs on, lists the folder, picks one file and fetches it, on the caller's thread or on a worker.
// It returns -3 when the log-on fails, -4 when the listing fails, -7 when no file matches or the
// fetch fails, and 0 on success.
int FtpTransferThread(CFtpDownload& job, bool asWorker) {
    int result = 0;
    {
        CLogIndent indent;
        if (!ValidPort(job.server.port)) {
            Log("Can't connect to server");
            result = -3;
        } else {
            Log("Logging onto website...");
            if (!Remember(NetFtpLogOn(job.server)).ok) {
                Log("Can't connect to server");
                result = -3;
            }
        }
        if (result == 0) {
            Log("Logged onto website");
            // The wait comes after the log-on and before the listing, so files that arrive during
            // the delay can still be found.
            if (job.delaySeconds > 0) Sleep(static_cast<DWORD>(job.delaySeconds) * 1000);
            CString separator;
            CString folder = FolderPart(job.remotePath, separator);
            // The extra 1 skips the separator. "/in/ord*.txt" has the folder "/in" of length 3, so
            // the pattern starts at position 4: "ord*.txt".
            CString pattern = separator.IsEmpty() ? job.remotePath : job.remotePath.Mid(folder.GetLength() + 1);
            CStringArray names;
            // Three cases choose the folder to list: no separator asks for the empty path, a
            // separator with an empty folder asks for the root "/", and otherwise the folder
            // itself is listed.
            CNetResult listed = Remember(NetFtpList(
                job.server, separator.IsEmpty() ? "" : (folder.IsEmpty() ? "/" : (const char*)folder), names));
            CString fileName;
            if (!listed.ok) {
                Log("Error retrieving list of requests (" + InternetErrorText(0) + ")");
                result = -4;
            } else {
                // The first listed name that fits the pattern ends the search; later matches are
                // left for another call.
                for (int i = 0; i < names.GetSize() && fileName.IsEmpty(); ++i) {
                    CString name = SafeListedName(names[i]);
                    if (!name.IsEmpty() && MatchFileNamePattern(pattern, name)) fileName = name;
                }
                CString local = GetProgramFilePath(fileName);
                CString fetch = separator.IsEmpty() ? job.remotePath : folder + separator + fileName;
                Log("Retrieving file " + fetch);
                // The test of the name comes first, so nothing is fetched when no file matched.
                bool ok = !fileName.IsEmpty() && Remember(NetFtpDownload(job.server, fetch, local)).ok;
                // A failed fetch gets one more try after a second. With no matching file there is
                // nothing to repeat.
                if (!ok && !fileName.IsEmpty()) {
                    Sleep(1000);
                    ok = Remember(NetFtpDownload(job.server, fetch, local)).ok;
                }
                if (ok) {
                    // Filled on success only, so an empty localPath tells the caller, and the
                    // clean-up of a late download, that there is no file.
                    job.localPath = local;
                    job.remoteFetched = fetch;
                } else {
                    if (fileName.IsEmpty()) {
                        // The listing itself succeeded, so the remembered result holds no error
                        // for this case. One is made here to give the log line below a reason to
                        // show.
                        t_lastTransfer = CNetResult();
                        t_lastTransfer.error = NET_ERROR_NO_MORE_FILES;
                        t_lastTransfer.errorText = "No file matches " + job.remotePath;
                    }
                    Log("Error in retrieving file (" + InternetErrorText(0) + ").");
                    result = -7;
                }
            }
        }
    }
    job.result = result;
    if (asWorker) {
        // The flag returns its former value: true means that the caller stopped waiting first.
        // Otherwise this worker has claimed it and the caller must take the result.
        if (job.settled.test_and_set()) {
            // The caller gave up and reported a failure: nothing will import what came late.
            if (!job.localPath.IsEmpty()) DeleteFile(job.localPath);
            Log("A late download was dropped: its run had ended");
            return result;
        }
        // Set before the event, so a caller woken by the signal finds its own job finished instead
        // of going back to wait.
        job.done = true;
        SetEvent(CompletionEvent());
    }
    Log("Finishing download");
    return result;
}

// The values of one SFTP run, by placeholder. A download's "[REMOTEFILE]" is
// two words: the remote path and the folder to download into.
struct CSftpValues {
    CString server, userName, password, localFile, port, remotePath, downloadFile;
    CStringArray remoteFile;

    // Builds the table afresh from the current fields. No placeholder is the beginning of another,
    // so the first one that fits at a position is the right one.
    std::vector<std::pair<const char*, CStringArray>> Table() const {
        auto one = [](const CString& value) {
            CStringArray words;
            words.Add(value);
            return words;
        };
        return {{"[SERVER]", one(server)},         {"[LOGINNAME]", one(userName)},       {"[LOGINPW]", one(password)},
                {"[LOCALFILE]", one(localFile)},   {"[REMOTEFILE]", remoteFile},         {"[SERVERPORT]", one(port)},
                {"[REMOTEPATH]", one(remotePath)}, {"[DOWNLOADFILE]", one(downloadFile)}};
    }
};

CString JoinWords(const CStringArray& words) {
    CString joined;
    for (int i = 0; i < words.GetSize(); ++i) joined += (i ? " " : "") + words[i];
    return joined;
}

// The one quoting of values for the tool's script, by lftp's rules: inside
// double quotes a backslash escapes '"' and '\'; inside single quotes nothing
// is special but the closing quote; elsewhere each word is put in double
// quotes of its own. Either way ';', '!', '&', '|', '$' and blanks stay text.
CString LftpQuote(const CStringArray& words, char quote) {
    auto escapeDouble = [](CString text) {
        // Backslashes must be doubled first; done second, this would also double those put in
        // front of the quotes. The text a"b\c becomes a\"b\\c.
        text.Replace("\\", "\\\\");
        text.Replace("\"", "\\\"");
        return text;
    };
    if (quote == '"') return escapeDouble(JoinWords(words));
    if (quote == '\'') {
        CString text = JoinWords(words);
        // A single-quoted text can't hold its own quote, so the quoting is closed, an escaped
        // quote added and the quoting reopened: it's becomes it'\''s.
        text.Replace("'", "'\\''");
        return text;
    }
    CString quoted;
    // Quoting word by word keeps the words apart as separate arguments, while blanks inside one of
    // them don't split it. This matters for the two words of a download's "[REMOTEFILE]".
    for (int i = 0; i < words.GetSize(); ++i) quoted += CString(i ? " " : "") + "\"" + escapeDouble(words[i]) + "\"";
    return quoted;
}

// Fills the placeholders of a script, each value quoted for where it stands.
CString FillLftpScript(const CString& text, const CSftpValues& values) {
    // One pass over the template: a filled value goes to the output and is not scanned again.
    // Quotes or placeholder names inside a password therefore neither change the quote state nor
    // get replaced.
    const auto table = values.Table();
    CString out;
    // Zero outside quotes, else the character that opened them. In "[LOGINPW]" with its quotes,
    // the first quote sets the state, so a password a"b is written as a\"b, and the last quote
    // clears it.
    char quote = 0;
    for (int i = 0; i < text.GetLength();) {
        bool replaced = false;
        for (const auto& [name, words] : table) {
            int length = static_cast<int>(strlen(name));
            // Near the end of the text Mid returns fewer characters, which can't equal the full
            // name, so the comparison needs no length check.
            if (text.Mid(i, length) != name) continue;
            out += LftpQuote(words, quote);
            i += length;
            replaced = true;
            break;
        }
        if (replaced) continue;
        char c = text[i];
        out += c;
        ++i;
        if (c == '\n') {
            // Quoting ends with the line, so an unclosed quote in one command does not change how
            // values on the next line are written.
            quote = 0;
        } else if (c == '\\' && quote != '\'' && i < text.GetLength() && text[i] != '\n') {
            // The escaped character is copied together with its backslash. Otherwise the quote in
            // \" would be taken as opening or closing a quoted text.
            out += text[i];
            ++i;
        } else if (quote == 0 && (c == '"' || c == '\'')) {
            // Only outside quotes does a quote character open a new text; an apostrophe inside
            // double quotes is an ordinary character.
            quote = c;
        } else if (c == quote) {
            quote = 0;
        }
    }
    return out;
}

// Plain replacement, for the tool's arguments (each already one argument).
CString ReplacePlaceholders(CString text, const CSftpValues& values) {
    // Meant for arguments that are already split: a blank in a value stays inside its argument and
    // needs no quoting.
    for (const auto& [name, words] : values.Table()) text.Replace(name, JoinWords(words));
    return text;
}

// The script holds one command a line, so a line break in a value would end its command early and
// start another. All values are checked, the remote paths included.
bool HasLineBreakIn(const CSftpValues& values) {
    for (const auto& entry : values.Table()) {
        const CString joined = JoinWords(entry.second);
        if (joined.Find('\r') >= 0 || joined.Find('\n') >= 0) return true;
    }
    return false;
}

// Letters, digits and a few marks are allowed; the colon and brackets are there for addresses such
// as "[::1]". An empty name is refused.
bool IsHostName(const CString& server) {
    if (server.IsEmpty()) return false;
    for (int i = 0; i < server.GetLength(); ++i) {
        // isalnum needs a value in the unsigned char range; a plain char above 127 could be
        // negative.
        unsigned char c = static_cast<unsigned char>(server[i]);
        if (!isalnum(c) && !strchr(".-_:[]", c)) return false;
    }
    return true;
}

// Checks the values, fills the script and the tool's arguments and runs the tool.
int RunSftpScript(const CString& commandLine, const CString& scriptText, const CSftpValues& values,
                  const CString& marker) {
    CString scriptPath = GetProgramFilePath(kScriptName);
    // A script left by an earlier run goes before the checks, so it is gone even when one of them
    // refuses this run.
    DeleteFile(scriptPath);
    if (values.port.IsEmpty() || !ValidPort(atoi(values.port))) {
        Log("Invalid server port");
        return -1;
    }
    if (!IsHostName(values.server)) {
        Log("Invalid server name");
        return -1;
    }
    if (HasLineBreakIn(values)) {
        Log("A name or password of the transfer holds a line break");
        return -1;
    }
    // Stays empty when there is no script text. The script placeholders in the arguments then
    // become empty, and no file is written.
    CString writtenScript;
    if (!scriptText.IsEmpty()) {
        CString filled = FillLftpScript(scriptText, values);
        // The script holds the password: owner-only, and deleted after every run.
        if (!WriteOwnerOnlyFile(scriptPath, (const char*)filled, static_cast<size_t>(filled.GetLength()))) {
            Log("Can't write the SFTP script");
            DeleteFile(scriptPath);
            return -1;
        }
        writtenScript = scriptPath;
    }
    // The command line is split before the values go in. A password with blanks or quotes
    // therefore can't turn into several arguments.
    CStringArray arguments = SplitCommandLine(commandLine);
    for (int i = 0; i < arguments.GetSize(); ++i) {
        CString argument = ReplacePlaceholders(arguments[i], values);
        argument.Replace("[SCRIPT]", writtenScript);
        argument.Replace("|SCRIPT|", writtenScript);
        arguments.SetAt(i, argument);
    }
    CSftpValues hidden = values;
    // The password placeholder is replaced by itself, so the command shown to the user and in the
    // log has the name in place of the password.
    hidden.password = "[LOGINPW]";
    CString shown = ReplacePlaceholders(commandLine, hidden);
    shown.Replace("[SCRIPT]", writtenScript);
    shown.Replace("|SCRIPT|", writtenScript);
    return RunSftpTool(arguments, shown, marker);
}

// One upload or download: the form's own tool and template, else the defaults.
int RunSftpTransfer(const CSftpFields& fields, bool upload, const CSftpValues& values) {
    CString commandLine = fields.commandLine;
    CString scriptText;
    // The default script is used only with the default tool. A tool of the form's own gets its
    // template, or no script at all when no template is named, since it may not understand lftp
    // commands.
    if (commandLine.IsEmpty()) {
        commandLine = DefaultSftpCommandLine();
        scriptText =
            fields.templatePath.IsEmpty() ? CString(DefaultSftpScript(upload)) : ReadFileText(fields.templatePath);
    } else if (!fields.templatePath.IsEmpty()) {
        scriptText = ReadFileText(fields.templatePath);
    }
    // The remote path is also the marker: RunSftpTool starts to look for success at the first
    // output line that holds it. The default scripts print such a line before the transfer.
    return RunSftpScript(commandLine, scriptText, values, fields.remotePath);
}

// The "set" commands of a script, one a line.
CString SettingLines(const CString& script) {
    CString settings;
    for (int start = 0; start < script.GetLength();) {
        int end = script.Find('\n', start);
        // The last line may lack a line feed; the end of the text then closes it.
        if (end < 0) end = script.GetLength();
        CString line = script.Mid(start, end - start);
        start = end + 1;
        line.TrimRight("\r");
        // Leading blanks are dropped in a copy used for the test only, so the line is kept with
        // its indentation.
        CString word = line;
        word.TrimLeft(" \t");
        // The character after "set" must be a blank or a tab, so a longer word that begins with
        // "set" is not taken. Placeholders in a kept line are filled later with the rest of the
        // script.
        if (word.Left(4) == "set " || word.Left(4) == "set\t") settings += line + "\n";
    }
    return settings;
}

// The removal of one file: "rm" takes its argument as a name, never as a
// pattern ("mrm" would expand one), and "--" keeps a name from being an option.
const char kRemoveSettings[] =
    "set net:max-retries 2\n"
    "set net:timeout 30\n";
// These come after the template's settings, so fail-exit is on whatever the template said. A
// failed command then ends the script before the last echo, and that line appears only after a
// completed removal.
const char kRemoveCommands[] =
    "set cmd:fail-exit yes\n"
    "open --user \"[LOGINNAME]\" --password \"[LOGINPW]\" -p [SERVERPORT] \"sftp://[SERVER]\"\n"
    "echo \"Removing [REMOTEPATH]\"\n"
    "rm -- \"[REMOTEPATH]\"\n"
    "echo \"Script: Exit code: 0\"\n";

// Leaves the remote file, remote path and download file to the caller, because an upload gives one
// word for "[REMOTEFILE]" and a download gives two.
CSftpValues MakeSftpValues(const char* server, const char* userName, const char* password, const char* localFile,
                           int port) {
    CSftpValues values;
    values.server = server;
    values.userName = userName;
    values.password = password;
    values.localFile = localFile;
    values.port.Format("%d", port);
    return values;
}

// A whole-URL GET: long downloads may run, a stalled one ends.
CNetResult FetchUrl(const char* url, const NetDataSink& sink) {
    CNetHttpRequest request;
    request.url = url;
    request.userAgent = "Microsoft Internet Explorer";
    request.timeoutSeconds = 60;
    request.maxReplyBytes = GetMaxWebReplyBytes();
    CString headers;
    return Remember(NetHttpTransfer(request, headers, sink));
}

// Appends to the body, which must therefore be empty at the start. The page of an error reply may
// land in it too, so callers check the result before using the text.
CNetResult FetchUrlBody(const char* url, std::string& body) {
    return FetchUrl(url, [&](const char* data, size_t size) {
        body.append(data, size);
        return true;
    });
}

}  // namespace

// Returns the former type in the same atomic step, so a caller can put it back afterwards.
DWORD SetFtpTransferType(DWORD type) { return g_transferType.exchange(type); }

int GetFtpTimeoutSeconds() {
    CRegistryKey reg;
    const int seconds = reg.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "FtpTimeoutSeconds", 60);
    // Zero and negative settings count as unset and give 60, so callers get a timeout of at least
    // one second.
    return seconds > 0 ? seconds : 60;
}

// The session object stays open between calls, so one log-on can serve several uploads. The owner
// creates it in its constructor and deletes it in its destructor.
struct CFtpUploadSession::Impl {
    CNetFtpSession net;
    CNetFtpServer server;
    bool loggedOn = false;
};

CFtpUploadSession::CFtpUploadSession() : m_pImpl(new Impl) {}
CFtpUploadSession::~CFtpUploadSession() { delete m_pImpl; }

bool CFtpUploadSession::IsReady() const { return m_pImpl->net.IsReady(); }

bool CFtpUploadSession::LogOn(const char* server, const char* userName, const char* password, bool passive,
                              int port) {
    m_pImpl->server = MakeServer(server, userName, password, passive, port);
    // Cleared before anything can fail, so an unsuccessful second log-on does not leave the
    // session marked as usable from the first.
    m_pImpl->loggedOn = false;
    if (!ValidPort(port)) {
        // No transfer took place, so an error is made up for this thread. Without it
        // InternetErrorText(0) would describe an older transfer.
        t_lastTransfer = CNetResult();
        t_lastTransfer.error = NET_ERROR_BAD_URL;
        t_lastTransfer.errorText.Format("The port %d is not valid", port);
        return false;
    }
    CNetFtpSession& net = m_pImpl->net;
    // The call to the session is wrapped so that LogOnAskingTls can repeat it with each mode. The
    // copy in m_pImpl keeps the mode tried last.
    m_pImpl->loggedOn =
        Remember(LogOnAskingTls(m_pImpl->server, [&net](const CNetFtpServer& to) { return net.LogOn(to); })).ok;
    return m_pImpl->loggedOn;
}

bool CFtpUploadSession::Upload(const char* localFile, const char* remotePath) {
    // Refused without touching the network when no log-on succeeded. A failed upload, in contrast,
    // leaves loggedOn as it is, so the next file may still be tried.
    if (!m_pImpl->loggedOn) {
        t_lastTransfer = CNetResult();
        t_lastTransfer.error = NET_ERROR_LOGIN_FAILURE;
        t_lastTransfer.errorText = "Not logged onto the server";
        return false;
    }
    return Remember(m_pImpl->net.Upload(localFile, remotePath)).ok;
}

// Zero asks for the last transfer of the calling thread. Another number gets a fixed text, unless
// it equals that transfer's error, whose own text says more.
CString InternetErrorText(DWORD error) {
    const CNetResult& last = t_lastTransfer;
    DWORD number = error == 0 ? last.error : error;
    CString text;
    if (error == 0 || error == last.error) {
        text = last.errorText;
        // The server's reply code follows the text: "Access denied" with code 550 gives "Access
        // denied[550]". With no text the code alone is enough to return.
        if (last.responseCode) text.AppendFormat("[%ld]", last.responseCode);
        if (!text.IsEmpty()) return text;
    }
    switch (number) {
    case NET_ERROR_TIMEOUT: return "The operation timed out";
    case NET_ERROR_NAME_NOT_RESOLVED: return "The server name or address could not be resolved";
    case NET_ERROR_CANNOT_CONNECT: return "A connection with the server could not be established";
    case NET_ERROR_LOGIN_FAILURE: return "The login request was denied";
    case NET_ERROR_SECURE_FAILURE: return "The server certificate could not be verified";
    case NET_ERROR_CONNECTION_RESET: return "The connection with the server was reset";
    case NET_ERROR_NO_MORE_FILES: return "No more files";
    default: text.Format("Error %ld", (long)number); return text;
    }
}

// The mark may stand anywhere in the path and is compared with its case. Callers use this to
// choose between the external tool and the built-in FTP.
bool IsSftpPath(const char* remotePath) { return CString(remotePath).Find("{SFTP}") >= 0; }

CSftpFields ReadSftpFields(const char* remotePath) {
    CString text = remotePath;
    int position = -2;
    CString values[4];
    // Four fields are read in order and the first is not kept. The other three are the tool's
    // command line, the script template and the remote path; empty ones select the defaults in
    // RunSftpTransfer.
    for (CString& value : values) {
        value = GetNextDelimited(text, position, "{", "}");
        if (position >= 0) ++position;
    }
    CSftpFields fields;
    fields.commandLine = values[1];
    fields.templatePath = values[2];
    fields.remotePath = values[3];
    return fields;
}

const char* DefaultSftpCommandLine() { return "lftp -f [SCRIPT]"; }

// In both scripts fail-exit stops at the first failed command, so the closing echo is printed only
// when all before it worked. RunSftpTool looks for exactly that text, so the two must change
// together.
const char* DefaultSftpScript(bool upload) {
    if (upload)
        return "set cmd:fail-exit yes\n"
               "set net:max-retries 2\n"
               "set net:timeout 30\n"
               "open --user \"[LOGINNAME]\" --password \"[LOGINPW]\" -p [SERVERPORT] \"sftp://[SERVER]\"\n"
               "echo \"Sending [REMOTEFILE]\"\n"
               "put \"[LOCALFILE]\" -o \"[REMOTEFILE]\"\n"
               "echo \"Script: Exit code: 0\"\n";
    // Clobber lets "get" replace a local file of the same name left by an earlier download. The
    // source is "[REMOTEPATH]" because "[REMOTEFILE]" holds two words here.
    return "set cmd:fail-exit yes\n"
           "set xfer:clobber on\n"
           "set net:max-retries 2\n"
           "set net:timeout 30\n"
           "open --user \"[LOGINNAME]\" --password \"[LOGINPW]\" -p [SERVERPORT] \"sftp://[SERVER]\"\n"
           "echo \"Fetching [REMOTEPATH]\"\n"
           "get \"[REMOTEPATH]\" -o \"[DOWNLOADFILE]\"\n"
           "echo \"Script: Exit code: 0\"\n";
}

// Runs the tool with its output going to the log file, then judges the run by exit code and log.
// It returns 0 or -1 and removes the script whether or not the tool could be started.
int RunSftpTool(const CStringArray& arguments, const char* shownCommand, const char* marker) {
    CString logPath = GetProgramFilePath(kSftpLogName);
    CString scriptPath = GetProgramFilePath(kScriptName);
    int result = -1;
    try {
        g_nErrorCode = -11401;
        // A log from an earlier run must go first, or its success line could be taken for this
        // run's.
        DeleteFile(logPath);
        PROCESS_INFORMATION info;
        if (arguments.GetSize() == 0 ||
            !CreateProcessArgv(arguments, CREATE_NO_WINDOW, GetProgramFilePath(""), &info, logPath)) {
            DeleteFile(scriptPath);
            theLog.ShowAndLog(CString("Unable to run ") + shownCommand, "Error", MB_OK | MB_ICONEXCLAMATION);
            return -1;
        }
        DWORD exitCode = WaitForProcess(nullptr, info.hProcess, 60);
        // The tool is still running after the wait, so it is ended and given up to five seconds to
        // go. The exit code keeps the value STILL_ACTIVE, which is not 0, so the run counts as
        // failed.
        if (exitCode == STILL_ACTIVE) {
            TerminateProcess(info.hProcess, 1);
            WaitForSingleObject(info.hProcess, 5000);
        }
        // CreateProcess hands over two handles, and both must be closed or they stay open until
        // this program ends.
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
        // Only now, because the tool reads the script while it runs.
        DeleteFile(scriptPath);

        g_nErrorCode = -11402;
        // Exit code 0 with no output gives success, as does exit code 0 with the success line
        // after the marker. Exit code 0 with output but no such line gives -1.
        bool sawSuccess = false;
        // The tool's output is the log: an empty one counts as none.
        bool logPresent = WaitForFile(logPath, 1, 0) && GetFileSizeByName(logPath) > 0;
        if (logPresent) {
            CStdioFile log;
            if (!log.Open(logPath, CFile::modeRead | CFile::typeText)) return -1;
            CString line;
            bool afterMarker = false;
            CString markerText = marker ? marker : "";
            while (log.ReadString(line)) {
                // The marker line itself is also logged and tested, as the flag is set before the
                // test below. An empty marker matches nothing, so a tool that writes output needs
                // a marker that is not empty.
                if (!afterMarker && !markerText.IsEmpty() && line.Find(markerText) >= 0) afterMarker = true;
                if (afterMarker) {
                    if (!line.IsEmpty()) Log(line);
                    if (line.Find("Script: Exit code: 0") >= 0) sawSuccess = true;
                } else if (line.Find("Disconnected: Unable to authenticate") >= 0) {
                    // A refused log-on comes before the marker, so it is picked out here; other
                    // early lines are left out of the program's log.
                    Log(line);
                }
            }
        }
        // Success needs the tool's own exit code 0, and its log's word where it wrote one.
        result = (exitCode == 0 && (!logPresent || sawSuccess)) ? 0 : -1;
    } catch (...) {
        // An exception may come before the normal deletion, and the script must not stay behind
        // with its password. The result is still -1 unless it was already worked out.
        DeleteFile(scriptPath);
        ReportCurrentException();
    }
    return result;
}

// Returns 0 on success, -3 when the log-on fails, -2 when the FTP upload fails, and -1 for an
// exception or a failed SFTP run.
int SendFileToRemote(const char* server, const char* userName, const char* password, const char* localFile,
                     const char* remotePath, bool passive, int port, bool askTls) {
    int result = 0;
    {
        CLogIndentScope indent(theLog, 0);
        try {
            g_nErrorCode = -11411;
            Log("Sending file to Remote location...");
            theLog.Indent(1);
            if (!IsSftpPath(remotePath)) {
                CNetFtpServer s = MakeServer(server, userName, password, passive, port);
                Log(CString("Logging onto server (") + server + ")...");
                const auto logOn = [](const CNetFtpServer& to) { return NetFtpLogOn(to); };
                // The port is tested first, so an invalid one starts no connection. The server
                // structure goes by reference into LogOnAskingTls, and the upload below uses the
                // mode agreed there.
                if (!ValidPort(port) || !Remember(askTls ? LogOnAskingTls(s, logOn) : logOn(s)).ok) {
                    Log(CString("Can not log onto website ") + server + " (Error " + InternetErrorText(0) + ")");
                    result = -3;
                } else {
                    Log(CString("Transfering ") + localFile + " to " + remotePath);
                    if (!Remember(NetFtpUpload(s, localFile, remotePath)).ok) {
                        Log("Error copying file (" + InternetErrorText(0) + ")");
                        result = -2;
                    }
                }
            } else {
                Log("Using SFTP...");
                theLog.Indent(1);
                CSftpFields fields = ReadSftpFields(remotePath);
                CSftpValues values = MakeSftpValues(server, userName, password, localFile, port);
                values.remoteFile.Add(fields.remotePath);
                values.remotePath = fields.remotePath;
                result = RunSftpTransfer(fields, true, values);
            }
        } catch (...) {
            ReportCurrentException();
            // Keeps a more exact code that was set before the exception.
            if (result == 0) result = -1;
        }
    }
    Log(result != 0 ? "Error. File not sent!" : "File successfully sent!");
    return result;
}

// Fetches one file by FTP or by the SFTP tool, and gives back the local path and the remote name.
// The time limit applies to FTP run as a worker; without a worker the call lasts as long as the
// transfer.
int GetRemoteFile(const char* server, const char* userName, const char* password, CString& localFile,
                  const char* remotePath, bool passive, int timeoutSeconds, int delaySeconds, CString& remoteFetched,
                  int port, bool asWorker) {
    int result = 0;
    bool tookLock = false;
    {
        std::lock_guard<std::mutex> guard(g_heldMutex);
        if (!g_lockHeld) {
            // Waits without limit for another process to finish its download. This thread must
            // also be the one that releases the mutex, so the same call does both.
            WaitForSingleObject(TransferLock(), INFINITE);
            g_lockHeld = true;
            tookLock = true;
        }
    }
    {
        CLogIndentScope indent(theLog, 0);
        try {
            g_nErrorCode = -11421;
            Log("Get remote file...");
            theLog.Indent(1);
            if (!IsSftpPath(remotePath)) {
                // Shared with the worker's own copy of the pointer, so the job outlives this call
                // when the wait ends first and the worker is still writing to it.
                auto job = std::make_shared<CFtpDownload>();
                job->server = MakeServer(server, userName, password, passive, port);
                job->remotePath = remotePath;
                job->delaySeconds = delaySeconds;
                if (asWorker) {
                    HANDLE event = CompletionEvent();
                    // Must come before the thread starts: a fast worker's signal would otherwise
                    // be wiped out.
                    ResetEvent(event);
                    std::thread([job] { FtpTransferThread(*job, true); }).detach();
                    DWORD deadline = GetTickCount() + static_cast<DWORD>(timeoutSeconds) * 1000;
                    // A late worker of an earlier call may set the event: only our own job counts.
                    while (!job->done) {
                        DWORD now = GetTickCount();
                        // The unsigned difference stays right when the tick count wraps. A
                        // deadline of 0x100 and a present count of 0xFFFFFF00 give 0x200, so 512
                        // milliseconds are left; a passed deadline comes out negative.
                        if (static_cast<int>(deadline - now) <= 0) break;
                        WaitForSingleObject(event, deadline - now);
                        // Without the reset, a signal from another job would make the loop spin.
                        // If our worker finishes between this test and the reset, the loop
                        // condition still sees done.
                        if (!job->done) ResetEvent(event);
                    }
                    if (!job->done) {
                        // Taking the flag here means that the worker had not finished: it will
                        // delete its file when it comes late. If the flag was already taken, the
                        // worker is about to set done.
                        if (!job->settled.test_and_set()) {
                            // A worker that has not settled by now leaves its result to nobody.
                            result = -1;
                            localFile.Empty();
                        } else {
                            // It settled while the wait ended: its result counts.
                            while (!job->done) Sleep(1);
                        }
                    }
                } else {
                    FtpTransferThread(*job, false);
                }
                // A direct run does not set done, so it is let through by asWorker. After a
                // timeout the job still belongs to the worker and its fields must not be read.
                if (!asWorker || job->done) {
                    // Also copied after a failure, where the job's path is empty, so the caller's
                    // localFile is emptied. The SFTP branch changes it on success only.
                    localFile = job->localPath;
                    remoteFetched = job->remoteFetched;
                    result = job->result;
                }
            } else {
                Log("Using SFTP...");
                theLog.Indent(1);
                CSftpFields fields = ReadSftpFields(remotePath);
                CSftpValues values = MakeSftpValues(server, userName, password, localFile, port);
                values.remoteFile.Add(fields.remotePath);
                // The second word of "[REMOTEFILE]": the program's folder, as the place to
                // download into.
                values.remoteFile.Add(GetProgramFilePath(""));
                values.remotePath = fields.remotePath;
                CString separator;
                CString folder = FolderPart(fields.remotePath, separator);
                // The part after the last separator names the local copy. A path that ends in a
                // separator gives an empty name, which is treated as a failure after the run.
                CString name = separator.IsEmpty() ? fields.remotePath : fields.remotePath.Mid(folder.GetLength() + 1);
                values.downloadFile = GetProgramFilePath(name);
                result = RunSftpTransfer(fields, false, values);
                // Success means the file is where the call says it is.
                if (result == 0 && (name.IsEmpty() || !PathFileExists(values.downloadFile))) {
                    Log("The downloaded file is not in " + values.downloadFile);
                    result = -1;
                }
                if (result == 0) {
                    localFile = values.downloadFile;
                    remoteFetched = fields.remotePath;
                }
            }
        } catch (...) {
            ReportCurrentException();
        }
    }
    if (tookLock) {
        std::lock_guard<std::mutex> guard(g_heldMutex);
        // The release and the flag change under one guard, so no other thread of this process sees
        // the flag still set after the mutex is free.
        ReleaseMutex(TransferLock());
        g_lockHeld = false;
    }
    return result;
}

int RemoveRemoteFiles(const char* server, const char* userName, const char* password, const char* remoteFolder,
                      const char* pattern, bool passive, int port, bool askTls) {
    int result = 0;
    long removed = 0, notRemoved = 0;
    try {
        g_nErrorCode = -11431;
        CString folder = remoteFolder;
        // A missing separator is added in the style that the folder already uses: "out\day" gets a
        // backslash, and "out" gets a slash. An empty folder becomes "/".
        if (folder.Right(1) != "\\" && folder.Right(1) != "/") folder += folder.Find('\\') >= 0 ? "\\" : "/";
        CNetFtpServer s = MakeServer(server, userName, password, passive, port);
        Log(CString("Logging onto website...(") + server + ")");
        const auto logOn = [](const CNetFtpServer& to) { return NetFtpLogOn(to); };
        if (!ValidPort(port) || !Remember(askTls ? LogOnAskingTls(s, logOn) : logOn(s)).ok) {
            Log("Can not log onto website");
            // A failed log-on is -7 in this method, while the transfers above use -3, so codes
            // can't be compared between them.
            result = -7;
        } else {
            Log("Logged onto website");
            CString line;
            line.Format("Looking for files to remove in (%s) with a format of %s", (const char*)folder, pattern);
            Log(line);
            CStringArray names;
            if (!Remember(NetFtpList(s, folder, names)).ok) {
                Log("Error retrieving list of files (" + InternetErrorText(0) + ")");
                result = -4;
            } else {
                for (int i = 0; i < names.GetSize() && result == 0; ++i) {
                    // A listed name is cut to its last part before it is joined to the folder, so
                    // a path in the listing can't lead the deletion elsewhere.
                    CString name = SafeListedName(names[i]);
                    if (name.IsEmpty() || !MatchFileNamePattern(pattern, name)) continue;
                    Log("Attempting to remove " + name);
                    CLogIndent indent;
                    if (Remember(NetFtpDelete(s, folder + name)).ok) {
                        Log("Removed");
                        ++removed;
                    } else {
                        Log("Error in removing remote file (" + InternetErrorText(0) + ").");
                        // One failed deletion does not stop the others or change the return value;
                        // it shows only in the log and the summary.
                        ++notRemoved;
                    }
                }
            }
        }
    } catch (...) {
        ReportCurrentException();
    }
    CString summary;
    summary.Format("%ld files removed with %ld files not removed", removed, notRemoved);
    Log(summary);
    return result;
}

int RemoveSftpFile(const char* server, const char* userName, const char* password, const char* sftpPath,
                   const char* remoteFile, int port) {
    int result = 0;
    long removed = 0, notRemoved = 0;
    {
        CLogIndentScope indent(theLog, 0);
        try {
            g_nErrorCode = -11432;
            Log("Using SFTP...");
            theLog.Indent(1);
            const CSftpFields fields = ReadSftpFields(sftpPath);
            const CString path = remoteFile;
            if (path.IsEmpty()) {
                Log("No remote file to remove");
                // Nothing was attempted, so -2 is returned and neither counter moves. A run of the
                // tool that fails gives -1 instead.
                result = -2;
            } else if (!fields.commandLine.IsEmpty()) {
                // How another tool removes a file is not known: it is left alone.
                Log("The SFTP tool of this transfer has no removal script: " + path + " stays on the server");
                result = -2;
                ++notRemoved;
            } else {
                Log("Attempting to remove " + path);
                // The template's settings connect as the download did.
                const CString templateText =
                    fields.templatePath.IsEmpty() ? CString() : ReadFileText(fields.templatePath);
                // The order matters: the template's settings override the defaults before them,
                // and the commands come last. Its other lines are left out, so its transfer
                // commands are not repeated.
                const CString script = CString(kRemoveSettings) + SettingLines(templateText) + kRemoveCommands;
                CSftpValues values = MakeSftpValues(server, userName, password, "", port);
                values.remoteFile.Add(path);
                values.remotePath = path;
                // The path is the marker, printed by the script's "Removing" line. The default
                // tool is enough here, as a transfer with a tool of its own was turned away above.
                result = RunSftpScript(DefaultSftpCommandLine(), script, values, path);
                CLogIndent deeper;
                if (result == 0) {
                    Log("Removed");
                    ++removed;
                } else {
                    Log("Error in removing remote file (the SFTP tool reported a failure).");
                    ++notRemoved;
                }
            }
        } catch (...) {
            ReportCurrentException();
            if (result == 0) result = -1;
        }
    }
    CString summary;
    summary.Format("%ld files removed with %ld files not removed", removed, notRemoved);
    Log(summary);
    return result;
}

// The target has two roles: with toFile it is the name of the file to write, otherwise it receives
// the text. Codes are -2 for a failed fetch, -3 when the file can't be opened, -4 for a failed
// write and -1 for an exception.
int DownloadUrlToFile(CString& target, const char* url, bool toFile, HWND parent, long expectedSize) {
    int result = 0;
    CLogIndent indent;
    try {
        g_nErrorCode = -11441;
        if (!toFile) {
            std::string text;
            CNetResult net = FetchUrlBody(url, text);
            if (!net.ok || net.responseCode >= 400) {
                Log(CString("Can't find file : ") + url);
                return -2;
            }
            // Assigned after the checks, so a failed fetch leaves the caller's text as it was.
            target = text;
            return 0;
        }
        // A fresh temporary file beside the target, renamed over it on success only.
        CAtomicFile file;
        if (!file.Open(target)) {
            Log("Can't open file : " + target);
            return -3;
        }
        // Holds a window only when there is a parent to show it over; the code below tests for
        // this before it reports progress.
        std::optional<CWaitWindow> wait;
        if (parent) {
            wait.emplace(parent, IDD_MESSAGE_WINDOW_PROGRESS, "Please wait while the file is downloaded", TRUE,
                         "Tarvello Order Processing");
            wait->SetProgressRange(100, IDC_MESSAGE_WINDOW_PROGRESS);
        }
        bool writeFailed = false;
        long long written = 0;
        CNetResult net = FetchUrl(url, [&](const char* data, size_t size) {
            if (!file.Write(data, size)) {
                // Remembered apart from the network result, because stopping the transfer for a
                // write error would otherwise be reported as a missing file.
                writeFailed = true;
                return false;
            }
            written += static_cast<long long>(size);
            // An unknown size of 0 or less shows no progress and avoids a division by zero. With
            // 512000 of 2048000 bytes written the position is 25.
            if (wait && expectedSize > 0)
                wait->SetProgressPos(static_cast<int>(written * 100 / expectedSize), IDC_MESSAGE_WINDOW_PROGRESS);
            return true;
        });
        wait.reset();
        // The write error is tested first, then the fetch, and Commit runs only if both are good.
        // An error page is therefore not put in place of the target.
        if (writeFailed) {
            result = -4;
        } else if (!net.ok || net.responseCode >= 400) {
            Log(CString("Can't find file : ") + url);
            result = -2;
        } else if (!file.Commit()) {
            result = -4;
        }
        // Drops the temporary file and leaves an existing target unchanged.
        if (result != 0) file.Abort();
    } catch (...) {
        ReportCurrentException();
        if (result == 0) result = -1;
    }
    return result;
}

// The result holds the text, or the file path when one is given, or an error message when the
// fetch fails. The return value says which kind it is.
bool FetchUrlText(const char* url, CString& result, DWORD& responseError, const char* filePath) {
    result.Empty();
    try {
        g_nErrorCode = -11451;
        std::string body;
        CNetResult net = FetchUrlBody(url, body);
        // Stored before the checks, so the caller has the status of a failed request too.
        responseError = static_cast<DWORD>(net.responseCode);
        if (!net.ok) {
            // This number is the transfer's own error, while the same message below carries the
            // server's status code.
            result.Format("Error returned is %ld", (long)net.error);
            return false;
        }
        if (net.responseCode >= 400) {
            result.Format("Error returned is %ld", net.responseCode);
            return false;
        }
        if (filePath && *filePath) {
            // The result was emptied at the start, so a failed write returns false with no
            // message.
            if (!WriteFileAtomically(filePath, body.data(), body.size())) return false;
            result = filePath;
            return true;
        }
        result = body;
        return true;
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}
