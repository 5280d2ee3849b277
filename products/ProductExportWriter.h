// The product export writer: the given products written to a file in a
// product export layout, one row each (or one per mapped SKU).
#pragma once

#include <functional>
#include <vector>

#include "platform/CString.h"

class CDatabaseConnection;
class CDBProductDetails;
class CProductExportFormat;

// Fills a layout's additional-fields template for one product (the template
// engine's product tokens; the writer's caller supplies it).
using ProductTemplateFiller =
    std::function<CString(const CString& text, CDBProductDetails& product, CDatabaseConnection* connection)>;

struct ProductExportCounts {
    long products = 0;  // product rows read
    long lines = 0;     // rows written
};

// Writes the header (when the layout asks for one) and the rows of the
// products with these ids, in id order, to path, which is replaced whole only
// once every row is written. A layout cell of type Additional is filled
// through fill; without a filler such a layout is refused. False, with a log
// line, when nothing could be written. progress, when given, gets the number
// of product rows written so far.
bool WriteProductExport(CDatabaseConnection& connection, const std::vector<long>& productIds,
                        CProductExportFormat& layout, const CString& path, const ProductTemplateFiller& fill,
                        ProductExportCounts& counts, const std::function<void(long)>& progress = {});
