// The Magento 1.X client apart from the network: filter times, order list
// requests, the factory's clients and the native order file's columns.
#include "connectors/shopify_magento/Magento1Api.h"

#include "ProgramStateTest.h"
#include "TestSupport.h"
#include "core/FileHelpers.h"
#include "core/HttpRequest.h"

namespace {

using MagentoApiTest = ProgramStateTest;

TEST_F(MagentoApiTest, FilterTimesAndOrderListFilters) {
    EXPECT_EQ(CMagentoApi::FormatFilterTime("2021-03-04T05:06:07Z"), "2021-03-04 05:06:07");
    for (const char* bad : {"", "2021-03-04 05:06:07", "2021T03T04"}) EXPECT_EQ(CMagentoApi::FormatFilterTime(bad), "");
    CMagento1Api client(CMagentoConnection{}, false);
    MagentoOrderQuery query;
    EXPECT_NE(client.BuildOrderListRequest(query).find("<filters xsi:type=\"ns1:filters\"/>"), std::string::npos);
    query.CreatedFrom = query.UpdatedFrom = 86400;
    query.CreatedTo = query.UpdatedTo = 2 * 86400;
    const std::string four = client.BuildOrderListRequest(query);
    EXPECT_NE(four.find("ns1:complexFilter[4]"), std::string::npos);
    EXPECT_NE(four.find("<value xsi:type=\"xsd:string\">1970-01-02 00:00:00</value>"), std::string::npos);
    query.OrderNumber = "100000042";
    const std::string one = client.BuildOrderListRequest(query);
    EXPECT_NE(one.find("ns1:complexFilter[1]"), std::string::npos);
    EXPECT_NE(one.find("<key xsi:type=\"xsd:string\">increment_id</key>"), std::string::npos);
}

TEST_F(MagentoApiTest, TheFactoryKeepsOneClientOfVersionOneAndHasNoneForVersionTwo) {
    CMagentoConnection first;
    first.Website = "one.example";
    CMagentoConnection other = first;
    other.Website = "two.example";
    CMagentoApi* a = GetMagentoApiFactory().GetMagentoApi(first, false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(GetMagentoApiFactory().GetMagentoApi(other, false), a);
    EXPECT_EQ(a->m_connection.Website, "one.example");
    other.Version = 1;
    EXPECT_EQ(GetMagentoApiFactory().GetMagentoApi(other, false), nullptr);
    ReleaseMagentoApis();
    ReleaseMagentoApis();
}

TEST_F(MagentoApiTest, TheNativeFileTakesPaymentAndDispatchDatesFromTheStatusHistory) {
    CMagentoOrder paid;
    paid.increment_id = "100001";
    paid.grand_total = paid.total_paid = 15.5;
    paid.store_name = "Main\nStore,\nUK";
    paid.billing_address.firstname = "Smith, Jr";
    paid.billing_address.lastname = "Jones, A";
    paid.status_history = {{1000, "pending"}, {2000, "processing"}, {3000, "complete"}};
    CMagentoOrderItem item;
    item.item_id = "7";
    item.name = "Mug, \"big\"";
    paid.items = {item, item, item};
    CMagentoOrder unpaid = paid;
    unpaid.increment_id = "100002";
    unpaid.total_paid = 5;
    unpaid.status_history = {{2000, "processing"}};
    unpaid.items = {item};
    const CString path = GetProgramFilePath("MagentoOrders.csv");
    ASSERT_TRUE(CMagentoApi::WriteOrdersFile({paid, unpaid}, path));
    const std::string text = ReadWholeFile(path);
    std::vector<std::string> lines = SplitString(text, "\n");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].rfind("Order ID,Invoice Email,Order date,Payment date,Dispatch date,", 0), 0u);
    EXPECT_NE(lines[0].find(",Transaction ID, Item Trans,Payment method,Courier,Tracking Info.,Tracking ID\r"),
              std::string::npos);
    EXPECT_EQ(lines[1].rfind("100001,,,1970/01/01 00:33,1970/01/01 00:50,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[1], lines[3]);
    EXPECT_NE(lines[1].find(",\"Mug  \"\"big\"\"\","), std::string::npos);
    EXPECT_NE(lines[1].find(",\"Main Store, UK\",,\"Smith  Jr Jones, A\","), std::string::npos) << lines[1];
    EXPECT_EQ(lines[1].substr(lines[1].size() - 2), ",\r");
    // Not paid in full: no payment date; nothing shipped and no "complete" entry: no dispatch date.
    EXPECT_EQ(lines[4].rfind("100002,,,,,", 0), 0u) << lines[4];
    EXPECT_FALSE(CMagentoApi::WriteOrdersFile({}, GetProgramFilePath("no folder/MagentoOrders.csv")));
}

}  // namespace
