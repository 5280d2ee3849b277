// Named ids of the Amazon unshipped orders report dialog (290).
#pragma once

#define IDD_AMAZON_SHIPPED_REPORT 290
#define IDC_ASR_NOTE 2401
#define IDC_ASR_UNSHIPPED_LIST 2402
