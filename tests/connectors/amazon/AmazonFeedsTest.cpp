/*
 * Drives CAmazonFeeds with a scripted feed source in place of the real service. A send marks the
 * records that belong in the feed, submits them, and then either checks until the results are
 * there or returns a status and feed id for CheckPendingFeeds to use later. The scripted source
 * hands out one fixed pair of status and id, insists on getting it back, and writes results into
 * the caller's records. Tests install it with SetAmazonFeedSource before they build their
 * CAmazonFeeds, and the fixture resets the program state after each test.
 */
#include <gtest/gtest.h>

#include "connectors/amazon/AmazonFeeds.h"
#include "core/ProgramState.h"
#include "platform/Process.h"

namespace {

CAmazonFeedItem Order(const std::string& orderId) {
    CAmazonFeedItem item;
    item.OrderId = orderId;
    return item;
}

// Answers 48 for a number of checks, then writes the scripted results.
class ScriptedSource : public IAmazonFeedSource {
public:
    // Any value but 0 makes Submit fail with that value as its result.
    long submitResult = 0;
    // The number of checks answered with 48 before the results come: with 3, checks one to three
    // are pending and the fourth finishes.
    int pendingChecks = 0;
    int checks = 0;
    int submissions = 0;
    std::vector<std::string> submitted;
    long Submit(const CString&, AmazonFeedKind kind, std::vector<CAmazonFeedItem>& items, int& status,
                CString& feedId, CString& message) override {
        ++submissions;
        // Notes what was sent before deciding on failure, so a failed submission is listed too.
        // Records without InFeed are passed over, which lets a test see exactly what the caller
        // chose to send.
        for (const auto& item : items)
            if (item.InFeed) submitted.push_back(kind == AmazonFeedKind::Shipment ? item.OrderId : item.Sku);
        if (submitResult != 0) {
            message = "Amazon authentication problem";
            return submitResult;
        }
        status = 7;
        feedId = "F1";
        return 0;
    }
    long Check(const CString&, std::vector<CAmazonFeedItem>& items, int status, const CString& feedId) override {
        ++checks;
        // Fails a caller that loses or changes the status or feed id between submitting and
        // checking.
        if (status != 7 || feedId != "F1") return -2;
        if (checks <= pendingChecks) return 48;
        for (auto& item : items) {
            if (!item.InFeed) continue;
            // B ends with error 25 and C with warning 5; other records, such as A, are left
            // untouched and so keep the result 0.
            if (item.OrderId == "B") {
                item.ResultType = "Error";
                item.Result = 25;
                item.Message = "Bad order";
            } else if (item.OrderId == "C") {
                item.ResultType = "Warning";
                item.Result = 5;
            }
        }
        return 0;
    }
    // No pause between checks, so the tests that wait finish at once.
    DWORD CheckInterval() override { return 0; }
};

class AmazonFeedsTest : public ::testing::Test {
protected:
    // Keeps a source installed by one test from reaching another; the test of the shipped source
    // depends on that.
    void TearDown() override { ResetProgramState(); }
};

TEST_F(AmazonFeedsTest, ShippedSourceFailsEverySubmissionOnTheRecordsInTheFeed) {
    CAmazonFeeds feeds("conn", false);
    std::vector<CAmazonFeedItem> items = {Order("A"), Order("")};
    // Leftovers of an earlier feed: a failed submission must clear the old id, so that it cannot
    // be polled by mistake.
    int status = 3;
    CString feedId = "old";
    EXPECT_EQ(-1, feeds.SendShipmentFeed(items, true, status, feedId));
    EXPECT_TRUE(feedId.IsEmpty());
    EXPECT_EQ("Connect Error", items[0].ResultType);
    EXPECT_EQ(-1, items[0].Result);
    EXPECT_NE(std::string::npos, items[0].Message.find("not available"));
    // A record without an order id is not put into the feed and keeps no result.
    EXPECT_FALSE(items[1].InFeed);
    EXPECT_EQ(0, items[1].Result);
    EXPECT_EQ(-1, feeds.CheckPendingFeeds(items, 0, ""));
}

TEST_F(AmazonFeedsTest, AwaitedFeedIsCheckedUntilItFinishes) {
    auto source = std::make_shared<ScriptedSource>();
    source->pendingChecks = 3;
    SetAmazonFeedSource(source);
    CAmazonFeeds feeds("conn", false);
    std::vector<CAmazonFeedItem> items = {Order("A"), Order("B"), Order("C")};
    int status = 0;
    CString feedId;
    // With false the call waits: it submits once and checks four times, three pending and one
    // finished.
    EXPECT_EQ(0, feeds.SendShipmentFeed(items, false, status, feedId));
    EXPECT_EQ(4, source->checks);
    EXPECT_EQ(0, items[0].Result);
    EXPECT_EQ(25, items[1].Result);
    EXPECT_EQ("Warning", items[2].ResultType);
    // Records that already have their result are not submitted a second time.
    EXPECT_EQ(0, feeds.SendShipmentFeed(items, true, status, feedId));
    // A was sent and ended with result 0, so a result of 0 alone must not count as "not yet sent".
    // Still one submission means that nothing went out again, not even B with its error.
    EXPECT_EQ(1, source->submissions);
}

TEST_F(AmazonFeedsTest, QueuedFeedReturnsAfterTheSubmissionAndIsPolledLater) {
    auto source = std::make_shared<ScriptedSource>();
    source->pendingChecks = 2;
    SetAmazonFeedSource(source);
    CAmazonFeeds feeds("conn", false);
    std::vector<CAmazonFeedItem> items = {Order("A"), Order("B")};
    int status = 0;
    CString feedId;
    EXPECT_EQ(0, feeds.SendShipmentFeed(items, true, status, feedId));
    EXPECT_EQ(7, status);
    EXPECT_EQ("F1", feedId);
    EXPECT_EQ(0, source->checks);
    // Each call makes a single check, so two pending answers take two calls and the third brings
    // the results.
    EXPECT_EQ(48, feeds.CheckPendingFeeds(items, status, feedId));
    EXPECT_EQ(48, feeds.CheckPendingFeeds(items, status, feedId));
    EXPECT_EQ(0, feeds.CheckPendingFeeds(items, status, feedId));
    EXPECT_EQ(25, items[1].Result);
}

// Queued runs append their records to one list: each submission holds only the records not yet sent.
TEST_F(AmazonFeedsTest, RecordsOfEarlierFeedsAreNeverSubmittedAgain) {
    auto source = std::make_shared<ScriptedSource>();
    SetAmazonFeedSource(source);
    CAmazonFeeds feeds("conn", false);
    std::vector<CAmazonFeedItem> items;
    int status = 0;
    CString feedId;
    for (const char* order : {"A", "B", "C"}) {
        items.push_back(Order(order));
        EXPECT_EQ(0, feeds.SendShipmentFeed(items, true, status, feedId));
    }
    // Sending the whole list every time would give A, A, B, A, B, C here.
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), source->submitted);
    EXPECT_EQ(3, source->submissions);
}

TEST_F(AmazonFeedsTest, SetWaitEventEndsTheWaitAndStockFeedsSendTheSkus) {
    auto source = std::make_shared<ScriptedSource>();
    // Practically endless, so only the event can end the wait.
    source->pendingChecks = 1000000;
    SetAmazonFeedSource(source);
    CAmazonFeeds feeds("conn", false);
    CAmazonFeedItem stock;
    stock.Sku = "S-1";
    stock.StockQty = 4;
    std::vector<CAmazonFeedItem> items = {stock, Order("no sku")};
    // Set before the send: the first check still takes place, then the wait ends and 48 reports
    // the feed as pending. The record without a SKU is left out of the stock feed.
    SetEvent(feeds.m_hWaitEvent);
    int status = 0;
    CString feedId;
    EXPECT_EQ(48, feeds.SendStockFeed(items, false, status, feedId));
    EXPECT_EQ(1, source->checks);
    EXPECT_EQ(std::vector<std::string>{"S-1"}, source->submitted);
}

TEST_F(AmazonFeedsTest, FailedSubmissionMarksTheRecordsConnectError) {
    auto source = std::make_shared<ScriptedSource>();
    source->submitResult = 12;
    SetAmazonFeedSource(source);
    CAmazonFeeds feeds("conn", false);
    std::vector<CAmazonFeedItem> items = {Order("A")};
    int status = 0;
    CString feedId;
    // The source's own code is returned unchanged and its message is copied to the record; without
    // a feed there is nothing to check.
    EXPECT_EQ(12, feeds.SendShipmentFeed(items, false, status, feedId));
    EXPECT_EQ("Connect Error", items[0].ResultType);
    EXPECT_EQ("Amazon authentication problem", items[0].Message);
    EXPECT_EQ(0, source->checks);
}

}  // namespace
