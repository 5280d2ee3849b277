// Order weights from their products (with component products) and the links
// of order lines to their products.
#pragma once

#include <functional>
#include <vector>

#include "database/DatabaseConnection.h"

// Component products nest at most this deep.
constexpr int kMaxComponentDepth = 100;

// The order's weight: the stored one unless it is 0 or force is set; else the
// lines' weights from their products (stored on the lines and the order), and
// the order's sizes from a product when it has none. weightOf, when given,
// stands in for GetProductWeight(database, sku, title, -1, 0, false) (a caller
// that keeps product weights).
using ProductWeightLookup = std::function<double(const CString& sku, const CString& title)>;
double RecalcOrderWeight(CDatabaseConnection& database, long orderSeq, bool force,
                         const ProductWeightLookup& weightOf = {});
// An order line as its writer stored it, for the steps below without reading it back.
struct COrderLineFacts {
    CString sku, title;
    long qty = 0, lineSeq = 0, productSeq = 0;
    double weight = 0;
    // Written with the product its link gives (productSeq); linking leaves it be.
    bool linkSettled = false;
};
// The width, height and depth stored for a product (0 each without its row).
struct CProductSizes {
    double width = 0, height = 0, depth = 0;
};
CProductSizes ReadProductSizes(CDatabaseConnection& database, long productId);
using ProductSizesLookup = std::function<CProductSizes(long productId)>;
// RecalcOrderWeight without force for an order whose stored weight, sizes (as
// numbers) and lines (in line order) the caller has just written itself.
// sizesOf, when given, stands in for ReadProductSizes (a caller that keeps them).
double RecalcWrittenOrderWeight(CDatabaseConnection& database, long orderSeq, double weight, double width,
                                double height, double depth, const std::vector<COrderLineFacts>& lines,
                                const ProductWeightLookup& weightOf, const ProductSizesLookup& sizesOf = {});
// The weight of the live product with that id (not -1), else that SKU (not
// empty), else that title, plus its components' weights times their
// quantities (unless it takes them from the order and withComponents is off).
double GetProductWeight(CDatabaseConnection& database, const CString& sku, const CString& title, long productId,
                        int depth, bool withComponents);
// Links the order's unlinked lines (all with force) to their products by SKU,
// by title without SKU, then through the SKU map; ",%ld" of each line's
// product id (-1 when none was found). idOf, when given, stands in for
// LineProductId (a caller that keeps product look-ups).
using ProductIdLookup = std::function<long(const CString& sku, const CString& title)>;
CString LinkOrderLinesToProducts(CDatabaseConnection& database, long orderSeq, bool force,
                                 const ProductIdLookup& idOf = {});
// The same without force for lines the caller has just written itself, from
// their facts as stored (in line order), settled ones as they are; each
// linked line's facts take its product id. written: every link was stored.
CString LinkWrittenOrderLines(CDatabaseConnection& database, std::vector<COrderLineFacts>& lines,
                              const ProductIdLookup& idOf, bool& written);
// The product a line of that SKU (or title without one) links to; -1 for none.
long LineProductId(CDatabaseConnection& database, const CString& sku, const CString& title);
