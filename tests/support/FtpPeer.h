// An FTP server on 127.0.0.1 for the tests (Debian's pyftpdlib), with the one
// user "shop" (password "pw" unless told) and full rights below its root
// folder, plain or TLS only (python3-openssl). A folder holding
// a file ".names" lists those lines instead of its files (a hostile server).
#pragma once

#include <cstdlib>
#include <memory>

#include "TestSupport.h"
#include "ToolRunner.h"
#include "platform/Time.h"

// What a peer does besides serving files.
struct CFtpPeerOptions {
    const char* password = "pw";
    // PEM files: the peer takes a log-on over TLS only (AUTH TLS) and offers
    // no TLS on the data connections (its TLS there fails the client's
    // resumed sessions).
    CString certFile, keyFile;
};

class CFtpPeer {
public:
    // Serves the folder; the port, or 0 when the server did not come up. An
    // upload or download whose file name holds "STALL" is never answered; an
    // upload whose name holds "CUT" has its connection closed at once, and a
    // download of such a file has both connections shut after its first 4 KB.
    int Start(const CString& root, const CFtpPeerOptions& options = {}) {
        WriteWholeFile(m_files.File("ftpd.py"),
                       "import os, socket, sys, time\n"
                       "from pyftpdlib.authorizers import DummyAuthorizer\n"
                       "from pyftpdlib.handlers import FTPHandler\n"
                       "from pyftpdlib.servers import ThreadedFTPServer\n"
                       "from pyftpdlib.filesystems import AbstractedFS\n"
                       "root, portfile, password, cert, key, record = sys.argv[1:7]\n"
                       "base = FTPHandler\n"
                       "if cert:\n"
                       "    from pyftpdlib.handlers import TLS_FTPHandler\n"
                       "    base = TLS_FTPHandler\n"
                       "    base.certfile = cert\n"
                       "    base.keyfile = key\n"
                       "    base.tls_control_required = True\n"
                       "    base.tls_data_required = False\n"
                       "    base.ftp_PROT = lambda self, line: self.respond('536 PROT P is not offered.')\n"
                       "class FS(AbstractedFS):\n"
                       "    def listdir(self, path):\n"
                       "        names = os.path.join(path, '.names')\n"
                       "        if os.path.exists(names): return open(names).read().splitlines()\n"
                       "        return super().listdir(path)\n"
                       "class Handler(base):\n"
                       "    abstracted_fs = FS\n"
                       "    def ftp_STOR(self, file, mode='w'):\n"
                       "        if 'STALL' in file:\n"
                       "            time.sleep(3600)\n"
                       "        if 'CUT' in file:\n"
                       "            self.close()\n"
                       "            return\n"
                       "        return super().ftp_STOR(file, mode)\n"
                       "    def ftp_RETR(self, file):\n"
                       "        if 'STALL' in file:\n"
                       "            time.sleep(3600)\n"
                       "        if 'CUT' not in file:\n"
                       "            return super().ftp_RETR(file)\n"
                       "        handler, head = self, open(file, 'rb').read(4096)\n"
                       "        class Cut:\n"
                       "            sent = False\n"
                       "            def more(self):\n"
                       "                if not self.sent:\n"
                       "                    self.sent = True\n"
                       "                    return head\n"
                       "                for s in (handler.data_channel, handler):\n"
                       "                    try: s.socket.shutdown(socket.SHUT_RDWR)\n"
                       "                    except Exception: pass\n"
                       "                return b'x' * 4096\n"
                       "        self.push_dtp_data(Cut(), isproducer=True, cmd='RETR')\n"
                       "    def ftp_PASS(self, line):\n"
                       "        with open(record, 'a') as f:\n"
                       "            f.write('tls\\n' if getattr(self, '_ssl_established', False) else 'plain\\n')\n"
                       "        return super().ftp_PASS(line)\n"
                       "a = DummyAuthorizer()\n"
                       "a.add_user('shop', password, root, perm='elradfmwMT')\n"
                       "Handler.authorizer = a\n"
                       "s = ThreadedFTPServer(('127.0.0.1', 0), Handler)\n"
                       "shown = s.socket.getsockname()[1]\n"
                       "open(portfile + '.tmp', 'w').write(str(shown))\n"
                       "os.rename(portfile + '.tmp', portfile)\n"
                       "s.serve_forever()\n");
        CStringArray args = Args({"/usr/bin/python3", m_files.File("ftpd.py"), root, m_files.File("port")});
        args.Add(options.password);
        args.Add(options.certFile);
        args.Add(options.keyFile);
        args.Add(m_files.File("passwords.txt"));
        m_server = std::make_unique<CStartedProgram>(args, m_files.File("ftpd.log"));
        if (!m_server->Started()) return 0;
        for (int i = 0; i < 400; ++i) {
            const std::string port = ReadWholeFile(m_files.File("port"));
            if (!port.empty()) return std::atoi(port.c_str());
            Sleep(50);
        }
        return 0;
    }
    // How each password reached the peer: one line "tls" or "plain" per log-on.
    std::string PasswordChannels() const { return ReadWholeFile(m_files.File("passwords.txt")); }
    void Stop() { m_server.reset(); }
    std::string Log() const { return ReadWholeFile(m_files.File("ftpd.log")); }

private:
    TempFolder m_files;
    std::unique_ptr<CStartedProgram> m_server;
};
