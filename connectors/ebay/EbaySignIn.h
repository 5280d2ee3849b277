// The steps of the eBay sign-in: a session from GetSessionID, eBay's sign-in
// address for it, and one FetchToken poll for the token of the session.
#pragma once

#include "connectors/ebay/EbayApi.h"

// The session id of a GetSessionID call for the redirect name: 0, or -3 when
// the request could not be sent and -2 when the reply holds no session id
// (both logged).
long RequestEbaySignInSession(CEbayApi& api, const CString& ruName, CString& sessionId);
// One FetchToken call: true with the token and its expiry text when eBay has issued it.
bool PollEbaySignInToken(CEbayApi& api, const CString& sessionId, CString& token, CString& expiry);
// "https://" sign-in host "/ws/eBayISAPI.dll?SignIn&runame=...&SessID=...",
// both values percent-encoded so that no reply can change what is opened.
CString BuildEbaySignInAddress(bool sandbox, const CString& ruName, const CString& sessionId);
