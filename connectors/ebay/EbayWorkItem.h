// One eBay line to report as shipped, or one eBay listing whose stock is to
// be sent, with the result the eBay client writes back.
#pragma once

#include <ctime>
#include <string>

struct CEbayWorkItem {
    std::string OrderId;
    std::string Carrier;
    std::string TransactionId;
    std::string TrackingNumber;
    std::string ItemId;
    time_t ShipDate = 0;
    std::string BuyerId;
    int OrderSeq = 0;
    int ProductId = 0;
    int StockQty = 0;
    std::string Sku;
    std::string MainSku;
    bool Done = false;
    std::string Note;
    int Result = 0;
    std::string Message;
    int Spare = 0;
};
