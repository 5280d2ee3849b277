// The mailing-list sheet: the pages of the selection criteria, the options
// and the preview, shown inside the mailing-list dialog.
#pragma once

#include "email/ui/AdditionalSettings.h"
#include "email/ui/MailingListOrderDetails.h"
#include "email/ui/MailingListPreview.h"
#include "email/ui/ProductWildcard.h"
#include "platform/ui/PropertySheet.h"
#include "views/ui/LocationWildcard.h"
#include "views/ui/SimpleMailingList.h"

class COurMLPages : public CPropertySheet {
public:
    COurMLPages();

    // Every page that keeps settings writes them.
    void SaveAllPages();
    // Makes the preview page active and shows the list on it.
    void ShowPreview(const CMailingListRows& rows, const CString& description);
    // The criteria of the pages for the list's selection; mainValid is false
    // when the main page rejected its values.
    MailingListCriteria GetCriteria(const CDatabase& db);
    MailingListOrderFilter GetOrderFilter();

    CSimpleMailingList m_main;
    CProductWildcard m_product;
    CLocationWildcard m_location;
    COrderDetails m_orderDetails;
    CAdditionalSettings m_options;
    CPreviewList m_preview;
};
