// The product file import: the Import Products dialog's choices (unless a
// file is given to import silently), then the file read into the products.
#pragma once

#include "platform/CString.h"

class CWnd;

struct ProductFileImportChoices {
    int nOrderType = 0;  // the file's order type; product data files are type 0
    CString strFile;
    int nChoice = 0;  // 0 only new products, 1 overwrite by SKU, 2 overwrite by ID
    bool bUpdateExisting = false;
    CString strFileHeaders;  // replaces the file's own header when not empty
};

// True when the file was imported; choices receive what the dialog
// confirmed, importedIds (when given) the ids written joined with ",".
// silentFile: imported with the choices as they are, without the dialog.
bool ImportProductsFromFile(CWnd* parent, ProductFileImportChoices& choices, bool linking,
                            const CString& silentFile = CString(), CString* importedIds = nullptr);
