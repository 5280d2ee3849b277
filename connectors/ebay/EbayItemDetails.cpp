// eBay listings: one item's details into a product record, new stock levels
// sent by ReviseInventoryStatus, and the seller's list read page by page into
// the product file or a list of SKU and item id pairs.
#include <cstdlib>

#include "connectors/ebay/EbayApi.h"
#include "connectors/ebay/EbaySettings.h"
#include "core/ErrorReport.h"
#include "core/FileHelpers.h"
#include "core/Log.h"
#include "core/RegistryKey.h"
#include "platform/ClassicNumbers.h"
#include "platform/File.h"
#include "products/ProductColumns.h"
#include "products/ProductRecord.h"

namespace {
// Fetches eBay listings and turns their XML into product records, and sends stock levels the other
// way. ParseItemDetails is the shared centre: GetItemDetails runs it on one reply, and
// ImportProductPages runs it on each listing or variation of each page, then writes a row or
// collects a SKU and item id pair. It works by taking elements out of the text it reads, so the
// order of the reads matters. ReviseInventoryStatus stands apart and records its outcome in the
// work items themselves. Exceptions are reported inside these methods, and callers see only the
// return values.
void Log(const CString& text, bool force = false) { theLog.AppendLogLine(text, false, force); }

// A column name that FindProductColumn does not know, or one beyond the record's values, is passed
// over silently, so a misspelt name loses its value without an error.
void SetField(CProductRecord& product, const char* name, const CString& value) {
    const int index = FindProductColumn(name);
    if (index >= 0 && index < product.m_astrValues.GetSize()) product.m_astrValues[index] = value;
}

// An unknown column reads as empty text, the same as a column without a value.
CString FieldOf(const CProductRecord& product, const char* name) {
    const int index = FindProductColumn(name);
    return index >= 0 && index < product.m_astrValues.GetSize() ? product.m_astrValues[index] : CString();
}
}  // namespace

// The limit ends a list whose replies keep announcing more pages. A stored 0 or -5 becomes 1, so
// at least one page can be asked for; without a stored value the limit is 500.
int GetEbayMaxProductPages() {
    const int pages = CRegistryKey().ReadInt(REG_PRODUCT_TVLO, TVLO_EBAY_SETTINGS_SECTION, "MaxProductPages", 500);
    return pages < 1 ? 1 : pages;
}

// True means that eBay acknowledged the item and its reply was parsed. On false the product keeps
// the values it came with, because parsing starts only after both checks on the reply.
bool CEbayApi::GetItemDetails(const CString& itemId, CProductRecord& product) {
    try {
        g_nErrorCode = -14161;
        std::string reply;
        if (!SendCall("GetItem", BuildGetItemRequest(itemId), reply)) {
            Log("There is a problem contacting Ebay to get item details.", true);
            return false;
        }
        // Only a whole reply fills the product.
        const bool whole = reply.find("</GetItemResponse>") != std::string::npos;
        if (whole && AckIs(reply, "Success")) {
            Log(FormatClassic("Ebay Item %s details retrieved", itemId));
            ParseItemDetails(reply, product, false);
            return true;
        }
        std::string text = ErrorText(reply, nullptr);
        // A reply that yields no error text, such as one cut short, still leaves a reason in the
        // log.
        if (text.empty()) text = UnreadableReplyText();
        Log(text.c_str());
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}

// Takes the text by value because the reads below consume it; the caller's copy stays intact. With
// skuFlag the identifying columns are filled too, otherwise they keep what the caller put there.
void CEbayApi::ParseItemDetails(std::string x, CProductRecord& product, bool skuFlag) {
    try {
        g_nErrorCode = -14162;
        auto text = [&](std::string& from, const char* tag) { return TextValue(from, tag); };
        auto number = [&](std::string& from, const char* tag) { return NumberValue(from, tag); };
        if (skuFlag) {
            const CString sku = text(x, "SKU");
            SetField(product, "SKU", sku);
            SetField(product, "sEbay", sku);
            // The item id travels in the EAN column. ImportProductPages reads it back from there
            // for its pairs, so the two places must change together.
            SetField(product, "EAN", text(x, "ItemID"));
            SetField(product, "Currency", text(x, "Currency"));
        }
        // Blank text stops here. Going on would overwrite the title and price with empty text and
        // set the stock to 0.
        if (CString(x.c_str()).Trim(" ").IsEmpty()) return;
        SetField(product, "Title", text(x, "Title"));
        SetField(product, "Description", text(x, "Description"));
        CString price;
        // The first tag in this order with a non-zero amount gives the price: a StartPrice of 0.00
        // and a BuyItNowPrice of 12.50 give 12.50. The text is kept as eBay sent it, and the
        // number serves only for the test.
        for (const char* tag : {"StartPrice", "BuyItNowPrice", "ConvertedBuyItNowPrice", "ConvertedStartPrice",
                                "ConvertedCurrentPrice"}) {
            const CString value = text(x, tag);
            if (price.IsEmpty() && AtofClassic(value) != 0) price = value;
        }
        const CString current = text(x, "CurrentPrice");
        // CurrentPrice is the last resort and is taken unchecked, so the column can end up as zero
        // or empty.
        if (price.IsEmpty()) price = current;
        SetField(product, "Price", price);
        SetField(product, "VATRate", text(x, "SalesTaxPercent"));
        const long quantity = atol(Value(x, "Quantity").c_str());
        const long sold = atol(Value(x, "QuantitySold").c_str());
        // eBay's Quantity includes the units already sold: 10 listed with 3 sold leaves a stock of
        // 7. A missing figure counts as 0.
        SetField(product, "CurrentStock", FormatClassic("%ld", quantity - sold));
        std::string specifics = Element(x, "ItemSpecifics");
        // Each Element call takes one pair out of specifics, which is what moves this loop on and
        // ends it.
        for (std::string pair = Element(specifics, "NameValueList"); !pair.empty();
             pair = Element(specifics, "NameValueList")) {
            const CString name = text(pair, "Name"), value = text(pair, "Value");
            // The specific's name doubles as the column name, so another specific can be let
            // through here only if a column of the same name exists.
            if (name == "Brand" || name == "Manufacturer") SetField(product, name, value);
        }
        // Kept in a variable because two columns need it, ProductType here and SellingFormat
        // further down.
        const CString listingType = text(x, "ListingType");
        SetField(product, "ProductType", listingType);
        SetField(product, "Condition", text(x, "ConditionDisplayName"));
        std::string pictures = Element(x, "PictureDetails");
        int image = 1;
        const CString gallery = text(pictures, "GalleryURL");
        // A gallery picture takes Image1 and leaves four places for PictureURL values; without
        // one, all five are open to them.
        if (!gallery.IsEmpty()) SetField(product, "Image1", gallery), image = 2;
        for (; image <= 5; ++image) {
            // Successive reads give successive pictures, since each one takes its element out of
            // the text.
            const CString url = text(pictures, "PictureURL");
            if (url.IsEmpty()) break;
            SetField(product, FormatClassic("Image%d", image), url);
        }
        SetField(product, "WebPage", text(x, "ViewItemURLForNaturalSearch"));
        SetField(product, "Category", text(x, "CategoryName"));
        SetField(product, "SellingFormat", listingType);
        SetField(product, "Duration", text(x, "ListingDuration"));
        // The minor part counts as thousandths of the major one: 2 and 350 give 2.35. Missing
        // parts count as 0.
        auto weightOf = [&](std::string& from) {
            return atol(Value(from, "WeightMajor").c_str()) + atol(Value(from, "WeightMinor").c_str()) * 0.001;
        };
        std::string calculated = Element(x, "CalculatedShippingRate");
        std::string package = Element(x, "ShippingPackageDetails");
        const double calculatedWeight = weightOf(calculated);
        const double packageWeight = weightOf(package);
        // The calculated rate's weight goes before the package's. When both are 0 the column is
        // left untouched.
        if (calculatedWeight != 0) SetField(product, "Weight", FormatClassic("%f", calculatedWeight));
        else if (packageWeight != 0) SetField(product, "Weight", FormatClassic("%f", packageWeight));
        // The package measures, from whichever of the two gave them.
        for (std::string* from : {&package, &calculated}) {
            const double width = number(*from, "PackageWidth");
            const double length = number(*from, "PackageLength");
            const double depth = number(*from, "PackageDepth");
            // A source with neither width nor depth is passed over, even if it has a length. The
            // first source with either one ends the loop, so measures from the two are not mixed.
            if (width == 0 && depth == 0) continue;
            if (width != 0) SetField(product, "dWidth", FormatClassic("%f", width));
            if (depth != 0) {
                SetField(product, "dHeight", FormatClassic("%f", length));
                SetField(product, "dDepth", FormatClassic("%f", depth));
            }
            break;
        }
    } catch (...) {
        ReportCurrentException();
    }
}

// Handles the items not yet marked Done, one call each, and leaves code and text in each item. The
// return value is that of the last item handled, or 0 if there was none, so look at Result to
// learn how a particular item went.
int CEbayApi::ReviseInventoryStatus(std::vector<CEbayWorkItem>& items, bool sendItemId, bool sendSku) {
    int result = 0;
    // A stock level that reached eBay is not sent again: a late repeat could undo a newer one.
    const bool repeat = m_bRepeatAfterSent;
    // Switched off for the whole loop and put back after it. The try block inside the loop keeps
    // an exception from skipping the restore.
    m_bRepeatAfterSent = false;
    for (CEbayWorkItem& item : items) {
        if (item.Done) continue;
        // 105 is set before the call, so a failed call, an exception or an eBay error code without
        // a case below all end with it.
        result = 105;
        try {
            g_nErrorCode = -14163;
            Log(FormatClassic("Ebay: Updating Stock Level for product Item %s with SKU %s with a stock of %ld",
                              item.ItemId, item.Sku, static_cast<long>(item.StockQty)));
            item.Result = 105;
            item.Message = "Communication error with Ebay";
            std::string reply;
            if (!SendCall("ReviseInventoryStatus", BuildReviseInventoryStatusRequest(item, sendItemId, sendSku),
                          reply)) {
                Log("There is a problem contacting Ebay to update stock levels.", true);
            } else if (AckIs(reply, "Success")) {
                result = 0;
                // The earlier failure's text does not outlive a success.
                item.Message.clear();
            } else {
                const size_t response = reply.find("ReviseInventoryStatusResponse");
                std::string code;
                item.Message += ErrorText(reply, &code);
                if (code == "21917092") result = 100;
                else if (code == "21919189") result = 103;
                else if (code == "17") result = 104;
                else if (code.empty()) {
                    result = 46;
                    item.Message += UnreadableReplyText();
                    if (response != std::string::npos && response + 70 < reply.size()) {
                        CString rest = reply.substr(response + 70).c_str();
                        rest.Replace("\r", "");
                        rest.Replace("\n", "");
                        while (rest.Replace("  ", "") > 0) {}
                        item.Message += rest.str();
                    }
                }
            }
        } catch (...) {
            ReportCurrentException();
        }
        // Reached after a failure as well. Done means attempted, not succeeded, and a second run
        // over the same list skips the item.
        item.Result = result;
        item.Done = true;
    }
    m_bRepeatAfterSent = repeat;
    return result;
}

// With m_pItems set, the pairs are appended there and no product file is written; otherwise the
// rows go to the file. Pairs from earlier pages stay in the list when a later page fails.
bool CEbayApi::ImportProductPages(const CEbayProductPagesRequest& request) {
    try {
        g_nErrorCode = -14164;
        // The old product file goes before the first call, so a failed import cannot be mistaken
        // for a fresh one.
        DeleteFile(request.m_sFilePath);
        CRegistryKey key;
        int details1 = request.m_nDetails1, details2 = request.m_nDetails2;
        if (!request.m_bDetailsGiven) {
            details1 = key.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetDetails", 0xfff7);
            details2 = key.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetDetails2", 3);
        }
        const CString scale = key.ReadString(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductGetScaleDetails", "30");
        const bool limitToSite = key.ReadBool(REG_PRODUCT_TVLO, "\\TVLO", "ImportProductLimitEbay", false);
        CProductRecord product(nullptr, nullptr, FALSE, FALSE);
        product.ClearValues();
        // The lines go to a temporary file that replaces the product file once every page was read.
        const CString temporary = request.m_sFilePath + ".tmp";
        // Rows left by an interrupted run would otherwise be mixed with the new ones.
        DeleteFile(temporary);
        const CString supportPath = GetProgramFilePath("EbayReceivedProductSupport.xml");
        const int maxPages = GetEbayMaxProductPages();
        bool done = false;
        for (int page = 1; !done; ++page) {
            Log(FormatClassic("Ebay: Getting page %ld of products", static_cast<long>(page)));
            // With a limit of 500, page 501 is refused before it is requested, and the whole
            // import fails rather than delivering part of the list.
            if (page > maxPages) {
                Log(FormatClassic("Ebay: The product list did not end after %ld pages", static_cast<long>(maxPages)),
                    true);
                DeleteFile(temporary);
                return false;
            }
            std::string reply;
            if (!SendCall("GetSellerList", BuildGetSellerListRequest(page, request.m_bStockOnly, request.m_sSkuList),
                          reply)) {
                DeleteFile(temporary);
                return false;
            }
            const bool support = WaitForFile(supportPath, 1, 0);
            if (support) {
                reply = ReadFileText(supportPath).str();
                // The status belongs to the real call, which was still made; left in place, an
                // HTTP error there would reject the support file's text.
                m_nStatusCode = 0;
                Log("Ebay: The product list is read from EbayReceivedProductSupport.xml in place of Ebay's own", true);
            }
            const std::string ack = Value(reply, "Ack");
            // The closing tag is required as well as the acknowledgement, since a page cut short
            // would silently lose its last listings.
            if (m_nStatusCode >= 400 || (ack != "Success" && ack != "Warning") ||
                reply.find("</GetSellerListResponse>") == std::string::npos) {
                Log("Ebay: Failed to get product details", true);
                DeleteFile(temporary);
                return false;
            }
            std::string seller = Element(reply, "Seller");
            const std::string sellerSite = Value(seller, "Site");
            const bool more = Value(reply, "HasMoreItems") == "true";
            for (std::string& item : TakeElements(reply, "Item")) {
                if (item.empty()) break;
                // Taken out of the item first, so that the text joined to each variation below
                // does not carry its sibling variations.
                std::string variations = Element(item, "Variations");
                const std::string itemSite = Value(item, "Site");
                std::vector<std::string> runs;
                for (std::string v = Element(variations, "Variation"); !v.empty(); v = Element(variations, "Variation"))
                    runs.push_back(v);
                const bool hasVariations = !runs.empty();
                // One empty entry sends a listing without variations through the loop once. Three
                // variations give three rows, none gives one.
                if (!hasVariations) runs.push_back(std::string());
                for (const std::string& variation : runs) {
                    // The same record serves all rows; without clearing, a listing that lacks a
                    // weight would inherit the previous one's.
                    product.ClearValues();
                    // A listing is left out only when both sites are known and differ; a missing
                    // site lets it through.
                    if (limitToSite && !itemSite.empty() && !sellerSite.empty() && itemSite != sellerSite) continue;
                    const std::string specifics = hasVariations ? NameValueListText(variation) : std::string();
                    // The variation's text stands ahead of the item's, so its own SKU, price and
                    // quantity are met before the listing's.
                    ParseItemDetails(variation + item, product, true);
                    if (!request.m_pItems) {
                        product.ImportDetailsFromWebsite(details1, details2, scale);
                        const int title = FindProductColumn("Title");
                        if (!product.m_astrValues[title].IsEmpty()) product.m_astrValues[title] += specifics.c_str();
                        if (!product.WriteProductDataFile(temporary, nullptr, 0)) {
                            DeleteFile(temporary);
                            return false;
                        }
                    } else if (!FieldOf(product, "SKU").IsEmpty()) {
                        request.m_pItems->emplace_back(FieldOf(product, "SKU").str(), FieldOf(product, "EAN").str(), 1,
                                                       request.m_sText);
                    }
                }
            }
            // The support file counts as the complete list. Were its HasMoreItems obeyed, the same
            // file would be read again for every page up to the limit.
            done = support || !more;
        }
        if (!request.m_pItems) {
            if (!WaitForFile(temporary, 1, 0)) {
                // No listing: the file holds the header alone.
                if (!product.WriteProductDataFile(temporary, nullptr, 1) ||
                    !product.WriteProductDataFile(temporary, nullptr, 3))
                    return false;
            }
            if (!MoveFileEx(temporary, request.m_sFilePath, MOVEFILE_REPLACE_EXISTING)) return false;
        }
        return true;
    } catch (...) {
        ReportCurrentException();
    }
    return false;
}
