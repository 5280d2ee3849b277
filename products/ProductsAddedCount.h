// The program-wide count of products added, which an order import resets and
// reports as "%ld Orders, %ld New Products Imported".
#pragma once

long GetProductsAddedCount();
void AddToProductsAddedCount(long count);
void ResetProductsAddedCount();
