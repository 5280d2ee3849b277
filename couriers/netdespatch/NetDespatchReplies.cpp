// The readers of NetDespatch replies: the two status levels, the job of a
// createNewJob reply, and the message a result code shows.
#include "couriers/netdespatch/NetDespatchReplies.h"

#include <cstdlib>
#include <vector>

#include "couriers/netdespatch/NetDespatchText.h"

namespace {

// The inner text of the first element of the name, taken out of the text. Its
// attribute tokens replace the list, which a failed look-up leaves empty, so
// no attribute of an earlier element is read as this one's.
std::string TakeElement(std::string& text, const char* tag, std::vector<std::string>& attributes) {
    attributes.clear();
    return GetXmlTagValueAt(text, tag, attributes, 0);
}

std::string Attribute(const std::vector<std::string>& attributes, const char* name) {
    return GetXmlAttribute(attributes, name, true);
}

// One status level: the first "status" element of the text, then the
// "niceError" of what remains when its code is "ERROR".
int ReadStatusLevel(std::string& text, std::string& statusText, std::string& code, std::string& errorCode,
                    std::string& niceError) {
    std::vector<std::string> attributes;
    statusText = TakeElement(text, "status", attributes);
    code = Attribute(attributes, "code");
    errorCode = Attribute(attributes, "errorCode");
    if (code != "ERROR") return NETDESPATCH_OK;
    niceError = GetXmlTagValue(text, "niceError", 0);
    return NETDESPATCH_SERVICE_ERROR;
}

}  // namespace

int ParseStatus(std::string body, NetDespatchReplyStatus& status) {
    if (body.find("<status code=") == std::string::npos) return NETDESPATCH_NETWORK_ERROR;
    return ReadStatusLevel(body, status.messageStatusText, status.messageStatusCode, status.messageErrorCode,
                           status.niceError);
}

int ParseResponseStatus(std::string response, NetDespatchReplyStatus& status) {
    return ReadStatusLevel(response, status.responseStatusText, status.responseStatusCode, status.responseErrorCode,
                           status.niceError);
}

int ParseReplyStatus(const std::string& reply, NetDespatchReplyStatus& status, std::string& response) {
    status.responseId = 0;
    status.responseFunction.clear();
    response.clear();
    std::string text = reply;
    std::string body = GetXmlTagValue(text, "ndxml", 0);
    int code = ParseStatus(body, status);
    if (code != NETDESPATCH_OK) return code;
    std::vector<std::string> attributes;
    response = TakeElement(body, "response", attributes);
    status.responseId = std::strtol(Attribute(attributes, "id").c_str(), nullptr, 10);
    status.responseFunction = Attribute(attributes, "function");
    return ParseResponseStatus(response, status);
}

void ParseJob(std::string response, bool jobNumber, NetDespatchJobResult& result) {
    std::vector<std::string> attributes;
    std::string job = TakeElement(response, "job", attributes);
    result.uniqueReference = Attribute(attributes, "uniqueRef");
    result.jobReference = Attribute(attributes, "jobRef");
    if (jobNumber) {
        result.trackingNumber = GetXmlTagValue(job, "jobNumber", 0);
    } else {
        TakeElement(job, "consignment", attributes);
        result.trackingNumber = Attribute(attributes, "number");
    }
    if (result.trackingNumber == "\"\"") result.trackingNumber.clear();
    result.customerReference = GetXmlTagValue(job, "reference", 0);
    std::string labelData = GetXmlTagValue(job, "labelData", 0);
    if (!labelData.empty()) result.labelUrl = GetXmlTagValue(labelData, "url", 0);
}

CString NetDespatchErrorText(int code, const NetDespatchReplyStatus& status) {
    CString message;
    if (code == NETDESPATCH_NETWORK_ERROR) {
        message = "Network error";
    } else if (code == NETDESPATCH_SERVICE_ERROR) {
        const std::string& errorCode =
            status.messageStatusCode == "ERROR" ? status.messageErrorCode : status.responseErrorCode;
        message.Format("Error : %s (%s)", status.niceError.c_str(), errorCode.c_str());
    }
    return message;
}
