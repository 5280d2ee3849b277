// Installs the template editor and the template test behind the options
// page's "&New", "&Edit" and "Test &Send", and the order filling of sender values.
#include "email/ui/EmailTemplateWindows.h"

#include "email/EmailTemplateTest.h"
#include "email/SenderPlaceholders.h"
#include "email/ui/EmailCustomersPage.h"
#include "email/ui/EmailTemplateDlg.h"
#include "email/ui/TestEmailTemplateDlg.h"

namespace {
bool EditEmailTemplate(CWnd* parent, CEmailTemplate& t) {
    CEmailTemplateDlg dlg(t, parent);
    if (dlg.DoModal() != IDOK) return false;
    dlg.CopyTo(t);
    return true;
}
}  // namespace

void InstallEmailTemplateWindows() {
    SetEmailTemplateEditor(EditEmailTemplate);
    SetEmailTemplateTester(RunEmailTemplateTest);
    SetOrderDocumentFiller(FillEmailTextForEmptyOrder);
}
