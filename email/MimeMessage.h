// The MIME message the mailer sends: headers, a text or HTML part and file
// attachments, with the envelope's recipients.
#pragma once

#include <string>
#include <vector>

#include "platform/Collections.h"

// Recipient kinds.
enum : int { MIME_TO = 0, MIME_CC = 1, MIME_BCC = 2 };

struct CMailAddress {
    CString name;
    CString address;
};

// Splits a list at "," and ";" outside double quotes; each item is "address",
// "Name <address>" or "\"Name\" <address>". Empty items are skipped.
std::vector<CMailAddress> SplitAddressList(const CString& list);
// local@domain with no blank, control character or bracket.
bool IsValidMailAddress(const CString& address);
// RFC 2047 UTF-8 encoded words, folded, for text that is not plain ASCII or too long for one line.
CString EncodeHeaderWord(const CString& text);

class CMimeMessage {
public:
    void SetFrom(const CString& name, const CString& address);
    void SetReplyTo(const CString& name, const CString& address);
    void SetSubject(const CString& subject);
    // False (with Error() set) when an address of the list is not valid.
    bool AddRecipients(const CString& list, int kind);
    void SetMime(bool mime) { m_mime = mime; }
    void SetHtmlBody(const CString& html) { m_body = html, m_html = true; }
    void SetTextBody(const CString& text) { m_body = text, m_html = false; }
    // False (with Error() set) when the file cannot be read.
    bool AddAttachment(const CString& path);

    const CString& GetFromAddress() const { return m_from.address; }
    // Every To, CC and BCC address, for the envelope.
    CStringArray GetEnvelopeRecipients() const;
    const CString& Error() const { return m_error; }
    // The whole message with CR LF line ends; no BCC header.
    std::string Build() const;

private:
    CMailAddress m_from, m_replyTo;
    CString m_subject;
    std::vector<CMailAddress> m_recipients[3];
    CString m_body;
    bool m_html = false;
    bool m_mime = false;
    struct CAttachment {
        CString name;
        std::string data;
    };
    std::vector<CAttachment> m_attachments;
    CString m_error;
};
