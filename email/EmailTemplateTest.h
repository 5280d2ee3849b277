// The sample order that a template test is filled from, and the filling of
// test texts and sender values.
#pragma once

#include "platform/CString.h"

class COrderRecord;
class CEmailTemplateStore;
class CDatabaseConnection;

// Fills an empty record with a fictitious order of a UK customer.
void BuildSampleTestOrder(COrderRecord& order);
// The text filled for the order by the document engine, its other options at their defaults; on the caller's
// connection when given (a loop over orders), else on one of its own; problem as BuildOrderDocument's.
CString FillEmailTextForOrder(const CString& text, const COrderRecord& order, bool html,
                              CDatabaseConnection* connection = nullptr, bool* problem = nullptr);
// The text filled against an empty order record.
CString FillEmailTextForEmptyOrder(const CString& text);
// Subject and message of template `index` filled for the sample order (the
// message empty when its file cannot be read); false without such a template.
bool FillTemplateForTest(const CEmailTemplateStore& store, int index, CString& subject, CString& message);
