// A real SMTP server on 127.0.0.1 for the tests (Debian's aiosmtpd): plain,
// STARTTLS or implicit TLS with the test certificate, chosen AUTH methods
// (CRAM-MD5 and NTLM as handler methods), refusals and dropped connections on request.
// Every message taken is written to the folder Received() as NNNNN.eml.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "TestCertificates.h"
#include "TestSupport.h"
#include "ToolRunner.h"
#include "platform/File.h"
#include "platform/Time.h"

// Runs a mail server for a test as a Python child process and lets the test look at what it took.
// The options travel as positional command-line arguments to a script that Start() writes into a
// temporary folder. From then on the two sides share only that folder: the script leaves its port,
// a line per connection and the messages there, and the reading methods open those files afresh on
// each call. Start() has to come first, and what was received stays readable after Stop(), until
// the object goes.
struct CSmtpPeerOptions {
    const char* tls = "none";   // "none", "starttls" or "implicit"
    // Names must be spelled as the script has them: LOGIN, PLAIN, CRAM-MD5, NTLM. Those not listed
    // are excluded, and an unknown name adds nothing.
    const char* auth = "";      // the AUTH methods offered, blank-separated ("" none, "any" all)
    const char* user = "shop";  // the one account
    const char* password = "S3cret pw!";
    // Compared exactly, upper and lower case included; empty refuses nobody.
    const char* refuseRcpt = "";  // RCPT TO of this address gets 550
    const char* refuseData = "";  // a message holding this text gets 554
    // Counts stored messages over all connections, so a message refused with 554 does not advance
    // it. With 2, the second stored message gets its 250 and then the connection closes; 0 never
    // matches, as counting starts at 1.
    int dropAfter = 0;            // after answering message n, the connection is closed
    // The message is stored before the connection closes, so Message(n) returns it although the
    // client saw no reply. Tested before dropAfter, so it wins when both name the same message.
    int silentAt = 0;             // message n is taken, then the connection closes without a reply
    bool requireAuth = false;     // MAIL FROM only after AUTH
};

class CSmtpPeer {
public:
    // The port, or 0 when the server did not come up.
    int Start(const CSmtpPeerOptions& options = CSmtpPeerOptions()) {
        WriteWholeFile(m_files.File("smtpd.py"), Script());
        CreateDirectory(m_files.File("received"), nullptr);
        // The order must match the unpacking of sys.argv at the top of the script: ten texts from
        // the port file to refuseData, then the two numbers and the flag. Unused options are
        // passed as empty strings to keep the later ones in place.
        CStringArray argv =
            Args({"/usr/bin/python3", m_files.File("smtpd.py"), m_files.File("port"), m_files.File("received"),
                  options.tls, TestCertificates().File("cert.pem"), TestCertificates().File("key.pem"), options.auth,
                  options.user, options.password, options.refuseRcpt, options.refuseData});
        CString number;
        number.Format("%d", options.dropAfter);
        argv.Add(number);
        number.Format("%d", options.silentAt);
        argv.Add(number);
        argv.Add(options.requireAuth ? "1" : "0");
        m_server = std::make_unique<CStartedProgram>(argv, m_files.File("smtpd.log"));
        if (!m_server->Started()) return 0;
        // Waits up to 400 times 50 ms, about 20 seconds, for the port file.
        for (int i = 0; i < 400; ++i) {
            // The script writes the number under another name and renames it, so a non-empty read
            // holds the whole port. The file outlives Stop(), so use a new object for each server.
            const std::string port = ReadWholeFile(m_files.File("port"));
            if (!port.empty()) return std::atoi(port.c_str());
            Sleep(50);
        }
        return 0;
    }
    void Stop() { m_server.reset(); }
    CString Received() const { return m_files.File("received"); }
    // The raw message n (from 1), empty when there is none.
    std::string Message(int n) const {
        CString name;
        name.Format("received/%05d.eml", n);
        // The text starts with one X-Envelope-To line per accepted recipient, which the script
        // puts before the message as sent.
        return ReadWholeFile(m_files.File(name));
    }
    int MessageCount() const {
        // Relies on numbering without gaps: a refused message uses up no number, so the first
        // missing file ends the count.
        int n = 0;
        while (!Message(n + 1).empty()) ++n;
        return n;
    }
    // How many connections the server took.
    int SessionCount() const {
        // Gets a line for each connection, also for one that never sends a message; a missing file
        // counts as 0.
        const std::string text = ReadWholeFile(m_files.File("port.sessions"));
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }
    std::string Log() const { return ReadWholeFile(m_files.File("smtpd.log")); }
    // Runs a Python snippet on message n with `msg` parsed (policy default); its output.
    std::string Inspect(int n, const char* code) const {
        CString name;
        name.Format("received/%05d.eml", n);
        // The snippet is appended at the top level of the script, so its first line must not be
        // indented, and it has to print what the test wants back.
        WriteWholeFile(
            m_files.File("inspect.py"),
            std::string("import sys, email\nfrom email import policy\n"
                        "msg = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=policy.default)\n") +
                code + "\n");
        RunTool(Args({"/usr/bin/python3", m_files.File("inspect.py"), m_files.File(name)}),
                m_files.File("inspect.out"));
        return ReadWholeFile(m_files.File("inspect.out"));
    }

private:
    // Each connection gets its own Handler, but the message count is shared by all of them. A
    // message is written as .tmp, renamed, and only then answered, so a client that has its 250
    // can count on the file being there.
    static std::string Script() {
        return R"PY(import asyncio, hmac, os, ssl, struct, sys
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword
port_file, folder, tls, cert, key, auth, user, password, refuse_rcpt, refuse_data = sys.argv[1:11]
drop_after, silent_at, require_auth = int(sys.argv[11]), int(sys.argv[12]), sys.argv[13] == '1'
count = 0
def context():
    c = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    c.load_cert_chain(cert, key)
    return c
def check(server, session, envelope, mechanism, data):
    ok = isinstance(data, LoginPassword) and data.login == user.encode() and data.password == password.encode()
    return AuthResult(success=ok, handled=False)
class Handler:
    async def auth_CRAM__MD5(self, server, args):
        challenge = b'<%s@127.0.0.1>' % os.urandom(8).hex().encode()
        answer = await server.challenge_auth(challenge)
        try:
            name, digest = answer.split(b' ', 1)
        except Exception:
            return AuthResult(success=False, handled=False)
        expected = hmac.new(password.encode(), challenge, 'md5').hexdigest().encode()
        return AuthResult(success=name == user.encode() and hmac.compare_digest(digest, expected), handled=False)
    async def auth_NTLM(self, server, args):
        # The user name of the client's type 3 message; the response itself is not checked.
        if len(args) < 2:
            await server.challenge_auth(b'')
        challenge = (b'NTLMSSP\x00' + struct.pack('<IHHII', 2, 0, 0, 48, 0x201) + os.urandom(8) + bytes(8) +
                     struct.pack('<HHI', 0, 0, 48))
        answer = await server.challenge_auth(challenge)
        try:
            length, _, offset = struct.unpack_from('<HHI', answer, 36)
            name = answer[offset:offset + length].decode('utf-16-le')
        except Exception:
            return AuthResult(success=False, handled=False)
        return AuthResult(success=answer[:12] == b'NTLMSSP\x00\x03\x00\x00\x00' and name == user, handled=False)
    async def handle_RCPT(self, server, session, envelope, address, options):
        if refuse_rcpt and address == refuse_rcpt:
            return '550 No such user here'
        envelope.rcpt_tos.append(address)
        return '250 OK'
    async def handle_DATA(self, server, session, envelope):
        global count
        data = envelope.original_content
        if refuse_data and refuse_data.encode() in data:
            return '554 Message refused'
        count += 1
        name = os.path.join(folder, '%05d.eml' % count)
        with open(name + '.tmp', 'wb') as f:
            f.write(b''.join(b'X-Envelope-To: ' + r.encode() + b'\r\n' for r in envelope.rcpt_tos) + data)
        os.rename(name + '.tmp', name)
        if count == silent_at:
            server.transport.close()
            return '451 never seen'
        if count == drop_after:
            await server.push('250 OK')
            server.transport.close()
        return '250 OK'
methods = {'LOGIN', 'PLAIN', 'CRAM-MD5', 'NTLM'}
offered = methods if auth == 'any' else set(auth.split())
kwargs = dict(auth_require_tls=False, auth_required=require_auth, auth_exclude_mechanism=list(methods - offered), authenticator=check,
              decode_data=False, enable_SMTPUTF8=True, data_size_limit=64 * 1024 * 1024)
if tls == 'starttls':
    kwargs['tls_context'] = context()
async def main():
    loop = asyncio.get_running_loop()
    def session():
        with open(port_file + '.sessions', 'a') as f:
            f.write('session\n')
        return SMTP(Handler(), **kwargs)
    server = await loop.create_server(session, '127.0.0.1', 0,
                                      ssl=context() if tls == 'implicit' else None)
    with open(port_file + '.tmp', 'w') as f:
        f.write(str(server.sockets[0].getsockname()[1]))
    os.rename(port_file + '.tmp', port_file)
    await server.serve_forever()
asyncio.run(main())
)PY";
    }
    // Declared before m_server, so it is destroyed after it: the server has been ended before its
    // folder is removed.
    TempFolder m_files;
    std::unique_ptr<CStartedProgram> m_server;
};
