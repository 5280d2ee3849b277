// A MariaDB server of one test, beside the shared one of the test run: its own
// data, temporary folder and socket, a free loopback port, the server options the test
// gives, and an account for connections over TCP. It ends with the object, and
// with the test process should that die first.
#pragma once

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <memory>

#include "TestEngines.h"
#include "TestSupport.h"
#include "ToolRunner.h"
#include "platform/File.h"
#include "platform/Time.h"

class CPrivateMariaDbServer {
public:
    // Starts the server; false with the reason when mariadbd is missing or does not answer.
    bool Start(std::initializer_list<const char*> serverOptions, CString& reason) {
        if (GetFileAttributes("/usr/sbin/mariadbd") == INVALID_FILE_ATTRIBUTES) {
            reason = "mariadbd is not installed";
            return false;
        }
        const CString& d = m_dir.Path();
        const bool root = geteuid() == 0;
        // The test's own user administers the server through the socket.
        const passwd* account = getpwuid(geteuid());
        if (!account) {
            reason = "the user of the test has no name";
            return false;
        }
        m_admin = account->pw_name;
        // The install's and the server's temporary files stay in the test's folder, apart from every other server's.
        const CString tmpdir = "--tmpdir=" + d + "tmp";
        if (!MakeFolders(d + "tmp")) {
            reason = "the server's temporary folder could not be made";
            return false;
        }
        // A loaded machine (the tests run eight at a time) may take a while, here and below.
        if (RunTool(Args({"mariadb-install-db", "--no-defaults", "--datadir=" + d + "data", "--user=" + m_admin,
                          "--auth-root-authentication-method=socket", "--skip-test-db", tmpdir}),
                    d + "install.log", 180000) != 0) {
            reason = "mariadb-install-db failed: " + CString(ReadWholeFile(d + "install.log").c_str());
            return false;
        }
        // A port found free may be taken by another program before the server binds it: a server that ends
        // before it answers starts again on another port.
        bool up = false;
        for (int attempt = 0; attempt < 5 && !up; ++attempt) {
            m_server.reset();
            m_port = FreePort();
            CString port;
            port.Format("--port=%d", m_port);
            // setpriv ends the server when this process ends, however it ends.
            CStringArray argv =
                Args({"setpriv", "--pdeathsig", "KILL", "/usr/sbin/mariadbd", "--no-defaults",
                      "--datadir=" + d + "data", "--socket=" + Socket(), "--pid-file=" + d + "server.pid", port,
                      "--bind-address=127.0.0.1", tmpdir, "--skip-name-resolve", "--innodb-buffer-pool-size=16M",
                      "--innodb-flush-log-at-trx-commit=0", "--skip-log-bin"});
            if (root) argv.Add("--user=root");
            for (const char* option : serverOptions) argv.Add(option);
            m_server = std::make_unique<CStartedProgram>(argv, d + "server.log");
            for (const DWORD start = GetTickCount(); !up && !m_server->Ended() && GetTickCount() - start < 90000;) {
                up = RunTool(Args({"mariadb-admin", "--no-defaults", "--socket=" + Socket(), "-u" + m_admin, "ping"}),
                             d + "ping.log") == 0;
                if (!up) Sleep(100);
            }
            if (!up && !m_server->Ended()) break;
        }
        if (!up) {
            reason = "the server did not answer: " + CString(ReadWholeFile(d + "server.log").c_str());
            return false;
        }
        m_password.Format("Pw%d%lu", static_cast<int>(getpid()), static_cast<unsigned long>(GetTickCount()));
        if (!Admin("CREATE USER 'tvlo'@'127.0.0.1' IDENTIFIED BY '" + m_password +
                   "'; GRANT ALL PRIVILEGES ON *.* TO 'tvlo'@'127.0.0.1' WITH GRANT OPTION;")) {
            reason = "the account could not be made: " + CString(ReadWholeFile(d + "admin.log").c_str());
            return false;
        }
        return true;
    }
    // Runs statements as the server's administrator (through the socket).
    bool Admin(const CString& sql) {
        return RunTool(Args({"mariadb", "--no-defaults", "--socket=" + Socket(), "-u" + m_admin, "-e", sql}),
                       m_dir.Path() + "admin.log") == 0;
    }
    MariaDbServer Server() const {
        CString port;
        port.Format("%d", m_port);
        return {"127.0.0.1", port, "tvlo", m_password};
    }

private:
    CString Socket() const { return m_dir.Path() + "mariadb.sock"; }
    static int FreePort() {
        int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        int port = 0;
        if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
        close(s);
        return port;
    }
    // A socket path is at most 107 bytes, and mariadb-install-db splits the options it hands on at blanks:
    // the server's folder is in the temporary folder when that is short and has none, else in /tmp.
    static std::string FolderBase() {
        const std::string tmp = std::filesystem::temp_directory_path().string();
        return tmp.size() <= 60 && tmp.find_first_of(" \t") == std::string::npos ? tmp : "/tmp";
    }
    // Declared first: the server stops before its folder goes.
    TempFolder m_dir{FolderBase()};
    std::unique_ptr<CStartedProgram> m_server;
    CString m_admin, m_password;
    int m_port = 0;
};
