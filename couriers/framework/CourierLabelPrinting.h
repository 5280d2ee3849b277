// The label run: the courier label images of a list of orders printed on each
// courier's label printer, one image a page (or a dispatch note with the label
// on integrated-label stationery), the orders stamped as label-printed; and
// one order's HTML document printed from a site template.
#pragma once

#include "platform/CString.h"

class CDatabaseConnection;

#define TVLO_NO_LABEL_PRINTER "No Printer - Do not print"

// orderList: order numbers separated by commas (empty items are skipped);
// connection: none opens one of the run's own. labelChoice: -1 (or any
// negative but -2) every label with its document page, at most 15 labels; -2
// the newest label of each order; k >= 0 label k. True when at least one
// order's label-printed stamp was stored.
bool PrintCourierLabelsRun(const CString& orderList, CDatabaseConnection* connection, int labelChoice);

// Prints the order's document from the site's "Templates" folder on the
// printer with the report settings of optionsSection ("\Invoice Options",
// "\Packing List Options"): "#NAP#" removed from the template, the document's
// "#CM#" margins put into the browser page setup, "#NOPRINT#" written to the
// file only. Always false (the callers ignore it).
bool PrintCourierDocument(long orderSeq, const CString& printer, const CString& templateFile,
                          const CString& optionsSection);

// The page slots of one order for a label choice (slot 2k: label k, 2k + 1 its
// document page), first and last included; labelCount: the order's labels.
void GetLabelSlotRange(int labelChoice, int labelCount, int& first, int& last);
