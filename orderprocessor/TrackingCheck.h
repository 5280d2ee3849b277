// The courier tracking check of a rule with a delivery check: the order's tracking page fetched and read by
// its layout, the delivery details noted and stored in the order's custom values C21 to C25.
#pragma once

#include "database/DatabaseConnection.h"
#include "orderprocessor/DeliveryRuleRecord.h"

struct TrackingCheckSettings {
    CString website;   // address template of the first page
    CString website2;  // address template of the consignment page
    // Text looked for anywhere in an address that selects the UK Mail, City Link or DPD layout.
    CString ukMailAddress;
    CString cityLinkAddress;
    CString dpdAddress;
    int waitSeconds = 30;  // limit of one fetch
    int delaySeconds = 1;  // pause before a page is read
};

// The two templates with the layout addresses, limit and delay from "\TarvelloDelivery" (defaults when missing).
TrackingCheckSettings LoadTrackingCheckSettings(const CString& website, const CString& website2);

// True when the order counts as delivered. A fetch that passes its limit logs "Error contacting courier site."
// and sets stop.
bool CheckOrderDelivery(CDatabaseConnection& db, const TrackingCheckSettings& settings, const DeliveryRuleRecord& rule,
                        long orderSeq, const CString& orderId, bool& stop);

// Text for an address: every byte but letters, digits and "-._~" percent-encoded.
CString EncodeAddressValue(const CString& text);
