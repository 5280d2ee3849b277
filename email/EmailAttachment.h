// MakeEmailAttachment: the report attached to an order's e-mail (an invoice,
// packing list, purchase order or custom report as HTML or PDF, or the order's
// courier label images).
#pragma once

#include "platform/CString.h"
#include "platform/odbc/Database.h"

class CDatabaseConnection;

// Format of a report attachment: the template's "Format" value.
enum : int { EMAIL_ATTACHMENT_PDF = 2, EMAIL_ATTACHMENT_HTML = 6 };

// Writes the report of one order into the program folder, named from the order number made safe for file names
// ("EC_INV.html", "EC_PL.html", "EC_PO.html" or "EC_CUST.html", as PDF "EC_INV.PDF" ...). outputPath: the file to
// attach (the HTML file when the converter failed), for labels the image paths separated by ";"; empty when
// there is no template or no label. lineFilter: SQL of the caller's own for the order's lines, its "?" bound to
// lineParams. Always true.
bool MakeEmailAttachment(long orderSeq, const CString& orderNumber, const CString& customReport, int format,
                         CString& outputPath, int reportKind, const CString& lineFilter,
                         CDatabaseConnection* connection = nullptr, const CDBParams& lineParams = {});
// The HTML file a PDF attachment was converted from, or the attachment itself.
CString EmailAttachmentHtmlFile(const CString& orderNumber, int reportKind);
