// One Amazon order line to report as shipped, or one Amazon listing whose
// stock is to be sent, with the result the feed readers write back.
#pragma once

#include <ctime>
#include <string>

struct CAmazonFeedItem {
    int ProductId = 0;
    int StockQty = 0;
    std::string Sku;
    std::string MainSku;
    std::string OrderId;
    std::string Carrier;
    std::string TrackingInfo;
    std::string TrackingNumber;
    std::string ItemId;
    time_t ShipDate = 0;
    int Quantity = 0;
    int OrderSeq = 0;
    bool InFeed = false;
    std::string ResultType;
    int Result = 0;
    std::string Message;
    int Spare = 0;
};
