// Printers over CUPS: the printer list and default printer (lpstat), a printer's
// settings as a device mode of our own with the system's codes (lpoptions).
#pragma once

#include <vector>

#include "platform/Collections.h"

// Orientation, paper, collation and media codes of the device mode.
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMPAPER_LETTER 1
#define DMPAPER_LEGAL 5
#define DMPAPER_EXECUTIVE 7
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_A5 11
#define DMPAPER_ENV_DL 27
#define DMCOLLATE_FALSE 0
#define DMCOLLATE_TRUE 1
#define DMBIN_AUTO 7
#define DMMEDIA_STANDARD 1
#define DMMEDIA_TRANSPARENCY 2
#define DMMEDIA_GLOSSY 3

// The public part of a device mode. The private part follows it in the same
// block (dmDriverExtra bytes): the printer's other CUPS options as
// "name=value" lines, NUL-terminated.
struct DEVMODE {
    char dmDeviceName[128];
    WORD dmSize;         // bytes of this public part
    WORD dmDriverExtra;  // bytes of the private part
    short dmOrientation;
    short dmPaperSize;
    short dmCopies;
    short dmCollate;
    short dmDefaultSource;
    DWORD dmMediaType;
};

// A device-mode block: the public part and the private part.
using DevModeBlock = std::vector<BYTE>;
// The public part of a block, or null when the block is too short for it.
DEVMODE* GetDevMode(DevModeBlock& block);
const DEVMODE* GetDevMode(const DevModeBlock& block);
// A block from a public part and the private options (name=value lines).
DevModeBlock MakeDevModeBlock(const DEVMODE& devMode, const CStringArray& privateOptions);
// The private options of a block.
CStringArray GetDevModePrivateOptions(const DevModeBlock& block);

// Names of the printers that CUPS knows; FALSE when lpstat could not list them.
BOOL EnumPrinterNames(CStringArray& names);
// The default printer; else the first printer listed; else empty.
CString GetDefaultPrinterName();
// Whether CUPS knows the printer.
BOOL IsPrinterInstalled(const char* printerName);

// A printer's driver (make and model), port (device address without any user
// name or password) and current device mode.
struct PrinterDetails {
    CString printerName;
    CString driverName;
    CString portName;
    DevModeBlock devMode;
};
// FALSE when the printer is not installed or its options could not be read.
BOOL GetPrinterDetails(const char* printerName, PrinterDetails& details);

// The size in millimetres that a CUPS media name gives ("A4", "iso_a4_210x297mm",
// "na_index-4x6_4x6in"); false when the name tells none.
bool GetMediaSizeMillimetres(const char* media, double& width, double& height);
// The size of the printer's default media (its first "media" option); false when unknown.
bool GetPrinterMediaSize(const char* printerName, double& width, double& height);

// Paper codes and their CUPS media names ("A4" and "iso_a4_210x297mm" both give 9); 0 when unknown.
int PaperSizeFromMedia(const char* media);
// The short media name of a paper code ("A4"); empty when unknown.
CString MediaFromPaperSize(int paperSize);
// The paper codes the print-setup dialog offers, with their names.
const std::vector<std::pair<int, const char*>>& GetPaperSizes();
