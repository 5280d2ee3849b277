// LoadOrderFieldValues: one order of the current site read into a COrderRecord,
// and the values that the condition tests of print fields read from it.
#pragma once

#include "database/ViewFieldLookup.h"
#include "platform/odbc/Database.h"
#include "printing/OrderRecord.h"
#include "views/ConditionTests.h"

class CDatabase;

// Fills record from the order (and, with joinProducts or an extra condition
// naming a product table, its products). True when the order was found and
// its invoice e-mail is not empty. extraCondition is SQL of the caller's own,
// its "?" bound in turn to extraParams. A caller that fills several documents
// passes its open connection, else the call opens its own. keepMissingCustomers: an order whose customer row
// is missing is read too, the record saying which row it lacks.
bool LoadOrderFieldValues(long orderSeq, COrderRecord& record, long countryLineMode, const CString& extraCondition,
                          const CViewFieldList& viewFields, bool pricesIncludeTax, bool euAddressFormat,
                          long currentView, const CString& templatePath, bool joinProducts,
                          CDatabase* database = nullptr, const CDBParams& extraParams = {},
                          bool keepMissingCustomers = false);

// The address block of one customer: name, company, lines, county, postcode
// and country as the country line mode and the EU format put them.
void BuildAddressBlock(CStringArray& lines, const CString& name, const CString& company, const CString& line1,
                       const CString& line2, const CString& line3, const CString& line4, const CString& county,
                       const CString& postcode, const CString& country, long countryLineMode, bool euAddressFormat);

// The order values each condition field tests.
CConditionValues GetConditionValues(const COrderRecord& record);
