// A page of the mailing-list sheet that is not built yet: it holds its place
// and says so; the selection goes on without its criteria.
#include "email/ui/MailingListPlaceholderPage.h"

#include "email/ui/MailingListSheetResources.h"

CMailingListPlaceholderPage::CMailingListPlaceholderPage(UINT templateId) : CPropertyPage(templateId) {
    RegisterMailingListSheetResources();
}
