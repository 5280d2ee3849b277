// The customer and supplier manager's store of one row's details through the
// converter's customer writer: a new ID that another program took meanwhile
// and a row that changed since it was listed are refused, nothing written.
#pragma once

#include "platform/CString.h"

class CDatabaseConnection;
class CTVLOAddress;

// The columns the manager shows and edits, in the writer's words.
struct CustomerDetailsValues {
    CString address[4], id, company, country, county, email, fax, name, tel, postCode, vat, code, notes;
    bool wholesale = false;
    bool mailings = false;
};

enum class CustomerStoreResult { Stored, IdTaken, ChangedElsewhere, Failed };

#define TVLO_CUSTOMER_ID_TAKEN "That buyer already exists please use a different ID."

// The values of the recordset's current row.
CustomerDetailsValues CustomerDetailsOf(const CTVLOAddress& row);

// The stored values of the row, read as the manager's recordset reads them
// (texts cut alike), or false when it is gone or cannot be read.
bool ReadCustomerDetails(CDatabaseConnection& conn, long custSeq, CustomerDetailsValues& values);

// A new row (custSeq -1) of the type, refused when its ID exists by now; or
// the existing row custSeq, refused unless it still holds listed. One
// transaction; a refusal or failure writes nothing.
CustomerStoreResult StoreCustomerDetails(CDatabaseConnection& conn, long type, const CustomerDetailsValues& values,
                                         long custSeq, const CustomerDetailsValues* listed);
