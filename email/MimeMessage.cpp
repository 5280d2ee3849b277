// The MIME message the mailer sends: headers, a text or HTML part and file
// attachments, with the envelope's recipients.
#include "email/MimeMessage.h"

#include <cstring>
#include <ctime>
#include <random>

#include "core/FileHelpers.h"
#include "core/HttpRequest.h"
#include "platform/File.h"
#include "platform/Utf8.h"

namespace {

// Header lines stay far below the limit of 998 characters.
constexpr int kLongHeaderValue = 900;

// Header values never carry a line break of their own (no header injection).
CString HeaderValue(const CString& text) {
    CString value(text);
    // Joins the text around a break: "a\r\nBcc: b" becomes "aBcc: b" and stays within one header.
    value.Remove('\r');
    value.Remove('\n');
    return value;
}

bool IsAscii(const CString& text) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // as ASCII.
    for (int i = 0; i < text.GetLength(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    return true;
}

CString FormatAddress(const CMailAddress& item) {
    const CString name = HeaderValue(item.name);
    const CString address = HeaderValue(item.address);
    if (name.IsEmpty()) return address;
    // An encoded word must not stand inside quotes, so this case comes before the quoting below.
    if (!IsAscii(name) || name.GetLength() > kLongHeaderValue) return EncodeHeaderWord(name) + " <" + address + ">";
    if (name.FindOneOf("()<>[]:;@\\,.\"") < 0) return name + " <" + address + ">";
    CString quoted(name);
    // Backslashes are doubled first; in the other order the ones added before the quotes would be
    // doubled as well. The name a"b\c becomes a\"b\\c.
    quoted.Replace("\\", "\\\\");
    quoted.Replace("\"", "\\\"");
    return "\"" + quoted + "\" <" + address + ">";
}

// Writes the value unchanged, since callers pass folded values with "\r\n " inside. Text from
// outside must therefore go through HeaderValue before it is folded.
void AddHeader(std::string& out, const char* name, const CString& value) {
    out += name;
    out += ": ";
    out += value.GetString();
    out += "\r\n";
}

void AddAddressHeader(std::string& out, const char* name, const std::vector<CMailAddress>& list) {
    // With no addresses the header is left out altogether instead of being written empty.
    if (list.empty()) return;
    CString value;
    for (size_t i = 0; i < list.size(); ++i) {
        // A break followed by a space folds the header, so each address gets its own line and a
        // long list never makes one huge line.
        if (i) value += ",\r\n ";
        value += FormatAddress(list[i]);
    }
    AddHeader(out, name, value);
}

// Quoted-printable, lines of at most 76 characters, the text's own line ends kept as CR LF.
std::string QuotedPrintable(const CString& text) {
    std::string out;
    const std::string s = text.GetString();
    size_t lineLength = 0;
    auto put = [&](const std::string& piece) {
        // Stops at 75 to leave room for the "=" of the soft line break. A piece such as "=3D"
        // moves to the next line whole, as an escape must not be cut.
        if (lineLength + piece.size() > 75) {
            out += "=\r\n";
            lineLength = 0;
        }
        out += piece;
        lineLength += piece.size();
    };
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\r' || c == '\n') {
            // A CR LF pair counts as one break; a lone CR or LF also comes out as CR LF.
            if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            out += "\r\n";
            lineLength = 0;
            continue;
        }
        // A space or tab at the end of a line could be stripped in transport, so there it is
        // written as =20 or =09.
        const bool atLineEnd = i + 1 == s.size() || s[i + 1] == '\r' || s[i + 1] == '\n';
        if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !atLineEnd)) {
            put(std::string(1, static_cast<char>(c)));
        } else {
            char hex[4];
            snprintf(hex, sizeof hex, "=%02X", c);
            put(hex);
        }
    }
    return out;
}

std::string Base64Lines(const std::string& data) {
    const std::string encoded = Base64Encode(reinterpret_cast<const unsigned char*>(data.data()), data.size());
    std::string out;
    // Two characters of line end per 76 encoded ones make one extra per 38; the 2 covers the last,
    // shorter line.
    out.reserve(encoded.size() + encoded.size() / 38 + 2);
    for (size_t at = 0; at < encoded.size(); at += 76) {
        out.append(encoded, at, 76);
        out += "\r\n";
    }
    return out;
}

CString ContentTypeOf(const CString& name) {
    CString extension;
    // Only the part after the last dot counts, so "list.csv.ZIP" is a zip file. A name without a
    // dot gets the general binary type at the end.
    const int dot = name.ReverseFind('.');
    if (dot >= 0) extension = name.Mid(dot + 1);
    extension.MakeLower();
    if (extension == "pdf") return "application/pdf";
    if (extension == "htm" || extension == "html") return "text/html";
    if (extension == "txt" || extension == "log") return "text/plain";
    if (extension == "csv") return "text/csv";
    if (extension == "zip") return "application/zip";
    return "application/octet-stream";
}

// A header parameter ("; name=..."), on a folded line of its own. A short
// printable ASCII value without quotes or backslashes stays a quoted string;
// any other value is percent-encoded UTF-8 (RFC 2231), cut into numbered
// pieces that keep every line short and never split an escape.
CString HeaderParameter(const char* name, const CString& value) {
    constexpr int kPieceLength = 60;
    const CString text = HeaderValue(value);
    // An empty value counts as plain and gives name="".
    bool plain = text.GetLength() <= kPieceLength;
    for (int i = 0; i < text.GetLength() && plain; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        plain = c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
    }
    if (plain) return CString(";\r\n ") + name + "=\"" + text + "\"";
    // The character set prefix belongs to the first piece alone. Its 7 characters count towards
    // the limit, which leaves 53 for the value.
    std::vector<CString> pieces(1, CString("UTF-8''"));
    const std::string s = text.GetString();
    for (size_t at = 0; at < s.size();) {
        // Takes a whole UTF-8 character at a time: "é" becomes %C3%A9, and its 6 characters stay
        // in one piece.
        const size_t length = Utf8SequenceLength(s, at);
        CString encoded;
        for (size_t i = at; i < at + length && i < s.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            // attribute-char: printable ASCII less specials, "*", "'" and "%".
            if (c > 0x20 && c < 0x7f && !strchr("()<>@,;:\\\"/[]?=*'%", c)) {
                encoded += static_cast<char>(c);
            } else {
                char hex[4];
                snprintf(hex, sizeof hex, "%%%02X", c);
                encoded += hex;
            }
        }
        if (pieces.back().GetLength() + encoded.GetLength() > kPieceLength) pieces.emplace_back();
        pieces.back() += encoded;
        at += length;
    }
    CString out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        CString piece;
        // A single piece gets no number (name*=); several are numbered from 0 (name*0*=, name*1*=)
        // so that the reader can put them together in order.
        if (pieces.size() == 1) piece.Format(";\r\n %s*=%s", name, (const char*)pieces[i]);
        else piece.Format(";\r\n %s*%d*=%s", name, static_cast<int>(i), (const char*)pieces[i]);
        out += piece;
    }
    return out;
}

CString RandomHex(int bytes) {
    static std::random_device device;
    // Seeded once and shared by all calls, so successive values differ within a run. Each byte
    // gives two digits: 12 bytes make 24 characters.
    static std::mt19937_64 engine(device());
    CString out;
    for (int i = 0; i < bytes; ++i) {
        CString two;
        two.Format("%02x", static_cast<unsigned>(engine() & 0xff));
        out += two;
    }
    return out;
}

CString DateHeader() {
    // The header needs English names whatever the locale, so they are not taken from strftime.
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds. The sign is split off before the division, so -19800 gives -330
    // minutes and is written as -0530.
    const long offset = local.tm_gmtoff / 60;
    const long magnitude = offset < 0 ? -offset : offset;
    CString date;
    date.Format("%s, %d %s %04d %02d:%02d:%02d %c%02ld%02ld", days[local.tm_wday], local.tm_mday, months[local.tm_mon],
                local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec, offset < 0 ? '-' : '+', magnitude / 60,
                magnitude % 60);
    return date;
}

}  // namespace

CString EncodeHeaderWord(const CString& text) {
    const CString value = HeaderValue(text);
    // Plain ASCII stays as it is unless it would make a line too long.
    if (IsAscii(value) && value.GetLength() <= kLongHeaderValue) return value;
    // Words of at most 45 bytes (75 characters encoded), never splitting a character.
    const std::string s = value.GetString();
    CString out;
    size_t at = 0;
    while (at < s.size()) {
        size_t end = at;
        while (end < s.size()) {
            const size_t length = Utf8SequenceLength(s, end);
            // 45 bytes encode to 60 Base64 characters without padding; with the 12 characters
            // around them a word takes 72.
            if (end + length - at > 45) break;
            end += length;
        }
        // Takes at least one byte, so the loop moves on even if no sequence fits.
        if (end == at) end = at + 1;
        if (!out.IsEmpty()) out += "\r\n ";
        out += "=?UTF-8?B?";
        out += Base64Encode(reinterpret_cast<const unsigned char*>(s.data() + at), end - at).c_str();
        out += "?=";
        at = end;
    }
    return out;
}

std::vector<CMailAddress> SplitAddressList(const CString& list) {
    std::vector<CString> items;
    CString item;
    bool quoted = false;
    for (int i = 0; i < list.GetLength(); ++i) {
        const char c = list[i];
        // Separators inside quotes belong to the name, so "Sales, North" <x>; y gives two items,
        // not three. The quote itself is kept here and taken off further down.
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == ',' || c == ';')) {
            items.push_back(item);
            item.Empty();
        } else {
            item += c;
        }
    }
    // The last item has no separator after it; empty items, as from "a;;b", are dropped in the
    // next loop.
    items.push_back(item);
    std::vector<CMailAddress> out;
    for (CString& text : items) {
        text.Trim();
        if (text.IsEmpty()) continue;
        CMailAddress address;
        const int open = text.ReverseFind('<');
        if (open >= 0 && text.Right(1) == ">") {
            // Cuts off both angle brackets: in "N <x>" the bracket is at 2 and the length is 5, so
            // 5 - 2 - 2 = 1 character is taken.
            address.address = text.Mid(open + 1, text.GetLength() - open - 2).Trim();
            address.name = text.Left(open).Trim();
            if (address.name.GetLength() >= 2 && address.name[0] == '"' && address.name.Right(1) == "\"")
                address.name = address.name.Mid(1, address.name.GetLength() - 2);
            address.name.Replace("\\\"", "\"");
        } else {
            address.address = text;
        }
        out.push_back(address);
    }
    return out;
}

bool IsValidMailAddress(const CString& address) {
    // A missing "@" gives -1 and a leading one 0, so a single test rejects both; the second test
    // demands a domain.
    const int at = address.ReverseFind('@');
    if (at <= 0 || at == address.GetLength() - 1) return false;
    for (int i = 0; i < address.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(address[i]);
        if (c <= ' ' || c == 0x7f || c == '<' || c == '>' || c == '(' || c == ')' || c == ',' || c == ';' || c == '"' ||
            c == '\\' || c == '[' || c == ']')
            return false;
    }
    // The domain must not start with a dot but needs none, so a plain host name passes. The last
    // "@" must also be the first, which rules out a second one.
    return address.Mid(at + 1).Find('.') != 0 && address.Find('@') == at;
}

void CMimeMessage::SetFrom(const CString& name, const CString& address) {
    m_from = {HeaderValue(name), HeaderValue(address).Trim()};
}

void CMimeMessage::SetReplyTo(const CString& name, const CString& address) {
    m_replyTo = {HeaderValue(name), HeaderValue(address).Trim()};
}

void CMimeMessage::SetSubject(const CString& subject) { m_subject = HeaderValue(subject); }

bool CMimeMessage::AddRecipients(const CString& list, int kind) {
    // The kind is used as the index into m_recipients, so it is checked before anything is stored.
    if (kind < MIME_TO || kind > MIME_BCC) return false;
    bool ok = true;
    for (const CMailAddress& item : SplitAddressList(list)) {
        if (!IsValidMailAddress(item.address)) {
            // One bad address does not stop the others: the valid ones are still added although
            // the result is false, and m_error names the last bad one.
            m_error = "Invalid e-mail address: " + HeaderValue(item.address);
            ok = false;
            continue;
        }
        m_recipients[kind].push_back(item);
    }
    return ok;
}

bool CMimeMessage::AddAttachment(const CString& path) {
    CAttachment attachment;
    attachment.name = GetFileNameFromPath(path);
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) {
        m_error = "Can't read the attachment " + path;
        return false;
    }
    const ULONGLONG length = file.GetLength();
    attachment.data.resize(static_cast<size_t>(length));
    // An empty file skips the read and is attached with no data. The attachment joins the list
    // only after a full read, so a failure leaves the list as it was.
    if (length && file.Read(attachment.data.data(), static_cast<UINT>(length)) != length) {
        m_error = "Can't read the attachment " + path;
        return false;
    }
    m_attachments.push_back(std::move(attachment));
    m_mime = true;
    return true;
}

CStringArray CMimeMessage::GetEnvelopeRecipients() const {
    CStringArray out;
    // Takes all kinds, Bcc included, and does not merge repeats: an address in both To and Cc
    // appears twice.
    for (const auto& list : m_recipients)
        for (const CMailAddress& item : list) out.Add(item.address);
    return out;
}

// Writes the whole message as text with CR LF line ends: common headers first, then either the
// body alone or a multipart with the body and each attachment. Bcc recipients get no header; they
// are found only in GetEnvelopeRecipients. Each call makes a new date, Message-ID and boundary, so
// two calls give different text; keep the result if the same message is needed again.
std::string CMimeMessage::Build() const {
    std::string out;
    AddHeader(out, "From", FormatAddress(m_from));
    if (!m_replyTo.address.IsEmpty()) AddHeader(out, "Reply-To", FormatAddress(m_replyTo));
    AddAddressHeader(out, "To", m_recipients[MIME_TO]);
    AddAddressHeader(out, "Cc", m_recipients[MIME_CC]);
    AddHeader(out, "Subject", EncodeHeaderWord(m_subject));
    AddHeader(out, "Date", DateHeader());
    const CString address = m_from.address;
    const int at = address.ReverseFind('@');
    // A sender address without "@" still gives a complete Message-ID, with localhost as its
    // domain.
    const CString domain = at >= 0 ? address.Mid(at + 1) : CString("localhost");
    CString messageId;
    messageId.Format("<%s.%ld@%s>", (const char*)RandomHex(12), (long)time(nullptr), (const char*)domain);
    AddHeader(out, "Message-ID", messageId);
    AddHeader(out, "MIME-Version", "1.0");
    const CString bodyType = m_html ? "text/html; charset=utf-8" : "text/plain; charset=utf-8";
    if (m_attachments.empty()) {
        AddHeader(out, "Content-Type", bodyType);
        AddHeader(out, "Content-Transfer-Encoding", "quoted-printable");
        out += "\r\n";
        out += QuotedPrintable(m_body);
        out += "\r\n";
        return out;
    }
    // "=_" cannot occur in quoted-printable text, where "=" is followed by hex digits or a line
    // break, nor in Base64, so no part can contain the boundary. Its 39 characters are short
    // enough for HeaderParameter to write it as one quoted string.
    const CString boundary = "=_tvlo_" + RandomHex(16);
    AddHeader(out, "Content-Type", "multipart/mixed" + HeaderParameter("boundary", boundary));
    out += "\r\nThis is a message in MIME format.\r\n";
    // The leading line break belongs to the separator, so the body needs no line end of its own
    // before it.
    const std::string separator = "\r\n--" + std::string(boundary.GetString()) + "\r\n";
    out += separator;
    AddHeader(out, "Content-Type", bodyType);
    AddHeader(out, "Content-Transfer-Encoding", "quoted-printable");
    out += "\r\n";
    out += QuotedPrintable(m_body);
    for (const CAttachment& attachment : m_attachments) {
        out += separator;
        AddHeader(out, "Content-Type", ContentTypeOf(attachment.name) + HeaderParameter("name", attachment.name));
        AddHeader(out, "Content-Transfer-Encoding", "base64");
        AddHeader(out, "Content-Disposition", "attachment" + HeaderParameter("filename", attachment.name));
        out += "\r\n";
        out += Base64Lines(attachment.data);
    }
    // The two extra dashes mark the end of the last part; without them the multipart would count
    // as cut off.
    out += "\r\n--" + std::string(boundary.GetString()) + "--\r\n";
    return out;
}
