// CListPrinter: the base of the program's list printers. It runs one print job
// on the printer chosen in the print dialog and has its subclass draw each page.
#pragma once

#include <functional>
#include <memory>

#include "platform/CString.h"
#include "platform/Types.h"

// Device capabilities (the system's numbers).
enum : int {
    HORZRES = 8,
    VERTRES = 10,
    LOGPIXELSX = 88,
    LOGPIXELSY = 90,
    PHYSICALWIDTH = 110,
    PHYSICALHEIGHT = 111,
    PHYSICALOFFSETX = 112,
    PHYSICALOFFSETY = 113
};

// The device a list is printed on, in device units; the window layer makes it.
class CListPrintDevice {
public:
    virtual ~CListPrintDevice() = default;
    virtual bool StartDoc(const CString& title) = 0;
    virtual bool StartPage() = 0;
    virtual bool EndPage() = 0;
    // Ends the document and hands it to the printer; false when that failed.
    virtual bool EndDoc() = 0;
    virtual void AbortDoc() = 0;
    virtual int GetDeviceCaps(int index) const = 0;
    virtual int SaveDC() = 0;
    virtual void RestoreDC(int saved) = 0;
    virtual void TextOut(int x, int y, const CString& text) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    // Height and width of a text in device units.
    virtual int GetTextHeight() const = 0;
    virtual int GetTextWidth(const CString& text) const = 0;
};

// Makes the device of a printer (empty: the default printer), or of a file the job is printed to instead when
// outputFile is set; none when the window layer has not installed a maker or the printer cannot be used.
using ListPrintDeviceMaker =
    std::function<std::unique_ptr<CListPrintDevice>(const CString& printer, const CString& outputFile)>;
void SetListPrintDeviceMaker(ListPrintDeviceMaker maker);
// Asks for the file of a job printed to a file; false when the user cancelled. Installed by the window layer.
using ListPrintFileChooser = std::function<bool(CString& path)>;
void SetListPrintFileChooser(ListPrintFileChooser chooser);

struct CListPrintInfo {
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 65535;  // 65535: not known
    UINT m_nFromPage = 1;
    UINT m_nToPage = 65535;
    UINT m_nCurPage = 1;
    BOOL m_bContinuePrinting = TRUE;
    CString m_strPrinter;         // the chosen printer
    bool m_bPrintToFile = false;  // "Print to file" was ticked
    CString m_strOutputFile;      // then the file chosen for the job
    CString m_strPageDesc = "Page %u\nPages %u-%u\n";
    int m_rectDraw[4] = {0, 0, 0, 0};  // left, top, right, bottom of the printable area
};

class CListPrinter {
public:
    CListPrinter() = default;
    virtual ~CListPrinter() = default;

    // The whole job: the print dialog, the document and its pages.
    virtual void PrintListControl();
    // Draws page info.m_nCurPage; the base draws nothing.
    virtual void OnPrint(CListPrintDevice* dc, CListPrintInfo* info);
    virtual void OnEndPrinting(CListPrintDevice* dc, CListPrintInfo* info);
    virtual void OnBeginPrinting(CListPrintDevice* dc, CListPrintInfo* info);
    // True for a preview; else the print dialog: true when the user chose a printer.
    virtual bool OnPreparePrinting(CListPrintInfo* info, bool preview);

    // Printing continues while the last page is known or on the first page.
    void OnPrepareDC(CListPrintDevice* dc, CListPrintInfo* info);
    // Half an inch inside the printable area on each side; units of 1/32 inch.
    void ComputeMargins(CListPrintDevice* dc);

    int m_nReserved = 0;
    CString m_strTitle = "Printing";
    int m_nLeftMargin = 0;
    int m_nTopMargin = 0;
    int m_nLeftMargin2 = 0;
    int m_nTopMargin2 = 0;
    int m_nUnitX = 0;
    int m_nUnitY = 0;
};
