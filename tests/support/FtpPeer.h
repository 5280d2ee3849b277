// An FTP server on 127.0.0.1 for the tests (Debian's pyftpdlib), with the one
// user "shop" / "pw" and full rights below its root folder. A folder holding
// a file ".names" lists those lines instead of its files (a hostile server).
#pragma once

#include <cstdlib>
#include <memory>

#include "TestSupport.h"
#include "ToolRunner.h"
#include "platform/Time.h"

class CFtpPeer {
public:
    // Serves the folder; the port, or 0 when the server did not come up.
    int Start(const CString& root) {
        WriteWholeFile(m_files.File("ftpd.py"),
                       "import os, sys\n"
                       "from pyftpdlib.authorizers import DummyAuthorizer\n"
                       "from pyftpdlib.handlers import FTPHandler\n"
                       "from pyftpdlib.servers import ThreadedFTPServer\n"
                       "from pyftpdlib.filesystems import AbstractedFS\n"
                       "class FS(AbstractedFS):\n"
                       "    def listdir(self, path):\n"
                       "        names = os.path.join(path, '.names')\n"
                       "        if os.path.exists(names): return open(names).read().splitlines()\n"
                       "        return super().listdir(path)\n"
                       "FTPHandler.abstracted_fs = FS\n"
                       "a = DummyAuthorizer()\n"
                       "a.add_user('shop', 'pw', sys.argv[1], perm='elradfmwMT')\n"
                       "FTPHandler.authorizer = a\n"
                       "s = ThreadedFTPServer(('127.0.0.1', 0), FTPHandler)\n"
                       "open(sys.argv[2] + '.tmp', 'w').write(str(s.socket.getsockname()[1]))\n"
                       "os.rename(sys.argv[2] + '.tmp', sys.argv[2])\n"
                       "s.serve_forever()\n");
        m_server = std::make_unique<CStartedProgram>(
            Args({"/usr/bin/python3", m_files.File("ftpd.py"), root, m_files.File("port")}), m_files.File("ftpd.log"));
        if (!m_server->Started()) return 0;
        for (int i = 0; i < 400; ++i) {
            const std::string port = ReadWholeFile(m_files.File("port"));
            if (!port.empty()) return std::atoi(port.c_str());
            Sleep(50);
        }
        return 0;
    }
    void Stop() { m_server.reset(); }
    std::string Log() const { return ReadWholeFile(m_files.File("ftpd.log")); }

private:
    TempFolder m_files;
    std::unique_ptr<CStartedProgram> m_server;
};
