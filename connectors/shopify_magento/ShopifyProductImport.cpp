// CShopifyApi: the shop's products as lines of the products file or as listings.
#include "connectors/shopify_magento/ShopProductImport.h"
#include "connectors/shopify_magento/ShopifyApi.h"
#include "connectors/shopify_magento/ShopifyProduct.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/RegistryKey.h"
#include "platform/ClassicNumbers.h"
#include "platform/File.h"
#include "products/ProductColumns.h"
#include "products/ProductRecord.h"
#include "products/WebProductItem.h"

namespace {

// A function-local object, so an installation during static start-up is never overwritten.
std::function<std::vector<long>()>& ImportTypeLister() {
    static std::function<std::vector<long>()> lister;
    return lister;
}

constexpr int kShopifyImportFormat = 6;
constexpr int kShopifyListingSite = 21;

double WeightFactor(const CString& unit) {
    if (unit == "g") return 0.001;
    if (unit == "oz") return 0.02835;
    if (unit == "lb") return 0.453592;
    return 1.0;
}

double ShopifyVatRate() {
    CRegistryKey key;
    if (!ImportTypeLister()) {
        theLog.AppendLogLine("Shopify: The import types are not available here, so the VAT rate is 20", false, false);
        return 20.0;
    }
    for (long number : ImportTypeLister()()) {
        if (key.ReadInt(REG_PRODUCT_TVLO, "\\TVLO", NumberedName("NANativeImportFormat", number, 0), 0) !=
            kShopifyImportFormat)
            continue;
        const double common = key.ReadDouble(REG_PRODUCT_TVLO, "\\TVLO", "VAT percentage", 20.0);
        CString name;
        name.Format("VAT percentage%ld", number);
        return key.ReadDouble(REG_PRODUCT_TVLO, "\\TVLO", name, common);
    }
    return 20.0;
}

}  // namespace

void SetShopifyImportTypeLister(std::function<std::vector<long>()> lister) { ImportTypeLister() = std::move(lister); }

void CShopifyApi::FillProductRecord(const CShopifyProduct& product, const CShopifyVariant& variant,
                                    CProductRecord& record) {
    auto set = [&record](const char* column, const CString& value) { SetProductColumn(record, column, value); };
    set("sTarvello", variant.sku);
    set("SKU", variant.sku);
    set("EAN", FormatClassic("%llu", static_cast<unsigned long long>(variant.id)));
    set("Title", product.title + " : " + variant.title);
    set("Description", product.body_html);
    set("Price", FormatClassic("%0.02f", variant.price));
    if (m_dVatRate == -1.0) m_dVatRate = ShopifyVatRate();
    set("VATRate", FormatClassic("%0.02f", variant.taxable ? m_dVatRate : 0.0));
    set("CurrentStock", FormatClassic("%ld", static_cast<long>(variant.inventory_quantity)));
    set("Manufacturer", product.vendor);
    set("ProductType", product.product_type);
    for (size_t i = 0; i < product.images.size() && i < 5; ++i) {
        CString column;
        column.Format("Image%d", static_cast<int>(i) + 1);
        set(column, product.images[i].src);
    }
    set("SearchTerms", product.tags);
    set("Weight", FormatClassic("%f", variant.weight * WeightFactor(variant.weight_unit)));
}

bool CShopifyApi::ImportProducts(const CString& path, bool detailsGiven, int details1, int details2,
                                 std::vector<CWebProductItem>* items, const std::string& siteText,
                                 const CString& variantIds) {
    DeleteFile(path);
    const CString scale = ReadProductImportDetails(detailsGiven, details1, details2);
    std::vector<CShopifyProduct> products;
    CShopifyProductQuery query(products);
    query.variantIds = variantIds;
    const long listed = GetProducts(query);
    if (listed != SHOPIFY_OK) {
        // No list is no product file: an outage must not pass for a shop without products.
        CString line;
        line.Format("Shopify: The products could not be listed (%ld)", listed);
        theLog.AppendLogLine(line, false, true);
        return false;
    }
    CProductRecord record(nullptr, nullptr, FALSE, FALSE);
    record.InitValues();
    bool written = true;
    if (!items) written = record.WriteProductDataFile(path, nullptr, 1);
    for (const CShopifyProduct& product : products) {
        record.ClearValues();
        for (const CShopifyVariant& variant : product.variants) {
            FillProductRecord(product, variant, record);
            if (items) {
                const CString sku = record.m_astrValues[FindProductColumn("SKU")];
                if (!sku.IsEmpty())
                    items->emplace_back(sku.str(), record.m_astrValues[FindProductColumn("EAN")].str(),
                                        kShopifyListingSite, siteText);
                continue;
            }
            record.ImportDetailsFromWebsite(details1, details2, scale);
            written = record.WriteProductDataFile(path, nullptr, 2) && written;
        }
    }
    if (items) return true;
    return record.WriteProductDataFile(path, nullptr, 3) && written;
}
