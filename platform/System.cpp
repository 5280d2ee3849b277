// Small system services: the numeric locale rule, the clipboard, host addresses.
#include "platform/System.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <mutex>
#include <random>

#include "platform/Time.h"

namespace {

std::mutex g_clipMutex;
ClipboardSetter g_setter;
ClipboardGetter g_getter;
CString g_localClipboard;

}  // namespace

void ApplyNumericLocaleRule() { std::setlocale(LC_NUMERIC, "C"); }

void SetClipboardBackend(ClipboardSetter setter, ClipboardGetter getter) {
    std::lock_guard<std::mutex> lock(g_clipMutex);
    g_setter = std::move(setter);
    g_getter = std::move(getter);
}

bool SetClipboardText(const CString& text) {
    std::lock_guard<std::mutex> lock(g_clipMutex);
    if (g_setter) return g_setter(text);
    g_localClipboard = text;
    return true;
}

CString GetClipboardText() {
    std::lock_guard<std::mutex> lock(g_clipMutex);
    return g_getter ? g_getter() : g_localClipboard;
}

CString ResolveHostAddress(const char* hostName) {
    struct addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    struct addrinfo* res = nullptr;
    if (!hostName || getaddrinfo(hostName, nullptr, &hints, &res) != 0 || !res) return CString();
    char buf[INET_ADDRSTRLEN] = {};
    auto* sin = reinterpret_cast<struct sockaddr_in*>(res->ai_addr);
    inet_ntop(AF_INET, &sin->sin_addr, buf, sizeof buf);
    freeaddrinfo(res);
    return CString(buf);
}

CString QueryPublicAddress(const char* name, const char* server, int timeoutMs, int port) {
    if (!name || !*name || !server || !*server || port <= 0 || port > 65535) return CString();
    ULONGLONG start = GetTickCount64();
    CString serverAddr = ResolveHostAddress(server);
    if (serverAddr.IsEmpty()) return CString();
    int remaining = timeoutMs - static_cast<int>(GetTickCount64() - start);
    if (remaining <= 0) return CString();

    // A minimal DNS query: header, one question (A, IN), recursion desired.
    std::string q;
    uint16_t id = static_cast<uint16_t>(std::random_device()());
    q += static_cast<char>(id >> 8);
    q += static_cast<char>(id & 0xFF);
    q.append("\x01\x00\x00\x01\x00\x00\x00\x00\x00\x00", 10);
    CString labels(name);
    int pos = 0;
    for (;;) {
        CString label = labels.Tokenize(".", pos);
        if (pos < 0) break;
        if (label.GetLength() > 63) return CString();
        q += static_cast<char>(label.GetLength());
        q += label.str();
    }
    q.append("\x00\x00\x01\x00\x01", 5);

    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return CString();
    struct sockaddr_in sa = {};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, serverAddr, &sa.sin_addr);
    CString result;
    if (::sendto(fd, q.data(), q.size(), 0, reinterpret_cast<struct sockaddr*>(&sa), sizeof sa) ==
        static_cast<ssize_t>(q.size())) {
        struct pollfd p = {fd, POLLIN, 0};
        if (::poll(&p, 1, remaining) == 1) {
            unsigned char buf[512];
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            // Skip the echoed question, then read the first A record.
            if (n > static_cast<ssize_t>(q.size()) && buf[0] == static_cast<unsigned char>(q[0]) &&
                buf[1] == static_cast<unsigned char>(q[1])) {
                size_t i = q.size();
                int answers = (buf[6] << 8) | buf[7];
                for (int a = 0; a < answers && i + 12 <= static_cast<size_t>(n); ++a) {
                    if ((buf[i] & 0xC0) == 0xC0) {
                        i += 2;
                    } else {
                        while (i < static_cast<size_t>(n) && buf[i]) i += buf[i] + 1;
                        ++i;
                    }
                    if (i + 10 > static_cast<size_t>(n)) break;
                    int type = (buf[i] << 8) | buf[i + 1];
                    int len = (buf[i + 8] << 8) | buf[i + 9];
                    i += 10;
                    if (type == 1 && len == 4 && i + 4 <= static_cast<size_t>(n)) {
                        result.Format("%u.%u.%u.%u", buf[i], buf[i + 1], buf[i + 2], buf[i + 3]);
                        break;
                    }
                    i += static_cast<size_t>(len);
                }
            }
        }
    }
    ::close(fd);
    return result;
}
