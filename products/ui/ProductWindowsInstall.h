// The product windows handed to the lower folders' table of products/ProductWindows.h.
#pragma once

#include "platform/CString.h"

class CWnd;
class CDatabaseConnection;

// Fills the table with the product manager's pick and list modes and the product sheet.
void InstallProductWindows();

// The manager in manager mode over every product, its SKU map columns with it.
void ShowProductManager(CWnd* parent, CDatabaseConnection& connection);
// The manager in list mode over the products of a comma list of ids (empty items left out); false
// when the list names no product or is not a list of whole numbers.
bool ShowProductsInManager(CWnd* parent, const CString& productIds, CDatabaseConnection& connection);
