// The device of the list printers: pages drawn into a private PDF file, which
// CUPS ("lp") prints on the chosen printer when the document ends.
#pragma once

// Makes the list printers print through this device.
void InstallListPrintDevice();
