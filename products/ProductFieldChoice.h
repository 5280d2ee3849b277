// The user's choice of product list fields: the names of every product field
// ("QW_TarvelloOrderProductFields.ini"), the chosen field numbers in display
// order ("QW_TarvelloOrderProductUsrFields.ini") and writing a new choice
// through the ".bak" and ".new" files.
#pragma once

#include <vector>

#include "platform/CString.h"

#define PRODUCT_FIELDS_FILE "QW_TarvelloOrderProductFields.ini"
#define PRODUCT_USER_FIELDS_FILE "QW_TarvelloOrderProductUsrFields.ini"
#define PRODUCT_USER_FIELDS_BACKUP "QW_TarvelloOrderProductUsrFields.bak"
#define PRODUCT_USER_FIELDS_NEW "QW_TarvelloOrderProductUsrFields.new"

struct ProductFieldChoice {
    // Field n's name at n - 1 (sections "Field1", "Field2", ... up to the first without an "IDMap").
    std::vector<CString> names;
    // The fields not chosen, in field order, and the chosen ones in the user file's order; both hold field numbers.
    // IDs in the user file outside 1 to the number of fields are dropped.
    std::vector<long> available, selected;
};

// Reads both files of the program folder; a missing file reads as empty.
ProductFieldChoice ReadProductFieldChoice();

// Backs the user file up (replacing an older ".bak"), writes the ids into a fresh ".new" and puts a complete copy
// of it in the user file's place by rename, so that the old list stays whole until the new one is. False when the
// new file could not be written or put in place (the old list then stands).
bool WriteProductUserFields(const std::vector<long>& ids);
