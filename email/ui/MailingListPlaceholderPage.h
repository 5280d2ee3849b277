// A page of the mailing-list sheet that is not built yet: it holds its place
// and says so; the selection goes on without its criteria.
#pragma once

#include "platform/ui/PropertyPage.h"

class CMailingListPlaceholderPage : public CPropertyPage {
public:
    explicit CMailingListPlaceholderPage(UINT templateId);
};
