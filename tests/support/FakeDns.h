// A DNS server on 127.0.0.1 and a free port for the tests: it answers every A
// question with 203.0.113.7, after an optional delay.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "TestSupport.h"
#include "ToolRunner.h"
#include "platform/Time.h"

// Runs a small Python UDP server as a child process and learns its port through a file. Start
// writes the script, launches it and polls for that file; the port it returns goes into Address.
class CFakeDns {
public:
    // Must agree with the four address bytes in the script.
    static constexpr const char* kAnswer = "203.0.113.7";

    // The port, or 0 when the server did not come up.
    int Start(int delayMs = 0) {
        // The port file is renamed into place so that the polling never reads half a number. The
        // question is found by hopping over name labels from byte 12: for "a.bc" end goes 12, 14,
        // 17, and 5 more bytes take in the final zero, type and class.
        WriteWholeFile(
            m_files.File("dns.py"),
            "import os, socket, sys, time\n"
            "s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)\n"
            "s.bind(('127.0.0.1', 0))\n"
            "open(sys.argv[1] + '.tmp', 'w').write(str(s.getsockname()[1]))\n"
            "os.rename(sys.argv[1] + '.tmp', sys.argv[1])\n"
            "delay = int(sys.argv[2]) / 1000.0\n"
            "while True:\n"
            "    q, peer = s.recvfrom(512)\n"
            "    time.sleep(delay)\n"
            "    end = 12\n"
            "    while q[end] != 0:\n"
            "        end += q[end] + 1\n"
            "    question = q[12:end + 5]\n"
            "    answer = b'\\xc0\\x0c\\x00\\x01\\x00\\x01\\x00\\x00\\x00\\x3c\\x00\\x04' + bytes([203, 0, 113, 7])\n"
            "    s.sendto(q[:2] + b'\\x81\\x80\\x00\\x01\\x00\\x01\\x00\\x00\\x00\\x00' + question + answer, peer)\n");
        const std::string delay = std::to_string(delayMs);
        m_server = std::make_unique<CStartedProgram>(
            Args({"/usr/bin/python3", m_files.File("dns.py"), m_files.File("port"), delay.c_str()}),
            m_files.File("dns.log"));
        if (!m_server->Started()) return 0;
        // Waits up to 400 times 25 ms, about 10 seconds.
        for (int i = 0; i < 400; ++i) {
            const std::string port = ReadWholeFile(m_files.File("port"));
            if (!port.empty()) return std::atoi(port.c_str());
            Sleep(25);
        }
        return 0;
    }
    // "127.0.0.1:port", the server setting that reaches it.
    static CString Address(int port) { return CString("127.0.0.1:") + std::to_string(port); }
    std::string Log() const { return ReadWholeFile(m_files.File("dns.log")); }

private:
    // Declared before m_server so that the folder outlives the process object using its files.
    TempFolder m_files;
    std::unique_ptr<CStartedProgram> m_server;
};
