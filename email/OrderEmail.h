// EmailOrder: the e-mail of one order with one template, filled from the
// order's data, sent through the mailer and then noted on the order (memo
// comment, the message itself, the e-mail flag).
#pragma once

#include <functional>

#include "platform/CString.h"

class CDatabaseConnection;
class CEmailTemplate;
class CEmailTemplateStore;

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

struct COrderEmailOutcome {
    bool attachmentsMade = true;  // false only when a report attachment could not be made
    bool sent = false;
    int mailerResult = 1;  // CMailer::Send's result when it was called
};

// The e-mail step for one order (sequence number orderSeq) with template t and
// the sending options of store. lineFilter: SQL of the caller's own that the
// order's lines are read with. useDelivery: recipient 0 takes the delivery
// address. confirm: how the draft is shown; without one (batch runs) the
// e-mail goes without asking. connection: the caller's, else one of its own.
COrderEmailOutcome EmailOrder(long orderSeq, const CEmailTemplate& t, CEmailTemplateStore& store,
                              const CString& lineFilter, bool useDelivery, CDatabaseConnection* connection,
                              const OrderEmailConfirm& confirm);

// The included file's path with its placeholders filled from the order; empty
// when a filled value would name another folder (a "/", "\" or ".." taken
// from the order's data).
CString FillIncludedFilePath(const CString& path, const std::function<CString(const CString&)>& fill);
