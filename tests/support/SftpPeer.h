// A private sshd on 127.0.0.1 for the SFTP tests: the test's own user logs on
// with a key made for the run; the server serves the whole file system.
#pragma once

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "TestSupport.h"
#include "ToolRunner.h"
#include "core/RemoteTransfer.h"
#include "platform/File.h"
#include "platform/Time.h"

class CSftpPeer {
public:
    // Starts the server (fatal failures when it cannot); its folder "remote" is made for the test's files.
    // sftpOptions go to the server's SFTP subsystem ("-P remove" refuses removals).
    void Start(const char* sftpOptions = "") {
        const CString& d = m_files.Path();
        ASSERT_EQ(0, RunTool(Args({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", d + "host"}), d + "k1.log"));
        ASSERT_EQ(0, RunTool(Args({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", d + "client"}), d + "k2.log"));
        CopyFile(d + "client.pub", d + "authorized_keys", FALSE);
        WriteWholeFile(d + "port.py",
                       "import socket\ns = socket.socket()\ns.bind(('127.0.0.1', 0))\n"
                       "print(s.getsockname()[1])\n");
        ASSERT_EQ(0, RunTool(Args({"/usr/bin/python3", d + "port.py"}), d + "port"));
        m_port = atoi(ReadWholeFile(d + "port").c_str());
        CString config;
        // Quoted paths: the temporary folder may have a blank in its name. Run as
        // another user than root, sshd serves that user alone and asks PAM whether
        // the account may log in (its own check calls a user without a password locked).
        const bool root = geteuid() == 0;
        config.Format(
            "Port %d\nListenAddress 127.0.0.1\nHostKey \"%shost\"\nPidFile \"%ssshd.pid\"\n"
            "AuthorizedKeysFile \"%sauthorized_keys\"\nStrictModes no\nUsePAM %s\nPasswordAuthentication no\n"
            "KbdInteractiveAuthentication no\nPermitRootLogin prohibit-password\nPrintMotd no\n"
            "Subsystem sftp internal-sftp %s\n",
            m_port, (const char*)d, (const char*)d, (const char*)d, root ? "no" : "yes", sftpOptions);
        WriteWholeFile(d + "sshd_config", config.str());
        // The test's own user logs on; only root needs the privilege separation folder.
        const passwd* account = getpwuid(geteuid());
        ASSERT_NE(nullptr, account);
        m_user = account->pw_name;
        if (root) CreateDirectory("/run/sshd");
        m_server = std::make_unique<CStartedProgram>(Args({"/usr/sbin/sshd", "-D", "-e", "-f", d + "sshd_config"}),
                                                     d + "sshd.log");
        ASSERT_TRUE(WaitForListening(d + "sshd.log")) << ReadWholeFile(d + "sshd.log");
        std::string hostKey = ReadWholeFile(d + "host.pub");
        hostKey = hostKey.substr(0, hostKey.rfind(' '));
        CString knownHosts;
        knownHosts.Format("[127.0.0.1]:%d %s\n", m_port, hostKey.c_str());
        WriteWholeFile(d + "known_hosts", knownHosts.str());
        CString client;
        client.Format(
            "IdentityFile \"%sclient\"\nUserKnownHostsFile \"%sknown_hosts\"\nStrictHostKeyChecking yes\n"
            "BatchMode yes\n",
            (const char*)d, (const char*)d);
        WriteWholeFile(d + "ssh_config", client.str());
        m_remote = d + "remote";
        CreateDirectory(m_remote);
    }
    void Stop() { m_server.reset(); }
    // The default script with this server's ssh key and known hosts (lftp hands
    // the connect program to the shell: the path is quoted).
    CString WriteTemplate(const char* name, bool upload) const {
        CString connect;
        connect.Format("set sftp:connect-program \"ssh -a -x -F '%sssh_config'\"\n", (const char*)m_files.Path());
        CString path = m_files.File(name);
        WriteWholeFile(path, (connect + DefaultSftpScript(upload)).str());
        return path;
    }
    // The SFTP form of a remote path: tool command line (empty: the default), template, path.
    static CString SftpPath(const CString& command, const CString& templatePath, const CString& remote) {
        return "{SFTP}{" + command + "}{" + templatePath + "}{" + remote + "}";
    }
    int Port() const { return m_port; }
    const CString& User() const { return m_user; }
    const CString& Remote() const { return m_remote; }
    const TempFolder& Files() const { return m_files; }

private:
    static bool WaitForListening(const CString& log) {
        for (int i = 0; i < 400; ++i) {
            if (ReadWholeFile(log).find("Server listening") != std::string::npos) return true;
            Sleep(50);
        }
        return false;
    }
    TempFolder m_files;
    std::unique_ptr<CStartedProgram> m_server;
    int m_port = 0;
    CString m_remote;
    CString m_user;
};
