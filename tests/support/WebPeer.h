// A fake web service on 127.0.0.1 for the transport tests: plain HTTP or TLS
// with a certificate made for the test run.
#pragma once

#include <httplib.h>

#include <atomic>
#include <memory>
#include <thread>

#include "ProgramStateTest.h"
#include "TestCertificates.h"
#include "ToolRunner.h"
#include "core/FileHelpers.h"
#include "platform/net/NetTransfer.h"

class CWebPeer {
public:
    // Made once per test binary: a self-signed certificate for 127.0.0.1.
    static const TempFolder& Certificates() { return TestCertificates(); }
    static CString CertificateFile() { return Certificates().File("cert.pem"); }

    explicit CWebPeer(bool tls) {
        if (tls)
            m_server =
                std::make_unique<httplib::SSLServer>(Certificates().File("cert.pem"), Certificates().File("key.pem"));
        else m_server = std::make_unique<httplib::Server>();
    }
    ~CWebPeer() { Stop(); }
    httplib::Server& Server() { return *m_server; }
    // Starts listening on a free loopback port; "127.0.0.1:port".
    CString Start() {
        m_port = m_server->bind_to_any_port("127.0.0.1");
        if (m_port <= 0) return CString();
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        while (!m_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        CString host;
        host.Format("127.0.0.1:%d", m_port);
        return host;
    }
    void Stop() {
        if (m_thread.joinable()) {
            m_server->stop();
            m_thread.join();
        }
    }
    int Port() const { return m_port; }

private:
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
};

// A reply sent in pieces with a pause before each: slow but never silent for long.
inline void TrickleReply(httplib::Response& res, const std::string& text, int pieces, int pauseMs) {
    res.set_chunked_content_provider("text/plain", [text, pieces, pauseMs](size_t, httplib::DataSink& sink) {
        const size_t step = (text.size() + pieces - 1) / pieces;
        for (size_t at = 0; at < text.size(); at += step) {
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            if (!sink.write(text.data() + at, std::min(step, text.size() - at))) return false;
        }
        sink.done();
        return true;
    });
}

// A test from a clean program state with the test certificate trusted.
class WebServiceTest : public ProgramStateTest {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        NetSetCaBundle(CWebPeer::CertificateFile());
    }
    void TearDown() override {
        NetSetCaBundle("");
        ProgramStateTest::TearDown();
    }
    static std::string ProgramFile(const char* name) { return ReadWholeFile(GetProgramFilePath(name)); }
};
