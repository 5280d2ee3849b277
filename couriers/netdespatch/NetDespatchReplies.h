// The readers of NetDespatch replies: the two status levels, the job of a
// createNewJob reply, and the message a result code shows.
#pragma once

#include <string>

#include "platform/CString.h"

// Result codes of the NetDespatch exchanges.
enum : int {
    NETDESPATCH_OK = 0,
    NETDESPATCH_NETWORK_ERROR = 45,  // no exchange, no status in the reply, or no label file
    NETDESPATCH_SERVICE_ERROR = 46,  // an "ERROR" status, or the label was refused
};

// The text NetDespatch sends in place of a label it will not give.
#define NETDESPATCH_LABEL_REFUSED "Label for this job cannot be printed."

// The status of the replies read for one courier object; each reader
// overwrites its own fields only.
struct NetDespatchReplyStatus {
    long responseId = 0;
    std::string responseFunction;
    std::string messageStatusCode, messageErrorCode, messageStatusText;
    std::string niceError;
    std::string responseStatusText, responseStatusCode, responseErrorCode;
};

struct NetDespatchJobResult {
    std::string uniqueReference, jobReference, trackingNumber, customerReference, labelUrl;
};

// Message level, on the ndxml body: 45 without "<status code=", 46 for "ERROR".
int ParseStatus(std::string body, NetDespatchReplyStatus& status);
// Response level, on the response text: 46 for "ERROR"; no status is no error.
int ParseResponseStatus(std::string response, NetDespatchReplyStatus& status);
// The body and both status levels of a reply: the first code that is not 0,
// with the response text (its "response" element's inner text) in response.
int ParseReplyStatus(const std::string& reply, NetDespatchReplyStatus& status, std::string& response);
// The job of a createNewJob response text into result: the tracking number
// from the "number" of the first "consignment", or with jobNumber set, from
// the inner text of the first "jobNumber".
void ParseJob(std::string response, bool jobNumber, NetDespatchJobResult& result);
// "Network error" (45), "Error : nice error (error code)" (46), else empty.
CString NetDespatchErrorText(int code, const NetDespatchReplyStatus& status);
