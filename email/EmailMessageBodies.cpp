// The built-in plain-text and HTML message bodies that a new message file of
// an e-mail template starts from.
#include "email/EmailMessageBodies.h"

#include <iterator>

namespace {
// One value of the message body. Neighbouring rows with the same group number form one block of
// the plain text.
struct BodyRow {
    const char* label;
    const char* placeholder;
    int group;  // 0: HTML only
};

// The order here is the output order of both bodies. Rows of group 0 must stay last, because the
// plain body stops at the first of them, and a row inserted near the top shifts which HTML rows
// are aligned to the top.
const BodyRow kRows[] = {
    {"Invoice customer name", "[%INV_CUST_NAME%]", 1},
    {"Delivery customer name", "[%DEL_CUST_NAME%]", 1},
    {"Order number", "[%ORD_NUM%]", 1},
    {"Order value", "[%ORD_VAL%]", 1},
    {"Order value (no currency)", "[%ORD_VAL_SIMPLE%]", 1},
    {"Order date", "[%ORD_DATE%]", 1},
    {"Order completed date", "[%COMPLETED_DATE%]", 1},
    {"Invoice company", "[%INV_COMPANY%]", 2},
    {"Invoice Address line 1", "[%INV_ADD_LINE1%]", 2},
    {"Invoice Address line 2", "[%INV_ADD_LINE2%]", 2},
    {"Invoice Address line 3", "[%INV_ADD_LINE3%]", 2},
    {"Invoice Address line 4", "[%INV_ADD_LINE4%]", 2},
    {"Invoice postcode/zip", "[%INV_POSTCODE%]", 2},
    {"Invoice country", "[%INV_COUNTRY%]", 2},
    {"Delivery company", "[%DEL_COMPANY%]", 3},
    {"Delivery Address line 1", "[%DEL_ADD_LINE1%]", 3},
    {"Delivery Address line 2", "[%DEL_ADD_LINE2%]", 3},
    {"Delivery Address line 3", "[%DEL_ADD_LINE3%]", 3},
    {"Delivery Address line 4", "[%DEL_ADD_LINE4%]", 3},
    {"Delivery postcode/zip", "[%DEL_POSTCODE%]", 3},
    {"Delivery country", "[%DEL_COUNTRY%]", 3},
    {"Delivery address", "[%DEL_ADD%]", 4},
    {"Invoice address", "[%INV_ADD%]", 5},
    {"User defined field for invoice", "[%INV_USER_DEFINED%]", 6},
    {"User defined field for delivery", "[%DEL_USER_DEFINED%]", 6},
    {"Invoice email address", "[%INV_EMAIL%]", 0},
    {"Delivery email address", "[%DEL_EMAIL%]", 0},
};
}  // namespace

CString BuildPlainEmailBody() {
    CString body = "Your order details are:\r\n\r\n";
    // Starts as the group of the first row, so no second empty line follows the heading.
    int group = 1;
    for (const BodyRow& row : kRows) {
        if (row.group == 0) break;
        // The empty line comes before the first row of a new group, for example between "Order
        // completed date" (1) and "Invoice company" (2).
        if (row.group != group) body += "\r\n";
        group = row.group;
        // The placeholders contain "%" but are passed as arguments, so the formatter does not read
        // them as format codes.
        body.AppendFormat("%s : %s\r\n", row.label, row.placeholder);
    }
    return body;
}

// Uses every row, group 0 included, and ignores the grouping: the table has no gaps.
CString BuildHtmlEmailBody() {
    CString body =
        "<html>\r\n<head>\r\n<title>Order Email</title>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n</head>\r\n"
        "<body bgcolor=\"#FFFFFF\">\r\n<p align=\"left\">Your order details are:<br>\r\n</p>\r\n"
        "<table border=\"0\">\r\n";
    for (size_t i = 0; i < std::size(kRows); ++i) {
        // Goes by position, not by group: rows 0 to 4 have no alignment, and from "Order date"
        // (index 5) on the label cell is aligned to the top.
        const char* valign = i >= 5 ? " valign=\"top\"" : "";
        body.AppendFormat(
            "<tr>\r\n<td width=\"226\"%s><b><font color=\"#0088bc\">%s</font></b></td>\r\n"
            "<td width=\"291\" bgcolor=\"#eeeeee\">%s</td>\r\n</tr>\r\n",
            valign, kRows[i].label, kRows[i].placeholder);
    }
    body += "</table>\r\n</body>\r\n</html>\r\n";
    return body;
}
