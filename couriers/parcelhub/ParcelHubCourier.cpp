// The ParcelHub courier (id 14): books one shipment per order over the
// service's REST paths with XML bodies, writes its label image, cancels by
// deleting the shipment and keeps the ParcelHub services of the courier list
// in step with what the account offers.
#include "couriers/parcelhub/ParcelHubCourier.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "core/CourierLists.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/ImageOperations.h"
#include "core/ImportTypes.h"
#include "core/LabelImagePaths.h"
#include "core/Log.h"
#include "core/ProgramState.h"
#include "core/RegistryKey.h"
#include "core/TextHelpers.h"
#include "couriers/framework/CourierClock.h"
#include "couriers/framework/CourierListFiles.h"
#include "couriers/framework/CourierPrompts.h"
#include "couriers/framework/CourierRequestCounter.h"
#include "couriers/framework/LabelFiles.h"
#include "couriers/framework/LabelText.h"
#include "couriers/framework/ShipmentStamps.h"
#include "couriers/parcelhub/ParcelHubShipmentRequest.h"
#include "database/DatabaseConnection.h"
#include "database/OrderStatements.h"
#include "database/recordsets/SubstDataRecordset.h"
#include "platform/AtomicFile.h"
#include "platform/File.h"
#include "platform/Utf8.h"
#include "printing/OrderFieldValues.h"
#include "printing/OrderRecord.h"

namespace {

// The once-per-run answers and the day of the last service-list refresh.
struct ParcelHubBatch {
    CString weight;
    bool weightSet = false;
    CString width, height, depth;
    bool sizeSet = false;
    long refreshDay = 0;
};

ParcelHubBatch& Batch() {
    static ParcelHubBatch batch;
    return batch;
}

[[maybe_unused]] const bool g_batchReset = RegisterProgramStateReset([] { Batch() = ParcelHubBatch(); });

const char kBookingPath[] = "/1.0/Shipment?RequestedLabelSize=6&RequestedLabelFormat=PNG";

std::string Text(const CString& text) { return text.GetString(); }

bool HasElement(const std::string& xml, const char* name) {
    const std::string open = std::string("<") + name;
    for (size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
        char next = at + open.size() < xml.size() ? xml[at + open.size()] : '\0';
        if (next == '>' || next == ' ' || next == '/') return true;
    }
    return false;
}

// Form encoding that leaves letters, digits and "-._~" as they are.
std::string UrlEncodeFormValue(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A header value cannot end its line.
std::string HeaderValue(std::string text) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

long TodayNumber() { return static_cast<long>(GetCourierTime() / 86400) + 25569; }

void LogLine(const CString& text) { theLog.AppendLogLine(text, false, false); }

// "https://host[:port]" into the request's host; false for another scheme.
bool SplitHostSetting(const CString& setting, std::string& host) {
    std::string text = Text(setting);
    const std::string scheme = "https://";
    if (text.compare(0, scheme.size(), scheme) != 0) return false;
    host = text.substr(scheme.size());
    while (!host.empty() && host.back() == '/') host.pop_back();
    return !host.empty() && host.find_first_of("/?# \t\r\n") == std::string::npos;
}

}  // namespace

long ReplyStatusCode(const std::string& headers) {
    if (headers.compare(0, 5, "HTTP/") != 0) return 0;
    size_t space = headers.find(' ');
    if (space == std::string::npos) return 0;
    return std::strtol(headers.c_str() + space + 1, nullptr, 10);
}

CParcelHubCourier::CParcelHubCourier(CSubstData& row)
    : CCourierBase(row, kParcelHubCourierId), CHttpRequest(HTTP_SERVICE_PARCELHUB) {
    try {
        g_nErrorCode = -14101;
        DeleteWebServiceLogs();
        m_settings.Load();
        m_strUserId = m_settings.userId;
        m_strPassword = m_settings.password;
        m_bTestMode = m_settings.runMode != 0;
        RaiseCourierRequestCounter();
        m_nConnectTimeoutSeconds = m_settings.connectTimeoutSeconds;
        m_nExchangeTimeoutSeconds = m_settings.exchangeTimeoutSeconds;
        m_nTimeoutSeconds = m_settings.exchangeTimeoutSeconds;

        g_nErrorCode = -14102;
        const CourierServiceEntry* service = FindCourierService(row.m_nCourier, row.m_nService);
        if (service) m_strServiceCode = service->m_strCode;

        g_nErrorCode = -14103;
        COrderRecord record;
        CRegistryKey key;
        long countryLines = key.ReadInt(REG_PRODUCT_TVLO, "", "IncludeCountryPrintName", 2);
        bool pricesVat = key.ReadBool(REG_PRODUCT_TVLO, "", "OtherPricesIncludeVAT", false);
        bool euFormat = key.ReadBool(REG_PRODUCT_TVLO, "", "EUFormatForAddresses", false);
        CViewFieldList noViewFields;
        if (m_nOrderSeq > 0)
            LoadOrderFieldValues(m_nOrderSeq, record, countryLines, "", noViewFields, pricesVat, euFormat, 0, "",
                                 false);
        auto render = [&record](const CString& text) { return RenderLabelText(text, record); };

        g_nErrorCode = -14104;
        if (!m_settings.description.IsEmpty()) m_details.description = Text(render(m_settings.description));
        if (!m_settings.reference.IsEmpty()) m_details.reference = Text(render(m_settings.reference));
        if (!m_settings.deliveryInstructions.IsEmpty())
            m_details.deliveryInstructions = Text(render(m_settings.deliveryInstructions));
        if (m_nWeightOption == 0) m_details.weight = atof(render(m_settings.weight1)) + row.m_dOrderWeight;
        else if (m_nWeightOption == 1) m_details.weight = atof(render(m_settings.weight2));
        if (m_nSizeOption == 0) {
            m_details.width = atof(render(m_settings.width));
            m_details.height = atof(render(m_settings.height));
            m_details.depth = atof(render(m_settings.depth));
        } else {
            m_details.width = m_details.height = m_details.depth = 0;
        }
        PrepareShipmentTexts(true, true);
        m_strUserId = render(m_strUserId);
        m_strPassword = render(m_strPassword);
    } catch (...) {
        ReportCurrentException();
    }
}

CParcelHubCourier::~CParcelHubCourier() = default;

void CParcelHubCourier::SetBatchWeight(const CString& weight) {
    Batch().weight = weight;
    Batch().weightSet = true;
}
CString CParcelHubCourier::GetBatchWeight() { return Batch().weight; }
void CParcelHubCourier::SetBatchSize(const CString& width, const CString& height, const CString& depth) {
    Batch().width = width;
    Batch().height = height;
    Batch().depth = depth;
    Batch().sizeSet = true;
}
CString CParcelHubCourier::GetBatchWidth() { return Batch().width; }
CString CParcelHubCourier::GetBatchHeight() { return Batch().height; }
CString CParcelHubCourier::GetBatchDepth() { return Batch().depth; }
void CParcelHubCourier::ClearBatchFlags() {
    Batch().weightSet = false;
    Batch().sizeSet = false;
}

CString CParcelHubCourier::AccountUserName() { return m_bTestMode ? ReadGwcValue(15) : m_strUserId; }
CString CParcelHubCourier::AccountPassword() { return m_bTestMode ? ReadGwcValue(16) : m_strPassword; }

namespace {

void LogWeight(double weight) {
    CString line;
    line.Format("Weight set to:%.04f", weight);
    LogLine(line);
}

void LogSize(const ShipmentDetails& d) {
    CString line;
    line.Format("Width set to:%0.2f, Height set to:%0.2f, Depth set to:%0.2f", d.width, d.height, d.depth);
    LogLine(line);
}

}  // namespace

// The weight and size prompts; false when the last prompt shown was not confirmed.
bool CParcelHubCourier::PromptWeightAndSize() {
    const int wo = m_nWeightOption, so = m_nSizeOption;
    bool askWeight = false, askSize = false;
    if ((wo == 2 && so == 1) || (wo == 3 && so == 2)) askWeight = askSize = true;
    else if ((wo == 2 || wo == 3) && so == 0) askWeight = true;
    else if (so == 1 || so == 2) askSize = true;
    bool confirmed = true;
    ShipmentDetails& d = m_details;
    if (askWeight || askSize) {
        OrderWeightAnswer answer;
        if (wo == 3 || so == 2) {
            bool needed = (askWeight && !Batch().weightSet) || (askSize && !Batch().sizeSet);
            if (needed) {
                confirmed = AskOrderWeight(-1, askWeight, askSize, answer);
                if (confirmed) {
                    if (askWeight) SetBatchWeight(answer.weight);
                    if (askSize) SetBatchSize(answer.width, answer.height, answer.depth);
                }
            }
            if (askWeight) d.weight = atof(GetBatchWeight());
            if (askSize) {
                d.width = atof(GetBatchWidth());
                d.height = atof(GetBatchHeight());
                d.depth = atof(GetBatchDepth());
            }
        } else {
            confirmed = AskOrderWeight(m_nOrderSeq, askWeight, askSize, answer);
            if (confirmed) {
                if (askWeight) d.weight = atof(answer.weight);
                if (askSize) {
                    d.width = atof(answer.width);
                    d.height = atof(answer.height);
                    d.depth = atof(answer.depth);
                }
            }
        }
        if (confirmed) {
            if (askWeight) LogWeight(d.weight);
            if (askSize) LogSize(d);
        }
    }
    if (!askWeight) {
        OrderWeightAnswer answer;
        if (wo == 2) {
            confirmed = AskOrderWeight(m_nOrderSeq, true, false, answer);
            if (confirmed) {
                d.weight = atof(answer.weight);
                LogWeight(d.weight);
            }
        } else if (wo == 3) {
            if (!Batch().weightSet) {
                confirmed = AskOrderWeight(-1, true, false, answer);
                if (confirmed) SetBatchWeight(answer.weight);
            }
            d.weight = atof(GetBatchWeight());
            if (confirmed) LogWeight(d.weight);
        } else if (wo == 4) {
            if (!Batch().weightSet) {
                CString orders = m_strRunOrderList;
                orders.TrimRight(",");
                double average = 0;
                if (IsSqlIdList(orders)) {
                    CString sql;
                    sql.Format(
                        "SELECT SUM(dWeight) / COUNT(dWeight) FROM TOrder WHERE nOrderSeq IN (%s) AND "
                        "nCourier = %ld",
                        orders.GetString(), static_cast<long>(kParcelHubCourierId));
                    CDatabaseConnection connection;
                    connection.QueryDouble(sql, average, TRUE);
                }
                CString text;
                text.Format("%0.04f", average);
                SetBatchWeight(text);
            }
            d.weight = atof(GetBatchWeight());
        }
    }
    return confirmed;
}

CString CParcelHubCourier::SendOrders(CString& uniqueReference, CString& labelImage, CString& errorText) {
    CString tracking;
    try {
        g_nErrorCode = -14111;
        if (!PromptWeightAndSize()) {
            LogLine("Sending to courier cancelled");
            errorText.Empty();
            return CString();
        }
        g_nErrorCode = -14112;
        const bool setup = uniqueReference == "SETUP";
        ParcelHubShipmentReply reply;
        int result = BookShipment(reply, setup);
        if (result != 0) {
            errorText = ReportNetworkError(result);
            if (setup) uniqueReference.Empty();
            return CString();
        }
        if (setup) return CString();

        g_nErrorCode = -14113;
        tracking = reply.courierTrackingNumber.c_str();
        uniqueReference = reply.shipmentId.c_str();
        if (!m_details.stamps.empty()) m_details.trackingNumbers += ",";
        m_details.trackingNumbers += reply.courierTrackingNumber;
        m_details.stamps =
            Text(AppendBracketedText(m_details.stamps.c_str(), MakeShipmentStamp(reply.shipmentId.c_str())));

        g_nErrorCode = -14114;
        WriteLabelImage(reply, labelImage, errorText);
    } catch (...) {
        ReportCurrentException();
    }
    return tracking;
}

void CParcelHubCourier::WriteLabelImage(const ParcelHubShipmentReply& reply, CString& labelImage, CString& errorText) {
    CreateFolderPath(GetProgramFilePath("CRIMG"), false);
    // The label is written where the label runs look for it: the site's CRIMG, or the program folder's when no
    // site location is known (never the working folder's).
    const CString path = GetLabelImagePath("NDPHUB.PNG", 1);
    CreateFolderPath(path.Left(std::max(path.ReverseFind('/'), path.ReverseFind('\\'))), false);
    DeleteFile(path);

    // Base64 of an XML reply may be broken into lines.
    std::string data;
    for (char c : reply.labelData)
        if (c != '\r' && c != '\n' && c != ' ' && c != '\t') data += c;
    const std::string bytes = Base64Decode(data);
    CAtomicFile file;
    DWORD error = 0;
    if (!file.Open(path) || !file.Write(bytes.data(), bytes.size()) || !file.Commit()) error = GetLastError();
    if (error == 0 && !PathFileExists(path)) error = static_cast<DWORD>(-1);
    if (error != 0) {
        CString text;
        text.Format("Problem extracting label image (%ld)", static_cast<long>(error));
        theLog.AppendLogLine(text + " " + path, false, true);
        errorText += text;
        return;
    }
    CString unique = MakeLabelFileName(path, false);
    if (unique == path) {
        CString text;
        text.Format("Problem extracting label image (%ld)", static_cast<long>(GetLastError()));
        theLog.AppendLogLine(text + " " + path, false, true);
        errorText += text;
        DeleteFile(path);
        return;
    }
    RotateImageFile(unique, unique.Left(unique.GetLength() - 4) + "R.PNG", 90, false);
    labelImage = GetFileNameFromPath(unique);
    DeleteFile(path);
    IncrementLabelCount();
}

std::string CParcelHubCourier::GetAccessToken() {
    if (!m_strAccessToken.empty()) return m_strAccessToken;
    try {
        g_nErrorCode = -14121;
        std::string body = "grant_type=password&username=" + UrlEncodeFormValue(Text(AccountUserName())) +
                           "&password=" + UrlEncodeFormValue(Text(AccountPassword()));
        std::string reply;
        std::string headers = "SOAPAction: \"urn:Action\"\r\n";
        if (SendRequest(body, reply, "/1.0/token", "POST", headers, true) != 0) return std::string();
        long status = ReplyStatusCode(headers);
        if (status != 0 && (status < 200 || status > 299)) return std::string();
        CString text = reply.c_str();
        int position = 1;
        CString name = GetNextDelimited(text, position, "\"", "\"");
        if (name != "access_token") return std::string();
        GetNextDelimited(text, position, "\"", "\"");
        CString token = GetNextDelimited(text, position, "\"", "\"");
        m_strAccessToken = Text(token);
    } catch (...) {
        ReportCurrentException();
    }
    return m_strAccessToken;
}

int CParcelHubCourier::SendRequest(const std::string& body, std::string& reply, const std::string& path,
                                   const char* method, std::string& headers, bool secure) {
    try {
        g_nErrorCode = -14131;
        CRegistryKey key;
        bool live = key.ReadBool(REG_PRODUCT_TVLO, "\\Live", "NetDespatch", true);
        key.WriteBool(REG_PRODUCT_TVLO, "\\Live", "NetDespatch", live);
        const CString& setting = live && !m_bTestMode ? m_settings.liveApiHost : m_settings.testApiHost;
        std::string host;
        if (!SplitHostSetting(setting, host)) {
            theLog.WriteToFile("The ParcelHub address is not an https:// address: " + setting, true);
            return 45;
        }
        m_strHost = host;
        m_strObjectPath = path;
        if (headers.empty()) {
            headers = "Authorization: bearer " + HeaderValue(m_strAccessToken) + "\r\n";
            headers += "Accept: */*\r\n";
            headers += "username: " + HeaderValue(Text(m_bTestMode ? ReadGwcValue(15) : m_strUserId)) + "\r\n";
            headers += "Content-Type: text/xml; charset=utf-8\r\n";
            headers += "Accept-Encoding: gzip, deflate\r\n";
        }
        g_nErrorCode = -14132;
        reply.clear();
        return Send(body, reply, headers, method, secure, nullptr) ? 0 : 45;
    } catch (...) {
        ReportCurrentException();
    }
    return 45;
}

bool CParcelHubCourier::IsFailedReply(const std::string& reply, const std::string& headers) {
    if (HasElement(reply, "Error")) {
        std::string copy = reply;
        std::string error = GetXmlValue(copy, "Error", 0);
        std::string message = GetXmlValue(error, "Message", 0);
        if (message.empty()) message = GetXmlValue(copy, "Message", 0);
        m_strErrorMessage = message.c_str();
        return true;
    }
    long status = ReplyStatusCode(headers);
    if (status != 0 && (status < 200 || status > 299)) {
        std::string copy = reply;
        std::string message = GetXmlValue(copy, "Message", 0);
        m_strErrorMessage.Format("ParcelHub replied with HTTP status %ld", status);
        if (!message.empty()) m_strErrorMessage += CString(": ") + message.c_str();
        return true;
    }
    return false;
}

std::string CParcelHubCourier::BuildShipmentRequest(const CString& serviceCode, const CString& serviceCustomerUid,
                                                    bool setup) {
    return BuildParcelHubShipment(m_details, serviceCode, serviceCustomerUid, setup);
}

int CParcelHubCourier::BookShipment(ParcelHubShipmentReply& out, bool setup) {
    int result = 45;
    try {
        g_nErrorCode = -14141;
        if (GetAccessToken().empty()) {
            m_strErrorMessage = CString("Login failed. ") + (m_bTestMode ? "Parcel Hub test server is not working"
                                                                         : "Are the login details correct?");
            return 46;
        }
        g_nErrorCode = -14142;
        std::string reply, headers;
        result = SendRequest(BuildShipmentRequest("", "", setup), reply, "/1.0/Service", "POST", headers, true);
        if (result != 0) return result;
        if (IsFailedReply(reply, headers)) return 46;
        const std::string services = reply;
        if (!setup) {
            g_nErrorCode = -14143;
            int position = 0;
            const std::string provider = Text(GetNextDelimited(m_strServiceCode, position, "[", "]"));
            const std::string serviceId = Text(GetNextDelimited(m_strServiceCode, position, "[", "]"));
            std::string list = GetXmlValue(reply, "Services", 0);
            std::string customerUid;
            bool found = false;
            for (;;) {
                if (!HasElement(list, "Service")) break;
                std::string service = GetXmlValue(list, "Service", 0);
                std::string providerId = GetXmlValue(service, "ServiceProviderId", 0);
                std::string id = GetXmlValue(service, "ServiceId", 0);
                if (providerId == provider && id == serviceId) {
                    customerUid = GetXmlValue(service, "ServiceCustomerUID", 0);
                    found = true;
                    break;
                }
                if (service.empty() && providerId.empty()) break;
            }
            if (!found) {
                std::string unsuitable = GetXmlValue(reply, "UnsuitableServiceProviders", 0);
                std::string lines;
                while (HasElement(unsuitable, "UnsuitableServiceProvider")) {
                    std::string item = GetXmlValue(unsuitable, "UnsuitableServiceProvider", 0);
                    if (item.empty()) break;
                    std::string providerId = GetXmlValue(item, "ServiceProviderId", 0);
                    if (providerId != provider) continue;
                    std::string message = GetXmlValue(item, "UnsuitableServiceProviderMessage", 0);
                    std::string reason = GetXmlValue(item, "Reason", 0);
                    lines += message + " (" + reason + ")\r\n";
                }
                m_strErrorMessage = CString("Service not available for address:") + lines.c_str();
                return 46;
            }

            g_nErrorCode = -14144;
            std::string booking;
            headers.clear();
            result = SendRequest(BuildShipmentRequest(m_strServiceCode, customerUid.c_str(), false), booking,
                                 kBookingPath, "POST", headers, true);
            if (result != 0) {
                if (m_bRequestSent)
                    theLog.AppendLogLine("Couriers::ParcelHub booking of order " + m_strSalesNum +
                                             " failed after its request reached ParcelHub: the shipment may exist "
                                             "there; it is not booked again automatically",
                                         false, true);
                return result;
            }
            if (IsFailedReply(booking, headers)) return 46;
            std::string copy = booking;
            std::string shipping = GetXmlValue(copy, "ShippingInfo", 0);
            out.parcelhubTrackingNumber = GetXmlValue(shipping, "ParcelhubTrackingNumber", 0);
            out.shipmentId = GetXmlValue(copy, "ParcelhubShipmentId", 0);
            out.courierTrackingNumber = GetXmlValue(shipping, "CourierTrackingNumber", 0);
            out.labelData = GetXmlValue(copy, "LabelData", 0);
            if (out.shipmentId.empty()) {
                m_strErrorMessage = CString(
                                        "The booking reply holds no ParcelHub shipment id; courier tracking "
                                        "number \"") +
                                    out.courierTrackingNumber.c_str() +
                                    "\" may be booked and should be cancelled at ParcelHub";
                theLog.WriteToFile("Couriers::ParcelHub order " + m_strSalesNum + ": " + m_strErrorMessage +
                                       "; reply: " + CString(MaskCredentials(ServiceLogHead(booking)).c_str()),
                                   true);
                return 46;
            }
            result = 0;
        }
        if (result == 0) RefreshServiceList(services, setup);
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}

void CParcelHubCourier::RefreshServiceList(const std::string& servicesReply, bool setup) {
    const long today = TodayNumber();
    if (!setup && Batch().refreshDay == today) return;
    Batch().refreshDay = today;
    std::deque<CourierServiceEntry> free;
    for (int i = 0; i < GetCourierServiceCount(kParcelHubCourierId); ++i) {
        const CourierServiceEntry* entry = GetCourierServiceByIndex(kParcelHubCourierId, i);
        if (entry && entry->m_strCode == "NS") free.push_back(*entry);
    }
    std::string copy = servicesReply;
    std::string list = GetXmlValue(copy, "Services", 0);
    bool added = false;
    while (HasElement(list, "Service")) {
        std::string service = GetXmlValue(list, "Service", 0);
        if (service.empty()) break;
        std::string providerId = GetXmlValue(service, "ServiceProviderId", 0);
        std::string serviceId = GetXmlValue(service, "ServiceId", 0);
        CString code;
        code.Format("[%s][%s]", providerId.c_str(), serviceId.c_str());
        if (FindCourierServiceByCode(kParcelHubCourierId, code)) continue;
        if (free.empty()) continue;
        std::string providerName = GetXmlValue(service, "ServiceProviderName", 0);
        std::string name = GetXmlValue(service, "ServiceName", 0);
        std::string desc = GetXmlValue(service, "ServiceDesc", 0);
        CourierServiceEntry entry = free.front();
        free.pop_front();
        entry.m_strCode = code;
        entry.m_strName.Format("%s:%s %s", providerName.c_str(), name.c_str(), desc.c_str());
        WriteUserService(entry);
        added = true;
    }
    if (added) ClearCourierLists();
}

int CParcelHubCourier::CancelShipment(CString& message, const CString& reference) {
    int result = 0;
    try {
        g_nErrorCode = -14151;
        if (reference.IsEmpty()) return 0;
        result = DeleteShipment(reference);
        if (result != 0) message = ReportNetworkError(result);
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}

int CParcelHubCourier::DeleteShipment(const CString& reference) {
    int result = 45;
    try {
        g_nErrorCode = -14161;
        if (GetAccessToken().empty()) {
            m_strErrorMessage = CString("Login failed. ") + (m_bTestMode ? "Parcel Hub test server is not working"
                                                                         : "Are the login details correct?");
            return 46;
        }
        std::string reply, headers;
        result =
            SendRequest("", reply, "/1.0/Shipment/" + UrlEncodeFormValue(Text(reference)), "DELETE", headers, true);
        if (result != 0) return result;
        if (Utf8ToUpper(reply).find("NOT FOUND") != std::string::npos) {
            m_strErrorMessage = "Consignment Not found";
            return 46;
        }
        // Only a 2xx reply without an error cancels the shipment.
        if (IsFailedReply(reply, headers)) return 46;
        DecrementLabelCount();
        result = 0;
    } catch (...) {
        ReportCurrentException();
    }
    return result;
}

CString CParcelHubCourier::ReportNetworkError(int result) {
    CString text;
    try {
        g_nErrorCode = -14171;
        if (result == 45) text = "Network error";
        else if (result == 46) text.Format("Error : %s (%s)", m_strErrorMessage.GetString(), "");
        if (!text.IsEmpty()) theLog.WriteToFile(text, true);
    } catch (...) {
        ReportCurrentException();
    }
    return text;
}

void InstallParcelHubCourier() {
    RegisterCourierMaker(
        kParcelHubCourierId, [](CSubstData& row) -> CCourierBase* { return new CParcelHubCourier(row); },
        &CParcelHubCourier::ClearBatchFlags);
}

bool ParcelHubServicesNeedSetup() {
    if (GetCourierServiceCount(kParcelHubCourierId) <= 3) return false;
    const CourierServiceEntry* first = GetCourierServiceByIndex(kParcelHubCourierId, 0);
    return first && first->m_strCode == "NS";
}

bool RunParcelHubSetup(CString& errorText) {
    try {
        g_nErrorCode = -14181;
        CDatabaseConnection connection;
        CSubstData noOrder(&connection.m_database);
        CParcelHubCourier courier(noOrder);
        CString reference = "SETUP", label;
        errorText.Empty();
        courier.SendOrders(reference, label, errorText);
        return errorText.IsEmpty();
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}
