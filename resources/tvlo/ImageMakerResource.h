// Named ids of the Create PPI (253) and Create Logo (254) dialogs of the Printing Field dialog.
#pragma once

#define IDD_CREATE_PPI 253
#define IDD_CREATE_LOGO 254

// Create Logo.
#define IDC_CL_BROWSE 1039
#define IDC_CL_SOURCE 1121

// Create PPI: the class radios in their order (1st, 2nd, economy, 24, 48, 24 and 48 signed for, the three
// international ones) and the number.
#define IDC_CP_CLASS_1ST 1773
#define IDC_CP_CLASS_2ND 1782
#define IDC_CP_CLASS_ECONOMY 1783
#define IDC_CP_CLASS_24 1784
#define IDC_CP_CLASS_48 1785
#define IDC_CP_CLASS_24_SIGNED 1786
#define IDC_CP_CLASS_48_SIGNED 1787
#define IDC_CP_CLASS_INT_1ST 1788
#define IDC_CP_CLASS_INT_2ND 1789
#define IDC_CP_CLASS_INT_ECONOMY 1790
#define IDC_CP_NUMBER 1775
