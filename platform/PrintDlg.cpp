// The print-setup dialog's record and call: defaults from CUPS, the window from the widget layer.
#include "platform/PrintDlg.h"

#include <mutex>

#include "platform/Window.h"

const char* const kNoPrinterMessage =
    "There is no printer set up on this computer. Please add a printer and try again.";

namespace {
std::mutex g_mutex;
PrintDlgBackend g_backend;

BOOL FillDefaults(PRINTDLG* record) {
    PrinterDetails details;
    const CString printer = GetDefaultPrinterName();
    if (printer.IsEmpty() || !GetPrinterDetails(printer, details)) return FALSE;
    record->devMode = details.devMode;
    record->devNames = {details.driverName, details.printerName, details.portName};
    const DEVMODE* dm = GetDevMode(record->devMode);
    record->nCopies = static_cast<WORD>(dm->dmCopies);
    if (dm->dmCollate == DMCOLLATE_TRUE) record->Flags |= PD_COLLATE;
    else record->Flags &= ~PD_COLLATE;
    return TRUE;
}
}  // namespace

void SetPrintDlgBackend(PrintDlgBackend backend) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_backend = std::move(backend);
}

BOOL PrintDlg(PRINTDLG* record) {
    if (!record) return FALSE;
    if (record->Flags & PD_RETURNDEFAULT) return FillDefaults(record);
    CStringArray printers;
    if (!EnumPrinterNames(printers) || printers.GetSize() == 0) {
        MessageBox(record->hwndOwner, kNoPrinterMessage, "Print Setup", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    PrintDlgBackend backend;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        backend = g_backend;
    }
    return backend ? backend(record) : FALSE;
}
