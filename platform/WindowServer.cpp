// Windows of this process reachable from other processes: a handle passed on a
// command line (WindowHandleToNumber) is answered through a Unix-domain socket
// of the owning process, and handles of other processes are sent there.
#include "platform/WindowServer.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>

#include "platform/File.h"
#include "platform/Process.h"
#include "platform/ProgramFolder.h"

namespace {

// Carries window messages between processes of one user over Unix-domain stream sockets and
// publishes window titles in files beside them. A message for a foreign handle enters
// SendToProcess, travels as a Request plus optional text, is run with SendMessage by
// ServeConnection in the owning process, and returns as a Reply plus optional text. The listener
// and the published titles are guarded by g_serverMutex and the outgoing sockets by g_clientMutex;
// the two are not held together. EnableCrossProcessWindows has to run before titles can be
// published, because publishing does nothing without a listener.
const int kSerialBits = 20;

// Messages whose lParam is an input text, and those that answer a text into
// the caller's buffer. Any other pointer-carrying message is not forwarded.
bool TakesInputText(UINT m) {
    switch (m) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case 0x018C:
    case 0x018F:
    case 0x01A2:  // select/find/find exact
    case 0x0143:
    case 0x014A:
    case 0x014C:
    case 0x014D:
    case 0x0158:  // CB_ADD/INSERT/FIND/SELECT/FINDEXACT
    case WM_SETTEXT:
    case WM_TVLO_TEXTWIDTH: return true;
    default: return false;
    }
}
bool AnswersText(UINT m) { return m == LB_GETTEXT || m == 0x0148 /* CB_GETLBTEXT */ || m == WM_GETTEXT; }

// Goes over the socket as its raw bytes, followed by textLength bytes of text without a
// terminator. Both processes must therefore agree on field order and sizes, so a change here
// breaks talk with a process still running the old layout.
struct Request {
    int64_t hwnd;
    uint32_t message;
    uint32_t textLength;
    uint64_t wParam;
    int64_t lParam;
};
// The explicit pad brings the struct to 16 bytes, so no hidden padding goes out uninitialised. The
// answer text, if there is one, follows with textLength bytes.
struct Reply {
    int64_t result;
    uint32_t textLength;
    uint32_t pad;
};

// send may take only part of the data, so the loop goes on until the rest is out. MSG_NOSIGNAL
// turns a closed peer into a false return instead of a SIGPIPE that would end the process.
bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size) {
        ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}
// A stream socket may hand over a message in pieces, so this collects exactly size bytes. A peer
// that closes early gives 0 from recv and so false.
bool ReadAll(int fd, void* data, size_t size) {
    char* p = static_cast<char*>(data);
    while (size) {
        ssize_t n = ::recv(fd, p, size, 0);
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// ---- listener of this process ----
std::mutex g_serverMutex;
// -1 means that no listener runs. Other functions test this under g_serverMutex to decide whether
// there is anything to do.
int g_listenFd = -1;
// Where the listener is bound: the runtime folder can change (tests give each its own).
CString g_listenPath;
// Atomic because AcceptLoop reads it without taking g_serverMutex.
std::atomic<bool> g_stopping{false};

// Closes the listener; under g_serverMutex.
void RemovePublishedTitles();

void StopListening() {
    if (g_listenFd < 0) return;
    RemovePublishedTitles();
    // Set before the shutdown below, which wakes the blocked accept; AcceptLoop then finds the
    // flag and leaves.
    g_stopping = true;
    ::shutdown(g_listenFd, SHUT_RDWR);
    ::close(g_listenFd);
    g_listenFd = -1;
    ::unlink(g_listenPath);
    g_listenPath.Empty();
}

// Runs on a thread of its own, owns fd and answers requests one after another until the peer
// closes or an exchange fails.
void ServeConnection(int fd) {
    // Only processes of the same user may talk to our windows.
    ucred cred{};
    socklen_t len = sizeof(cred);
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != ::getuid()) {
        ::close(fd);
        return;
    }
    for (;;) {
        Request rq{};
        // The announced length is checked before memory is taken for it: more than 16777216 bytes
        // ends the connection.
        if (!ReadAll(fd, &rq, sizeof(rq)) || rq.textLength > (1u << 24)) break;
        std::string text(rq.textLength, '\0');
        if (rq.textLength && !ReadAll(fd, text.data(), text.size())) break;
        HWND hwnd = WindowHandleFromNumber(rq.hwnd);
        Reply rp{};
        std::string answer;
        if (!IsLocalWindowHandle(hwnd)) {
            rp.result = 0;
        } else if (TakesInputText(rq.message)) {
            // The lParam that was sent is an address in the other process, so the received copy of
            // the text takes its place.
            rp.result =
                SendMessage(hwnd, rq.message, static_cast<WPARAM>(rq.wParam), reinterpret_cast<LPARAM>(text.c_str()));
        } else if (AnswersText(rq.message)) {
            size_t size = 0;
            if (rq.message == WM_GETTEXT) {
                size = static_cast<size_t>(rq.wParam);
            } else {
                // List texts carry no buffer size in the request, so the length is asked first. A
                // length of 5 gives size 6 with the terminator; a negative answer gives size 0,
                // and the reply is then -1 without a second message.
                LRESULT n = SendMessage(hwnd, rq.message == LB_GETTEXT ? LB_GETTEXTLEN : 0x0149,
                                        static_cast<WPARAM>(rq.wParam), 0);
                size = n < 0 ? 0 : static_cast<size_t>(n) + 1;
            }
            if (size > (1u << 24)) size = 1u << 24;
            std::string buffer(size + 1, '\0');
            rp.result = size ? SendMessage(hwnd, rq.message, static_cast<WPARAM>(rq.wParam),
                                           reinterpret_cast<LPARAM>(buffer.data()))
                             : -1;
            answer = buffer.c_str();
        } else {
            // Here lParam travels as a bare number. A new message that carries text has to be
            // added to TakesInputText or AnswersText, or the window would get an address of
            // another process.
            rp.result = SendMessage(hwnd, rq.message, static_cast<WPARAM>(rq.wParam), static_cast<LPARAM>(rq.lParam));
        }
        rp.textLength = static_cast<uint32_t>(answer.size());
        if (!WriteAll(fd, &rp, sizeof(rp)) || (!answer.empty() && !WriteAll(fd, answer.data(), answer.size()))) break;
    }
    ::close(fd);
}

// Gets the descriptor as a parameter because g_listenFd changes under a lock this thread does not
// take.
void AcceptLoop(int listenFd) {
    for (;;) {
        int fd = ::accept(listenFd, nullptr, nullptr);
        if (fd < 0) {
            if (g_stopping) return;
            if (errno == EINTR) continue;
            return;
        }
        // A thread for each connection keeps a slow window from holding up other processes.
        std::thread(ServeConnection, fd).detach();
    }
}

// ---- published titles ----
CString g_publishedTitles;
// Path and content of the last successful write, which PublishTopLevelTitles compares to skip
// needless writes.
CString g_publishedPath;

CString TitlesPathOf(long long pid) {
    CString path;
    path.Format("%swindows-%lld.titles", GetRuntimeFolder(), pid);
    return path;
}

// Under g_serverMutex.
void RemovePublishedTitles() {
    // Both remembered values are cleared with the file, so a listener started later writes its
    // titles again even when they have not changed.
    if (!g_publishedPath.IsEmpty()) ::unlink(g_publishedPath);
    g_publishedPath.Empty();
    g_publishedTitles.Empty();
}

// ---- connections to other processes ----
std::mutex g_clientMutex;
// Sockets stay open here for the next message to the same process; guarded by g_clientMutex.
std::map<long long, int> g_connections;  // process id -> socket

int ConnectTo(long long pid) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    CString path = WindowServerSocketPath(pid);
    // The path must leave room for its terminator in sun_path, which the copy below includes; a
    // longer one is refused rather than cut.
    if (static_cast<size_t>(path.GetLength()) >= sizeof(addr.sun_path)) {
        ::close(fd);
        return -1;
    }
    std::memcpy(addr.sun_path, path.GetString(), static_cast<size_t>(path.GetLength()) + 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The handler for windows of other processes. It returns 0 when the owner cannot be reached, which
// a caller cannot tell from a window that answered 0.
LRESULT SendToProcess(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const long long number = WindowHandleToNumber(hwnd);
    // The process id sits above the low 20 bits: number 5242883 is 5 * 1048576 + 3, so the shift
    // gives process 5.
    const long long pid = number >> kSerialBits;
    std::string text;
    if (TakesInputText(message)) text = lParam ? reinterpret_cast<const char*>(lParam) : "";
    Request rq{number, message, static_cast<uint32_t>(text.size()), static_cast<uint64_t>(wParam),
               static_cast<int64_t>(lParam)};

    // Held for the whole exchange, so two threads cannot mix their requests and replies on one
    // socket.
    std::lock_guard<std::mutex> lock(g_clientMutex);
    // One retry with a fresh connection, for a listener that restarted.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto it = g_connections.find(pid);
        int fd = it != g_connections.end() ? it->second : ConnectTo(pid);
        if (fd < 0) return 0;
        g_connections[pid] = fd;
        Reply rp{};
        std::string answer;
        bool ok = WriteAll(fd, &rq, sizeof(rq)) && (text.empty() || WriteAll(fd, text.data(), text.size())) &&
                  ReadAll(fd, &rp, sizeof(rp)) && rp.textLength <= (1u << 24);
        if (ok && rp.textLength) {
            answer.resize(rp.textLength);
            ok = ReadAll(fd, answer.data(), answer.size());
        }
        // After a failure the stream may stop in the middle of a reply, and its remaining bytes
        // would be read as the next one. The socket is dropped and the second attempt connects
        // anew.
        if (!ok) {
            ::close(fd);
            g_connections.erase(pid);
            continue;
        }
        if (AnswersText(message) && lParam) {
            // For WM_GETTEXT wParam is the size of the caller's buffer: with 4 and the answer
            // "Hello", n is 3 and the caller gets "Hel" and a terminator. The list messages give
            // no size, so the caller must have provided enough room.
            size_t room = message == WM_GETTEXT ? static_cast<size_t>(wParam) : answer.size() + 1;
            if (room) {
                size_t n = std::min(answer.size(), room - 1);
                std::memcpy(reinterpret_cast<char*>(lParam), answer.data(), n);
                reinterpret_cast<char*>(lParam)[n] = '\0';
            }
        }
        return static_cast<LRESULT>(rp.result);
    }
    return 0;
}

}  // namespace

CString WindowServerSocketPath(long long processId) {
    CString path;
    path.Format("%swindows-%lld.sock", GetRuntimeFolder(), processId);
    return path;
}

// Installs the sending side first, so messages can go out even when the listener cannot be set up.
// Every failure after StopListening leaves g_listenFd at -1, and a later call tries again.
void EnableCrossProcessWindows() {
    SetForeignWindowHandler(SendToProcess);
    std::lock_guard<std::mutex> lock(g_serverMutex);
    CString path = WindowServerSocketPath(::getpid());
    if (g_listenFd >= 0 && path == g_listenPath) return;
    // The runtime folder moved: listen where other processes now look.
    StopListening();
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (static_cast<size_t>(path.GetLength()) >= sizeof(addr.sun_path)) {
        ::close(fd);
        return;
    }
    std::memcpy(addr.sun_path, path.GetString(), static_cast<size_t>(path.GetLength()) + 1);
    ::unlink(path);  // a stale socket of an earlier process with our id
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return;
    }
    ::chmod(path, 0600);
    // Registered once although the listener may restart; the handler reads the paths that are
    // current at exit.
    static bool cleanupRegistered = false;
    if (!cleanupRegistered) {
        cleanupRegistered = true;
        // The socket goes with the process.
        std::atexit([] {
            std::lock_guard<std::mutex> lock(g_serverMutex);
            if (!g_listenPath.IsEmpty()) ::unlink(g_listenPath);
            if (!g_publishedPath.IsEmpty()) ::unlink(g_publishedPath);
        });
    }
    // Cleared before the new thread starts, or its AcceptLoop would take the first interrupted
    // accept for a stop.
    g_stopping = false;
    g_listenFd = fd;
    g_listenPath = path;
    std::thread(AcceptLoop, fd).detach();
}

void FollowRuntimeFolder() {
    {
        // The lock ends with this block because EnableCrossProcessWindows takes the same mutex,
        // which is not recursive.
        std::lock_guard<std::mutex> lock(g_serverMutex);
        if (g_listenFd < 0) return;
    }
    EnableCrossProcessWindows();
}

int RemoveStaleWindowSockets() {
    CFileFind find;
    int removed = 0;
    BOOL more = find.FindFile(GetRuntimeFolder() + "windows-*.sock");
    while (more) {
        more = find.FindNextFile();
        CString name = find.GetFileName();
        // Mid(8) skips "windows-", and atoll stops at the dot: "windows-1234.sock" gives 1234. A
        // name without a number gives 0 and is left alone.
        long long pid = std::atoll(name.Mid(8));
        if (pid > 0 && pid != ::getpid() && !IsProcessRunning(static_cast<DWORD>(pid)) &&
            ::unlink(find.GetFilePath()) == 0) {
            ::unlink(TitlesPathOf(pid));
            ++removed;
        }
    }
    return removed;
}

// The message handler stays installed, so a later message to another process opens a new
// connection.
void DisableCrossProcessWindows() {
    {
        std::lock_guard<std::mutex> lock(g_serverMutex);
        StopListening();
    }
    std::lock_guard<std::mutex> lock(g_clientMutex);
    for (auto& [pid, fd] : g_connections) ::close(fd);
    g_connections.clear();
}

// Checks for a listener, collects the titles without the lock, then takes it again to compare and
// write.
void PublishTopLevelTitles() {
    CString path;
    {
        std::lock_guard<std::mutex> lock(g_serverMutex);
        if (g_listenFd < 0) return;
        path = TitlesPathOf(::getpid());
    }
    // Titles are read outside the lock: a window may answer through the UI thread.
    CString text;
    for (HWND window : GetTopLevelWindows()) {
        CString title = GetWindowTextString(window);
        if (title.IsEmpty()) continue;
        // Tab and line break separate the fields and lines of the file, so they may not occur in a
        // title.
        title.Replace('\n', ' ');
        title.Replace('\r', ' ');
        title.Replace('\t', ' ');
        CString line;
        line.Format("%lld\t%s\n", WindowHandleToNumber(window), title.GetString());
        text += line;
    }
    std::lock_guard<std::mutex> lock(g_serverMutex);
    // The listener may have stopped while the titles were read, so it is tested again.
    if (g_listenFd < 0 || (text == g_publishedTitles && path == g_publishedPath)) return;
    // Written whole under a temporary name, so a reader never sees half a list.
    const CString part = path + ".part";
    FILE* file = std::fopen(part, "wb");
    if (!file) return;
    ::fchmod(fileno(file), 0600);
    const bool written = std::fwrite(text.GetString(), 1, static_cast<size_t>(text.GetLength()), file) ==
                         static_cast<size_t>(text.GetLength());
    // fclose is checked too, since buffered data may fail only when it is flushed there. The
    // remembered values below change only after the rename, so a failed write is tried again at
    // the next call.
    if (std::fclose(file) != 0 || !written || std::rename(part, path) != 0) {
        ::unlink(part);
        return;
    }
    g_publishedTitles = text;
    g_publishedPath = path;
}

// Reads the title files without sending any message. Files of processes no longer running are
// passed over, not removed.
std::vector<ForeignWindowTitle> GetOtherProcessWindowTitles() {
    std::vector<ForeignWindowTitle> out;
    CFileFind find;
    BOOL more = find.FindFile(GetRuntimeFolder() + "windows-*.titles");
    while (more) {
        more = find.FindNextFile();
        const long long pid = std::atoll(find.GetFileName().Mid(8));
        if (pid <= 0 || pid == ::getpid() || !IsProcessRunning(static_cast<DWORD>(pid))) continue;
        FILE* file = std::fopen(find.GetFilePath(), "rb");
        if (!file) continue;
        std::string text;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), file)) > 0;) text.append(buffer, n);
        std::fclose(file);
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) break;  // a line without its end is not taken
            const std::string line = text.substr(start, end - start);
            start = end + 1;
            const size_t tab = line.find('\t');
            if (tab == std::string::npos) continue;
            const long long number = std::atoll(line.substr(0, tab).c_str());
            // Only handles of the process that published them.
            if ((number >> kSerialBits) != pid) continue;
            out.push_back({WindowHandleFromNumber(number), CString(line.substr(tab + 1).c_str())});
        }
    }
    return out;
}

// A null window gives FALSE; otherwise the result tells whether the window answered the message
// with something other than 0.
BOOL BringWindowToTop(HWND window) { return window && ::SendMessage(window, WM_TVLO_RAISE, 0, 0) != 0; }
