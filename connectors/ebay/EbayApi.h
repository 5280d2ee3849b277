// The eBay Trading API client: its session values, the call path and the
// request texts of the sign-in calls (GetSessionID, FetchToken).
#pragma once

#include <ctime>
#include <string>

#include "connectors/ebay/EbayTransport.h"
#include "platform/CString.h"

// The session record a client is set up from.
struct CEbaySite {
    CString m_sDevId;
    CString m_sAppId;
    CString m_sCertId;
    CString m_sToken;
    int m_nOrderStatus = 10;
    int m_nSiteId = 0;
    time_t m_tCreateTimeFrom = 0;
    time_t m_tCreateTimeTo = 0;
    CString m_sVersion = "1349";
    CString m_sErrorLanguage = "en_US";
    bool m_bSandbox = false;
    bool m_bOverwriteOrders = false;
    bool m_bSellingManagerUpdates = false;
};

class CEbayApi : public CEbayTransport {
public:
    CEbayApi();
    ~CEbayApi() override;

    // Copies the record, picks the sandbox or production API host, reads the
    // page size and starts the request and reply logs afresh.
    void SetConnection(const CEbaySite& site);

    std::string BuildEnvelope(const std::string& body, const std::string& token);
    std::string BuildGetSessionIDRequest(const CString& ruName);
    std::string BuildFetchTokenRequest(const CString& sessionId);
    // "/wsapi?callname=...&siteid=...&appid=...&version=...&routing=default".
    std::string CallPath(const char* callName) const;
    // Sends a built request with the call's path and the empty SOAP action.
    bool SendCall(const char* callName, const std::string& request, std::string& reply);

    CString m_sDevId;
    CString m_sAppId;
    CString m_sCertId;
    CString m_sToken;
    int m_nOrderStatus = 10;
    int m_nSiteId = 0;
    time_t m_tCreateTimeFrom = 0;
    time_t m_tCreateTimeTo;
    CString m_sVersion = "1349";
    CString m_sErrorLanguage = "en_US";
    bool m_bSandbox = false;
    bool m_bOverwriteOrders = false;
    bool m_bSellingManagerUpdates = false;
    int m_nBucketSize = 100;
};
