// A self-signed certificate for 127.0.0.1, made once per test binary with openssl.
#pragma once

#include "TestSupport.h"
#include "ToolRunner.h"

// The folder holding cert.pem and key.pem.
inline const TempFolder& TestCertificates() {
    static TempFolder folder;
    static bool made = [] {
        CStringArray argv = Args({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                  "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout"});
        argv.Add(folder.File("key.pem"));
        argv.Add("-out");
        argv.Add(folder.File("cert.pem"));
        return RunTool(argv, folder.File("openssl.log")) == 0;
    }();
    (void)made;
    return folder;
}
