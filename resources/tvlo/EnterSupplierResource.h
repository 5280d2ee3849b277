// Named ids of the Enter Supplier dialog (284) of the picking-list and product reports.
#pragma once

#define IDD_ENTER_SUPPLIER 284
#define IDC_ES_SUPPLIER 1622
#define IDC_ES_FIND 1692
