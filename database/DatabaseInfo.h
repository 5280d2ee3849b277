// What the database information shows: the site database's size and counts,
// the repair options and the time of the last compact and repair.
#pragma once

#include "platform/CString.h"
#include "platform/Time.h"

class CDatabaseConnection;

// Bytes to the "MBytes" shown (1,024,000 bytes each).
double BytesToMBytes(long long bytes);

// The seven tick boxes of a repair run, under "\RepairOptions" of the product key.
struct CRepairOptions {
    enum : int {
        COMPACT = 0,           // "Option1": backup, repair and compaction; the indexes
        CHECK_ORDERS,          // "Option2": orders without lines; over-long memos
        CHECK_CUSTOMERS,       // "Option3": customers without orders
        CHECK_PRODUCTS,        // "Option4": products without details; duplicate details
        CHECK_ORDER_PRODUCTS,  // "Option5": lines linked to removed products
        CHECK_PRODUCT_LINKS,   // "Option6": SKU links of one name over several connections
        CLEAR_CLICK_AND_DROP,  // "Option7": temporary Click and Drop files
        COUNT
    };
    bool on[COUNT] = {true, false, false, false, false, false, false};
    // Read as on only when stored as 1.
    void Load();
    void Save() const;
};

struct CDatabaseInfo {
    CString fileName;       // empty on a server site
    bool haveFile = false;  // the file's status could be read (always on a server site)
    long long sizeBytes = 0;
    CString customers, orders, deletedOrders, products, deletedProducts;
    CString size;  // "%.2f MBytes"
};

// Reads the counts over the connection and writes them to the log file.
void ReadDatabaseInfo(CDatabaseConnection& connection, CDatabaseInfo& info);

// "LastCompactDate" followed by the current site name.
CString LastCompactValueName();
// The stored time of the last successful run; a time of 0 when there is none.
CTime GetLastCompactTime();
void SetLastCompactTime(const CTime& time);
// "Never", or the time in the locale's date and time form.
CString FormatCompactTime(const CTime& time);
