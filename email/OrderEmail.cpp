// EmailOrder: the e-mail of one order with one template, filled from the
// order's data, sent through the mailer and then noted on the order.
#include "email/OrderEmail.h"

#include <cstdlib>
#include <cstring>

#include "core/CurrentSite.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/MainWindowGlobals.h"
#include "core/RunOptions.h"
#include "core/TextHelpers.h"
#include "database/BoundQuery.h"
#include "database/OrderDataHelpers.h"
#include "database/OwnConnection.h"
#include "database/SqlDialect.h"
#include "database/recordsets/CustomerAddressRecordset.h"
#include "email/EmailAttachment.h"
#include "email/EmailServerSettings.h"
#include "email/EmailTemplateStore.h"
#include "email/EmailTemplateTest.h"
#include "email/Mailer.h"
#include "platform/File.h"
#include "platform/Time.h"
#include "printing/OrderFieldValues.h"

namespace {
// Control runs through EmailOrder in a fixed order: skip check, order values, attachments,
// placeholder filling, duplicate check, recipient, outside editing, confirmation, pause, send and
// notes. A draft gathers the texts and the recipient on the way, while the caller's run object
// carries the callbacks and the keys of handled orders from one call to the next. Report files
// made for the message must stay on disk until the mailer has returned, so they are removed last.
// The helpers above EmailOrder do the single steps, and most of them answer a failure with an
// empty or unchanged text that lets EmailOrder choose what follows.
const char* const kFlagColumns[4] = {"bEmailSent", "bEmailFeedback", "bEmailExtra1", "bEmailExtra2"};
const CString kEditMarker = "[%EDIT%]";
constexpr int kMailerProductCode = 36;
constexpr int kAttachmentTries = 20;

// A message box, or in a batch run a log line.
void TellUser(const CString& text, bool batch) {
    // A message box waits for an answer, which would hold up a batch run, so the same text goes to
    // the log there.
    if (batch) theLog.AppendLogLine(text, false, true);
    else AfxMessageBox(text);
}

// The e-mail address of the supplier's one row; empty, after saying why, when
// there is no such row, more than one, or no address.
CString SupplierAddress(CDatabaseConnection& db, const CString& supplier, bool batch) {
    CTVLOAddress rows(&db.m_database);
    rows.m_strFilter = "sBuyerID = ? AND nType = ?";
    rows.m_params = {BoundText(supplier), BoundLong(CTVLOAddress::kSupplier)};
    CString message;
    if (!rows.Open() || rows.IsEOF()) {
        message.Format("The supplier (%s) can't be found", supplier.GetString());
        TellUser(message, batch);
        return "";
    }
    // The address is read before the count loop, because MoveNext leaves the first row and the
    // loop ends with no current row.
    CString address = rows.m_sEmail;
    long count = 0;
    for (; !rows.IsEOF(); rows.MoveNext()) ++count;
    if (count > 1) {
        message.Format("%ld suppliers called %s have been found; the email is sent only to a supplier found once.",
                       count, supplier.GetString());
        TellUser(message, batch);
        return "";
    }
    address.Trim();
    // An address of blanks counts as missing. The empty result leaves the draft without a
    // recipient, and EmailOrder sends nothing to an empty one.
    if (address.IsEmpty()) {
        message.Format("An email address can't be found for %s", supplier.GetString());
        TellUser(message, batch);
    }
    return address;
}

// The flag column's true value in the site's dialect.
CString SetFlagStatement(int flag) {
    // A column name can't be a bound parameter, so it is taken from the fixed table and only the
    // order number is bound. The index must be 0 to 3, which NoteSentEmail ensures.
    return SqlTrueValue(CString("UPDATE TOrder SET ") + kFlagColumns[flag] + " = -1 WHERE nOrderSeq = ?");
}

// Notes a sent e-mail on the order: the comment, the message itself, the flag.
void NoteSentEmail(long orderSeq, const CEmailTemplate& t, const CString& message,
                   const std::function<CString(const CString&)>& fill, CDatabaseConnection& db) {
    CString comment = t.AddToMemoText;
    comment.Trim();
    // The comment and the copy of the message are separate options: either, both or neither may be
    // added. A comment of blanks adds no note.
    if (t.AddToMemo && !comment.IsEmpty()) {
        comment = fill(comment);
        AppendOrderNote(orderSeq, comment, &db);
        theLog.AppendLogLine("'" + comment + "' added to order details", false, false);
    }
    if (t.AddToMemo2) {
        AppendOrderNote(orderSeq, "[[" + message + "]]", &db);
        theLog.AppendLogLine("The email has been added to order details", false, false);
    }
    if (t.SetFlagWhenSent) {
        // A number outside 0 to 3 falls back to 0: 2 gives bEmailExtra1, 7 gives bEmailSent.
        // EmailOrder's check before sending uses the same mapping, so the flag set here is the one
        // tested there.
        const int flag = t.ChckEmailBeforeSentNum >= 0 && t.ChckEmailBeforeSentNum < 4 ? t.ChckEmailBeforeSentNum : 0;
        ExecuteBound(db, SetFlagStatement(flag), {BoundLong(orderSeq)});
    }
}
// The report attachment of the order: made up to 20 times until its file is there. Empty when there is none
// (no template or label, or no file after the tries: the e-mail goes without it).
CString AttachReport(long orderSeq, const CString& orderNumber, const CEmailTemplate& t, const CString& lineFilter,
                     const CDBParams& lineParams, CDatabaseConnection& db, COrderEmailOutcome& outcome) {
    const bool labels = t.ReportType == EMAIL_REPORT_LABELS;
    for (int attempt = 0; attempt < kAttachmentTries; ++attempt) {
        CString path;
        // A refusal here is final and isn't tried again. It clears attachmentsMade, which makes
        // EmailOrder give up the e-mail, whereas an empty path or a file that never appears still
        // lets the message go without its report.
        if (!MakeEmailAttachment(orderSeq, orderNumber, t.ReportName, t.Format, path, t.ReportType, lineFilter, &db,
                                 lineParams)) {
            outcome.attachmentsMade = false;
            return "";
        }
        // Nothing to attach is not waited for.
        if (path.IsEmpty()) {
            theLog.AppendLogLine("The report of the email has not been made: the email goes without it", false, true);
            return "";
        }
        // Labels are returned at once without waiting for a file. A report whose file does not
        // appear is made again after a second, with a fresh path.
        if (labels || WaitForFile(path, 10, 200)) return path;
        Sleep(1000);
    }
    theLog.AppendLogLine("The report of the email can't be found: the email goes without it", false, true);
    return "";
}

// The text edited outside in a new file of the program folder (prefix, six unique characters, suffix), read
// back when the user finished with OK; the file is removed.
CString EditOutside(COrderEmailRun& run, const CString& text, const char* prefix, const char* suffix,
                    const char* setting, const char* title) {
    // The suffix length tells CreateUniqueFile how much follows the six X's, for example 5 for
    // ".html". The suffix stays at the end so that the file keeps its type.
    const CString file =
        CreateUniqueFile(GetProgramFilePath(CString(prefix) + "XXXXXX" + suffix), static_cast<int>(strlen(suffix)));
    if (file.IsEmpty() || !WriteFileText(file, text)) {
        if (!file.IsEmpty()) DeleteFile(file);
        // Without a working file the text comes back unedited and the e-mail carries on with it.
        return text;
    }
    // Starting from the original text means that a cancelled edit changes nothing.
    CString edited = text;
    if (run.editFile(file, setting, title)) edited = ReadFileText(file);
    DeleteFile(file);
    return edited;
}

// Base 10 is fixed, so "010" is 10 and not octal 8. The value for an empty part applies to an
// empty part only: text that starts with no number gives 0.
long DecimalPart(const CString& part, long empty) {
    return part.IsEmpty() ? empty : std::strtol(part.GetString(), nullptr, 10);
}

// The list is emptied as well, so a second call with it does nothing.
void DeleteMadeFiles(CStringArray& files) {
    for (int i = 0; i < files.GetSize(); ++i) DeleteFile(files[i]);
    files.RemoveAll();
}
}  // namespace

CMailerSettings MailerSettingsOfSwitch(CString value) {
    CString parts[10];
    // Each call is to take the next bracketed part off the front of value, so the position in the
    // array decides the meaning. The switch text was passed by value and the caller's copy keeps
    // its parts.
    for (CString& part : parts) part = SplitBracketPrefix(value);
    CMailerSettings s;
    s.site = parts[0].IsEmpty() ? GetCurrentSiteName() : parts[0];
    s.mailType = static_cast<int>(DecimalPart(parts[1], 0));
    s.host = parts[2];
    s.port = static_cast<int>(DecimalPart(parts[3], 0));
    s.senderName = parts[4];
    s.senderAddress = parts[5];
    // The stored settings are looked up by s.site, so the site must be settled first. Name and
    // address are replaced separately: one given in the switch is kept when only the other is
    // empty.
    if (s.senderName.IsEmpty() || s.senderAddress.IsEmpty()) {
        const CEmailServerSettings stored(s.site);
        if (s.senderName.IsEmpty()) s.senderName = stored.GetSenderName();
        if (s.senderAddress.IsEmpty()) s.senderAddress = stored.GetReplyAddress();
    }
    s.userName = parts[6];
    s.password = parts[7];
    s.connectionType = static_cast<int>(DecimalPart(parts[8], -1));
    s.ssl = static_cast<int>(DecimalPart(parts[9], 0));
    return s;
}

// Copies the path from left to right and replaces each closed token. Folders written in the
// template itself are allowed, since only filled values are checked. With "C:\Docs\[%X%].pdf" and
// the value A12 the result is "C:\Docs\A12.pdf", while the value "..\A12" gives an empty result.
CString FillIncludedFilePath(const CString& path, const std::function<CString(const CString&)>& fill) {
    CString filled;
    int at = 0;
    while (at < path.GetLength()) {
        const int open = path.Find("[%", at);
        // The search for the end starts behind the opening marker, so the "%" of "[%]" can't serve
        // both markers. A token that is never closed is copied as plain text.
        const int close = open < 0 ? -1 : path.Find("%]", open + 2);
        if (close < 0) {
            filled += path.Mid(at);
            break;
        }
        filled += path.Mid(at, open - at);
        // Both markers belong to the token: open at 8 and close at 11 give 5 characters, "[%X%]".
        const CString token = path.Mid(open, close + 2 - open);
        const CString value = fill(token);
        // The order's data names a file, never a folder.
        if (value != token && (value.FindOneOf("/\\") >= 0 || value.Find("..") >= 0)) return "";
        filled += value;
        // The scan continues behind the token, so a token inside a filled value is not filled
        // again.
        at = close + 2;
    }
    filled.Trim();
    return filled;
}

// A skipped, declined or failed e-mail returns with sent false. Exceptions are reported here and
// do not reach the caller, so a loop over orders can go on with the next one.
COrderEmailOutcome EmailOrder(long orderSeq, const CEmailTemplate& t, COrderEmailRun& run, const CString& lineFilter,
                              bool useDelivery, CDatabaseConnection* connection, const CDBParams& lineParams) {
    COrderEmailOutcome outcome;
    CEmailTemplateStore& store = run.store;
    CStringArray madeFiles;  // report files to remove once the e-mail is done
    try {
        g_nErrorCode = -1443;
        COwnConnection db(connection);
        if (!db->IsOpen()) return outcome;
        const int flag = t.ChckEmailBeforeSentNum >= 0 && t.ChckEmailBeforeSentNum < 4 ? t.ChckEmailBeforeSentNum : 0;
        if (t.CheckEmailBeforeSent) {
            // An order whose flag is set, or that has no sales source, is not sent.
            const CString column = kFlagColumns[flag];
            CString source;
            // A set flag leaves no matching row, so source stays empty just as with a blank sales
            // source. When QueryBound returns false the e-mail is not held back.
            if (QueryBound(*db,
                           "SELECT sSalesSource FROM TOrder WHERE nOrderSeq = ? AND (" + column + " = 0 OR " + column +
                               " IS NULL)",
                           {BoundLong(orderSeq)}, source) &&
                source.IsEmpty())
                return outcome;
        }
        COrderRecord record;
        CViewFieldList noViewFields;
        if (!LoadOrderFieldValues(orderSeq, record, g_nIncludeCountryPrintName, lineFilter, noViewFields, false,
                                  g_bEUFormatForAddresses, 0, t.Name, t.SendTo == EMAIL_SEND_TO_SUPPLIER,
                                  &db->m_database, lineParams, true))
            return outcome;

        COrderEmailDraft draft;
        draft.message = ReadFileText(t.MessageFile);
        draft.html = IsHtmlText(draft.message);
        // The lambda holds references and reads draft.html at each call, so the HTML test has to
        // come before its first use.
        const auto fill = [&](const CString& text) { return FillEmailTextForOrder(text, record, draft.html, &*db); };
        CString attachments;
        if (t.IncludeFile && !t.FileName.IsEmpty()) {
            const CString file = FillIncludedFilePath(t.FileName, fill);
            if (!file.IsEmpty()) attachments = "_-_" + file;
            else
                theLog.AppendLogLine(
                    "The included file of the email names a folder from the order's data: not sent "
                    "with it",
                    false, true);
        }
        if (t.IncludeReport) {
            const CString report = AttachReport(orderSeq, record.ORD_NUM, t, lineFilter, lineParams, *db, outcome);
            // Nothing has been added to madeFiles at this point, so returning here leaves no
            // listed file behind.
            if (!outcome.attachmentsMade) return outcome;
            if (!report.IsEmpty()) {
                // The attachments travel as one string with ";" between them: an included a.pdf
                // and a report b.pdf give "_-_a.pdf;b.pdf".
                attachments += (attachments.IsEmpty() ? "" : ";") + report;
                if (t.ReportType != EMAIL_REPORT_LABELS) madeFiles.Add(report);
            }
        }
        CString subject = t.Subject;
        // The marker counts only at the very start of the subject. It is cut off before filling,
        // so "[%EDIT%]Your order" goes on as "Your order".
        const bool editSubject = subject.Left(kEditMarker.GetLength()) == kEditMarker;
        if (editSubject) subject = subject.Mid(kEditMarker.GetLength());
        // A customer placeholder of a customer row the order lacks is a problem with the order's data.
        bool problem = false;
        // Only the subject and the message report a problem; texts filled through the lambda, such
        // as CC or the file path, do not.
        draft.subject = FillEmailTextForOrder(subject, record, draft.html, &*db, &problem);
        draft.message = FillEmailTextForOrder(draft.message, record, draft.html, &*db, &problem);
        draft.customerName = record.INV_CUST_NAME;
        draft.orderNumber = record.ORD_NUM;

        // One message per order, or per order and supplier, in a run.
        const CString supplier = record.ItemSupplier1.GetSize() > 0 ? record.ItemSupplier1[0] : CString();
        CString key;
        // Order 120 gives "#120#", or "#120ACME#" in supplier mode with supplier ACME. The closing
        // "#" keeps order 12 from being found in the key of order 120.
        key.Format("#%ld%s#", orderSeq, t.SendTo == EMAIL_SEND_TO_SUPPLIER ? supplier.GetString() : "");
        if (run.sentKeys.Find(key) >= 0) {
            DeleteMadeFiles(madeFiles);
            return outcome;
        }
        // The key is stored before the outcome is known, so a declined or failed e-mail is not
        // tried again in the same run.
        run.sentKeys += key;

        CString cc = t.CC, bcc = t.BCC;
        switch (t.SendTo) {
        case EMAIL_SEND_TO_TYPED: break;
        case EMAIL_SEND_TO_CC:
            // The CC list becomes the main recipient here, and cc is emptied so that the same
            // people are not addressed twice.
            draft.sendTo = RemoveSpaces(fill(t.CC));
            bcc = RemoveSpaces(fill(t.BCC));
            cc.Empty();
            break;
        case EMAIL_SEND_TO_SUPPLIER:
            draft.sendTo = SupplierAddress(*db, supplier, run.batch);
            cc = RemoveSpaces(fill(t.CC));
            bcc = RemoveSpaces(fill(t.BCC));
            break;
        default: draft.sendTo = useDelivery ? record.DEL_EMAIL : record.INV_EMAIL;
        }
        draft.sendTo.Trim();

        // An HTML message (any edit mode but 0) or a text one (the outside editor's mode) is edited outside.
        if (run.editFile && ((t.Edit != 0 && draft.html) || (t.Edit == 2 && !draft.html)))
            draft.message = EditOutside(run, draft.message, "_dwd", draft.html ? ".html" : ".txt", "EmailEditorSend",
                                        "Select program to edit email message");
        bool showDraft = false;
        if (editSubject) {
            // An HTML subject goes to the outside editor, when there is one. The subject of a text
            // message is edited in the confirmation instead.
            if (draft.html && run.editFile) {
                draft.subject = EditOutside(run, draft.subject, "_dsd", ".txt", "EmailSubjectEditorSend",
                                            "Select program to edit email subject");
                draft.subject.Trim();  // an editor's closing line break is no part of the subject
            } else if (!draft.html) {
                showDraft = true;
            }
        }
        // The typed address, every e-mail checked, a subject or message to edit: shown before sending.
        const bool typed = t.SendTo == EMAIL_SEND_TO_TYPED;
        showDraft = showDraft || typed || (store.Confirm && !typed) || t.Edit == 1;
        bool send = true;
        // This question takes the place of the confirmation: after Yes the draft goes out as it
        // stands, without a call of run.confirm.
        if (store.StopOnError && problem) {
            CString question;
            question.Format(
                "There is a problem with the person's account details.\n\nDo you want to send the email "
                "for '%s', with a subject of '%s', to '%s'?",
                draft.customerName.GetString(), draft.subject.GetString(), draft.sendTo.GetString());
            if (run.batch) {
                question.Replace("\n\n", " ");
                theLog.AppendLogLine(question + " No: not sent in a batch run", false, true);
                send = false;
            } else {
                send = AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
            }
        } else if (showDraft && run.confirm) {
            draft.subjectEditable = true;
            // Edit mode 1 changes a text message in the confirmation, while mode 2 has already
            // opened it in the outside editor.
            draft.messageEditable = !draft.html && (typed || t.Edit == 1);
            send = run.confirm(draft);
            draft.sendTo.Trim();
        } else if (typed) {
            // A typed address can only come from the confirmation, so without that callback there
            // is nobody to send to.
            send = false;
        }
        if (send && !draft.sendTo.IsEmpty()) {
            if (store.GetBatchPauseSeconds() > 0) {
                CString text;
                text.Format("Pausing sending emails for %ld seconds", static_cast<long>(store.NumSecondsToWait));
                theLog.AppendLogLine(text, false, false);
                if (run.pauseStarts) run.pauseStarts(text, store.NumSecondsToWait);
                store.WaitBetweenBatches(run.pump);
                // The counter rises with each sent e-mail and restarts here, so it holds the
                // number sent since the last pause.
                store.m_nEmailsSent = 0;
            }
            CMailerSettings settings;
            if (RunOptions.bOtherEmailSettings) settings = MailerSettingsOfSwitch(RunOptions.strEmailSettings);
            else settings.site = GetCurrentSiteName();
            settings.settingsProductCode = kMailerProductCode;
            CMailer mailer(settings);
            // The sender's name and address may hold tokens too. They are filled from this order
            // once the mailer has its settings.
            if (mailer.GetSenderName().Find("[%") >= 0) mailer.SetSenderName(fill(mailer.GetSenderName()));
            if (mailer.GetSenderAddress().Find("[%") >= 0) mailer.SetSenderAddress(fill(mailer.GetSenderAddress()));
            CMailMessage m;
            m.to = draft.sendTo;
            m.cc = cc;
            m.bcc = bcc;
            m.subject = draft.subject;
            m.body = draft.message;
            m.attachments = attachments;
            m.zipAttachments = t.ZipReport;
            outcome.mailerResult = mailer.Send(m);
            if (outcome.mailerResult == MAILER_SENT) {
                // This is set before the notes are written, so the caller learns that the e-mail
                // went out even when a note throws.
                outcome.sent = true;
                ++store.m_nEmailsSent;
                NoteSentEmail(orderSeq, t, draft.message, fill, *db);
            }
        }
    } catch (CException* e) {
        CString text;
        text.Format("%s (Error code: %ld)", e->GetErrorText().GetString(), static_cast<long>(g_nErrorCode));
        // The exception was caught by pointer and has to be released here, after its text has been
        // copied.
        e->Delete();
        ReportErrorText(text);
    } catch (...) {
        ReportCurrentException();
    }
    // This is also reached after an exception, so a failed send leaves no listed report file
    // behind.
    DeleteMadeFiles(madeFiles);
    return outcome;
}
