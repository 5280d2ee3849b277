// Print order numbers: the ticked orders (or order lines) numbered 1, 2, 3 ...
// in list order in a print-order column that this computer claims through the
// shared "LDPLS" register, so computers printing at once never share one.
#pragma once

#include "platform/Collections.h"

class CDatabaseConnection;
class CLoggedOnRegister;

// "nPrintOrder" for the first free entry "1", "nPrintOrder2" to "nPrintOrder5"
// for the entries "2" to "5", "nPrintOrder6" when all five are held.
CString ChoosePrintOrderColumn(CLoggedOnRegister& reg);

// Clears the claimed column of TOrder (TOrderLine for lines) and numbers the
// ids in their order, each once; the column's name, empty when it failed.
CString NumberPrintOrder(const CUIntArray& ids, bool lines, CLoggedOnRegister& reg, CDatabaseConnection& conn);
