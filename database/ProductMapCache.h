// The release of the product code's process-wide cache of TProductMap rows.
// The product library installs its release at start-up; the database helpers
// that change TProductMap call it.
#pragma once

void SetProductMapCacheRelease(void (*release)());
// Forgets the cached TProductMap rows (nothing when no cache is installed);
// the next SKU look-up rebuilds them from the table.
void DeleteObjectArray();
