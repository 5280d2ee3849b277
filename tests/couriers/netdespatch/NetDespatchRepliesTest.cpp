// The readers of NetDespatch replies, on replies of the service's forms.
#include "couriers/netdespatch/NetDespatchReplies.h"

#include <gtest/gtest.h>

#include "FakeNetDespatch.h"

namespace {

// One row of the table below: a whole reply text, the code ParseReplyStatus must return for it,
// and the text NetDespatchErrorText must then build from that code and the filled status.
struct StatusCase {
    const char* name;
    std::string reply;
    int code;
    const char* message;
};

// Puts messageStatus in front of the response element and responseStatus inside it, so a case can
// place a status at either level. The response element is there even when responseStatus is empty,
// which is how the "no status at the response level" case is made.
std::string Body(const std::string& messageStatus, const std::string& responseStatus) {
    return NdxmlReply(messageStatus + "<response id=\"77\" function=\"createNewJob\">\n" + responseStatus +
                      "</response>\n");
}

TEST(NetDespatchReplies, StatusLevelsGiveTheCodeAndTheMessage) {
    // Code 46 stands for a status that reports an error, 45 for a reply in which no status can be
    // read inside ndxml, and 0 for the rest. The two spaces in "Error :  (E12)" are an empty nice
    // error between its separators: a niceError nested in the status is not picked up, while one
    // that follows the status is.
    const StatusCase cases[] = {
        {"message error, nice error after the status",
         Body("<status code=\"ERROR\" errorCode=\"E12\">Failed</status>\n<niceError>Bad account</niceError>\n", ""), 46,
         "Error : Bad account (E12)"},
        {"message error, nice error inside the status",
         Body("<status code=\"ERROR\" errorCode=\"E12\">Failed<niceError>Bad account</niceError></status>\n", ""), 46,
         "Error :  (E12)"},
        {"lower-case error is no error", Body("<status code=\"error\" errorCode=\"E1\">x</status>\n", ""), 0, ""},
        {"response error uses the response's code",
         Body("<status code=\"OK\" errorCode=\"M1\">ok</status>\n",
              "<status code=\"ERROR\" errorCode=\"R7\">no</status>\n<niceError>Unknown service</niceError>\n"),
         46, "Error : Unknown service (R7)"},
        {"no status at the response level is fine", Body("<status code=\"OK\">ok</status>\n", ""), 0, ""},
        {"an error page has no status", "<html><body>500 Internal Server Error</body></html>", 45, "Network error"},
        {"an empty reply", "", 45, "Network error"},
        {"a reply cut before its end", Body("<status code=\"OK\">ok</status>\n", "").substr(0, 60), 45,
         "Network error"},
        {"status outside the ndxml element", "<status code=\"OK\">ok</status><ndxml></ndxml>", 45, "Network error"},
    };
    for (const StatusCase& c : cases) {
        // Fresh objects for each row, so a code or message from the row before cannot make this
        // one pass.
        NetDespatchReplyStatus status;
        std::string response;
        const int code = ParseReplyStatus(c.reply, status, response);
        EXPECT_EQ(c.code, code) << c.name;
        EXPECT_STREQ(c.message, NetDespatchErrorText(code, status).GetString()) << c.name;
    }
}

TEST(NetDespatchReplies, ResponseAttributesAndStatusFields) {
    NetDespatchReplyStatus status;
    std::string response;
    // The parse is asserted, not merely expected, because the field checks that follow mean
    // nothing if it fails.
    ASSERT_EQ(0, ParseReplyStatus(Body("<status code=\"OK\" errorCode=\"0\">Processed</status>\n",
                                       "<status code=\"SUCCESS\">Done</status>\n<job uniqueRef=\"U\"></job>\n"),
                                  status, response));
    EXPECT_EQ(77, status.responseId);
    EXPECT_EQ("createNewJob", status.responseFunction);
    EXPECT_EQ("OK", status.messageStatusCode);
    EXPECT_EQ("Processed", status.messageStatusText);
    EXPECT_EQ("SUCCESS", status.responseStatusCode);
    EXPECT_EQ("Done", status.responseStatusText);
    // The response text must still hold the job element after the statuses are read, since the job
    // is read from such text in a separate step.
    EXPECT_NE(std::string::npos, response.find("<job uniqueRef=\"U\">"));
    // A reply without a response element leaves no id behind from an earlier one.
    ASSERT_EQ(0, ParseReplyStatus(NdxmlReply("<status code=\"OK\" id=\"5\">x</status>\n"), status, response));
    // The same status object is used again on purpose: it held 77 and "createNewJob", and both
    // must be reset. The id of 5 sits on the status element and must not be taken for a response
    // id.
    EXPECT_EQ(0, status.responseId);
    EXPECT_EQ("", status.responseFunction);
}

// With jobNumber true the tracking number is the text of the jobNumber element, otherwise it is
// the number attribute of the consignment. An empty quoted number must come out as an empty
// string, not as the two quote marks GetXmlAttribute leaves for such a value.
TEST(NetDespatchReplies, JobFieldsByCourierWay) {
    struct JobCase {
        const char* name;
        std::string job;
        bool jobNumber;
        const char* tracking;
        const char* reference;
        const char* url;
    };
    const JobCase cases[] = {
        {"consignment number",
         "<job uniqueRef=\"U1\" jobRef=\"J1\"><consignment number=\"AB123GB\">inner</consignment>"
         "<reference>S-1</reference><labelData><url>https://h/l?a=1&amp;b=2</url></labelData></job>",
         false, "AB123GB", "S-1", "https://h/l?a=1&amp;b=2"},
        {"empty quoted number", "<job uniqueRef=\"U1\"><consignment number=\"\"/><reference>R</reference></job>", false,
         "", "R", "preset"},
        {"job number text", "<job uniqueRef=\"U1\"><jobNumber>JD0002</jobNumber><reference>R</reference></job>", true,
         "JD0002", "R", "preset"},
        {"no consignment reads no number of the job",
         "<job uniqueRef=\"U1\" jobRef=\"J1\" number=\"999\"><reference>R</reference></job>", false, "", "R", "preset"},
        {"reference inside the consignment is taken out with it",
         "<job uniqueRef=\"U1\"><consignment number=\"T\"><reference>C</reference></consignment>"
         "<reference>R</reference></job>",
         false, "T", "R", "preset"},
        {"empty label data keeps the address", "<job uniqueRef=\"U1\"><labelData></labelData></job>", false, "", "",
         "preset"},
    };
    for (const JobCase& c : cases) {
        NetDespatchJobResult result;
        // A marker value that shows whether ParseJob wrote the label address: rows without a url
        // must leave it alone, and the row with one must replace it, its "&amp;" still encoded.
        result.labelUrl = "preset";
        ParseJob("<status code=\"SUCCESS\"/>" + c.job, c.jobNumber, result);
        EXPECT_EQ("U1", result.uniqueReference) << c.name;
        EXPECT_EQ(c.tracking, result.trackingNumber) << c.name;
        EXPECT_EQ(c.reference, result.customerReference) << c.name;
        EXPECT_EQ(c.url, result.labelUrl) << c.name;
    }
    // A reply with no job element must leave a new result empty.
    NetDespatchJobResult none;
    ParseJob("<status code=\"SUCCESS\"/>", false, none);
    EXPECT_EQ("", none.uniqueReference);
    EXPECT_EQ("", none.trackingNumber);
    EXPECT_EQ("", none.labelUrl);
}

// A code other than 45 and 46, here 0 and 12, gives empty text even with a blank status.
TEST(NetDespatchReplies, OtherCodesHaveNoMessage) {
    NetDespatchReplyStatus status;
    EXPECT_STREQ("", NetDespatchErrorText(0, status).GetString());
    EXPECT_STREQ("", NetDespatchErrorText(12, status).GetString());
}

}  // namespace
