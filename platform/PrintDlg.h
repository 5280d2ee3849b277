// The print-setup dialog's record and call: the default printer without a
// window, or the dialog that the widget layer installs.
#pragma once

#include <functional>

#include "platform/Printers.h"

// Flags of the record.
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020
#define PD_PRINTSETUP 0x00000040
#define PD_RETURNDEFAULT 0x00000400
#define PD_USEDEVMODECOPIESANDCOLLATE 0x00040000
#define PD_HIDEPRINTTOFILE 0x00100000

// Driver, printer and port names of a printer.
struct DEVNAMES {
    CString driverName;
    CString deviceName;
    CString outputName;
    bool IsEmpty() const { return deviceName.IsEmpty(); }
};

struct PRINTDLG {
    DWORD lStructSize = 0;
    HWND hwndOwner = nullptr;
    DevModeBlock devMode;  // empty: none; the dialog starts from it and gives the chosen one back
    DEVNAMES devNames;     // empty: none; the dialog starts on its printer when set
    DWORD Flags = 0;
    // Pages of a print job: the dialog offers from and to within min and max; PD_PAGENUMS when the user chose them.
    WORD nFromPage = 1;
    WORD nToPage = 65535;
    WORD nMinPage = 1;
    WORD nMaxPage = 65535;
    WORD nCopies = 1;
};

// PD_RETURNDEFAULT: fills the record from the default printer, no window shown.
// Otherwise shows the installed print-setup dialog. FALSE when cancelled, when
// there is no printer (after a message saying so) or when no dialog is installed.
BOOL PrintDlg(PRINTDLG* record);
using PrintDlgBackend = std::function<BOOL(PRINTDLG* record)>;
void SetPrintDlgBackend(PrintDlgBackend backend);

// The message shown when no printer is set up.
extern const char* const kNoPrinterMessage;
