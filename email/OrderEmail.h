// EmailOrder: the e-mail of one order with one template, filled from the
// order's data, sent through the mailer and then noted on the order (memo
// comment, the message itself, the e-mail flag).
#pragma once

#include <functional>

#include "platform/CString.h"
#include "platform/odbc/Database.h"

class CDatabaseConnection;
class CEmailTemplate;
class CEmailTemplateStore;
struct CMailerSettings;

// One e-mail shown before it is sent ("Confirm email details to send"); the
// answer may change the recipient, the subject and a text message.
struct COrderEmailDraft {
    CString customerName;
    CString orderNumber;
    CString sendTo;
    CString subject;
    CString message;
    bool html = false;
    bool subjectEditable = false;
    bool messageEditable = false;
};
// True sends the draft as it then stands.
using OrderEmailConfirm = std::function<bool(COrderEmailDraft& draft)>;
// Lets the user edit a file with a program of their choice (setting: the stored choice's name, title: the
// chooser's caption); true when the file is to be read back.
using OrderEmailEditFile = std::function<bool(const CString& file, const char* setting, const char* title)>;

// One run of e-mails over orders: the templates' sending options, how an e-mail is shown and edited, and the
// orders (or orders and suppliers) a message was decided for, so that a run sends each at most once.
struct COrderEmailRun {
    explicit COrderEmailRun(CEmailTemplateStore& s) : store(s) {}
    CEmailTemplateStore& store;
    OrderEmailConfirm confirm;    // without one (batch runs) the e-mail goes without asking
    OrderEmailEditFile editFile;  // without one the message is not edited outside
    // A batch pause begins (its text and length in seconds); pump keeps the windows painting meanwhile.
    std::function<void(const CString& text, int seconds)> pauseStarts;
    std::function<void()> pump;
    CString sentKeys;  // "#nOrderSeq[supplier]#" of each order decided on
    // A batch run: the supplier messages and the account question are log lines, the question answered No.
    bool batch = false;
};

struct COrderEmailOutcome {
    bool attachmentsMade = true;  // false only when a report attachment could not be made
    bool sent = false;
    int mailerResult = 1;  // CMailer::Send's result when it was called
};

// The e-mail step for one order (sequence number orderSeq) with template t in
// run: the report attachment, the message edited, shown, paused before and
// sent. lineFilter: SQL of the caller's own that the order's lines are read
// with (in supplier mode one supplier's lines), its "?" bound to lineParams.
// useDelivery: recipient 0 takes the delivery address. connection: the
// caller's, else one of its own.
COrderEmailOutcome EmailOrder(long orderSeq, const CEmailTemplate& t, COrderEmailRun& run, const CString& lineFilter,
                              bool useDelivery, CDatabaseConnection* connection, const CDBParams& lineParams = {});

// The mailer's settings from switch M's bracketed parts: site, mail type, server, port, sender name, reply
// address, user name, password, connection type and SSL; numbers decimal, an empty one 0 (the connection
// type -1), an empty site the current one, an empty sender name or reply address the site's stored one.
CMailerSettings MailerSettingsOfSwitch(CString value);

// The included file's path with its placeholders filled from the order; empty
// when a filled value would name another folder (a "/", "\" or ".." taken
// from the order's data).
CString FillIncludedFilePath(const CString& path, const std::function<CString(const CString&)>& fill);
