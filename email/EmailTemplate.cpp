// One e-mail template: what is sent to a customer or supplier for an order.
#include "email/EmailTemplate.h"

#include "core/RegistryKey.h"
#include "core/SharedConstants.h"

namespace {
// Moves one e-mail template between its fields and the registry, one value per field, each stored
// under a name that TemplateValueName builds from a base name and the template's index. Read and
// Write mirror each other, so a field added to one needs the same name and kind of value in the
// other. The caller decides which indexes are in use, since no count is kept here.
const int kCode = REG_PRODUCT_TVLO;
const char* const kSection = EMAIL_TEMPLATES_SECTION;
}  // namespace

// Assigns every field, so nothing of the object's earlier content survives. An index with nothing
// stored does not fail: it yields empty texts, Format 1 and the other defaults given here.
void CEmailTemplate::Read(int i) {
    CRegistryKey reg;
    auto text = [&](const char* name, const CString& def) {
        return reg.ReadString(kCode, kSection, TemplateValueName(name, i), def);
    };
    auto number = [&](const char* name, int def) {
        return reg.ReadInt(kCode, kSection, TemplateValueName(name, i), def);
    };
    auto flag = [&](const char* name, bool def) {
        return reg.ReadBool(kCode, kSection, TemplateValueName(name, i), def);
    };
    Name = text(TEMPLATE_NAME, "");
    IncludeReport = flag(TEMPLATE_INCLUDE_REPORT, false);
    ReportName = text(TEMPLATE_REPORT_NAME, "");
    Format = number(TEMPLATE_FORMAT, 1);
    ZipReport = flag(TEMPLATE_ZIP_REPORT, false);
    CC = text(TEMPLATE_CC, "");
    BCC = text(TEMPLATE_BCC, "");
    Subject = text(TEMPLATE_SUBJECT, "");
    MessageFile = text(TEMPLATE_MESSAGE_FILE, "");
    IncludeFile = flag(TEMPLATE_INCLUDE_FILE, false);
    FileName = text(TEMPLATE_FILE_NAME, "");
    Sample = flag(TEMPLATE_SAMPLE, false);
    ReportType = number(TEMPLATE_REPORT_TYPE, 0);
    SendTo = number(TEMPLATE_SEND_TO, 0);
    Edit = number(TEMPLATE_EDIT, 0);
    AddToMemo = flag(TEMPLATE_ADD_TO_MEMO, false);
    AddToMemo2 = flag(TEMPLATE_ADD_TO_MEMO2, false);
    AddToMemoText = text(TEMPLATE_ADD_TO_MEMO_TEXT, "");
    // Has to be read before SetFlagWhenSent, which takes this field as its default. With a stored
    // check of true and no value for the other, both become true.
    CheckEmailBeforeSent = flag(TEMPLATE_CHECK_EMAIL_BEFORE_SENT, false);
    // Older settings have no value of their own: the check decides.
    SetFlagWhenSent = flag(TEMPLATE_SET_FLAG_WHEN_SENT, CheckEmailBeforeSent);
    ChckEmailBeforeSentNum = number(TEMPLATE_CHECK_EMAIL_FLAG_NUMBER, 0);
}

void CEmailTemplate::Write(int i) const {
    CRegistryKey reg;
    auto text = [&](const char* name, const CString& value) {
        reg.WriteString(kCode, kSection, TemplateValueName(name, i), value);
    };
    auto number = [&](const char* name, int value) {
        reg.WriteInt(kCode, kSection, TemplateValueName(name, i), value);
    };
    auto flag = [&](const char* name, bool value) { number(name, value ? 1 : 0); };
    text(TEMPLATE_NAME, Name);
    flag(TEMPLATE_INCLUDE_REPORT, IncludeReport);
    text(TEMPLATE_REPORT_NAME, ReportName);
    number(TEMPLATE_FORMAT, Format);
    flag(TEMPLATE_ZIP_REPORT, ZipReport);
    text(TEMPLATE_CC, CC);
    text(TEMPLATE_BCC, BCC);
    text(TEMPLATE_SUBJECT, Subject);
    text(TEMPLATE_MESSAGE_FILE, MessageFile);
    flag(TEMPLATE_INCLUDE_FILE, IncludeFile);
    text(TEMPLATE_FILE_NAME, FileName);
    flag(TEMPLATE_SAMPLE, Sample);
    number(TEMPLATE_REPORT_TYPE, ReportType);
    number(TEMPLATE_SEND_TO, SendTo);
    number(TEMPLATE_EDIT, Edit);
    flag(TEMPLATE_ADD_TO_MEMO, AddToMemo);
    flag(TEMPLATE_ADD_TO_MEMO2, AddToMemo2);
    text(TEMPLATE_ADD_TO_MEMO_TEXT, AddToMemoText);
    // Once this is written, the fallback in Read no longer applies: false saved beside a true
    // check stays false.
    flag(TEMPLATE_SET_FLAG_WHEN_SENT, SetFlagWhenSent);
    flag(TEMPLATE_CHECK_EMAIL_BEFORE_SENT, CheckEmailBeforeSent);
    number(TEMPLATE_CHECK_EMAIL_FLAG_NUMBER, ChckEmailBeforeSentNum);
}

// One number serves both switches: UseFlag(1) checks flag 1 and later sets flag 1. Only the object
// changes until Write stores it.
void CEmailTemplate::UseFlag(int flag) {
    CheckEmailBeforeSent = true;
    SetFlagWhenSent = true;
    ChckEmailBeforeSentNum = flag;
}
