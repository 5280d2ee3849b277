// One e-mail template: what is sent to a customer or supplier for an order.
#pragma once

#include "platform/CString.h"

// Kinds of attached report.
enum : int {
    EMAIL_REPORT_INVOICE = 0,
    EMAIL_REPORT_PACKING_LIST = 1,
    EMAIL_REPORT_PURCHASE_ORDER = 2,
    EMAIL_REPORT_LABELS = 3,
    EMAIL_REPORT_CUSTOM = 4
};
// Recipients.
enum : int { EMAIL_SEND_TO_CUSTOMER = 0, EMAIL_SEND_TO_TYPED = 1, EMAIL_SEND_TO_CC = 2, EMAIL_SEND_TO_SUPPLIER = 3 };

class CEmailTemplate {
public:
    CString FileName;
    CString Name;
    bool IncludeReport = false;
    CString ReportName;
    int Format = 1;  // 2 a PDF file, any other value the HTML file
    bool ZipReport = false;
    bool IncludeFile = false;
    CString CC;
    CString BCC;
    CString Subject;  // "[%EDIT%]" at the start: edited before sending
    CString MessageFile;
    bool Sample = false;
    int ReportType = EMAIL_REPORT_INVOICE;
    int SendTo = EMAIL_SEND_TO_CUSTOMER;
    int Edit = 0;
    bool AddToMemo = false;
    bool AddToMemo2 = false;
    CString AddToMemoText;  // at most 255 characters
    bool CheckEmailBeforeSent = false;
    bool SetFlagWhenSent = false;
    int ChckEmailBeforeSentNum = 0;  // e-mail flag 0 to 3

    // Reads template number `index` of "\Email Templates".
    void Read(int index);
    void Write(int index) const;
    // Sets the flag checked before sending and set after it.
    void UseFlag(int flag);
};
