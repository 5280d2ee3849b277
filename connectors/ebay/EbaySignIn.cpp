// The steps of the eBay sign-in: a session from GetSessionID, eBay's sign-in
// address for it, and one FetchToken poll for the token of the session.
#include "connectors/ebay/EbaySignIn.h"

#include <vector>

#include "connectors/ebay/EbaySettings.h"
#include "core/ErrorReport.h"
#include "core/Log.h"

namespace {
CString FirstElement(CEbayApi& api, std::string reply, const char* tag) {
    std::vector<std::string> attributes;
    return CString(api.GetXmlElements(reply, tag, attributes, 0, false));
}
}  // namespace

long RequestEbaySignInSession(CEbayApi& api, const CString& ruName, CString& sessionId) {
    long error = 0;
    sessionId.Empty();
    try {
        g_nErrorCode = -14121;
        std::string reply;
        if (!api.SendCall("GetSessionID", api.BuildGetSessionIDRequest(ruName), reply)) {
            error = -3;
        } else {
            sessionId = FirstElement(api, reply, "SessionID");
            sessionId.Trim();
            if (sessionId.IsEmpty()) error = -2;
        }
    } catch (...) {
        ReportCurrentException();
        error = -3;
    }
    if (error != 0) {
        CString line;
        line.Format("EbayAutoImport: Problems registering with Ebay. Error %ld", error);
        theLog.AppendLogLine(line, false, true);
    }
    return error;
}

bool PollEbaySignInToken(CEbayApi& api, const CString& sessionId, CString& token, CString& expiry) {
    try {
        g_nErrorCode = -14122;
        std::string reply;
        if (!api.SendCall("FetchToken", api.BuildFetchTokenRequest(sessionId), reply)) return false;
        CString received = FirstElement(api, reply, "eBayAuthToken");
        received.Trim();
        if (received.IsEmpty()) return false;
        token = received;
        expiry = FirstElement(api, reply, "HardExpirationTime");
        return true;
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}

CString BuildEbaySignInAddress(bool sandbox, const CString& ruName, const CString& sessionId) {
    CString address;
    address.Format("https://%s/ws/eBayISAPI.dll?SignIn&runame=%s&SessID=%s", GetEbaySignInHost(sandbox),
                   PercentEncode(ruName), PercentEncode(sessionId));
    return address;
}
