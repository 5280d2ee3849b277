// Removing chosen SKU maps: each map's SKU taken out of its product's column
// of the map's platform and the map deleted, one transaction per product,
// the maps read in batches.
#pragma once

#include <vector>

#include "platform/CString.h"

class CDatabaseConnection;

// Removes the maps with these ids (joined with ","), read in batches of up to
// batchSize; the number removed. A product whose write fails keeps its maps
// and columns (reported); the others are still removed. batchSizes, when
// given, receives the number of ids of each batch.
long RemoveProductSkuMaps(CDatabaseConnection& db, const CString& mapIds, int batchSize = 5000,
                          std::vector<int>* batchSizes = nullptr);

// Logs the maps with these ids (joined with ","), by product, as a section of the SKU check: the title between
// lines of "*", its dash line, then one "name: SKU = sku : ID : item" line per map. Nothing for an empty list.
void LogSkuMapSection(CDatabaseConnection& db, const CString& mapIds, const char* title, const char* dashes);
