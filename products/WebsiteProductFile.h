// A website's downloaded product data file read into the products: stock
// levels only, or whole products with their maps to the website's connection.
#pragma once

#include "platform/CString.h"

struct WebsiteProductFile {
    CString path;
    bool stockOnly = false;
    long connectId = -1;
    CString websiteName;
    int platform = -1;
    CString skuList;  // "[sku]" entries, only their rows are read; empty: every row
    // Product mode: the import settings (0 only new products, 1 overwrite by SKU, 2 by ID).
    int matchMode = 1;
    bool updateExisting = false;
    CString replacementHeader;
};

// Reads the file; summary receives "%ld stock level%s updated" or the products' counts, importedIds the ids
// written. The rows read.
int ImportWebsiteProductFile(const WebsiteProductFile& file, CString& summary, CString* importedIds = nullptr);
