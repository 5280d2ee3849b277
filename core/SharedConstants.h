// Setting names shared by every program: the e-mail server settings (product
// code 17), the shop catalog queries of the e-mail setup, and the e-mail
// template settings (product code 36).
#pragma once

#include "platform/CString.h"

// E-mail server settings.
inline constexpr const char* EMAIL_SERVER_SECTION = "\\Email Server";
inline constexpr const char* EMAIL_TYPE = "EMailType";
inline constexpr const char* EMAIL_SMTP_HOST = "SMTPHost";
inline constexpr const char* EMAIL_SMTP_PORT = "SMTPPort";
// The next two (and "SSL") are followed directly by the site's name when the sender differs per site.
inline constexpr const char* EMAIL_SMTP_NAME = "SMTPName";
inline constexpr const char* EMAIL_SMTP_REPLY = "SMTPReply";
inline constexpr const char* EMAIL_LOG_INFO = "LogInfo";
inline constexpr const char* EMAIL_LOG_FILE = "LogFile";
inline constexpr const char* EMAIL_LOG_PER_DAY = "LogPerDay";
inline constexpr const char* EMAIL_LOG_VIEWER = "LogViewer";
inline constexpr const char* EMAIL_NEED_USER_NAME = "NeedUName";
inline constexpr const char* EMAIL_USER_NAME = "UserName";
// Stored with ScrambleTextReversed.
inline constexpr const char* EMAIL_PASSWORD = "Password";
inline constexpr const char* EMAIL_SAME_SETTINGS = "SameSettings";
inline constexpr const char* EMAIL_USE_DIFFERENT_SENDER = "UseDifferentSender";
inline constexpr const char* EMAIL_AUTHENTICATION_TYPE = "AuthenticationType";
inline constexpr const char* EMAIL_SSL = "SSL";
inline constexpr const char* EMAIL_SERVER_TEST_SEND = "TestSend";

// Sender details read from a shop catalog database.
inline constexpr const char* CATALOG_COMPANY_NAME_QUERY = "SELECT [Company Name] FROM [Setup]";
inline constexpr const char* CATALOG_EMAIL_ADDRESS_QUERY = "SELECT [Email Address] FROM [Setup]";

// E-mail template settings; per-template values take the template's number
// behind the name (TemplateValueName).
inline constexpr const char* EMAIL_TEMPLATES_SECTION = "\\Email Templates";
inline constexpr const char* TEMPLATE_COUNT = "NumTemplates";
inline constexpr const char* TEMPLATE_NAME = "Name";
inline constexpr const char* TEMPLATE_INCLUDE_REPORT = "IncludeReport";
inline constexpr const char* TEMPLATE_REPORT_NAME = "ReportName";
inline constexpr const char* TEMPLATE_FORMAT = "Format";
inline constexpr const char* TEMPLATE_ZIP_REPORT = "ZipReport";
inline constexpr const char* TEMPLATE_CC = "CC";
inline constexpr const char* TEMPLATE_BCC = "BCC";
inline constexpr const char* TEMPLATE_SUBJECT = "Subject";
inline constexpr const char* TEMPLATE_MESSAGE_FILE = "MessageFile";
inline constexpr const char* TEMPLATE_INCLUDE_FILE = "IncludeFile";
inline constexpr const char* TEMPLATE_FILE_NAME = "FileName";
inline constexpr const char* TEMPLATE_SAMPLE = "Sample";
inline constexpr const char* TEMPLATE_REPORT_TYPE = "ReportType";
inline constexpr const char* TEMPLATE_SEND_TO = "SendTo";
inline constexpr const char* TEMPLATE_EDIT = "Edit";
inline constexpr const char* TEMPLATE_ADD_TO_MEMO = "AddToMemo";
inline constexpr const char* TEMPLATE_ADD_TO_MEMO2 = "AddToMemo2";
inline constexpr const char* TEMPLATE_ADD_TO_MEMO_TEXT = "AddToMemoText";
inline constexpr const char* TEMPLATE_SET_FLAG_WHEN_SENT = "SetFlagWhenSent";
inline constexpr const char* TEMPLATE_CHECK_EMAIL_BEFORE_SENT = "CheckEmailBeforeSent";
inline constexpr const char* TEMPLATE_CHECK_EMAIL_FLAG_NUMBER = "ChckEmailBeforeSentNum";
inline constexpr const char* TEMPLATE_CONFIRM = "Confirm";
inline constexpr const char* TEMPLATE_STOP_ON_ERROR = "StopOnError";
inline constexpr const char* TEMPLATE_PAUSE_ON_SEND = "PauseOnSend";
inline constexpr const char* TEMPLATE_EMAILS_TO_WAIT_FOR = "NumEmailsToWaitFor";
inline constexpr const char* TEMPLATE_SECONDS_TO_WAIT = "NumSecondsToWait";
inline constexpr const char* EMAIL_TEMPLATE_TEST_SEND = "TestSend";
inline constexpr const char* TEMPLATE_EXTRA_TEMPLATES1 = "ExtraTemplates1";
inline constexpr const char* TEMPLATE_EXTRA_TEMPLATES2 = "ExtraTemplates2";
inline constexpr const char* TEMPLATE_PDF_WRITER = "PDFWriter";
// The "PDFWriter" command line when none is stored: the installed wkhtmltopdf.
inline constexpr const char* DEFAULT_PDF_WRITER = "wkhtmltopdf <FileName> <OutputFileName>";
inline constexpr const char* TEMPLATE_EMAIL_EDITOR = "EmailEditor";
inline constexpr const char* TEMPLATE_EMAIL_EDITOR_SEND = "EmailEditorSend";
inline constexpr const char* TEMPLATE_EMAIL_SUBJECT_EDITOR_SEND = "EmailSubjectEditorSend";

// Value name of one template's setting: the name followed by the zero-based
// template number ("Subject" and 12 give "Subject12").
CString TemplateValueName(const char* name, int templateNumber);
