// The eBay Trading API client: its session values (from a site record or a
// connection text), the call path and the envelope and sign-in request texts.
#include "connectors/ebay/EbayApi.h"

#include "connectors/ebay/EbayDefinition.h"
#include "connectors/ebay/EbaySettings.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "platform/File.h"

// Prepares a client for eBay calls and wraps request bodies in the SOAP envelope they travel in. A
// connection text is parsed to a CEbayDefinition, turned into a CEbaySite by MakeEbaySite and
// handed to SetConnection, where the constructor taking a ready site joins the same path. The
// values copied there feed BuildEnvelope's credentials and CallPath's query, so a client has to be
// connected before it builds or sends a request. SendCall then joins a finished request to its
// path and passes it to the transport.
CEbayApi::CEbayApi() : CEbayTransport(false), m_tCreateTimeTo(time(nullptr)) {}

CEbayApi::CEbayApi(const CEbaySite& site, bool verbose, int customSkuToUse, bool uniqueOrderId)
    : CEbayTransport(verbose), m_tCreateTimeTo(time(nullptr)) {
    // The order-file choices are not part of the site record, and SetConnection leaves them
    // untouched.
    m_nCustomSkuToUse = customSkuToUse;
    m_bUniqueOrderId = uniqueOrderId;
    SetConnection(site);
}

CEbayApi::CEbayApi(const CString& connectionText, bool verbose, int customSkuToUse, bool uniqueOrderId)
    : CEbayTransport(verbose), m_tCreateTimeTo(time(nullptr)) {
    m_nCustomSkuToUse = customSkuToUse;
    m_bUniqueOrderId = uniqueOrderId;
    try {
        g_nErrorCode = -14105;
        CEbayDefinition definition;
        definition.Read(connectionText);
        const CEbaySite site = MakeEbaySite(definition);
        if (verbose) theLog.AppendLogLine("Ebay: Updating order details.", false, false);
        SetConnection(site);
    } catch (...) {
        // The constructor still completes after a failure here. If the text could not be read,
        // SetConnection has not run, so the token and credentials are empty.
        ReportCurrentException();
    }
}

CEbayApi::~CEbayApi() = default;

CEbaySite MakeEbaySite(const CEbayDefinition& definition) {
    const CEbayCredentials set = GetEbayCredentials(definition.m_bSandbox != 0);
    // Version and error language are not set below, so they keep the record's defaults, "1349" and
    // "en_US".
    CEbaySite site;
    site.m_sDevId = set.m_sDevId;
    site.m_sAppId = set.m_sAppId;
    site.m_sCertId = set.m_sCertId;
    site.m_sToken = definition.m_strToken;
    site.m_nOrderStatus = 10;
    site.m_nSiteId = definition.m_nSiteId;
    site.m_tCreateTimeFrom = 0;
    site.m_tCreateTimeTo = time(nullptr);
    site.m_bSandbox = definition.m_bSandbox != 0;
    site.m_bOverwriteOrders = definition.m_bOverwrite != 0;
    site.m_bSellingManagerUpdates = definition.m_bSellingManager != 0;
    return site;
}

void CEbayApi::SetConnection(const CEbaySite& site) {
    try {
        // The code moves on before each stage: -14101 for copying the values, -14102 for the page
        // size, -14103 for the log files. An error is therefore reported while the code of its own
        // stage is current.
        g_nErrorCode = -14101;
        m_sDevId = site.m_sDevId;
        m_sAppId = site.m_sAppId;
        m_sCertId = site.m_sCertId;
        m_sToken = site.m_sToken;
        m_nOrderStatus = site.m_nOrderStatus;
        m_nSiteId = site.m_nSiteId;
        m_tCreateTimeFrom = site.m_tCreateTimeFrom;
        m_tCreateTimeTo = site.m_tCreateTimeTo;
        m_sVersion = site.m_sVersion;
        m_sErrorLanguage = site.m_sErrorLanguage;
        m_bSandbox = site.m_bSandbox;
        m_bOverwriteOrders = site.m_bOverwriteOrders;
        m_bSellingManagerUpdates = site.m_bSellingManagerUpdates;
        // The host is worked out once from the flag just copied. Changing m_bSandbox later does
        // not move the client to the other host; SetConnection has to run again.
        m_strHost = GetEbayApiHost(m_bSandbox).str();
        g_nErrorCode = -14102;
        CRegistryKey key;
        m_nBucketSize = key.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayOrderBucketSize", 100);
        // Writing the value back leaves a visible setting in the registry even when none was
        // there: a first run reads the default 100 and stores 100.
        key.WriteInt(REG_PRODUCT_TVLO, "\\TVLO", "EbayOrderBucketSize", m_nBucketSize);
        g_nErrorCode = -14103;
        DeleteFile(GetProgramFilePath("EbaySent.xml"));
        DeleteFile(GetProgramFilePath("EbayReceived.xml"));
    } catch (...) {
        ReportCurrentException();
    }
}

std::string CEbayApi::BuildEnvelope(const std::string& body, const std::string& token) {
    std::string xml;
    try {
        g_nErrorCode = -14104;
        xml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        xml +=
            "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
            "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:ns1=\"urn:ebay:apis:eBLBaseComponents\">\n";
        xml += "<SOAP-ENV:Header>\n<ns1:RequesterCredentials>\n";
        // The sign-in requests pass an empty token, since they are made to obtain one, and the
        // element is then left out entirely.
        if (!token.empty()) xml += "<ns1:eBayAuthToken>" + EscapeXmlEntities(token) + "</ns1:eBayAuthToken>\n";
        xml += "<ns1:Credentials>\n";
        xml += "<ns1:AppId>" + EscapeXmlEntities(m_sAppId.str()) + "</ns1:AppId>\n";
        xml += "<ns1:DevId>" + EscapeXmlEntities(m_sDevId.str()) + "</ns1:DevId>\n";
        xml += "<ns1:AuthCert>" + EscapeXmlEntities(m_sCertId.str()) + "</ns1:AuthCert>\n";
        xml += "</ns1:Credentials>\n</ns1:RequesterCredentials>\n</SOAP-ENV:Header>\n<SOAP-ENV:Body>\n";
        // The body goes in as it stands, so whoever builds it must already have escaped its values
        // and ended it with a line break.
        xml += body;
        xml += "</SOAP-ENV:Body>\n</SOAP-ENV:Envelope>";
    } catch (...) {
        ReportCurrentException();
    }
    return xml;
}

std::string CEbayApi::BuildGetSessionIDRequest(const CString& ruName) {
    std::string body = "<GetSessionIDRequest xmlns=\"urn:ebay:apis:eBLBaseComponents\">\n";
    // The version is fixed text here and in BuildFetchTokenRequest, while CallPath sends
    // m_sVersion. Moving to another version means changing all of these.
    body += "<ErrorLanguage>en_US</ErrorLanguage>\n<Version>1349</Version>\n";
    body += "<RuName>" + EscapeXmlEntities(ruName.str()) + "</RuName>\n</GetSessionIDRequest>\n";
    return BuildEnvelope(body, std::string());
}

std::string CEbayApi::BuildFetchTokenRequest(const CString& sessionId) {
    std::string body = "<FetchTokenRequest xmlns=\"urn:ebay:apis:eBLBaseComponents\">\n";
    body += "<ErrorLanguage>en_US</ErrorLanguage>\n<Version>1349</Version>\n";
    body += "<SessionID>" + EscapeXmlEntities(sessionId.str()) + "</SessionID>\n</FetchTokenRequest>\n";
    return BuildEnvelope(body, std::string());
}

std::string CEbayApi::CallPath(const char* callName) const {
    CString path;
    // For CompleteSale on site 3 the path begins "/wsapi?callname=CompleteSale&siteid=3&appid=".
    // The two text values are percent-encoded; callName is not, so it must be a plain call name.
    path.Format("/wsapi?callname=%s&siteid=%d&appid=%s&version=%s&routing=default", callName, m_nSiteId,
                PercentEncode(m_sAppId), PercentEncode(m_sVersion));
    return path.str();
}

bool CEbayApi::SendCall(const char* callName, const std::string& request, std::string& reply) {
    return SendRequest(request, reply, "SOAPAction: \"\"", CallPath(callName));
}
